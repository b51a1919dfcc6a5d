// The career's own costs, scoring aside: saving the profile and the statistics after a
// finished race with the store's full sync, split into the records and the synced commit, and
// loading the three records at start-up. The preferences file lives in a scratch folder under the
// system temp folder, which must be on a real disk for the synced figures to mean anything.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using career::PlayerData;
using career::PlayerStats;
using engine::PlayerPrefs;

constexpr int kCycles = 500;

// A fresh preferences file for one benchmark run, removed afterwards, holding a seasoned
// player's profile and statistics in memory so the records have their full length. Skips
// the benchmark when no folder can be made.
class ScratchCareer {
public:
    explicit ScratchCareer(benchmark::State& state) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cs-career-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            state.SkipWithError("cannot make a scratch folder");
            return;
        }
        folder_ = pattern;
        PlayerPrefs::Open(File());
        PlayerData::Load();
        PlayerStats::Load();
        PlayerData::name = "赛车手 Ada";
        PlayerData::trainingRaces = 0;
        PlayerData::lastPlayerCarSkinNums = {3, 1, 2, 0, 3, 1, 2, 0, 3, 1, 2, 0, 3, 1, 2};
        for (int i = 0; i < PlayerStats::trackNum; ++i) {
            PlayerStats::timesRacedOnTracks[i] = 1000 + 37 * i;
        }
        for (auto& row : PlayerStats::timesRacedWithCars) {
            row = {120, 340, 56, 7};
        }
    }
    ~ScratchCareer() {
        PlayerPrefs::Close();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    ScratchCareer(const ScratchCareer&) = delete;
    ScratchCareer& operator=(const ScratchCareer&) = delete;

    bool Ok() const { return !folder_.empty(); }
    std::filesystem::path File() const { return folder_ / "prefs.db"; }

private:
    std::filesystem::path folder_;
};

// What a finish changes: the counts, the speed, the car last driven.
void Finish(int cycle) {
    PlayerStats::AddCarCompletion(PlayerStats::CarSlot::Vice, cycle % 4);
    PlayerStats::AddTrackCompletion(PlayerStats::TrackSlot::CountryReversed);
    PlayerStats::SetNewMaxSpeed(180 + cycle % 60);
    PlayerData::lastPlayedCarNum = cycle % 3;
}

// A finished race saved as the game does it: statistics record, then the profile's save,
// whose flush commits both records and their digests with synchronous=FULL (an fsync).
void BM_SaveFinishWithSync(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    int cycle = 0;
    for (auto _ : state) {
        Finish(++cycle);
        PlayerStats::Save();
        if (!PlayerData::Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveFinishWithSync)->Iterations(kCycles)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The records alone: the statistics record built, digested and handed to the store in
// memory, no flush. The profile's record is of the same kind and length.
void BM_StatsRecordAndDigest(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    int cycle = 0;
    for (auto _ : state) {
        Finish(++cycle);
        PlayerStats::Save();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatsRecordAndDigest)
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The sync alone: two ready records and their digests committed by the store's save, one
// transaction with synchronous=FULL.
void BM_DurableCommitOfTwoRecords(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    const std::string profile = "赛车手 Ada;2;312031203120312;0;赛车手 Ada;0;1";
    const std::string stats =
        "1000.1037.1074.1111.1148.1185;120.340.56.7,120.340.56.7,120.340.56.7,120.340.56.7,"
        "120.340.56.7,120.340.56.7;";
    const std::string digest(32, 'a');
    int cycle = 0;
    for (auto _ : state) {
        const std::string speed = std::to_string(++cycle);
        PlayerPrefs::SetStrings({{"Player", profile + speed}, {"PlayerSHAsh", digest}});
        PlayerPrefs::SetStrings({{"PlayerStats", stats + speed}, {"PlayerStatsSHAsh", digest}});
        if (!PlayerPrefs::Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableCommitOfTwoRecords)
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Start-up: open the store and load the profile, the options and the statistics, each record
// checked against its digest.
void BM_LoadAtStartUp(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    PlayerStats::Save();
    career::Options::Save();
    if (!PlayerData::Save()) {
        state.SkipWithError("save failed");
        return;
    }
    PlayerPrefs::Close();
    for (auto _ : state) {
        PlayerPrefs::Open(career.File());
        PlayerData::Load();
        career::Options::Load();
        PlayerStats::Load();
        benchmark::DoNotOptimize(PlayerStats::maxSpeed);
        state.PauseTiming();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
    if (PlayerData::name != "赛车手 Ada") {
        state.SkipWithError("the profile did not load");
    }
}
BENCHMARK(BM_LoadAtStartUp)->Iterations(kCycles)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
