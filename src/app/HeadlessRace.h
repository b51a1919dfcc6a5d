#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "hud/StageScore.h"

namespace app {

// One race of a real track scene without a window: the race set up as the menus would (a free
// race by the options, or a stage of the career or the tutorial race on the player's data),
// the scene loaded, the start tapped as the player would (a training race starts on its own,
// the tutorial race's help cards are tapped away as they show),
// car 0 driven by the autopilot, and fixed frames run until the race is over (every car in,
// or the game mode's result written; a career race also waits for the results screen to
// score it) or the maximum game time or the frames run out.
class HeadlessRace {
public:
    struct ResultLine {
        int place = 0;  // 0 = first
        std::string name;
        bool isPlayer = false;
        std::string totalTime;
        std::string bestLapTime;
    };
    // A car as the race was set up.
    struct SetupCar {
        int id = 0;
        std::string model;
        int skin = 0;
        std::string name;
    };
    // A car as it raced (a training race without network spawns the player alone).
    struct CarState {
        int id = 0;
        std::string name;
        int laps = 0;
        std::vector<float> lapTimes;
        float bestLapTime = -1.0f;
        bool finished = false;
        int position = 0;
        // Game seconds from the start signal to the car's finish; -1 when it did not finish.
        double finishSeconds = -1.0;
        // Times the car's driver had it put back on the track before it finished (or until
        // the run ended).
        int resets = 0;
        // Where the car stood when the run ended.
        std::array<float, 3> finalPosition{};
        std::array<float, 4> finalRotation{};  // w, x, y, z
    };
    // The ghost of the best lap, with --ghost.
    struct Ghost {
        bool raced = false;
        bool beaten = false;
        float lapTime = -1.0f;  // the ghost's lap; -1 without one
    };
    // What a career race was and what it paid.
    struct CareerReport {
        // Raced while training races were left (one lap, every opponent in the player's car).
        bool training = false;
        bool tutorial = false;
        int seasonNum = 0;
        int stageNum = 0;
        // The results screen opened and scored the race.
        bool scored = false;
        hud::RaceScore score;
    };
    struct Report {
        std::string track;
        bool reversed = false;
        int param = 0;
        std::string gameMode;
        uint64_t seed = 0;
        bool playerFinished = false;
        bool allFinished = false;
        bool plainRace = true;  // no game mode: every car races for a place
        bool finished = false;  // the race is over
        bool timedOut = false;  // it was not when the maximum game time or the frames ran out
        long long frames = 0;
        double gameSeconds = 0.0;
        float raceSeconds = 0.0f;         // the race clock
        std::vector<ResultLine> results;  // in the order they were written
        std::vector<SetupCar> setupCars;
        std::vector<CarState> cars;
        std::optional<Ghost> ghost;
        // With --record: the recordings saved, as "<track folder>/<file>".
        std::vector<std::string> recordings;
        std::string problem;       // why the race could not run or finish
        bool dataDamaged = false;  // the track's files could not be used; problem names them
        // A career race the career does not allow yet: what it needs.
        std::string refused;
        std::optional<CareerReport> career;
    };

    explicit HeadlessRace(const LaunchOptions& options) : options_(options) {}
    Report Run();
    // Called after every frame of the race itself (a benchmark reads the cars through it).
    void SetFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    static std::string ToText(const Report& report);
    static std::string ToJson(const Report& report);

private:
    LaunchOptions options_;
    std::function<void()> observer_;
};

}  // namespace app
