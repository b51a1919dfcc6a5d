/*
 * Turns the command line into one checked LaunchOptions value, or into a message saying why it
 * cannot be used. ParseCommandLine reads the arguments from left to right, hands each value to a
 * small parser that gives back false or nothing on bad text, and notes which kinds of option it
 * has met. After the loop, a fixed series of steps compares the options with each other, fills in
 * defaults that depend on them and refuses combinations that make no single run. The order of
 * those steps matters, since later ones read what earlier ones settled or ruled out.
 */
#include "app/LaunchOptions.h"

#include <array>
#include <charconv>
#include <chrono>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/sdl/SdlLibrary.h"
#include "foundation/StringExtensions.h"
#include "race/modes/ModeRules.h"

namespace app {
namespace {

// Reads the whole of text as one number without a sign. from_chars stops at the first character it
// cannot use, so the test on end turns down "12x", and a value too large for T comes back as an
// error code. On false, out may already have changed: "12x" leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars accepts a minus for signed types, so this test is what keeps negative numbers out
    // of the int and double options. A caller that allows 0 therefore needs to check the upper end
    // only.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The tracks that --track can name. ParseTrackName looks nowhere else, so a new enumerator stays
// unknown on the command line until it is added here.
constexpr setup::TrackInfo::Track kTracks[] = {
    setup::TrackInfo::Track::Monza, setup::TrackInfo::Track::Canyon,
    setup::TrackInfo::Track::Country, setup::TrackInfo::Track::Desert,
    setup::TrackInfo::Track::Test};

// Every model, in enumeration order.
constexpr int kModelCount = static_cast<int>(setup::CarModel::AudiR10_2) + 1;

// from_chars also reads "inf" and "nan" into a double. The comparisons shut both out: infinity is
// not below 1e6, and a comparison with NaN is false. Exponents work, so "1e3" is 1000 seconds.
bool ParseSeconds(std::string_view text, double& out) {
    return ParseNumber(text, out) && out >= 0.0 && out < 1e6;
}

// "KEY@FROM-TO", or "KEY@AT" for a tap of a tenth of a second.
std::optional<LaunchOptions::KeyPress> ParseKeyPress(std::string_view text) {
    // The last @ divides the key from the times, so a key name may hold one itself: "Keypad @@1-2"
    // gives the key "Keypad @" and the times "1-2". An @ in first place leaves no key name and is
    // refused.
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    LaunchOptions::KeyPress press;
    press.key = std::string(text.substr(0, at));
    std::string_view times = text.substr(at + 1);
    // Without a dash find returns npos, and substr(0, npos) is the whole text, so one call below
    // reads the start time in both forms. A start time with a negative exponent fails, because its
    // dash is taken for the divider.
    const size_t dash = times.find('-');
    if (!ParseSeconds(times.substr(0, dash), press.from)) {
        return std::nullopt;
    }
    // The end of a tap, overwritten when an end time is given: "Up@3" lasts from 3 to 3.1,
    // "Up@3-5" from 3 to 5. An end at or before the start is refused, so from is less than to in
    // every press returned.
    press.to = press.from + 0.1;
    if (dash != std::string_view::npos &&
        (!ParseSeconds(times.substr(dash + 1), press.to) || press.to <= press.from)) {
        return std::nullopt;
    }
    return press;
}

// Seasons count from 1, so 1 to 5 are valid; stages and car slots count from 0, so their highest
// numbers are 9 and 2. The help text and the --buy message spell these limits out by hand and have
// to change with them.
constexpr int kSeasons = 5;
constexpr int kStages = 10;
constexpr int kCarSlots = 3;

// Both ends belong to the range. A number outside it has still been written to out when the answer
// is false, so callers must drop the result then.
bool InRange(std::string_view text, int low, int high, int& out) {
    return ParseNumber(text, out) && out >= low && out <= high;
}

}  // namespace

// Chooses the form by its prefix, which has to be in lower case, and reads what follows. For
// "car:2:1" the rest is "2:1", giving season 2 and slot 1. A further colon, as in "car:2:1:0",
// lands in the slot's text and makes that number invalid. Whether the career can pay for the item
// is not asked here.
std::optional<LaunchOptions::Purchase> ParsePurchase(std::string_view text) {
    using Item = LaunchOptions::Purchase::Item;
    LaunchOptions::Purchase purchase;
    if (text.starts_with("season:")) {
        purchase.item = Item::Season;
        if (!InRange(text.substr(7), 1, kSeasons, purchase.season)) {
            return std::nullopt;
        }
        return purchase;
    }
    if (text.starts_with("car:")) {
        purchase.item = Item::Car;
        const std::string_view rest = text.substr(4);
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos ||
            !InRange(rest.substr(0, colon), 1, kSeasons, purchase.season) ||
            !InRange(rest.substr(colon + 1), 0, kCarSlots - 1, purchase.carSlot)) {
            return std::nullopt;
        }
        return purchase;
    }
    return std::nullopt;
}

