// The profile and the statistics as stored records. The first byte picks the record (bit 0:
// the statistics) and whether its digest is made to match (bit 1 clear) or is taken from the
// input after a NUL. A record that loads saves back as a record that loads the same, and one
// whose digest does not match loads the defaults.
#include <array>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "career/Hasher.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "career/SecurePrefs.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using career::PlayerData;
using career::PlayerStats;

fuzz::ScratchFolder& Folder() {
    static fuzz::ScratchFolder folder;
    return folder;
}

struct Profile {
    std::string name;
    int carNum;
    std::array<int, PlayerData::carSkinSlots> skins;
    int training;
    bool logged;

    static Profile Loaded() {
        return {PlayerData::name, PlayerData::lastPlayedCarNum, PlayerData::lastPlayerCarSkinNums,
                PlayerData::trainingRaces, PlayerData::loggedWithGameService};
    }
    bool operator==(const Profile&) const = default;
};

void Store(std::string_view key, std::string_view record, bool ownDigest, std::string_view digest) {
    if (ownDigest) {
        engine::PlayerPrefs::SetStrings(
            {{key, record}, {career::SecurePrefs::HashKey(key), digest}});
    } else {
        career::SecurePrefs::SetString(key, record);
    }
}

void Profiles(std::string_view record, bool ownDigest, std::string_view digest) {
    Store(PlayerData::prefsKey, record, ownDigest, digest);
    PlayerData::Load();
    Profile loaded = Profile::Loaded();
    if (record.empty() || (ownDigest && !career::Hasher::IsPrefHashOf(record, digest))) {
        PlayerData::Reset();
        fuzz::Expect(loaded == Profile::Loaded(), "a record without its digest loads the defaults");
        fuzz::Expect(!engine::PlayerPrefs::HasKey(PlayerData::prefsKey) || record.empty(),
                     "a record without its digest is removed");
        return;
    }
    // The record keeps a skin as one digit: one outside 0..9 is stored as the first paint.
    for (int& skin : loaded.skins) {
        skin = skin >= 0 && skin <= 9 ? skin : 0;
    }
    PlayerData::Save();
    PlayerData::Load();
    fuzz::Expect(Profile::Loaded() == loaded, "a loaded profile saves back as it loaded");
}

void Statistics(std::string_view record, bool ownDigest, std::string_view digest) {
    Store(PlayerStats::prefsKey, record, ownDigest, digest);
    PlayerStats::Load();
    const auto tracks = PlayerStats::timesRacedOnTracks;
    const auto cars = PlayerStats::timesRacedWithCars;
    const int speed = PlayerStats::maxSpeed;
    PlayerStats::Save();
    PlayerStats::Load();
    fuzz::Expect(tracks == PlayerStats::timesRacedOnTracks &&
                     cars == PlayerStats::timesRacedWithCars && speed == PlayerStats::maxSpeed,
                 "loaded statistics save back as they loaded");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlayerPrefs::Open(Folder().path() / "prefs.db");
    std::atexit([] { engine::PlayerPrefs::Close(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool statistics = (data[0] & 1) != 0;
    const bool ownDigest = (data[0] & 2) != 0;
    auto [record, digest] = fuzz::SplitAtNul(fuzz::Text(data + 1, size - 1));
    if (!ownDigest) {
        record = fuzz::Text(data + 1, size - 1);
    }
    engine::PlayerPrefs::DeleteAll();
    if (statistics) {
        Statistics(record, ownDigest, digest);
    } else {
        Profiles(record, ownDigest, digest);
    }
    return 0;
}
