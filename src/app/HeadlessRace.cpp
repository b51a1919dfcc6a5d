#include "app/HeadlessRace.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/GameScenes.h"
#include "app/RaceSetup.h"
#include "app/TrackAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/Timer.h"
#include "hud/UIControl.h"
#include "opponents/AICar.h"
#include "race/GameController.h"
#include "race/Global.h"
#include "race/TrackController.h"
#include "vehicle/Car.h"

namespace app {
namespace {

// Frames the scene gets to spawn the cars and start their drivers.
constexpr int kSetupFrames = 30;

constexpr const char* kModelNames[] = {
    "Bullet",        "Tsunami",
    "Blaze",         "R18",
    "Sunstorm",      "Vice",
    "FordFiesta",    "Porsche911GT3",
    "BMW328iE36",    "AstonMartinV12VantageGT3",
    "DodgeViper",    "NissanSkyline",
    "FordMustangGT", "ChevroletChevelleSS",
    "PlymouthCuda",  "AudiR10_1",
    "AudiR10_2",
};

std::string ModelName(race::CarModel model) {
    const auto index = static_cast<size_t>(model);
    return index < std::size(kModelNames) ? kModelNames[index] : std::to_string(index);
}

const hud::RaceFinishedOverlay* Results() {
    const hud::UIControl* ui = hud::UIControl::instance;
    return ui != nullptr ? ui->raceFinishedOverlay : nullptr;
}

bool PlayerLineWritten() {
    const hud::RaceFinishedOverlay* results = Results();
    if (results == nullptr) {
        return false;
    }
    for (const auto& line : results->lines()) {
        if (line.isPlayer) {
            return true;
        }
    }
    return false;
}

// The cars are spawned and every opponent's driver has started.
bool CarsReady(const race::GameController& control, size_t expected) {
    if (control.cars.size() != expected) {
        return false;
    }
    for (size_t i = 1; i < control.cars.size(); ++i) {
        const auto* driver = control.cars[i] != nullptr
                                 ? control.cars[i]->GetComponent<opponents::AICar>()
                                 : nullptr;
        if (driver == nullptr || !driver->car) {
            return false;
        }
    }
    return true;
}

void Collect(HeadlessRace::Report& report) {
    if (const hud::RaceFinishedOverlay* results = Results()) {
        for (const auto& line : results->lines()) {
            report.results.push_back(
                {line.place, line.name, line.isPlayer, line.totalTime, line.bestLapTime});
            report.playerFinished = report.playerFinished || line.isPlayer;
        }
    }
    const race::TrackController* track = race::TrackController::instance;
    const auto& infos = race::Global::raceData->carInfos;
    for (size_t i = 0; i < infos.size(); ++i) {
        HeadlessRace::CarState car;
        car.id = static_cast<int>(i);
        car.model = ModelName(infos[i].model);
        car.skin = infos[i].skin;
        car.name = infos[i].name;
        if (track != nullptr && static_cast<int>(i) < track->carCount()) {
            const auto& progress = track->playerProgresses[i];
            car.laps = progress.currentLap;
            // Laps not yet driven stay out of the list.
            const size_t driven = std::min(progress.lapTimes.size(),
                                           static_cast<size_t>(std::max(progress.currentLap, 0)));
            car.lapTimes.assign(progress.lapTimes.begin(), progress.lapTimes.begin() + driven);
            car.bestLapTime = progress.bestLapTime;
            car.finished = progress.finished;
            car.position = progress.currentPosition;
        }
        report.cars.push_back(std::move(car));
    }
    report.frames = engine::Time::frameCount();
    report.gameSeconds = engine::Time::time();
    report.raceSeconds = hud::Timer::time;
}

}  // namespace

HeadlessRace::Report HeadlessRace::Run() {
    Report report;
    const race::TrackInfo::Track track = options_.track.value_or(race::TrackInfo::Track::Monza);
    report.track = std::string(race::TrackInfo::TrackName(track));
    report.reversed = options_.reversed;
    report.seed = options_.seed;
    if (!TrackAssets::Get(track)) {
        report.problem = "the data of the " + report.track + " track is missing or damaged";
        return report;
    }

    engine::Engine engine;
    engine.AddSystem(
        std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>()));
    engine::Random::InitState(options_.seed);
    engine::PlayerPrefs::Open(engine::AppPaths::DataDir() / engine::PlayerPrefs::kDefaultFileName);
    race::Global::Init();
    RaceSetup::Apply(options_);
    report.param = race::Global::raceData->trackInfo->additionalParam;
    report.gameMode = std::string(GameModeName(race::Global::gameMode));