// Compares the name with TrackName of each table entry in turn, so the accepted spellings are the
// ones TrackInfo gives.
std::optional<setup::TrackInfo::Track> ParseTrackName(std::string_view name) {
    for (setup::TrackInfo::Track track : kTracks) {
        if (StringExtensions::EqualsIgnoringCase(name, setup::TrackInfo::TrackName(track))) {
            return track;
        }
    }
    return std::nullopt;
}

// Named answers null for a name it does not know. That becomes an empty result here, so callers do
// not have to deal with the pointer.
std::optional<setup::GameMode> ParseGameModeName(std::string_view name) {
    const race::ModeRules* rules = race::ModeRules::Named(name);
    return rules != nullptr ? std::optional(rules->mode()) : std::nullopt;
}

std::string_view GameModeName(setup::GameMode mode) {
    return race::ModeRules::For(mode).name();
}

// Casts each number below kModelCount to a model, which relies on the enumerators running from 0
// without gaps. A model added after AudiR10_2 is not found until kModelCount is moved on to it.
std::optional<setup::CarModel> ParseCarModelName(std::string_view name) {
    for (int i = 0; i < kModelCount; ++i) {
        const auto model = static_cast<setup::CarModel>(i);
        if (StringExtensions::EqualsIgnoringCase(name, setup::ModelName(model))) {
            return model;
        }
    }
    return std::nullopt;
}

// A model without a name is given as its number, so that the text is not blank. ParseCarModelName
// compares names only and does not read such a number back.
std::string CarModelName(setup::CarModel model) {
    const std::string_view name = setup::ModelName(model);
    return name.empty() ? std::to_string(static_cast<int>(model)) : std::string(name);
}

