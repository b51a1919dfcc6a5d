/*
 * Parses a script into commands and plays them by pushing SDL mouse and key events, so the game
 * receives them through its event queue. Each frame needs BeforeFrame, then the game's own frame,
 * then AfterFrame. BeforeFrame runs the current command through Run until it reports completion,
 * and Done then moves on and clears the per-command state (startedAt_, pressed_). A screenshot
 * spans the two calls: Run requests it and AfterFrame writes it. The first failure is final, since
 * failed_ also makes finished() true.
 */
#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/sdl/SdlLibrary.h"

#include "app/ImageScaling.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "foundation/TouchLock.h"
#include "hud/HelpController.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/ResultPopup.h"
#include "hud/UIControl.h"
#include "menus/CarPictureStudio.h"
#include "menus/CarSelectPaneNew.h"
#include "menus/Loader.h"
#include "menus/LoadingBar.h"
#include "menus/LoadingOverlay.h"
#include "menus/MainSettings.h"
#include "menus/MenuController.h"
#include "menus/PaneSwipeNew.h"
#include "menus/PopupControls.h"
#include "menus/PopupGPS.h"
#include "menus/PopupRater.h"
#include "menus/PrivacyNotice.h"
#include "menus/SeasonSelectPane.h"
#include "menus/StageSelectPane.h"
#include "race/GameController.h"

