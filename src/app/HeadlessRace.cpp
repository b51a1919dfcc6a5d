/*
 * Runs one complete race inside a local engine and turns what happened into a Report, as text or
 * JSON. Run checks the track, prepares the race data, loads the scene, waits for the cars, hands
 * car 0 to the autopilot and steps frames until its `done` check holds. That check feeds
 * FinishWatch and CarRecordings each frame; both read the race through the GameController and
 * TrackController instances. Collect then copies the end state into the Report while the scene and
 * the watch still exist. One car index ties together the setup data, the spawned cars, their
 * progress and the watch's vectors.
 */
#include "app/HeadlessRace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/CareerLaunch.h"
#include "app/GameScenes.h"
#include "app/RaceSetup.h"
#include "app/TrackAssets.h"
#include "career/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "hud/HelpController.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/UIControl.h"
#include "opponents/AICar.h"
#include "opponents/BestLapGhost.h"
#include "opponents/Recorder.h"
#include "race/GameController.h"
#include "race/Timer.h"
#include "race/TrackController.h"
#include "race/modes/ModeRules.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "vehicle/Car.h"

namespace app {
namespace {

// Frames the scene gets to spawn the cars and start their drivers.
constexpr int kSetupFrames = 30;

// The results screen has opened and scored the race.
const hud::RaceFinishedOverlay* ScoredOverlay() {
    const hud::UIControl* ui = hud::UIControl::instance;
    const hud::RaceFinishedOverlay* overlay =
        ui != nullptr ? ui->raceFinishedOverlay.get() : nullptr;
    return overlay != nullptr && overlay->opened() ? overlay : nullptr;
}

// The tutorial race's help cards hold the clock until the player taps them: tapped at once.
void CloseHelpCards() {
    const hud::UIControl* ui = hud::UIControl::instance;
    hud::HelpController* help = ui != nullptr ? ui->helpController.get() : nullptr;
    if (help != nullptr && help->CardShowing()) {
        help->CloseHelp();
    }
}

// The player's line marks the player's race as over. An empty list of results gives false, so this
// stays false until the line is there.
bool PlayerLineWritten() {
    const race::GameController* control = race::GameController::instance;
    if (control == nullptr) {
        return false;
    }
    return std::any_of(control->resultLines.begin(), control->resultLines.end(),
                       [](const race::ResultLine& line) { return line.isPlayer; });
}

// The index is checked before the car is read, so a car beyond the list, a missing car and a car
// without an AICar component all come back as null, and callers need just one check.
opponents::AICar* DriverOf(const race::GameController& control, size_t car) {
    return car < control.cars.size() && control.cars[car] != nullptr
               ? control.cars[car]->GetComponent<opponents::AICar>()
               : nullptr;
}

// Notes, frame by frame, when the race starts and when each car finishes, with the stuck
// resets it needed up to then. True once every car has finished.
class FinishWatch {
public:
    // The number of cars is fixed here: all three vectors get one entry per spawned car and are
    // never resized.
    explicit FinishWatch(size_t cars)
        : finishSeconds_(cars, -1.0), stuckResets_(cars, 0), drivers_(cars) {}