// One literal joined from many lines. The ranges, defaults and name lists in it are typed by hand,
// such as 900 and 1800 for --max-time or 0 to 3 for --opponents, so a change to a constant in
// LaunchOptions or to a list of names has to be repeated here.
std::string UsageText() {
    return "Usage: circuit-seasons [options]\n"
           "\n"
           "Races a career of five seasons on five tracks. Opens a window where a display\n"
           "exists, into the menus (or straight into a race when race options are given);\n"
           "--headless runs without one and prints what happened.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window, with fixed frame times: one race\n"
           "                     when any race option is given, else the empty scene\n"
           "  --frames N         frames to run (N >= 1): the empty scene runs 600 by\n"
           "                     default; a race or a window run also stops after N\n"
           "  --seed N           seed of the game's random generator (default: from the\n"
           "                     clock; the output prints it so the run can be repeated)\n"
           "  --data-dir DIR     folder for the player's data\n"
           "                     (default $XDG_DATA_HOME/circuit-seasons)\n"
           "  --fullscreen       open the window fullscreen\n"
           "  --window-size WxH  open the window W x H pixels large (default 1280x720)\n"
           "  --gles             draw with OpenGL ES 3.0, as on phones, instead of\n"
           "                     OpenGL 3.3 (CS_GLES=1 in the environment does the same)\n"
           "  --autopilot        the AI drives the player's car\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Race (in the window, or headless with --headless; set up as the menus would):\n"
           "  --track T          monza, canyon, country, desert or test (default monza)\n"
           "  --reversed         drive the track the other way (not on the desert)\n"
           "  --param N          the stage parameter (default 0): picks the game mode and\n"
           "                     the number of cars as a stage of that track would, or the\n"
           "                     desert's course\n"
           "  --mode M           the game mode by name instead of --param: None, Duel,\n"
           "                     Endurance, Domination, BestSpeed, Survival, Findings,\n"
           "                     BestTime, Overtake, KingOfTheHill, LapRace3x\n"
           "  --opponents N      0 to 3 opponents (default 3); the stage may race fewer\n"
           "  --car MODEL        the player's car: Bullet, Tsunami, Blaze, R18, Sunstorm,\n"
           "                     Vice, FordFiesta, Porsche911GT3 (default), BMW328iE36,\n"
           "                     AstonMartinV12VantageGT3, DodgeViper, NissanSkyline,\n"
           "                     FordMustangGT, ChevroletChevelleSS, PlymouthCuda,\n"
           "                     AudiR10_1, AudiR10_2\n"
           "  --skin N           the car's skin, 0 to 3 (default 0)\n"
           "  --training         a training race (the profile has one left): one lap,\n"
           "                     every opponent in the player's car; without it none is left\n"
           "  --max-time S       game seconds after which the race gives up (default 900,\n"
           "                     1800 for a career race)\n"
           "  --json             print the result as one JSON object (headless only)\n"
           "  --ghost            race the see-through ghost of your best lap on this track,\n"
           "                     direction and car (in the window the options switch\n"
           "                     \"GhostEnabled\" does it too)\n"
           "  --record           headless: save every car's drive as a race recording\n"
           "                     (Races/<track folder>/<car type><n>.txt in the data folder)\n"
           "                     when it finishes\n"
           "\n"
           "Career (on the player's data, as its screens would; a race is scored and paid):\n"
           "  --season S --stage T [--car-slot N]\n"
           "                     race stage T (0..9) of season S (1..5) in car N (0..2) of\n"
           "                     the season (default: the car last chosen); a locked season,\n"
           "                     tier or car is refused with exit 4\n"
           "  --tutorial         race the tutorial race (while a training race is left)\n"
           "  --profile          print the whole career as one JSON object\n"
           "  --buy season:S     buy season S with money (exit 4 when it is short)\n"
           "  --buy car:S:N      buy car N (0..2) of season S\n"
           "  --set-name NAME    the player's driver name\n"
           "\n"
           "Window:\n"
           "  --language L       the game's texts in zh (Chinese, the default) or en\n"
           "                     (English); kept as the player's option for later runs\n"
           "\n"
           "Scripted window runs (tests, screenshots):\n"
           "  --press KEY@T0-T1  hold a key from T0 to T1 seconds after the countdown starts\n"
           "                     (SDL key names: Up, Left, Space, Escape, W ...); repeatable\n"
           "  --screenshot PNG   write a screenshot, then quit (exit 1 if it was not written)\n"
           "  --screenshot-after S  seconds after the countdown starts, or after the launch\n"
           "                     in the menus (default 5)\n"
           "  --screenshot-width W  scale the screenshot down to W pixels wide\n"
           "  --script FILE      play the game from a script of timed clicks, drags, keys,\n"
           "                     waits and screenshots, one frame time per frame (see the\n"
           "                     README)\n"
           "\n"
           "Environment:\n"
           "  CS_ASSETS_DIR      folder of the game's data files (default: share/circuit-seasons\n"
           "                     beside the folder of the installed executable)\n"
           "  CS_GLES            1 draws with OpenGL ES 3.0, as --gles does\n"
           "  CS_FONT            font file for the game's texts (default: an installed CJK\n"
           "                     font, such as the one of the fonts-wqy-microhei package)\n"
           "  XDG_DATA_HOME      where the default data folder goes (default ~/.local/share)\n"
           "\n"
           "A headless race prints the setup with its seed, one result line per finished car\n"
           "(place, name, total time, best lap) and the game and race clock times. It exits\n"
           "0 when the race finished (every car in, or the game mode's result written), 3\n"
           "when it had not after the maximum game time or the frames, naming the cars still\n"
           "running, 1 when it could not be set up; bad options exit 2, a locked season,\n"
           "tier or car and money short of a price exit 4.\n"
           "In the window without race options: the loader, then the menus (the mouse as a\n"
           "finger; arrows move, Return selects, Escape goes back; a gamepad's d-pad, A, B).\n"
           "In a race: arrows or WASD drive, space is the handbrake, Q / E shift gears,\n"
           "Z / X tilt (for tilt steering), the mouse works the on-screen controls, Escape\n"
           "pauses (Return then leaves the race); the results lead to the menus.\n";
}