namespace app {

namespace {

constexpr double kDefaultUntilSeconds = 900.0;

// A command's name and the fewest values it accepts; further values are not rejected.
struct Verb {
    const char* name;
    size_t minArgs;
};
// Parse checks these counts, which is why Run indexes its arguments without testing the size. A
// name added here without a branch in Run would finish at once and do nothing.
constexpr Verb kVerbs[] = {{"wait", 1}, {"until", 1}, {"click", 2}, {"drag", 5}, {"key", 1},
                           {"hold", 2}, {"shot", 1},  {"quit", 0},  {"draw", 1}};

// Text that is no number gives 0 and trailing text is ignored, so "2s" reads as 2 and "abc" as 0.
double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// SDL_Event is a union, so only the member that belongs to the type may be filled. SDL copies the
// event into its queue, so a local one is enough.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
}

// Pushed events do not change SDL's own keyboard state, so only code that reads events sees this
// key. Both the physical key and its symbol in the current layout are set.
void PushKey(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

// Without a TouchLock nothing blocks the touches; with one, they are blocked while its object is
// active.
bool TouchesOpen() {
    return TouchLock::instance == nullptr || !TouchLock::instance->gameObject().activeSelf();
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Nothing of it is still sliding.
bool AtRest(const engine::GameObject* object) {
    // A missing object counts as not at rest, so a condition waits for it to exist.
    return object != nullptr && engine::Tween::Count(*object) == 0;
}

// Every screen needs the menu to exist and touches to be open, so a click that follows is not
// swallowed by the lock.
bool ScreenReady(const std::string& which) {
    const menus::MenuController* menu = menus::MenuController::instance;
    if (menu == nullptr || !TouchesOpen()) {
        return false;
    }
    if (which == "season") {
        const menus::SeasonSelectPane* seasons = menus::SeasonSelectPane::instance;
        // The previous or next pane must be hidden too, as both can be active during a change. The
        // list is tested for emptiness before back(), which is undefined on an empty vector.
        return Shown(menu->seasonSelect) && !Shown(menu->stageSelect) && seasons != nullptr &&
               seasons->started() && !seasons->seasonBoxes.empty() &&
               AtRest(seasons->seasonBoxes.back().get());
    }
    if (which == "stage") {
        const menus::StageSelectPane* stages = menus::StageSelectPane::instance;
        // A missing paneSwipe counts as not moving.
        return Shown(menu->stageSelect) && !Shown(menu->seasonSelect) && stages != nullptr &&
               Shown(stages->overlays) && AtRest(stages->stageBoxes.get()) &&
               !(stages->paneSwipe && stages->paneSwipe->isMoving);
    }
    if (which == "car") {
        const menus::CarSelectPaneNew* cars = menus::CarSelectPaneNew::instance;
        return Shown(menu->carSelect) && !Shown(menu->stageSelect) && cars != nullptr &&
               AtRest(cars->carBoxes.get());
    }
    // Garage and options are looked up by object name and only have to be active; no tween is
    // checked for them.
    const auto overlay = [](const char* name) {
        const engine::GameObject* go = engine::GameObject::Find(name);
        return go != nullptr && go->activeInHierarchy();
    };
    if (which == "garage") {
        return overlay("Garage");
    }
    if (which == "options") {
        return overlay("Options");
    }
    // An unknown screen name is not an error here: its "until" simply runs into the time limit.
    return false;
}

// Privacy, thanks and rater are tested first because they belong to the Loader and MainSettings,
// and so can be seen without a MenuController. The others need the menu.
bool PopupShown(const std::string& which) {
    if (which == "privacy") {
        const menus::Loader* loader = menus::Loader::instance;
        return loader != nullptr && loader->privacyPolicy && loader->privacyPolicy->IsOpen();
    }
    if (which == "thanks" || which == "rater") {
        const menus::MainSettings* settings = menus::MainSettings::instance;
        if (settings == nullptr) {
            return false;
        }
        // The two popups are of different types, so one is cast to the common base for the
        // conditional expression to compile.
        const engine::Component* popup =
            which == "thanks" ? static_cast<const engine::Component*>(settings->thanksObj.get())
                              : settings->raterWindow.get();
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }
    const menus::MenuController* menu = menus::MenuController::instance;
    if (menu == nullptr) {
        return false;
    }
    if (which == "controls") {
        return menu->controlsPopup && menu->controlsPopup->gameObject().activeInHierarchy();
    }
    if (which == "nonet") {
        return Shown(menu->noNetPopup);
    }
    if (which == "gps") {
        return menu->gpsPopup && menu->gpsPopup->gameObject().activeInHierarchy();
    }
    if (which == "denied") {
        return Shown(menu->gcDeniedPopup);
    }
    if (which == "exit") {
        return Shown(menu->exitOverlayNew);
    }
    if (which == "nocash") {
        const engine::GameObject* go = engine::GameObject::Find("PopupNoCash");
        return go != nullptr && go->activeInHierarchy();
    }
    return false;
}

}  // namespace

bool ScriptedPlayer::Holds(const std::vector<std::string>& args) {
    if (args.empty()) {
        return false;
    }
    const std::string& what = args[0];
    const std::string rest = args.size() > 1 ? args[1] : "";
    const menus::Loader* loader = menus::Loader::instance;
    if (what == "scene") {
        std::string name;
        // Parsing split the name at white space, so it is joined again with single spaces: "until
        // scene Main Menu" compares with "Main Menu".
        for (size_t i = 1; i < args.size(); ++i) {
            name += (i > 1 ? " " : "") + args[i];
        }
        return engine::SceneManager::GetActiveScene().name() == name;
    }
    // No Loader counts as no curtain, so the title can hold without one.
    if (what == "title") {
        const menus::MenuController* menu = menus::MenuController::instance;
        return menu != nullptr && Shown(menu->mainScreen) && TouchesOpen() &&
               (loader == nullptr || !loader->IsShowing());
    }
    if (what == "screen") {
        return ScreenReady(rest);
    }
    if (what == "popup") {
        return PopupShown(rest);
    }
    // Without a value the threshold is 0, which holds as soon as the bar exists and its progress
    // is not negative.
    if (what == "loading") {
        return loader != nullptr && loader->bar && loader->bar->progress() >= Number(rest);
    }
    if (what == "tap") {
        return loader != nullptr && loader->WaitsForTap();
    }
    if (what == "racing") {
        return race::GameController::instance != nullptr &&
               race::GameController::instance->raceStarted;
    }
    if (what == "results") {
        const hud::UIControl* ui = hud::UIControl::instance;
        return ui != nullptr && ui->raceFinishedOverlay && ui->raceFinishedOverlay->isShowing();
    }
    // Besides the hint being shown, its collider must be enabled, so the condition does not hold
    // before the overlay can be tapped.
    if (what == "hint") {
        const menus::LoadingOverlay* overlay = menus::LoadingOverlay::instance;
        return overlay != nullptr && overlay->showingPostRaceHint() && overlay->loadingCollider &&
               overlay->loadingCollider->enabled() && menus::MenuController::instance != nullptr;
    }
    if (what == "card") {
        const hud::UIControl* ui = hud::UIControl::instance;
        return ui != nullptr && ui->helpController && ui->helpController->CardShowing();
    }
    if (what == "pictures") {
        return menus::CarPictureStudio::pending() == 0;
    }
    // An unknown condition never holds, so it ends by the time limit rather than at parsing.
    return false;
}

std::optional<ScriptedPlayer> ScriptedPlayer::Load(const std::filesystem::path& file,
                                                   std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "the script " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), problem);
}