    // Has to run on every frame of the race: a start or a finish gets the time of the call that
    // first sees it, so a skipped call would make the times late. While either controller is
    // missing it notes nothing and returns false.
    bool operator()() {
        const race::GameController* control = race::GameController::instance;
        const race::TrackController* track = race::TrackController::instance;
        if (control == nullptr || track == nullptr) {
            return false;
        }
        // Taken once, as the negative start value then no longer holds; later calls leave the
        // start time alone.
        if (startSeconds_ < 0.0 && control->raceStarted) {
            startSeconds_ = engine::Time::time();
        }
        // Starts as true and is cleared by each car still running, so a watch over no cars returns
        // true as soon as both controllers exist.
        bool all = true;
        for (size_t i = 0; i < finishSeconds_.size(); ++i) {
            const bool finished =
                static_cast<int>(i) < track->carCount() && track->playerProgresses[i].finished;
            // The -1 lets only the first sighting write the time. With the start seen at 4.0 s and
            // the finish at 64.5 s the car gets 60.5 s; if no start was seen, the time counts from
            // 0.
            if (finished && finishSeconds_[i] < 0.0) {
                finishSeconds_[i] = engine::Time::time() - std::max(startSeconds_, 0.0);
            }
            // The count is copied only while the car is running, so resets after its finish do not
            // show in the report.
            if (!finished) {
                // Kept between frames: looking the driver up among the car's components
                // every frame cost more than the rest of the watch.
                if (!drivers_[i]) {
                    drivers_[i] = DriverOf(*control, i);
                }
                const opponents::AICar* driver = drivers_[i].get();
                stuckResets_[i] = driver != nullptr ? driver->stuckResets : 0;
                all = false;
            }
        }
        return all;
    }

    double finishSeconds(size_t car) const { return finishSeconds_[car]; }
    int stuckResets(size_t car) const { return stuckResets_[car]; }

private:
    double startSeconds_ = -1.0;
    // -1 until the car's finish is seen, and still -1 in the report if it never was.
    std::vector<double> finishSeconds_;
    std::vector<int> stuckResets_;
    std::vector<engine::Ref<opponents::AICar>> drivers_;
};

// With --record: a recorder on every car, started with the race and saved as the car
// finishes, as the next recording of its type in the track's folder.
class CarRecordings {
public:
    // Adds one entry for each car, even a null one for a missing car, so that an index here stays
    // the same as in `cars` and `playerProgresses`.
    explicit CarRecordings(const race::GameController& control) {
        for (const engine::Ref<vehicle::Car>& car : control.cars) {
            auto* recorder =
                car != nullptr ? car->gameObject().AddComponent<opponents::Recorder>() : nullptr;
            if (recorder != nullptr) {
                // The recorder gets a function and not a value, so it reads the race clock anew
                // each time it asks.
                recorder->raceClock = [] { return race::Timer::time; };
            }
            recorders_.emplace_back(recorder);
        }
    }

    // Every frame.
    void operator()() {
        const race::GameController* control = race::GameController::instance;
        const race::TrackController* track = race::TrackController::instance;
        if (control == nullptr || track == nullptr || !control->raceStarted) {
            return;
        }
        for (size_t i = 0; i < recorders_.size(); ++i) {
            opponents::Recorder* recorder = recorders_[i].get();
            if (recorder == nullptr) {
                continue;
            }
            // On the first call after the race has started every recorder is started, and nothing
            // is saved yet. Finishes are looked at from the next call on.
            if (!started_) {
                recorder->StartRecording();
            } else if (static_cast<int>(i) < track->carCount() &&
                       track->playerProgresses[i].finished && !recorder->wasSaved) {
                const std::string name = recorder->SaveSnapshotsToFile();
                // An empty name means there is no file to list, so the report names only
                // recordings that got one.
                if (!name.empty()) {
                    saved_.push_back(setup::Global::CurrentTrack()->GetRecordingsFolderName() +
                                     "/" + name);
                }
            }
        }
        started_ = true;
    }