// Works in two passes: the loop checks each option by itself, and the steps after it check the
// options against each other. The first problem found ends the call, so the message names one
// fault even when there are several. Giving an option again replaces its earlier value, except for
// --press, which adds to a list.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions options;
    bool seedGiven = false;
    // Kept apart from the value because the two cannot be told apart later: "--max-time 900"
    // equals the default, yet it must stop a career race from being given 1800.
    bool maxTimeGiven = false;
    // Set by options that ask for a race of some sort. --track leaves it alone, as options.track
    // already tells. --json, --ghost, --record and --max-time set it but stay out of
    // freeRaceFlags, which is why a career race accepts them.
    bool raceFlags = false;
    // Options that choose a free race's track, cars or rules, which a career race takes from
    // its stage.
    std::vector<std::string> freeRaceFlags;
    // Drops everything read so far: an error result holds no options, so half-written fields do
    // not reach the caller.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

    for (size_t i = 0; i < args.size(); ++i) {
        // arg and value are views into args, which does not change during the call, so arg stays
        // valid when the value comes from the next element. Text that options keeps is copied into
        // strings of its own.
        std::string_view arg = args[i];
        std::string_view value;
        bool hasInlineValue = false;
        if (arg.starts_with("--")) {
            // Splits at the first = only, so "--data-dir=a=b" has the value "a=b".
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        // Has to list every option whose branch below reads value. One left out would get an empty
        // value, and its argument would then be read as an option of its own.
        const bool takesValue =
            arg == "--frames" || arg == "--seed" || arg == "--data-dir" || arg == "--track" ||
            arg == "--mode" || arg == "--param" || arg == "--stage" || arg == "--opponents" ||
            arg == "--car" || arg == "--skin" || arg == "--max-time" || arg == "--press" ||
            arg == "--screenshot" || arg == "--screenshot-after" || arg == "--screenshot-width" ||
            arg == "--season" || arg == "--car-slot" || arg == "--buy" || arg == "--set-name" ||
            arg == "--script" || arg == "--window-size" || arg == "--language";
        // A value in the next argument is taken as it stands, even if it begins with two dashes,
        // and ++i keeps the loop from reading it again. "--data-dir=" counts as having a value, an
        // empty one, which its branch refuses.
        if (takesValue && !hasInlineValue) {
            if (i + 1 >= args.size()) {
                return fail("option " + std::string(arg) + " needs a value");
            }
            value = args[++i];
        } else if (!takesValue && hasInlineValue) {
            return fail("option " + std::string(arg) + " takes no value");
        }

        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--gles") {
            options.gles = true;
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a wrong option later in the line still turns the
            // whole result into an error.
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--frames") {
            // Read into a plain int first, because options.frames is an optional whose empty state
            // means that no number was given.
            int frames = 0;
            if (!ParseNumber(value, frames) || frames < 1) {
                return fail("--frames needs a whole number of at least 1, not '" +
                            std::string(value) + "'");
            }
            options.frames = frames;
        } else if (arg == "--seed") {
            // The seed is unsigned and 64 bits wide, so values up to 18446744073709551615 are
            // taken; the next one overflows and is refused.
            if (!ParseNumber(value, options.seed)) {
                return fail("--seed needs a non-negative whole number, not '" + std::string(value) +
                            "'");
            }
            seedGiven = true;
        } else if (arg == "--data-dir") {
            if (value.empty()) {
                return fail("--data-dir needs a folder");
            }
            options.dataDir = std::string(value);
        } else if (arg == "--track") {
            freeRaceFlags.emplace_back(arg);
            options.track = ParseTrackName(value);
            if (!options.track) {
                return fail("unknown track '" + std::string(value) +
                            "' (monza, canyon, country, desert or test)");
            }
        } else if (arg == "--reversed") {
            options.reversed = raceFlags = true;
            freeRaceFlags.emplace_back(arg);
        } else if (arg == "--mode") {
            freeRaceFlags.emplace_back(arg);
            options.mode = ParseGameModeName(value);
            if (!options.mode) {
                return fail("unknown game mode '" + std::string(value) + "' (see --help)");
            }
            raceFlags = true;
        } else if (arg == "--param") {
            freeRaceFlags.emplace_back(arg);
            int param = 0;
            if (!ParseNumber(value, param)) {
                return fail(std::string(arg) + " needs a non-negative whole number, not '" +
                            std::string(value) + "'");
            }
            options.param = param;
            raceFlags = true;
        } else if (arg == "--opponents") {
            freeRaceFlags.emplace_back(arg);
            // The message spells out 0 to 3 while the test uses kMaxOpponents, so the two have to
            // change together. The same holds for --skin and kMaxSkin.
            if (!ParseNumber(value, options.opponents) ||
                options.opponents > LaunchOptions::kMaxOpponents) {
                return fail("--opponents needs a number from 0 to 3, not '" + std::string(value) +
                            "'");
            }
            raceFlags = true;
        } else if (arg == "--car") {
            freeRaceFlags.emplace_back(arg);
            auto car = ParseCarModelName(value);
            if (!car) {
                return fail("unknown car '" + std::string(value) + "' (see --help)");
            }
            options.car = *car;
            raceFlags = true;
        } else if (arg == "--skin") {
            freeRaceFlags.emplace_back(arg);
            if (!ParseNumber(value, options.skin) || options.skin > LaunchOptions::kMaxSkin) {
                return fail("--skin needs a number from 0 to 3, not '" + std::string(value) + "'");
            }
            raceFlags = true;
        } else if (arg == "--training") {
            options.training = raceFlags = true;
            freeRaceFlags.emplace_back(arg);
        } else if (arg == "--season" || arg == "--stage" || arg == "--car-slot") {
            const bool season = arg == "--season";
            const bool stage = arg == "--stage";
            // The upper end for the option at hand: 5 for --season, 9 for --stage, 2 for
            // --car-slot. The same two flags pick the lower end and the field that receives the
            // number, so the three options can share this branch.
            const int high = season ? kSeasons : stage ? kStages - 1 : kCarSlots - 1;
            int number = 0;
            if (!InRange(value, season ? 1 : 0, high, number)) {
                return fail(std::string(arg) + " needs a number from " + (season ? "1" : "0") +
                            " to " + std::to_string(high) + ", not '" + std::string(value) + "'");
            }
            (season ? options.season : stage ? options.stage : options.carSlot) = number;
        } else if (arg == "--tutorial") {
            options.tutorial = true;
        } else if (arg == "--profile") {
            options.profile = true;
        } else if (arg == "--buy") {
            options.buy = ParsePurchase(value);
            if (!options.buy) {
                return fail("--buy needs season:S (S 1 to 5) or car:S:N (N 0 to 2), not '" +
                            std::string(value) + "'");
            }
        } else if (arg == "--set-name") {
            if (value.empty()) {
                return fail("--set-name needs a name");
            }
            options.setName = std::string(value);
        } else if (arg == "--max-time") {
            // ParseSeconds lets 0 through because a key press may start at 0, so a time limit of 0
            // is ruled out here.
            if (!ParseSeconds(value, options.maxTime) || options.maxTime <= 0.0) {
                return fail("--max-time needs game seconds above 0, not '" + std::string(value) +
                            "'");
            }
            raceFlags = maxTimeGiven = true;
        } else if (arg == "--json") {
            options.json = raceFlags = true;
        } else if (arg == "--ghost") {
            options.ghost = raceFlags = true;
        } else if (arg == "--record") {
            options.record = raceFlags = true;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--language") {
            options.language = career::ParseGameLanguage(value);
            if (!options.language) {
                return fail("--language needs zh or en, not '" + std::string(value) + "'");
            }
        } else if (arg == "--press") {
            auto press = ParseKeyPress(value);
            if (!press) {
                return fail("--press needs KEY@FROM-TO in seconds, not '" + std::string(value) +
                            "'");
            }
            // SDL's table of key names needs no initialised SDL.
            if (SDL_GetScancodeFromName(press->key.c_str()) == SDL_SCANCODE_UNKNOWN) {
                // An unknown scancode has two possible causes: a misspelt key name, or an SDL2
                // library that could not be opened. An empty problem text means the library is
                // there and the name is at fault.
                const std::string& unopened = engine::SdlLibrary::Get().problem();
                return fail(unopened.empty()
                                ? "--press: SDL knows no key named '" + press->key + "'"
                                : "--press: SDL2 cannot be opened: " + unopened);
            }
            options.presses.push_back(*press);
        } else if (arg == "--screenshot") {
            if (value.empty()) {
                return fail("--screenshot needs a file");
            }
            options.screenshotPath = std::string(value);
        } else if (arg == "--script") {
            if (value.empty()) {
                return fail("--script needs a file");
            }
            options.scriptPath = std::string(value);
        } else if (arg == "--screenshot-after") {
            if (!ParseSeconds(value, options.screenshotAfter)) {
                return fail("--screenshot-after needs seconds, not '" + std::string(value) + "'");
            }
        } else if (arg == "--window-size") {
            // "1280x720" splits at index 4 into 1280 and 720; a capital X is not found and is
            // refused. The tests run from left to right, so the sizes are compared only once both
            // parts have been read. Bad text may leave a changed width behind, but fail drops it
            // with the rest.
            const size_t x = value.find('x');
            if (x == std::string_view::npos ||
                !ParseNumber(value.substr(0, x), options.windowWidth) ||
                !ParseNumber(value.substr(x + 1), options.windowHeight) ||
                options.windowWidth < 160 || options.windowHeight < 120 ||
                options.windowWidth > 8192 || options.windowHeight > 8192) {
                return fail(
                    "--window-size needs a size such as 1280x720 (160x120 to 8192x8192), "
                    "not '" +
                    std::string(value) + "'");
            }
        } else if (arg == "--screenshot-width") {
            // The default of 0 stands for the window's own width and cannot be typed, since the
            // smallest width accepted is 16.
            if (!ParseNumber(value, options.screenshotWidth) || options.screenshotWidth < 16) {
                return fail("--screenshot-width needs a width of at least 16, not '" +
                            std::string(value) + "'");
            }
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }

    // Each of the three is a run of its own. Counting them catches every pair with one test and
    // lets the next test ask whether a command was given at all.
    const int commands =
        (options.profile ? 1 : 0) + (options.buy ? 1 : 0) + (options.setName ? 1 : 0);
    if (commands > 1) {
        return fail("give one of --profile, --buy and --set-name at a time");
    }
    // Both race records are asked, because raceFlags misses --track and freeRaceFlags misses
    // options such as --json. So --profile together with --json is refused. A lone --stage passes
    // this test and is caught by the next one.
    if (commands == 1 &&
        (raceFlags || !freeRaceFlags.empty() || options.CareerRace() || options.carSlot)) {
        return fail("--profile, --buy and --set-name run no race");
    }
    // The two differ when just one was given. Past this point a set season means a set stage, so
    // the tests below ask for the season alone.
    if (options.season.has_value() != options.stage.has_value()) {
        return fail("--season and --stage go together: the stage of a season");
    }
    if (options.carSlot && !options.season) {
        return fail("--car-slot picks a car of the season: it needs --season and --stage");
    }
    // After this a career race is of one kind only, which lets the next message choose between the
    // two option names by looking at tutorial.
    if (options.tutorial && options.season) {
        return fail("--tutorial and --season are two different races: give one of them");
    }
    // The message names the first such option typed: for "--season 1 --stage 0 --car Blaze --skin
    // 2" it is --car.
    if (options.CareerRace() && !freeRaceFlags.empty()) {
        return fail(std::string(options.tutorial ? "--tutorial" : "--season") +
                    " races what the career sets up: leave out " + freeRaceFlags.front());
    }
    // maxTime still holds the free race's 900 here and becomes 1800, unless the player chose a
    // limit.
    if (options.CareerRace() && !maxTimeGiven) {
        options.maxTime = LaunchOptions::kDefaultCareerMaxTime;
    }
    // Options such as --car or --json ask for a race without naming a track, and Monza is filled
    // in for them: "--headless --json" races, while "--headless" alone leaves the track empty.
    // This has to come before the desert and mode tests, which compare options.track.
    if (raceFlags && !options.track && !options.CareerRace()) {
        options.track = setup::TrackInfo::Track::Monza;
    }
    // The clock's tick count becomes the seed itself and is kept in options, so the same run can
    // be asked for again with --seed.
    if (!seedGiven) {
        options.seed =
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        options.seedFromClock = true;
    }
    if (options.json && !options.headless) {
        return fail("--json needs --headless");
    }
    if (options.record && !options.headless) {
        return fail("--record needs --headless");
    }
    // Empty paths mean that the option was not given. The loop refuses empty file names, so the
    // two cases cannot be confused here.
    if (options.headless && (!options.presses.empty() || !options.screenshotPath.empty() ||
                             !options.scriptPath.empty())) {
        return fail("--press, --screenshot and --script need the window, not --headless");
    }
    // param is an optional, so "--param 0" counts as given although 0 is also the default.
    if (options.mode && options.param) {
        return fail("--mode and --param both pick the game mode: give one of them");
    }
    // An optional without a track compares unequal to Desert, so no has_value test is needed.
    if (options.reversed && options.track == setup::TrackInfo::Track::Desert) {
        return fail("the desert has no reversed direction");
    }
    if (options.mode) {
        // A mode's markers and rules are laid on its own track.
        const race::ModeRules& rules = race::ModeRules::For(*options.mode);
        // --mode sets raceFlags and is refused for a career race, so options.track is filled by
        // now, with Monza if none was typed. A mode laid on another track therefore needs its
        // --track as well, or it ends in the error below. A mode without a stage is accepted on
        // the track chosen.
        const std::optional<race::ModeStage> stage = rules.stage();
        if (stage && options.track != stage->track) {
            return fail("the game mode " + std::string(rules.name()) + " is raced on " +
                        std::string(setup::TrackInfo::TrackName(stage->track)) + " only");
        }
    }
    return ParseResult{options, ""};
}

}  // namespace app
