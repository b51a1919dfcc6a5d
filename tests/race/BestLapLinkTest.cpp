// What the race tells the best-lap ghost: which course its laps belong to, and the player's
// timed laps.
#include <string>

#include "RaceControlFixture.h"
#include "race/modes/ModeRules.h"
#include "support/NamedCases.h"

namespace {

using race::GameController;
using setup::GameMode;
using Track = setup::TrackInfo::Track;

// One call of BestLapCourse with the name it has to return.
struct CourseCase {
    const char* name;
    Track track;
    bool reversed;
    GameMode mode;
    // Goes into additionalParam, whose effect depends on the track: on the Desert, 2 yields
    // "DesertNorCourse2", while the 10 of the three-lap race leaves "CountryNor" unchanged.
    int param;
    bool training;
    // Empty where laps have no common course to be compared on, as on a drawn Desert course.
    const char* course;
};

class BestLapCourse : public testing::TestWithParam<CourseCase> {};

TEST_P(BestLapCourse, LapsCompareOnlyWhereTheyAreRacedAgainstEachOther) {
    const CourseCase& c = GetParam();
    // The parameter is not a constructor argument, so it is set on the finished TrackInfo before
    // the call.
    setup::TrackInfo track(c.track, c.reversed);
    track.additionalParam = c.param;
    EXPECT_EQ(GameController::BestLapCourse(track, c.mode, c.training), c.course);
}

// Training outranks the mode: a Duel on Country yields no course, but the same Duel with training
// set yields "CountryNor".
INSTANTIATE_TEST_SUITE_P(
    Race, BestLapCourse,
    testing::Values(
        CourseCase{"PlainMonza", Track::Monza, false, GameMode::None, 0, false, "MonzaNor"},
        CourseCase{"ReversedCanyon", Track::Canyon, true, GameMode::None, 0, false, "CanyonRev"},
        CourseCase{"LapsOfTheThreeLapRace", Track::Country, false, GameMode::LapRace3x, 10, false,
                   "CountryNor"},
        CourseCase{"BestTime", Track::Canyon, false, GameMode::BestTime, 7, false, "CanyonNor"},
        CourseCase{"DuelScoresItsOwnWay", Track::Country, false, GameMode::Duel, 1, false, ""},
        CourseCase{"EnduranceToo", Track::Monza, false, GameMode::Endurance, 2, false, ""},
        CourseCase{"TrainingIsAPlainLap", Track::Country, false, GameMode::Duel, 1, true,
                   "CountryNor"},
        CourseCase{"DesertFixedCourse", Track::Desert, false, GameMode::None, 2, false,
                   "DesertNorCourse2"},
        CourseCase{"DesertRandomCourse", Track::Desert, false, GameMode::None, 0, false, ""},
        CourseCase{"DesertSoloCourse", Track::Desert, false, GameMode::None, 4, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class BestLapLinkTest : public RaceControlTest {};

TEST_F(BestLapLinkTest, ReadsTheRaceClockTheStartAndThePlayersTimedLaps) {
    LoadRace();
    AddCars(2);
    // Taken once, before the race state changes. The later checks go through this same link, so
    // its functions have to read the controller live and not a snapshot.
    const opponents::BestLapLink link = control->LapLink();
    EXPECT_EQ(link.course, "MonzaNor");
    EXPECT_FALSE(link.raceStarted());
    EXPECT_EQ(link.timedLaps(), 0);
    EXPECT_FALSE(link.playerFinished());

    control->raceStarted = true;
    race::Timer::time = 61.5f;
    race::TrackController::PlayerProgress& player = control->track->playerProgresses[0];
    // One completed lap in a race of one lap, so timedLaps goes from 0 to 1; raising it to 3 below
    // must still give 1.
    player.currentLap = 1;
    // The clock reading at the end of the last lap is where the next one starts, hence
    // lapStartClock gives 60.25 while the race clock stands at 61.5.
    player.lastLapTime = 60.25f;
    player.finished = true;
    EXPECT_TRUE(link.raceStarted());
    EXPECT_FLOAT_EQ(link.raceClock(), 61.5f);
    EXPECT_EQ(link.timedLaps(), 1);
    EXPECT_FLOAT_EQ(link.lapStartClock(), 60.25f);
    EXPECT_TRUE(link.playerFinished());
    // A finished car drives on and its laps go on counting; only the race's laps are timed.
    player.currentLap = 3;
    EXPECT_EQ(link.timedLaps(), 1);
    // Another car's laps are not the player's.
    control->track->playerProgresses[1].currentLap = 1;
    // With the player back at 0 and car 1 at 1, a count taken from the wrong car would show up as
    // 1.
    player.currentLap = 0;
    EXPECT_EQ(link.timedLaps(), 0);
}

}  // namespace
