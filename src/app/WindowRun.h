#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/ScriptedPlayer.h"

namespace engine {
class Engine;
class RenderSystem;
class Renderer;
class Window;
}  // namespace engine

namespace app {

class WindowRace;

// The game in a window: the loader and the menus, or straight into the race the options
// choose when they name one (a free race, a stage of the career or the tutorial race; its
// results then lead to the menus), drawn by the GL renderer,
// driven from the keyboard, mouse, gamepad or tilt keys, heard through SDL audio, paced in
// real time at the target frame rate (a scripted run, with a script, keys or a screenshot, runs one
// frame time per frame). It ends when the window is closed, the game is left, a script has run or a
// screenshot is written, or
// --frames frames have run; the preferences are saved on the way out.
class WindowRun {
public:
    struct Settings {
        bool vsync = false;  // the run paces itself
        bool audio = true;
        // Lets a benchmark wrap the GL backend to time it.
        std::function<std::unique_ptr<engine::Renderer>(std::unique_ptr<engine::Renderer>)>
            wrapRenderer;
    };

    explicit WindowRun(LaunchOptions options);
    WindowRun(LaunchOptions options, Settings settings);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Opens the window and loads the race. False with a reason (problem()) when the window,
    // its GL context, the font or the track's data are missing, or a scripted key is unknown.
    bool Open();
    // One frame covering this much real time; false once the run is over.
    bool Frame(double realDeltaSeconds);
    // Frames paced in real time until the run is over; the process exit code.
    int Run();

    // One line for standard output: the context's GL version, frames, frame rate, the frames'
    // own work (median and 99th percentile, pacing excluded) and the player's top speed.
    std::string Summary() const;

    const std::string& problem() const { return problem_; }
    int exitCode() const { return exitCode_; }
    engine::Engine& engine() { return *engine_; }
    engine::RenderSystem& render() { return *render_; }
    // The race in the current scene once it exists.
    WindowRace* race() const;
    // A script, keys or a screenshot: every frame is one frame time of the game.
    bool scripted() const;

private:
    struct ScriptedKey;
    void PushScriptedKeys(double sinceStart);
    void TakeScreenshot(double sinceStart);
    void Close();

    LaunchOptions options_;
    Settings settings_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Window* window_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    std::vector<ScriptedKey> keys_;
    std::optional<ScriptedPlayer> script_;
    bool captureRequested_ = false;
    bool screenshotWritten_ = false;
    bool over_ = false;
    bool open_ = false;
    int exitCode_ = 0;
    std::string problem_;
    std::vector<float> workSeconds_;  // per frame, without the pacing
    double runSeconds_ = 0.0;
    int topSpeed_ = 0;
    std::string glVersion_;
};

}  // namespace app