// The first bad line rejects the whole script, so no partly valid one is played. The problem text
// is written only on failure.
std::optional<ScriptedPlayer> ScriptedPlayer::Parse(const std::string& text, std::string& problem) {
    ScriptedPlayer player;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut is made wherever the sign stands, so no value can contain "#".
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        Command command;
        command.line = number;
        if (!(words >> command.verb)) {
            continue;
        }
        for (std::string word; words >> word;) {
            command.args.push_back(word);
        }
        const auto* verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                        [&](const Verb& v) { return command.verb == v.name; });
        if (verb == std::end(kVerbs)) {
            problem = "script line " + std::to_string(number) + ": unknown command '" +
                      command.verb + "'";
            return std::nullopt;
        }
        if (command.args.size() < verb->minArgs) {
            problem = "script line " + std::to_string(number) + ": '" + command.verb + "' needs " +
                      std::to_string(verb->minArgs) + " values";
            return std::nullopt;
        }
        // This comes after the count check, which guarantees args[0]. Only that one word is looked
        // up, so key names containing a space cannot be given.
        if ((command.verb == "key" || command.verb == "hold") &&
            SDL_GetScancodeFromName(command.args[0].c_str()) == SDL_SCANCODE_UNKNOWN) {
            problem = "script line " + std::to_string(number) + ": SDL knows no key named '" +
                      command.args[0] + "'";
            return std::nullopt;
        }
        player.commands_.push_back(std::move(command));
    }
    return player;
}

// Clearing startedAt_ and pressed_ is what lets the next command start its own clock and its own
// first step.
void ScriptedPlayer::Done(const Command& command, double now) {
    char line[160];
    std::snprintf(line, sizeof line, "script: line %d done at %.2f s: %s\n", command.line, now,
                  command.verb.c_str());
    log_ += line;
    ++next_;
    startedAt_ = -1.0;
    pressed_ = false;
}

// next_ stays on the failed command; the run ends through failed_.
void ScriptedPlayer::Fail(const Command& command, const std::string& why) {
    failed_ = true;
    problem_ = "script line " + std::to_string(command.line) + ": " + why;
}

