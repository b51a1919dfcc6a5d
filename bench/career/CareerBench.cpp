// The career's own costs: saving the profile and the statistics after a finished race with
// the store's full sync, split into the records and the synced commit; scoring the race and
// paying for it when the results screen opens, also synced; both moments of a finished race
// together; and loading the three records at start-up. The preferences file lives in a scratch
// folder under the system temp folder, which must be on a real disk for the synced figures to mean
// anything.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "hud/StageScore.h"
#include "race/GameModeController.h"
#include "race/modes/ModeRules.h"
#include "setup/CarInfo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "setup/RaceStatistics.h"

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

// A Duel stage of the career whose result the player has just finished with: the race set-up
// and the mode's state, as the results screen finds them.
class FinishedStage {
public:
    FinishedStage() {
        setup::Global::gameMode = setup::GameMode::Duel;
        setup::Global::raceData = setup::RaceData(setup::CarInfo(setup::CarModel::Vice, 1), 1);
        setup::Global::raceData->trackInfo = setup::TrackInfo(setup::TrackInfo::Track::Country);
        mode_ = engine::GameObject::Create("Mode")->AddComponent<race::GameModeController>();
        race::GameModeController::instance = mode_;
    }
    ~FinishedStage() {
        race::GameModeController::instance = nullptr;
        setup::Global::Reset();
    }
    FinishedStage(const FinishedStage&) = delete;
    FinishedStage& operator=(const FinishedStage&) = delete;

    // Each cycle a stage of the career, its record raised now and then.
    void Next(int cycle) {
        setup::Global::raceData->careerStage = setup::CareerStage{1 + cycle % 5, cycle % 10};
        mode_->firstPassed = cycle / 50 % 4;
    }

private:
    engine::Engine engine_;
    race::GameModeController* mode_ = nullptr;
};

// The results screen's scoring: the value against the stage's thresholds, the prize, the
// record and the counts, saved in one synced commit.
void BM_ScoreAndPayWithSync(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    FinishedStage stage;
    int cycle = 0;
    for (auto _ : state) {
        stage.Next(++cycle);
        benchmark::DoNotOptimize(hud::StageScore::ManageScorePrize());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreAndPayWithSync)
    ->Iterations(kCycles)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The scoring's decision alone, nothing stored: the result, the cups and the prize. The rest
// of the one above is the record and the counts handed to the store and its synced commit.
void BM_ScoreDecision(benchmark::State& state) {
    FinishedStage stage;
    int cycle = 0;
    for (auto _ : state) {
        stage.Next(++cycle);
        const setup::CareerStage at = *setup::Global::raceData->careerStage;
        const auto value = hud::StageScore::PlayerResultValue(setup::GameMode::Duel);
        const int cups =
            hud::StageScore::CupsFor(race::ResultComparison::AtLeast, value.value_or(0),
                                     hud::StageScore::Thresholds(at.seasonNum, at.stageNum));
        benchmark::DoNotOptimize(hud::StageScore::Prize(at.seasonNum, at.stageNum, cups));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreDecision)->Iterations(kCycles)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A finished race whole: the statistics and the profile saved at the player's finish, then
// the scoring when the results screen opens (in the game a second apart, two synced commits).
void BM_FinishedRaceWithSync(benchmark::State& state) {
    ScratchCareer career(state);
    if (!career.Ok()) {
        return;
    }
    FinishedStage stage;
    const setup::RaceData& race = *setup::Global::raceData;
    int cycle = 0;
    for (auto _ : state) {
        stage.Next(++cycle);
        setup::RaceStatistics::RecordPlayerFinish(race.carInfos[0], *race.trackInfo,
                                                  180 + cycle % 60);
        if (!PlayerData::Save()) {
            state.SkipWithError("save failed");
            break;
        }
        benchmark::DoNotOptimize(hud::StageScore::ManageScorePrize());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FinishedRaceWithSync)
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