    const std::vector<std::string>& saved() const { return saved_; }

private:
    std::vector<engine::Ref<opponents::Recorder>> recorders_;
    std::vector<std::string> saved_;
    // Set only after the whole loop, so that all recorders start in the same frame.
    bool started_ = false;
};

// Fills the report from the controllers, the setup data and the watch. It copes with a race that
// never came up: without controllers and with `spawned` at 0 it still lists the cars of the setup,
// but no results and no raced cars.
void Collect(HeadlessRace::Report& report, const FinishWatch& watch, size_t spawned) {
    if (const race::GameController* control = race::GameController::instance) {
        for (const race::ResultLine& line : control->resultLines) {
            report.results.push_back(
                {line.place, line.name, line.isPlayer, line.totalTime, line.bestLapTime});
            report.playerFinished = report.playerFinished || line.isPlayer;
        }
    }
    const race::TrackController* track = race::TrackController::instance;
    const auto& infos = setup::Global::raceData->carInfos;
    for (size_t i = 0; i < infos.size(); ++i) {
        report.setupCars.push_back(
            {static_cast<int>(i), CarModelName(infos[i].model), infos[i].skin, infos[i].name});
    }
    // Fewer cars may have spawned than were set up: with 1 spawned out of 6, `setupCars` has six
    // entries and `cars` has one. The smaller count also keeps `infos[i]` and the watch within
    // their bounds.
    for (size_t i = 0; i < std::min(spawned, infos.size()); ++i) {
        HeadlessRace::CarState car;
        car.id = static_cast<int>(i);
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
        const race::GameController* control = race::GameController::instance;
        if (control != nullptr && i < control->cars.size() && control->cars[i] != nullptr) {
            const vehicle::Car& body = *control->cars[i];
            const glm::vec3 p = body.transform().position();
            const glm::quat q = body.transform().rotation();
            car.finalPosition = {p.x, p.y, p.z};
            // Stored with w first, the order the report's field promises, whatever order the
            // quaternion has in memory.
            car.finalRotation = {q.w, q.x, q.y, q.z};
        }
        car.finishSeconds = watch.finishSeconds(i);
        car.resets = watch.stuckResets(i);
        report.cars.push_back(std::move(car));
    }
    // `all_of` is true for an empty list, so without the first check a race that spawned no cars
    // would be reported as finished by all.
    report.allFinished = !report.cars.empty() && std::all_of(report.cars.begin(), report.cars.end(),
                                                             [](const HeadlessRace::CarState& car) {
                                                                 return car.finished;
                                                             });
    report.frames = engine::Time::frameCount();
    report.gameSeconds = engine::Time::time();
    report.raceSeconds = race::Timer::time;
}

}  // namespace

// Returns early when the track's data cannot be used or the career refuses the race. In all other
// cases, even when the cars never came up or time ran out, it goes on to Collect, so the report
// shows how far the race got.
HeadlessRace::Report HeadlessRace::Run() {
    Report report;
    const bool careerRace = options_.CareerRace();
    setup::TrackInfo::Track track = setup::TrackInfo::Track::Monza;
    try {
        // An exception here becomes a report with `dataDamaged`, so the caller gets a message and
        // an exit code instead of a crash.
        track = CareerLaunch::RaceTrack(options_);
    } catch (const std::exception& e) {
        report.problem = e.what();
        report.dataDamaged = true;
        return report;
    }
    report.track = std::string(setup::TrackInfo::TrackName(track));
    report.reversed = options_.reversed;
    report.seed = options_.seed;
    // Checked before the engine, the saved data or the scene are touched, so a track with unusable
    // files ends the run with nothing to undo. A stage parameter that was not given is checked as
    // 0.
    if (std::string problem = TrackAssets::Problem(track, options_.param.value_or(0));
        !problem.empty()) {
        report.problem = std::move(problem);
        report.dataDamaged = true;
        return report;
    }

    // Nothing is drawn without a window, so the race has no render system to pay for.
    engine::Engine engine;
    // Seeded before the setup and the scene, so that whatever they draw from this generator
    // depends on the seed alone.
    engine::Random::InitState(options_.seed);
    // Every race of the process draws its opponents' names afresh from the seed.
    setup::NameManager::lastUsedNames.clear();
    // Opened before the setup that follows. From here on every return has to close the
    // preferences, as the refusal below and the end of the method do.
    engine::PlayerPrefs::Open(engine::AppPaths::DataDir() / engine::PlayerPrefs::kDefaultFileName);
    setup::Global::Init();
    if (careerRace) {
        if (auto refusal = CareerLaunch::Prepare(options_)) {
            report.refused = std::move(*refusal);
            engine::PlayerPrefs::Close();
            return report;
        }
        CareerReport career;
        career.training = career::PlayerData::trainingRaces > 0;
        career.tutorial = options_.tutorial;
        // Without a career stage both numbers stay 0; the JSON writes them as null for the
        // tutorial race.
        if (const auto& stage = setup::Global::raceData->careerStage) {
            career.seasonNum = stage->seasonNum;
            career.stageNum = stage->stageNum;
        }
        report.career = career;
        // In a career race the prepared data decides the direction, so the value taken from the
        // options earlier is replaced.
        report.reversed = setup::Global::raceData->trackInfo->reversed;
    } else {
        RaceSetup::Apply(options_);
    }
    // Read back from the prepared race, not from the options, so the report shows the parameter
    // the race really uses.
    report.param = setup::Global::raceData->trackInfo->additionalParam;
    report.gameMode = std::string(GameModeName(setup::Global::gameMode));

    // Nothing draws a headless race.
    GameScenes::RegisterAll(engine, GameScenes::Looks::LeftOut);
    engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(track));
    // With a frame limit given, the setup frames count against it: a limit of 100 with 4 frames of
    // setup leaves 96 for the race. Without one this is just the setup allowance and is replaced
    // below.
    int framesLeft = options_.frames.value_or(kSetupFrames);
    // Can only be looked up once the scene is loaded. If it is null the loop below does not run,
    // `ready` stays false and the race is reported as not set up.
    race::GameController* control = race::GameController::instance;
    bool ready = false;
    // Readiness is tested before each frame, so cars that are already there cost no frame.
    for (int i = 0; i < kSetupFrames && framesLeft > 0 && control != nullptr; ++i, --framesLeft) {
        if ((ready = RaceSetup::CarsReady(*control))) {
            break;
        }
        engine.Frame(1.0 / engine::Time::targetFrameRate());
    }
    if (!options_.frames) {
        // Twice the frames of the maximum time at the scene's frame rate still end a run
        // whose game clock was slowed or stopped.
        framesLeft = static_cast<int>(
            std::min(2.0 * options_.maxTime * engine::Time::targetFrameRate(), double{INT32_MAX}));
    }
    // `ready` can only be true if `control` was not null, so it is enough to guard the access.
    const size_t spawned = ready ? control->cars.size() : 0;
    FinishWatch watch(spawned);
    // A training race starts on its own; a normal one waits for the player's tap.
    const bool training = career::PlayerData::trainingRaces > 0;
    // A frame limit used up during setup counts as a timeout and not as a failed setup;
    // HeadlessRun gives the two different exit codes.
    if (!ready && framesLeft == 0) {
        report.timedOut = true;
    } else if (!ready || control->cars[0] == nullptr || !Autopilot::TakeOver(*control->cars[0])) {
        report.problem = "the race could not be set up: its cars or their drivers are missing";
    } else {
        // Lives outside `done`, which uses it by reference on every frame, and stays empty unless
        // recording was asked for. The recorders are added before the countdown, so they are in
        // place when the race starts.
        std::optional<CarRecordings> recordings;
        if (options_.record) {
            recordings.emplace(*control);
        }
        if (!training) {
            // The player's tap on the loader.
            control->StartCountdown();
        }
        // A plain race runs on until every car is in; a game mode is over with the player's
        // result. A training race ignores the mode.
        const bool plainRace =
            training || race::ModeRules::For(setup::Global::gameMode).racesForPlaces();
        report.plainRace = plainRace;
        bool over = false;
        // Called after each frame. The observer goes first and so sees the frame before help cards
        // are closed or recordings are saved.
        const auto done = [&] {
            if (observer_) {
                observer_();
            }
            CloseHelpCards();
            if (recordings) {
                (*recordings)();
            }
            // Called on its own line, not inside the condition below: there `&&` would skip it
            // until the player's line is written, and the finish times of cars ahead of the player
            // would come out wrong.
            const bool everyCar = watch();
            // In a plain race the player's line alone is not enough, as every car must be in; in a
            // game mode it is. A career race also waits for the results screen, since the score is
            // read from it further down.
            over = PlayerLineWritten() && (everyCar || !plainRace) &&
                   (!careerRace || ScoredOverlay() != nullptr);
            // The time limit stops the run too but leaves `over` false, which is how a timeout is
            // told from a finished race.
            return over || engine::Time::time() >= options_.maxTime;
        };
        engine.RunUntil(done, framesLeft);
        report.finished = over;
        // Covers both limits: the game time checked in `done` and the frames counted by RunUntil.
        report.timedOut = !over;
        if (recordings) {
            report.recordings = recordings->saved();
        }
    }
    if (report.timedOut) {
        char text[160];
        // The last frame can carry the clock a little past the limit, so the smaller value is
        // printed: 600.01 s with a limit of 600 reads as 600.0.
        std::snprintf(text, sizeof text, "the race was not over after %.1f s of game time",
                      std::min(engine::Time::time(), options_.maxTime));
        report.problem = text;
    }
    Collect(report, watch, spawned);
    if (options_.ghost) {
        // Set even if there is no ghost to ask, so a run with the ghost option always has this
        // part, with `raced` false and a lap of -1.
        report.ghost = Ghost{};
        if (control != nullptr && control->bestLap != nullptr) {
            const opponents::BestLapGhost::Report ghost = control->bestLap->report();
            report.ghost = Ghost{ghost.raced, ghost.beaten, ghost.ghostLapSeconds};
        }
    }
    if (report.career) {
        // A career race that ran out of time may have no opened results screen; then `scored`
        // stays false and the score keeps its initial values.
        if (const hud::RaceFinishedOverlay* overlay = ScoredOverlay()) {
            report.career->scored = true;
            report.career->score = overlay->score();
        }
    }
    engine::PlayerPrefs::Close();
    return report;
}

