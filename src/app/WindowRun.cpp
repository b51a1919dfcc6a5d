/*
 * Carries a windowed run from its launch options to its exit code. Open checks the options, builds
 * the engine with its systems and loads the first scene; Run then calls Frame until the run is
 * over, and Close tears everything down and saves the preferences. Failures are left in problem_
 * and exitCode_, which Run prints and returns. The window and render pointers are borrowed from
 * the engine and end with it.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "app/AdServices.h"
#include "app/CareerLaunch.h"
#include "app/GameScenes.h"
#include "app/ImageScaling.h"
#include "app/LoaderSceneBuilder.h"
#include "app/RaceSetup.h"
#include "app/TiltKeys.h"
#include "app/TrackAssets.h"
#include "app/WindowRace.h"
#include "career/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemReachability.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlInputSource.h"
#include "engine/render/Window.h"
#include "engine/sdl/SdlLibrary.h"
#include "hud/SpeedDisplay.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "setup/Global.h"
#include "setup/TrackInfo.h"

namespace app {

// A key to hold between two moments, in seconds since the race started. It goes down once and up
// once; the two flags keep either event from being sent again on later frames.
struct WindowRun::ScriptedKey {
    SDL_Scancode scancode;
    double from;
    double to;
    bool down = false;
    bool done = false;
};

namespace {

// Sends the key through SDL's own event queue, so it arrives by the same path as a real one. SDL
// copies the event, so a local variable is enough.
void PushKey(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

}  // namespace

WindowRun::WindowRun(LaunchOptions options) : WindowRun(std::move(options), Settings{}) {}

WindowRun::WindowRun(LaunchOptions options, Settings settings)
    : options_(std::move(options)), settings_(std::move(settings)) {}

WindowRun::~WindowRun() {
    Close();
}

// The script is loaded by Open, so the answer is complete only after that; Run asks at that point.
bool WindowRun::scripted() const {
    return script_.has_value() || !options_.presses.empty() || !options_.screenshotPath.empty();
}

// Looked up on each call, so no pointer to a race is kept across a scene change.
WindowRace* WindowRun::race() const {
    race::GameController* control = race::GameController::instance;
    return control != nullptr ? control->GetComponent<WindowRace>() : nullptr;
}

// Track, key names and script are checked before the engine exists, so a mistake in them fails
// without a window appearing. Later failures have to undo what was built: the catch drops the
// engine, and a refused career race goes through Close.
bool WindowRun::Open() {
    const bool namesRace = options_.NamesRace();
    // Only a starting value: it is read only when a race is named, and by then RaceTrack has
    // replaced it.
    setup::TrackInfo::Track track = setup::TrackInfo::Track::Monza;
    if (namesRace) {
        try {
            track = CareerLaunch::RaceTrack(options_);
        } catch (const std::exception& e) {
            problem_ = e.what();
            return false;
        }
        problem_ = TrackAssets::Problem(track, options_.param.value_or(0));
    }
    if (!problem_.empty()) {
        return false;
    }
    for (const LaunchOptions::KeyPress& press : options_.presses) {
        const SDL_Scancode scancode = SDL_GetScancodeFromName(press.key.c_str());
        if (scancode == SDL_SCANCODE_UNKNOWN) {
            problem_ = "--press: SDL knows no key named '" + press.key + "'";
            return false;
        }
        keys_.push_back({scancode, press.from, press.to});
    }
    if (!options_.scriptPath.empty()) {
        script_ = ScriptedPlayer::Load(options_.scriptPath, problem_);
        if (!script_) {
            return false;
        }
    }

    engine_ = std::make_unique<engine::Engine>();
    engine::WindowSettings windowSettings;
    windowSettings.fullScreen = options_.fullscreen;
    windowSettings.width = options_.windowWidth;
    windowSettings.height = options_.windowHeight;
    windowSettings.vsync = settings_.vsync;
    windowSettings.gles = options_.gles;
    try {
        // The window first: it pumps the events the input system reads in the same frame.
        window_ = engine_->AddSystem(std::make_unique<engine::Window>(windowSettings));
        glVersion_ = window_->glVersion();
        auto* input = engine_->AddSystem(std::make_unique<engine::InputSystem>());
        auto* source = static_cast<engine::SdlInputSource*>(
            input->AddSource(std::make_unique<engine::SdlInputSource>()));
        input->AddSource(std::make_unique<TiltKeys>());
        window_->SetInputSource(source);
        std::unique_ptr<engine::Renderer> backend = std::make_unique<engine::GlRenderer>(*window_);
        // The wrapper takes over the backend and hands back the one to use. Inside the try, an
        // exception from it is reported like a missing window.
        if (settings_.wrapRenderer) {
            backend = settings_.wrapRenderer(std::move(backend));
        }
        render_ = engine_->AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    } catch (const std::exception& e) {
        problem_ = e.what();
        engine_.reset();
        return false;
    }
    if (settings_.audio) {
        engine_->AddSystem(
            std::make_unique<engine::AudioSystem>(engine::SdlAudioDevice::OpenOrSilent()));
    }

    // The tilt keys and the gamepad's right stick stand in for a phone's gyroscope.
    engine::DeviceInfo::SetMotionSensors(true, true);
    // A window run is online when this computer is; headless and scripted runs stay offline,
    // so they repeat.
    if (!script_) {
        engine::DeviceInfo::SetReachabilitySource(engine::SystemReachability::Read);
    }
    // Seeded before a scene is loaded, so what the scenes draw from this generator starts from the
    // same state for the same seed.
    engine::Random::InitState(options_.seed);
    engine::PlayerPrefs::Open(engine::AppPaths::DataDir() / engine::PlayerPrefs::kDefaultFileName);
    // From here on Close has to save and close the preferences; a failure before this point leaves
    // them alone.
    open_ = true;
    if (options_.language) {
        career::Options::SetLanguage(*options_.language);
    }
    GameScenes::RegisterAll(*engine_);
    ads_ = std::make_unique<AdServices>();
    ads_->Start(!namesRace);
    if (!namesRace) {
        // The game as a player launches it: the loader, then the menus.
        engine::SceneManager::LoadScene(LoaderSceneBuilder::kSceneName);
        return true;
    }
    setup::Global::Init();
    if (options_.CareerRace()) {
        if (auto refusal = CareerLaunch::Prepare(options_)) {
            problem_ = std::move(*refusal);
            // A code of its own lets a caller tell a locked race from other failures; Run falls
            // back to 1 only when the code is still 0.
            exitCode_ = CareerLaunch::kExitLocked;
            Close();
            return false;
        }
    } else {
        // The resolved track goes into a copy, so options_ stays as it was given.
        LaunchOptions raceOptions = options_;
        raceOptions.track = track;
        RaceSetup::Apply(raceOptions);
    }
    engine::SceneManager::LoadScene(setup::TrackInfo::LevelName(track));
    return true;
}

void WindowRun::PushScriptedKeys(double sinceStart) {
    for (ScriptedKey& key : keys_) {
        if (!key.down && !key.done && sinceStart >= key.from) {
            PushKey(key.scancode, true);
            key.down = true;
        }
        if (key.down && sinceStart >= key.to) {
            PushKey(key.scancode, false);
            key.down = false;
            key.done = true;
        }
    }
}

// Takes two frames: the first call after the due time only requests a capture, the next engine
// frame draws and captures it, and the call after that writes the file. The run ends then, whether
// or not the writing worked.
void WindowRun::TakeScreenshot(double sinceStart) {
    if (captureRequested_) {
        // The frame just drawn was captured.
        const engine::Image& shot = render_->lastCapture();
        const bool written = !shot.empty() && engine::WritePng(ImageScaling::ScaledToWidth(
                                                                   shot, options_.screenshotWidth),
                                                               options_.screenshotPath);
        if (!written) {
            problem_ = "the screenshot could not be written to " + options_.screenshotPath;
            exitCode_ = 1;
        }
        screenshotWritten_ = written;
        over_ = true;
    } else if (sinceStart >= options_.screenshotAfter) {
        render_->RequestCapture();
        captureRequested_ = true;
    }
}

// Times are worked out before the engine's frame, because that frame may load another scene and
// the race pointer is not used after it. Keys are also pushed before it, so the window's event
// pump can read them in the same frame.
bool WindowRun::Frame(double realDeltaSeconds) {
    if (over_ || !open_) {
        return false;
    }
    const WindowRace* current = race();
    const bool started = current != nullptr && current->started();
    // A race run counts from the countdown, the menus from the launch.
    const bool clockRuns = started || !options_.NamesRace();
    // A race that started at 4.0 s gives 2.5 when the clock reads 6.5 s. A named race that has not
    // started gives 0, and clockRuns then holds the screenshot back too. In a run from the menus
    // the count changes to the race's own once one starts.
    const double sinceStart = started ? engine::Time::realtimeSinceStartup() - current->startedAt()
                              : clockRuns ? engine::Time::realtimeSinceStartup()
                                          : 0.0;
    if (started) {
        PushScriptedKeys(sinceStart);
    }
    if (script_) {
        script_->BeforeFrame(engine::Time::realtimeSinceStartup(), *render_);
    }
    engine_->Frame(realDeltaSeconds);
    if (script_) {
        script_->AfterFrame(*render_);
    }
    WindowRace::EnsureOn(race::GameController::instance, options_.autopilot);
    if (const hud::UIControl* ui = hud::UIControl::instance; ui && ui->speedDisplay) {
        // Copied out every frame because the display is gone by the time Summary prints, after
        // Close.
        topSpeed_ = std::max(topSpeed_, ui->speedDisplay->achievedMaxSpeed);
    }

    if (clockRuns && !options_.screenshotPath.empty()) {
        TakeScreenshot(sinceStart);
    }
    if (script_ && script_->finished()) {
        if (script_->failed()) {
            problem_ = script_->problem();
            exitCode_ = 1;
        }
        over_ = true;
    }
    // Tested after the frame, so a limit of 300 ends the run with the 300th frame. Without a limit
    // only the other endings apply.
    if (engine::Application::quitRequested() ||
        (options_.frames && engine_->framesRun() >= *options_.frames)) {
        over_ = true;
    }
    return !over_;
}

// Opens the run unless the caller already has, so a caller may call Open itself first.
int WindowRun::Run() {
    if (!open_ && !Open()) {
        std::fprintf(stderr, "circuit-seasons: %s\n", problem_.c_str());
        return exitCode_ != 0 ? exitCode_ : 1;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    Clock::time_point last = first;
    Clock::time_point next = last;
    // The first frame has no earlier one to measure, so it is given one nominal frame time.
    double delta = 1.0 / engine::Time::targetFrameRate();
    // A scripted run (a script, keys or a screenshot) advances one frame time per frame, back
    // to back, so the same frame shows at the same moment on a fast machine and on a slow one.
    const bool fixedClock = scripted();
    for (;;) {
        const bool more = Frame(delta);
        // The time since last is the frame's own work, because last is set after the sleep.
        workSeconds_.push_back(std::chrono::duration<float>(Clock::now() - last).count());
        if (!more) {
            break;
        }
        if (fixedClock) {
            delta = 1.0 / engine::Time::targetFrameRate();
            last = Clock::now();
            continue;
        }
        // The race sets the frame rate when it loads; read it every frame.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate()));
        // Adding the period to the previous deadline, not to the present time, keeps small delays
        // from piling up. At 60 frames per second, a frame that ends at 20 ms missed its 16.7 ms
        // deadline; there is no sleep, and the next deadline stays at 33.3 ms. More than one
        // period behind, the schedule restarts.
        next += period;
        Clock::time_point now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > period) {
            // Far behind (a slow frame, a stop in a debugger): pace from now on, no catching up.
            next = now;
        }
        now = Clock::now();
        // Includes the sleep, so game time follows real time even when frames are late.
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    runSeconds_ = std::chrono::duration<double>(Clock::now() - first).count();
    // An earlier problem is kept, since it is the likelier cause of the missing picture.
    if (!options_.screenshotPath.empty() && !screenshotWritten_ && problem_.empty()) {
        problem_ = "the run ended before the screenshot was due; nothing was written to " +
                   options_.screenshotPath;
        exitCode_ = 1;
    }
    // The log and the summary can follow this because they read only what the run has copied out
    // of the engine.
    Close();
    if (script_) {
        std::fputs(script_->log().c_str(), stdout);
    }
    std::fputs(Summary().c_str(), stdout);
    if (!problem_.empty()) {
        std::fprintf(stderr, "circuit-seasons: %s\n", problem_.c_str());
    }
    return exitCode_;
}

// Sorts a copy, so the recorded order stays. A percentile is the nearest entry without
// interpolation: of 5 frames the median index is 0.5 * 4 + 0.5 = 2.5, cut to 2, and the 99th
// percentile is 4.46, cut to 4, the slowest. The empty test comes first because size() - 1 would
// wrap around.
std::string WindowRun::Summary() const {
    std::vector<float> work = workSeconds_;
    std::sort(work.begin(), work.end());
    auto percentile = [&work](double p) {
        return work.empty() ? 0.0 : 1000.0 * work[static_cast<size_t>(p * (work.size() - 1) + 0.5)];
    };
    char line[384];
    std::snprintf(line, sizeof line,
                  "window: %s; %zu frames in %.1f s (%.1f fps), frame work median %.1f ms, "
                  "99th percentile %.1f ms; player top speed %d km/h\n",
                  glVersion_.c_str(), work.size(), runSeconds_,
                  runSeconds_ > 0.0 ? work.size() / runSeconds_ : 0.0, percentile(0.5),
                  percentile(0.99), topSpeed_);
    return line;
}

// May run more than once, as it does when Run is followed by the destructor: the resets then do
// nothing, and open_ lets the preferences be saved only once.
void WindowRun::Close() {
    // The scene goes first: what its objects put back as they go (a help card's muted
    // volumes) is saved with the rest.
    engine_.reset();
    ads_.reset();
    if (open_) {
        open_ = false;
        if (!engine::PlayerPrefs::Save()) {
            std::fprintf(stderr, "circuit-seasons: the preferences could not be saved\n");
        }
        engine::PlayerPrefs::Close();
    }
    window_ = nullptr;
    render_ = nullptr;
}

}  // namespace app