// Called once a frame for the current command until it returns true. A failure returns false with
// failed_ set, so the caller must test both.
bool ScriptedPlayer::Run(const Command& command, double now, engine::RenderSystem& render) {
    // The clock starts when the command is first reached, not when the one before was due: "wait
    // 2" reached at 10.0 s ends on the first frame at or after 12.0 s. The -1 mark relies on the
    // run's clock not being negative.
    if (startedAt_ < 0.0) {
        startedAt_ = now;
    }
    const double elapsed = now - startedAt_;
    const std::vector<std::string>& a = command.args;
    if (command.verb == "wait") {
        return elapsed >= Number(a[0]);
    }
    if (command.verb == "until") {
        // Tested before the limit, so a condition that comes true on a late frame still succeeds.
        if (Holds(a)) {
            return true;
        }
        // "screen", "popup" and "loading" take a value before the time limit; "scene" takes
        // the rest of the line as its name.
        const size_t values = a[0] == "screen" || a[0] == "popup" || a[0] == "loading" ? 1 : 0;
        // For "until screen season 30" one value precedes the limit, so it is a[2]; for "until
        // title 30" it is a[1]. A limit of zero or less, or one that is no number, falls back to
        // the default.
        const double limit =
            a[0] != "scene" && a.size() > 1 + values ? Number(a[1 + values]) : kDefaultUntilSeconds;
        if (elapsed > (limit > 0.0 ? limit : kDefaultUntilSeconds)) {
            Fail(command, "'until " + a[0] + (a.size() > 1 ? " " + a[1] : "") +
                              "' did not come within the time");
        }
        return false;
    }
    if (command.verb == "click") {
        const int x = static_cast<int>(Number(a[0]));
        const int y = static_cast<int>(Number(a[1]));
        // The pointer is moved first, so it is already in place when the press arrives.
        PushMouse(SDL_MOUSEMOTION, x, y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        return true;
    }
    if (command.verb == "drag") {
        const glm::dvec2 from(Number(a[0]), Number(a[1]));
        const glm::dvec2 to(Number(a[2]), Number(a[3]));
        // The minimum of one millisecond keeps the division below from dividing by zero.
        const double seconds = std::max(Number(a[4]), 1e-3);
        // The first frame only presses, so the game sees the button go down at the start point
        // before any movement.
        if (!pressed_) {
            PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(from.x), static_cast<int>(from.y));
            pressed_ = true;
            return false;
        }
        // Capped at 1 so that the last movement lands exactly on the end point, even when a frame
        // overshoots. From x 0 to 300 over 2 s, an elapsed 0.5 s gives t 0.25 and x 75.
        const double t = std::min(elapsed / seconds, 1.0);
        const glm::dvec2 at = from + (to - from) * t;
        PushMouse(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
        if (t >= 1.0) {
            PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(to.x), static_cast<int>(to.y));
            return true;
        }
        return false;
    }
    if (command.verb == "key") {
        const SDL_Scancode key = SDL_GetScancodeFromName(a[0].c_str());
        PushKey(key, true);
        PushKey(key, false);
        return true;
    }
    if (command.verb == "hold") {
        const SDL_Scancode key = SDL_GetScancodeFromName(a[0].c_str());
        if (!pressed_) {
            PushKey(key, true);
            pressed_ = true;
        }
        // Also reached on the frame of the press, so a hold of 0 seconds presses and releases at
        // once.
        if (elapsed >= Number(a[1])) {
            PushKey(key, false);
            return true;
        }
        return false;
    }
    if (command.verb == "shot") {
        // Here pressed_ means that the capture has been requested. Returning false ends
        // BeforeFrame, so the frame is run and AfterFrame can write it; the next call then finds
        // the request cleared.
        if (!pressed_) {
            shotPath_ = a[0];
            shotWidth_ = a.size() > 1 ? static_cast<int>(Number(a[1])) : 0;
            render.RequestCapture();
            shotRequested_ = true;
            pressed_ = true;
            return false;
        }
        // Done once AfterFrame has written it.
        return !shotRequested_;
    }
    if (command.verb == "draw") {
        // At least 1, because BeforeFrame takes a remainder by it. It applies from the next frame,
        // as this frame's drawing was already decided.
        drawEvery_ = std::max(1, static_cast<int>(Number(a[0])));
        return true;
    }
    if (command.verb == "quit") {
        engine::Application::Quit();
        return true;
    }
    return true;
}

void ScriptedPlayer::BeforeFrame(double now, engine::RenderSystem& render) {
    // Frames are counted from 1, so with "draw 3" the frames 3, 6 and 9 are drawn.
    render.SetDrawing(++frame_ % drawEvery_ == 0);
    // Finished waits, conditions and shots run on into the next command within the same frame,
    // while any other command ends the frame's work.
    while (!finished()) {
        const Command& command = commands_[next_];
        if (!Run(command, now, render) || failed_) {
            return;
        }
        Done(command, now);
        // A command that touched the input waits for this frame to see it.
        if (command.verb != "wait" && command.verb != "until" && command.verb != "shot") {
            return;
        }
    }
}

void ScriptedPlayer::AfterFrame(engine::RenderSystem& render) {
    if (!shotRequested_) {
        return;
    }
    // Cleared whether or not the writing succeeds, since Run takes it as the sign that the shot is
    // over.
    shotRequested_ = false;
    const engine::Image& shot = render.lastCapture();
    if (shot.empty() ||
        !engine::WritePng(ImageScaling::ScaledToWidth(shot, shotWidth_), shotPath_)) {
        failed_ = true;
        problem_ = "the screenshot could not be written to " + shotPath_;
    }
    // Cleared last, because both the writing and the failure message need the path.
    shotPath_.clear();
}

}  // namespace app
