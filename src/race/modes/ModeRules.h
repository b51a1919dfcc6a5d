#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "race/RaceView.h"
#include "setup/GameMode.h"
#include "setup/TrackInfo.h"

namespace setup {
struct RaceData;
}

namespace race {

class GameController;
class GameModeController;
class TrackController;

// The stage that plays a mode: the track its markers are laid on, the stage parameter that
// picks it there, and the cars it is raced with.
struct ModeStage {
    setup::TrackInfo::Track track = setup::TrackInfo::Track::Monza;
    int param = 0;
    int cars = 4;
};

// How the HUD is laid out for a mode: the mode's panels it shows, and what it does with the
// race's own time, lap and place displays.
struct ModeHud {
    enum class Display { Keep, Show, Hide };
    std::vector<ModeLabel> panels;
    Display time = Display::Keep;
    Display laps = Display::Keep;
    Display place = Display::Keep;
};

// How the results screen turns a mode's result value into a cup.
enum class ResultComparison { None, AtLeast, AtMost, Exactly };

// The rules of one game mode, or of a plain race: everything that is about the mode, in one
// place. Each mode is a subclass in its own file; ModeRules::For picks it from the one table
// indexed by GameMode. Rules keep no state of their own: the state of the race's mode lives in
// GameModeController's fields (firstPassed, timeAsFirst, kothPoints, ...), which the track
// progress and the results screen read by those names.
//
// The defaults are a plain race's: no markers to score, laps timed and completed, standings by
// the buoys, one result line per finisher in finishing order.
class ModeRules {
public:
    virtual ~ModeRules() = default;

    // The rules of a mode; the plain race's for None and for a value outside the enumeration.
    static const ModeRules& For(setup::GameMode mode);
    // Every mode's rules in enumeration order, None first.
    static std::span<const ModeRules* const> All();
    // By name ("Duel", "KingOfTheHill", ...), ignoring case; none for an unknown name.
    static const ModeRules* Named(std::string_view name);
    // The rules of the mode a stage parameter gives on a track; none where it gives none.
    static const ModeRules* ForStage(setup::TrackInfo::Track track, int param);
    // The race's track and parameter pick the mode: Global::gameMode becomes it and the car
    // list keeps its first entries up to the mode's count. A pair that picks no mode leaves
    // both as they were (the mode of the previous race stays). Returns the mode's rules or
    // null.
    static const ModeRules* ApplyStageParameter(setup::RaceData& race);

    virtual setup::GameMode mode() const = 0;
    virtual std::string_view name() const = 0;
    // Resource path of the mode's template; empty for a plain race (the scene's own).
    virtual std::string_view templatePath() const { return {}; }
    // The stage that plays the mode; none for a plain race.
    virtual std::optional<ModeStage> stage() const { return std::nullopt; }
    // Every car races for a place and the race runs until all are in; a mode that does not
    // is over with the player's result.
    virtual bool racesForPlaces() const { return false; }

    // --- The mode's own controller (GameModeController) ---

    // After the controller's state is reset and the race clock counts up from zero.
    virtual void SetUp(GameModeController& /*mode*/) const {}
    // Whether the mode scores the passes of its checkpoints (CheckpointPassed).
    virtual bool scoresCheckpoints() const { return false; }
    virtual void CheckpointPassed(GameModeController& /*mode*/, int /*carID*/, int /*num*/,
                                  bool /*alreadyPassed*/) const {}
    // Every frame outside training races.
    virtual void Update(GameModeController& /*mode*/) const {}
    // The size of the ring on each checkpoint; none keeps the ring's own.
    virtual std::optional<glm::vec3> ringScale() const { return std::nullopt; }
    // A checkpoint counts each car once (King of the Hill).
    virtual bool countsEachCarOnce() const { return false; }
    // A checkpoint is collected, and gone, once passed (Findings).
    virtual bool collectsCheckpoints() const { return false; }

    // --- The track progress (TrackController) ---

    // Grid positions (local) that replace the track's; empty keeps them.
    virtual std::span<const glm::vec3> gridPositions() const { return {}; }
    // Where the finish line stands (a local position) when the mode moves it.
    virtual std::optional<glm::vec3> finishLinePosition() const { return std::nullopt; }
    // Whether Monza's pole position is moved for the race.
    virtual bool movesMonzaPole() const { return true; }
    // A standing decided by the mode alone, before anything else.
    virtual std::optional<int> StandingOverride(const TrackController& /*track*/,
                                                const GameModeController* /*mode*/,
                                                int /*carID*/) const {
        return std::nullopt;
    }
    // Whether any car (not only the player) reaching buoy 0 marks that the loop has begun.
    virtual bool anyCarMarksLoop() const { return true; }
    // A standing from the mode's start rules, before the buoys rank the car.
    virtual std::optional<int> StartStanding(TrackController& /*track*/, int /*carID*/) const {
        return std::nullopt;
    }
    // The standing after the buoys ranked the car (playerAhead: the player was counted ahead).
    virtual int AdjustStanding(const TrackController& /*track*/, const GameModeController* /*mode*/,
                               int standing, bool /*playerAhead*/) const {
        return standing;
    }
    // The standing the player's position label shows.
    virtual int DisplayedStanding(const GameModeController* /*mode*/, int standing) const {
        return standing;
    }
    // The position label reads standing / cars still in, refreshed every frame (Survival).
    virtual bool countsCarsLeft() const { return false; }
    // The lap position of a track checkpoint numbered num.
    virtual int CheckpointIndex(int num) const { return num; }
    // A track checkpoint at lap position index was passed, before the lap rules run.
    virtual void TrackCheckpointPassed(TrackController& /*track*/, GameModeController* /*mode*/,
                                       int /*index*/) const {}
    virtual bool completesLaps() const { return true; }
    virtual bool timesLaps() const { return true; }

    // --- The race controller's result lines (GameController) ---

    // Whether a finish of this car still writes a line.
    virtual bool WritesLineFor(const GameController& /*control*/, int /*carID*/) const {
        return true;
    }
    // Writes the result line(s) of a finishing car; a plain race's is PlaceByFinish.
    virtual void Finish(GameController& control, GameModeController& mode, int carID) const;
    // The line of a plain race: the place in finishing order and the total time.
    static void PlaceByFinish(GameController& control, int carID);

    // --- The HUD and the results screen ---

    virtual ModeHud hud() const { return {}; }
    // The result the player is scored by, and how it is compared with the stage's thresholds.
    virtual int ResultValue(const GameModeController& /*mode*/, int /*playerStanding*/) const {
        return 0;
    }
    virtual ResultComparison resultComparison() const { return ResultComparison::None; }
    // The header of the results column.
    virtual std::string_view resultHeader() const { return "时间"; }
};

}  // namespace race