    GameScenes::RegisterAll(engine);
    engine::SceneManager::LoadScene(race::TrackInfo::LevelName(track));
    int framesLeft = options_.FrameLimit();

    race::GameController* control = race::GameController::instance;
    const size_t carCount = race::Global::raceData->carInfos.size();
    bool ready = false;
    for (int i = 0; i < kSetupFrames && framesLeft > 0 && control != nullptr; ++i, --framesLeft) {
        if ((ready = CarsReady(*control, carCount))) {
            break;
        }
        engine.Frame(1.0 / engine::Time::targetFrameRate());
    }
    const std::string outOfFrames =
        "the player had not finished after " + std::to_string(options_.FrameLimit()) + " frames";
    if (!ready && framesLeft == 0) {
        report.problem = outOfFrames;
    } else if (!ready || control->cars[0] == nullptr || !Autopilot::TakeOver(*control->cars[0])) {
        report.problem = "the race could not be set up: its cars or their drivers are missing";
    } else {
        // The player's tap on the loader.
        control->StartCountdown();
        if (!engine.RunUntil(PlayerLineWritten, framesLeft)) {
            report.problem = outOfFrames;
        }
    }
    Collect(report);
    engine::PlayerPrefs::Close();
    return report;
}

std::string HeadlessRace::ToText(const Report& report) {
    std::string text = "race: " + report.track + (report.reversed ? " reversed" : "") + ", mode " +
                       report.gameMode + ", stage parameter " + std::to_string(report.param) +
                       ", " + std::to_string(report.cars.size()) + " cars, seed " +
                       std::to_string(report.seed) + "\n";
    for (const ResultLine& line : report.results) {
        text += std::to_string(line.place + 1) + ". " + line.name +
                (line.isPlayer ? " (player)" : "") + "  total " + line.totalTime + "  best lap " +
                line.bestLapTime + "\n";
    }
    char clock[128];
    std::snprintf(clock, sizeof clock, "%lld frames, %.2f s game time, race clock %.2f s\n",
                  report.frames, report.gameSeconds, static_cast<double>(report.raceSeconds));
    text += clock;
    if (!report.problem.empty()) {
        text += "not finished: " + report.problem;
        bool first = true;
        for (const CarState& car : report.cars) {
            if (!car.finished) {
                text += (first ? "; still running: " : ", ") + car.name;
                first = false;
            }
        }
        text += "\n";
    }
    return text;
}

std::string HeadlessRace::ToJson(const Report& report) {
    using nlohmann::json;
    json cars = json::array();
    json progress = json::array();
    for (const CarState& car : report.cars) {
        cars.push_back(
            {{"id", car.id}, {"model", car.model}, {"skin", car.skin}, {"name", car.name}});
        progress.push_back({{"id", car.id},
                            {"laps", car.laps},
                            {"lapTimes", car.lapTimes},
                            {"bestLapTime", car.bestLapTime},
                            {"finished", car.finished},
                            {"position", car.position}});
    }
    json results = json::array();
    for (const ResultLine& line : report.results) {
        results.push_back({{"place", line.place},
                           {"name", line.name},
                           {"isPlayer", line.isPlayer},
                           {"totalTime", line.totalTime},
                           {"bestLapTime", line.bestLapTime}});
    }
    json root = {{"setup",
                  {{"track", report.track},
                   {"reversed", report.reversed},
                   {"param", report.param},
                   {"gameMode", report.gameMode},
                   {"seed", report.seed},
                   {"cars", cars}}},
                 {"results", results},
                 {"cars", progress},
                 {"finished", report.playerFinished},
                 {"frames", report.frames},
                 {"gameSeconds", report.gameSeconds},
                 {"realSeconds", report.raceSeconds}};
    if (!report.problem.empty()) {
        root["problem"] = report.problem;
    }
    return root.dump() + "\n";
}

}  // namespace app