// The career line appears only for a scored race, and the last line only if there is a problem.
std::string HeadlessRace::ToText(const Report& report) {
    std::string text = "race: " + report.track + (report.reversed ? " reversed" : "") + ", mode " +
                       report.gameMode + ", stage parameter " + std::to_string(report.param) +
                       ", " + std::to_string(report.setupCars.size()) + " cars, seed " +
                       std::to_string(report.seed) + "\n";
    for (const ResultLine& line : report.results) {
        // Places count from 0 in the report and from 1 for the reader.
        text += std::to_string(line.place + 1) + ". " + line.name +
                (line.isPlayer ? " (player)" : "") + "  total " + line.totalTime + "  best lap " +
                line.bestLapTime + "\n";
    }
    if (report.ghost) {
        text += !report.ghost->raced
                    ? std::string("ghost: no best lap of this car here yet\n")
                    : "ghost lap " + race::Timer::FormatTime(report.ghost->lapTime) +
                          (report.ghost->beaten ? ": beaten\n" : ": not beaten\n");
    }
    for (const std::string& recording : report.recordings) {
        text += "recorded " + recording + "\n";
    }
    char clock[128];
    std::snprintf(clock, sizeof clock, "%lld frames, %.2f s game time, race clock %.2f s\n",
                  report.frames, report.gameSeconds, static_cast<double>(report.raceSeconds));
    text += clock;
    if (report.career && report.career->scored) {
        const hud::RaceScore& score = report.career->score;
        // The tutorial race belongs to no stage, so it gets neither season and stage here nor a
        // stage record below. A stage without a result value prints "none".
        text += report.career->tutorial
                    ? std::string("career: the tutorial race")
                    : "career: season " + std::to_string(score.seasonNum) + " stage " +
                          std::to_string(score.stageNum) + " (" + report.gameMode + "), result " +
                          (score.value ? std::to_string(*score.value) : std::string("none")) +
                          ", " + std::to_string(score.cupsWon) + " cups";
        text += (report.career->training ? ", a training race" : "") + std::string("; prize ") +
                std::to_string(score.prize) + ", money " + std::to_string(score.goldBefore) +
                " -> " + std::to_string(score.goldAfter) + ", cups " +
                std::to_string(score.cupsBefore) + " -> " + std::to_string(score.cupsAfter);
        if (!report.career->tutorial) {
            text += ", stage record " + std::to_string(score.recordBefore) + " -> " +
                    std::to_string(score.recordAfter);
        }
        text += "\n";
    }
    if (!report.problem.empty()) {
        text += "not finished: " + report.problem;
        // Puts the heading before the first unfinished car and commas before the others: "; still
        // running: A, B". If all cars are in, nothing is added.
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

// The optional parts (ghost, recordings, problem, career) are left out when they do not apply, so
// a reader has to test for the key and not for null.
std::string HeadlessRace::ToJson(const Report& report) {
    using nlohmann::json;
    // Made as an array from the start, because a default json value is null and a list without
    // entries would be written as null instead of [].
    json cars = json::array();
    for (const SetupCar& car : report.setupCars) {
        cars.push_back(
            {{"id", car.id}, {"model", car.model}, {"skin", car.skin}, {"name", car.name}});
    }
    json progress = json::array();
    for (const CarState& car : report.cars) {
        progress.push_back({{"id", car.id},
                            {"laps", car.laps},
                            {"lapTimes", car.lapTimes},
                            {"bestLapTime", car.bestLapTime},
                            {"finished", car.finished},
                            {"position", car.position},
                            {"finishSeconds", car.finishSeconds},
                            {"resets", car.resets},
                            {"finalPosition", car.finalPosition},
                            {"finalRotation", car.finalRotation}});
    }
    json results = json::array();
    for (const ResultLine& line : report.results) {
        results.push_back({{"place", line.place},
                           {"name", line.name},
                           {"isPlayer", line.isPlayer},
                           {"totalTime", line.totalTime},
                           {"bestLapTime", line.bestLapTime}});
    }
    // There are two lists named "cars": the one inside "setup" tells how each car was entered, the
    // outer one how it raced. "realSeconds" carries the race clock.
    json root = {{"setup",
                  {{"track", report.track},
                   {"reversed", report.reversed},
                   {"param", report.param},
                   {"gameMode", report.gameMode},
                   {"seed", report.seed},
                   {"cars", cars}}},
                 {"results", results},
                 {"cars", progress},
                 {"finished", report.finished},
                 {"playerFinished", report.playerFinished},
                 {"allFinished", report.allFinished},
                 {"frames", report.frames},
                 {"gameSeconds", report.gameSeconds},
                 {"realSeconds", report.raceSeconds}};
    if (report.ghost) {
        root["ghost"] = {{"raced", report.ghost->raced},
                         {"beaten", report.ghost->beaten},
                         {"lapTime", report.ghost->lapTime}};
    }
    if (!report.recordings.empty()) {
        root["recordings"] = report.recordings;
    }
    if (!report.problem.empty()) {
        root["problem"] = report.problem;
    }
    if (report.career) {
        const CareerReport& career = *report.career;
        const hud::RaceScore& score = career.score;
        // Both branches are wrapped in json because the conditional operator needs a common type
        // for a number and null.
        const auto numberOrNull = [](bool present, int value) {
            return present ? json(value) : json(nullptr);
        };
        // Written for every career race, even one that was not scored; "scored" tells whether the
        // prize, gold, cups and records mean anything.
        root["career"] = {{"season", numberOrNull(!career.tutorial, career.seasonNum)},
                          {"stage", numberOrNull(!career.tutorial, career.stageNum)},
                          {"mode", report.gameMode},
                          {"tutorial", career.tutorial},
                          {"training", career.training},
                          {"scored", career.scored},
                          {"value", numberOrNull(score.value.has_value(), score.value.value_or(0))},
                          {"cupsWon", score.cupsWon},
                          {"prize", score.prize},
                          {"goldBefore", score.goldBefore},
                          {"goldAfter", score.goldAfter},
                          {"cupsBefore", score.cupsBefore},
                          {"cupsAfter", score.cupsAfter},
                          {"recordBefore", score.recordBefore},
                          {"recordAfter", score.recordAfter}};
    }
    return root.dump() + "\n";
}

}  // namespace app
