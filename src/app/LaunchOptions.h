#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/GameLanguage.h"
#include "setup/CarModel.h"
#include "setup/GameMode.h"
#include "setup/TrackInfo.h"

namespace app {

// What the command line asked for.
struct LaunchOptions {
    static constexpr int kDefaultFrames = 600;
    // Game seconds after which a race that has not finished gives up.
    static constexpr double kDefaultMaxTime = 900.0;
    // A career race may be three laps of Country (about 900 game seconds).
    static constexpr double kDefaultCareerMaxTime = 1800.0;
    static constexpr int kMaxOpponents = 3;
    static constexpr int kMaxSkin = 3;

    bool headless = false;
    bool fullscreen = false;
    // The window's size in pixels before the player resizes it.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool gles = false;  // the window's context is OpenGL ES 3.0, as on phones
    bool showHelp = false;
    bool showVersion = false;
    std::optional<int> frames;  // empty: the default of the run; a race stops after them too
    uint64_t seed = 1;
    bool seedFromClock = false;  // no --seed: the seed was taken from the clock
    std::string dataDir;         // empty: the per-user default

    // The headless race; no track means the empty-scene run.
    std::optional<setup::TrackInfo::Track> track;
    bool reversed = false;
    std::optional<setup::GameMode> mode;  // set the mode directly ...
    std::optional<int> param;             // ... or through the stage's parameter
    int opponents = kMaxOpponents;        // the stage parameter may lower the car count
    setup::CarModel car = setup::CarModel::Porsche911GT3;
    int skin = 0;
    bool training = false;  // the profile has one training race left
    double maxTime = kDefaultMaxTime;
    bool json = false;
    // Race the ghost of the player's best lap (in the window the options switch does too).
    bool ghost = false;
    // Headless: every car's drive is saved as a race recording when it finishes.
    bool record = false;

    // The career: a stage race (stage 0..9 of season 1..5 in car 0..2 of the season, the
    // profile's last car when none is given) or the tutorial race, each set up as the career's
    // screens would, raced, scored and paid; and the career's commands.
    std::optional<int> season;
    std::optional<int> stage;
    std::optional<int> carSlot;
    bool tutorial = false;
    bool profile = false;  // print the whole career as JSON
    struct Purchase {
        enum class Item { Season, Car };
        Item item = Item::Season;
        int season = 1;
        int carSlot = 0;  // a car's slot in its season, 0..2, as --car-slot counts
    };
    std::optional<Purchase> buy;
    std::optional<std::string> setName;

    // The window run: the AI drives the player's car; key presses pushed into the window's
    // event queue (key name as SDL spells it, held from `from` to `to` seconds after the
    // countdown starts); a screenshot written after some seconds, then the game quits.
    struct KeyPress {
        std::string key;
        double from = 0.0;
        double to = 0.0;
    };
    bool autopilot = false;
    // The language of the game's texts, stored as the player's option; none keeps the stored.
    std::optional<career::GameLanguage> language;
    std::vector<KeyPress> presses;
    std::string screenshotPath;
    // A script of the player's clicks, drags, keys and screenshots (ScriptedPlayer).
    std::string scriptPath;
    double screenshotAfter = 5.0;
    int screenshotWidth = 0;  // 0: the window's width

    // Frames of the empty-scene run.
    int FrameLimit() const { return frames.value_or(kDefaultFrames); }
    // A stage race or the tutorial race.
    bool CareerRace() const { return season.has_value() || tutorial; }
    // A race the window goes straight into; without one it opens into the menus.
    bool NamesRace() const { return track.has_value() || CareerRace(); }
    // --profile, --buy or --set-name: a change to or a look at the stored career, no race.
    bool CareerCommand() const { return profile || buy.has_value() || setName.has_value(); }
};

// The result of reading the command line: options, or the reason they could not be read.
struct ParseResult {
    std::optional<LaunchOptions> options;
    std::string error;
};

// Reads the arguments after the program name. Never throws; a bad flag or value is an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// Command-line spellings of tracks and modes, matched without regard to case.
std::optional<setup::TrackInfo::Track> ParseTrackName(std::string_view name);
std::optional<setup::GameMode> ParseGameModeName(std::string_view name);
std::string_view GameModeName(setup::GameMode mode);
// Car models by their enumerator names, matched without regard to case.
std::optional<setup::CarModel> ParseCarModelName(std::string_view name);
std::string CarModelName(setup::CarModel model);
// "season:S" or "car:S:C" (C the car's slot 0..2); none for anything else.
std::optional<LaunchOptions::Purchase> ParsePurchase(std::string_view text);

// The --help text.
std::string UsageText();

}  // namespace app
