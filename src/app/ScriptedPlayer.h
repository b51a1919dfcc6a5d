#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RenderSystem;
}

namespace app {

// Plays the game in its window from a script, as a player would, for tests and screenshots.
// The run it drives advances one frame time per frame (WindowRun), so a script gives the same
// frames on any machine, however fast. One command a line ("#" starts a comment); positions are
// pixels of the window from its top left:
//
//   wait S                  S seconds of the game's real clock
//   until CONDITION [S]     frame by frame until the condition holds; the script fails when it
//                           does not within S seconds (default 900)
//   click X Y               the mouse pressed and released there
//   drag X0 Y0 X1 Y1 S      pressed at X0 Y0, moved to X1 Y1 over S seconds, released
//   key NAME                a key pressed and released (SDL key names: Return, Escape, Left ...)
//   hold NAME S             a key held for S seconds
//   shot FILE [WIDTH]       the next frame written as a PNG (scaled down to WIDTH)
//   draw N                  from now on one frame in N is drawn (1: every frame); the game runs
//                           every frame all the same, so only the waiting gets shorter
//   quit                    the game is left
//
// Conditions: "scene NAME", "title", "screen season|stage|car|garage|options" (shown, no pane
// moving), "popup controls|nonet|nocash|gps|denied|exit|privacy|thanks|rater", "loading P"
// (the start-up bar at P or more), "tap" (the curtain of a ready race asks for the tap),
// "racing", "results", "hint" (the post-tutorial hint waits for its tap), "pictures" (every car
// picture taken), "card" (a help card of the tutorial race is showing).
class ScriptedPlayer {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
    };

    // Reads a script; none, with the reason, when it cannot be read or a line is unknown.
    static std::optional<ScriptedPlayer> Load(const std::filesystem::path& file,
                                              std::string& problem);
    static std::optional<ScriptedPlayer> Parse(const std::string& text, std::string& problem);

    // Whether a condition of "until" holds now, its words as in the script ("screen season").
    static bool Holds(const std::vector<std::string>& condition);

    // Before each frame: the input of this frame. `now` is the run's real clock.
    void BeforeFrame(double now, engine::RenderSystem& render);
    // After each frame: a requested screenshot is written.
    void AfterFrame(engine::RenderSystem& render);

    bool finished() const { return next_ >= commands_.size() || failed_; }
    bool failed() const { return failed_; }
    const std::string& problem() const { return problem_; }
    // What was done, one line per command, for the run's output.
    const std::string& log() const { return log_; }

private:
    bool Run(const Command& command, double now, engine::RenderSystem& render);
    void Done(const Command& command, double now);
    void Fail(const Command& command, const std::string& why);

    std::vector<Command> commands_;
    size_t next_ = 0;
    // The command running since then (-1: not started).
    double startedAt_ = -1.0;
    bool pressed_ = false;
    int drawEvery_ = 1;
    int64_t frame_ = 0;
    std::string shotPath_;
    int shotWidth_ = 0;
    bool shotRequested_ = false;
    bool failed_ = false;
    std::string problem_;
    std::string log_;
};

}  // namespace app
