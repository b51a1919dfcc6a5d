#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AppPaths.h"
#include "opponents/RecordingFile.h"
#include "opponents/RecordingFolder.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "vehicle/Car.h"

namespace opponents::testing {

// A fresh data folder per test (removed afterwards), a race on a track, and a car of a type
// whose pose the test sets by hand, with a race clock the test winds.
class RecordingTest : public EngineTest {
protected:
    RecordingTest() {
        engine::AppPaths::SetDataDir(dataDir);
        SetTrack(setup::TrackInfo::Track::Canyon, true);
    }
    ~RecordingTest() override { engine::AppPaths::Reset(); }

    void SetTrack(setup::TrackInfo::Track track, bool reversed) {
        setup::Global::raceData = setup::RaceData(0, setup::TrackInfo(track, reversed));
    }
    std::filesystem::path Folder() const { return RecordingFolder::ForCurrentTrack(); }

    // A car object of the type, with a Car identity.
    engine::GameObject& MakeCar(setup::CarModel type = setup::CarModel::Vice) {
        engine::GameObject* go = engine::GameObject::Create("Car");
        go->AddComponent<vehicle::Car>()->type = type;
        return *go;
    }

    std::function<float()> Clock() {
        return [this] { return clock; };
    }

    // n snapshots a metre and a second apart along +z.
    static std::vector<Snapshot> Straight(int n, float fromSeconds = 0.0f) {
        std::vector<Snapshot> snapshots;
        for (int i = 0; i < n; ++i) {
            snapshots.push_back({{0.0f, 1.0f, static_cast<float>(i)},
                                 {0.0f, 0.0f, 0.0f},
                                 fromSeconds + static_cast<float>(i)});
        }
        return snapshots;
    }

    const TempFolder scratch;
    const std::filesystem::path dataDir = scratch.Path();
    float clock = 0.0f;
};

}  // namespace opponents::testing
