/*
 * Tests the scheduler that runs a component's methods by name, either as timed calls or as
 * coroutine routines. A probe component registers its methods under names and logs each run with
 * the game time, and the tests schedule work on it, advance frames and then read the log. Timed
 * calls are covered first, largely through a table of operation sequences with the expected number
 * of runs, and routines follow with starting, stopping, restarting and waiting. Both kinds of work
 * depend on the names the owner registered and on game time, which stands still when the time
 * scale is 0.
 */
#include "foundation/ComponentScheduler.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/EngineTest.h"

namespace {

// Game time is a running sum of frame times; "due at 0.5 s" may run at 0.49999999999999994.
constexpr double kClockTolerance = 1e-6;

// Logs each call by name with the game time it ran at.
class Probe : public engine::Component {
public:
    // One logged run. Entries are appended as they happen, so their position in the log gives the
    // order of the calls.
    struct Entry {
        std::string what;
        double time;
    };

    // The strings registered here are what the scheduler looks up. CS_TASK(Probe::Tick) carries
    // just "Tick", so a method that is renamed must be renamed here too, or scheduling it throws
    // std::logic_error.
    Probe() {
        RegisterAction("Tick", [this] { Tick(); });
        RegisterAction("Tock", [this] { Tock(); });
        RegisterRoutine("Countdown", [this] { return Countdown(); });
        RegisterRoutine("WaitForCountdown", [this] { return WaitForCountdown(); });
    }

    void Tick() { Log("Tick"); }
    void Tock() { Log("Tock"); }

    // Logs step 1 when started, step 2 one game second later and step 3 after two seconds. Tests
    // stop or restart it at 1.2 s, between the second and third steps.
    engine::Routine Countdown() {
        Log("Countdown:1");
        co_await engine::WaitSeconds(1.0);
        Log("Countdown:2");
        co_await engine::WaitSeconds(1.0);
        Log("Countdown:3");
    }

    // Starts Countdown as a separate routine on the same owner instead of running it inline. A
    // test can therefore stop Countdown by name while this one is still waiting on its handle.
    engine::Routine WaitForCountdown() {
        engine::RoutineHandle countdown =
            ComponentScheduler::StartRoutine(*this, CS_ROUTINE(Probe::Countdown));
        co_await countdown;
        Log("after countdown");
    }

    // Matches the whole name, so the countdown's steps are counted separately: "Countdown:2" does
    // not count towards "Countdown:3".
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : log) {
            n += e.what == what ? 1 : 0;
        }
        return n;
    }
    // Drops the times, so a test can compare the order of calls exactly without depending on frame
    // lengths.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : log) {
            names.push_back(e.what);
        }
        return names;
    }

    // Public so that tests can read the times and clear the entries between two phases of a test.
    std::vector<Entry> log;

private:
    void Log(std::string what) { log.push_back({std::move(what), engine::Time::time()}); }
};

// A different class whose method happens to share a name with one of Probe's actions.
class Stranger : public engine::Component {
public:
    void Tick() { ++calls; }
    // Nothing registers this or Tick, so scheduling either on a Stranger is refused even though
    // the methods exist.
    engine::Routine Countdown() { co_return; }
    int calls = 0;
};

// The test framework builds a new fixture for each test, so each one starts with its own probe and
// an empty log. The probe is created after the EngineTest base has been constructed.
class ComponentSchedulerTest : public EngineTest {
protected:
    Probe& probe = *engine::GameObject::Create("Probe")->AddComponent<Probe>();

    // Runs frames until at least seconds of game time have passed.
    void RunSeconds(double seconds) {
        // The end is fixed before the first frame. Time moves in whole frames, so the run can pass
        // the end by part of a frame; tests therefore keep their expected due times well away from
        // it.
        const double until = engine::Time::time() + seconds;
        RunUntil([&] { return engine::Time::time() >= until; }, 100000);
    }
};

TEST_F(ComponentSchedulerTest, TimedCallRunsOnceAtOrAfterItsDueTime) {
    const double start = engine::Time::time();
    ComponentScheduler::Schedule(probe, CS_TASK(Probe::Tick), 0.5f);
    // Runs far beyond the 0.5 s delay, so a call that wrongly repeated would show up in the count.
    RunSeconds(2.0);
    ASSERT_EQ(probe.Count("Tick"), 1);
    EXPECT_GE(probe.log[0].time, start + 0.5 - kClockTolerance);
    // In the first frame at or after the due time, not later.
    EXPECT_LT(probe.log[0].time, start + 0.5 + engine::Time::deltaTime() + 1e-6);
}

// After a sequence of operations, how often Tick runs in the following five game seconds.
struct SequenceCase {
    // Also used as the suffix of the generated test name, so it must be unique within the table
    // and contain only letters, digits and underscores.
    const char* name;
    // Performs all its operations before any frame runs, so their delays count from the same game
    // time.
    std::function<void(Probe&)> apply;
    int expectedTicks;
};

// Joins the probe fixture to the case table, so the cases do not share pending calls or a log.
class ScheduleSequenceTest : public ComponentSchedulerTest,
                             public testing::WithParamInterface<SequenceCase> {};

TEST_P(ScheduleSequenceTest, RunsTheExpectedNumberOfTimes) {
    GetParam().apply(probe);
    // Ends half a second after the last expected run at 5 s and half a second before a possible
    // one at 6 s, so small clock errors cannot change the count.
    RunSeconds(5.5);
    EXPECT_EQ(probe.Count("Tick"), GetParam().expectedTicks);
}

// Holds a method name and no owner, so a single task can serve the separate probe of each case.
// The lambdas below can use it without a capture because it is a namespace-scope variable.
const auto tick = CS_TASK(Probe::Tick);

INSTANTIATE_TEST_SUITE_P(
    Sequences, ScheduleSequenceTest,
    testing::Values(SequenceCase{"ScheduleTwiceRunsTwice",
                                 [](Probe& p) {
                                     ComponentScheduler::Schedule(p, tick, 0.5f);
                                     // Schedule adds to what is pending under the same name, so
                                     // the calls at 0.5 s and 1.5 s both run.
                                     ComponentScheduler::Schedule(p, tick, 1.5f);
                                 },
                                 2},
                    SequenceCase{"RescheduleTwiceRunsOnce",
                                 [](Probe& p) {
                                     ComponentScheduler::Reschedule(p, tick, 0.5f);
                                     // Reschedule first drops what is pending under the name, so
                                     // the call due at 0.5 s never happens and only the one at 1.5
                                     // s does.
                                     ComponentScheduler::Reschedule(p, tick, 1.5f);
                                 },
                                 1},
                    SequenceCase{"RescheduleReplacesEarlierSchedules",
                                 [](Probe& p) {
                                     ComponentScheduler::Schedule(p, tick, 0.5f);
                                     ComponentScheduler::Schedule(p, tick, 0.7f);
                                     // Given as a plain string here, the name still matches the
                                     // calls made through the task, so those at 0.5 s and 0.7 s
                                     // are both dropped.
                                     ComponentScheduler::Reschedule(p, "Tick", 1.0f);
                                 },
                                 1},
                    SequenceCase{"RescheduleByNameEndsARepeatingCall",
                                 [](Probe& p) {
                                     ComponentScheduler::ScheduleRepeating(p, tick, 0.1f, 0.1f);
                                     // Without the replacement the repeating call would run about
                                     // ten times a second; a single run at 1 s shows that it ended
                                     // before its first turn.
                                     ComponentScheduler::Reschedule(p, "Tick", 1.0f);
                                 },
                                 1},
                    SequenceCase{"CancelEndsSingleCalls",
                                 [](Probe& p) {
                                     ComponentScheduler::Schedule(p, tick, 0.5f);
                                     ComponentScheduler::Schedule(p, tick, 1.0f);
                                     ComponentScheduler::CancelScheduled(p, tick);
                                 },
                                 0},
                    SequenceCase{"CancelEndsARepeatingCall",
                                 [](Probe& p) {
                                     ComponentScheduler::ScheduleRepeating(p, tick, 0.0f, 0.5f);
                                     // The delay is zero, yet the cancel still comes in time,
                                     // because the first run waits for a frame.
                                     ComponentScheduler::CancelScheduled(p, tick);
                                 },
                                 0},
                    SequenceCase{"CancelOfAnotherNameLeavesTheCall",
                                 [](Probe& p) {
                                     ComponentScheduler::Schedule(p, tick, 0.5f);
                                     ComponentScheduler::CancelScheduled(p, CS_TASK(Probe::Tock));
                                 },
                                 1},
                    SequenceCase{"CancelWithNothingPendingIsHarmless",
                                 [](Probe& p) { ComponentScheduler::CancelScheduled(p, tick); }, 0},
                    SequenceCase{"RepeatingRunsEveryRateAfterTheDelay",
                                 [](Probe& p) {
                                     ComponentScheduler::ScheduleRepeating(p, tick, 1.0f, 1.0f);
                                 },
                                 // at 1, 2, 3, 4 and 5 seconds
                                 5},
                    SequenceCase{"RepeatingCallsOfOneNameAddUp",
                                 [](Probe& p) {
                                     ComponentScheduler::ScheduleRepeating(p, tick, 1.0f, 2.0f);
                                     ComponentScheduler::ScheduleRepeating(p, tick, 2.0f, 2.0f);
                                 },
                                 // at 1, 3, 5 and at 2, 4
                                 5},
                    SequenceCase{"RescheduleRepeatingLeavesOnlyTheNewCall",
                                 [](Probe& p) {
                                     ComponentScheduler::ScheduleRepeating(p, tick, 0.1f, 0.1f);
                                     ComponentScheduler::Schedule(p, tick, 0.3f);
                                     // Replaces both kinds of pending call at once: the repeating
                                     // one every 0.1 s and the single one at 0.3 s.
                                     ComponentScheduler::RescheduleRepeating(p, tick, 1.0f, 2.0f);
                                 },
                                 // at 1, 3, 5
                                 3}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST_F(ComponentSchedulerTest, RescheduleMovesTheDeadlineBack) {
    const double start = engine::Time::time();
    ComponentScheduler::Reschedule(probe, CS_TASK(Probe::Tick), 1.0f);
    RunSeconds(0.5);
    // The first deadline was start + 1.0. Replacing it half a second in gives a new one of at
    // least start + 1.5, and the old deadline passes without a run.
    ComponentScheduler::Reschedule(probe, CS_TASK(Probe::Tick), 1.0f);
    RunSeconds(3.0);
    ASSERT_EQ(probe.Count("Tick"), 1);
    EXPECT_GE(probe.log[0].time, start + 1.5 - kClockTolerance);
}

TEST_F(ComponentSchedulerTest, ZeroDelayNeverRunsInsideTheSchedulingCall) {
    ComponentScheduler::Schedule(probe, CS_TASK(Probe::Tick), 0.0f);
    // The 10 s rate keeps Tock from a second run within the single frame below, so the log holds
    // one entry for each call.
    ComponentScheduler::ScheduleRepeating(probe, CS_TASK(Probe::Tock), 0.0f, 10.0f);
    // Callers can rely on this: even with no delay, the method has not run when Schedule returns.
    EXPECT_TRUE(probe.log.empty());
    RunFrames(1);
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"Tick", "Tock"}));
}

// A method that schedules itself again with zero delay must run once per frame. If the new call
// were taken up in the same frame, that frame would never end.
TEST_F(ComponentSchedulerTest, ZeroDelayFromInsideACallRunsInALaterFrame) {
    struct Chain : engine::Component {
        Chain() {
            RegisterAction("Again", [this] { Again(); });
        }
        void Again() {
            ++runs;
            frames.push_back(engine::Time::frameCount());
            ComponentScheduler::Schedule(*this, CS_TASK(Chain::Again), 0.0f);
        }
        int runs = 0;
        std::vector<int64_t> frames;
    };
    auto& chain = *engine::GameObject::Create("Chain")->AddComponent<Chain>();
    ComponentScheduler::Schedule(chain, CS_TASK(Chain::Again), 0.0f);
    RunFrames(3);
    // Three frames give three runs, and the strictly rising frame numbers show that no two of them
    // shared a frame.
    ASSERT_EQ(chain.runs, 3);
    EXPECT_LT(chain.frames[0], chain.frames[1]);
    EXPECT_LT(chain.frames[1], chain.frames[2]);
}

TEST_F(ComponentSchedulerTest, FrozenClockHoldsTimedCalls) {
    // Frames still run with a time scale of 0 but add no game time, so the 0.1 s delay never
    // elapses however many frames pass.
    engine::Time::SetTimeScale(0.0f);
    ComponentScheduler::Schedule(probe, CS_TASK(Probe::Tick), 0.1f);
    RunFrames(60);
    EXPECT_EQ(probe.Count("Tick"), 0);
    engine::Time::SetTimeScale(1.5f);
    // At a scale of 1.5, ten frames cover the 0.1 s as long as each lasts at least about 0.0067
    // real seconds.
    RunFrames(10);
    EXPECT_EQ(probe.Count("Tick"), 1);
}

TEST_F(ComponentSchedulerTest, OnlyTheNameCountsAndIsLookedUpOnTheOwner) {
    auto& stranger = *engine::GameObject::Create("Stranger")->AddComponent<Stranger>();
    // A task made from Stranger::Tick, scheduled on the probe, runs the probe's "Tick".
    ComponentScheduler::Schedule(probe, CS_TASK(Stranger::Tick), 0.1f);
    RunSeconds(1.0);
    EXPECT_EQ(probe.Count("Tick"), 1);
    // The task keeps no link to the class it was written with, so the owner passed to Schedule
    // alone decides whose method runs.
    EXPECT_EQ(stranger.calls, 0);
}

// Looking up the name happens while scheduling, so a wrong name throws at the call that made the
// mistake and not later inside a frame.
TEST_F(ComponentSchedulerTest, NamesTheOwnerHasNotRegisteredAreRefused) {
    auto& stranger = *engine::GameObject::Create("Stranger")->AddComponent<Stranger>();
    EXPECT_THROW(ComponentScheduler::Schedule(stranger, CS_TASK(Stranger::Tick), 1.0f),
                 std::logic_error);
    EXPECT_THROW(ComponentScheduler::Reschedule(probe, "Missing", 1.0f), std::logic_error);
    EXPECT_THROW(ComponentScheduler::StartRoutine(stranger, CS_ROUTINE(Stranger::Countdown)),
                 std::logic_error);
    EXPECT_THROW(ComponentScheduler::RestartRoutine(probe, "Missing"), std::logic_error);
    // A refused request must leave nothing behind; an entry queued before the name check would be
    // counted here.
    EXPECT_EQ(engine.scheduler().pendingCallCount(), 0u);
}

TEST_F(ComponentSchedulerTest, DestroyingTheOwnerDropsItsWork) {
    // Leaves one piece of work of each kind pending: a repeating call, and a routine waiting after
    // its first step.
    ComponentScheduler::ScheduleRepeating(probe, CS_TASK(Probe::Tick), 0.5f, 0.5f);
    const auto routine = ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    engine::Ref<Probe> ref(&probe);
    // From here on the probe reference may dangle, so the checks use only the Ref and the routine
    // handle, which are made to outlive the object.
    engine::Destroy(&probe.gameObject());
    RunSeconds(3.0);  // must not touch the destroyed owner
    EXPECT_FALSE(ref);
    EXPECT_TRUE(routine.done());
}

TEST_F(ComponentSchedulerTest, MacrosKeepOnlyTheMethodName) {
    EXPECT_EQ(CS_TASK(Probe::Tick).name(), "Tick");
    EXPECT_EQ(CS_ROUTINE(Probe::Countdown).name(), "Countdown");
    // Keeps what follows the last "::", whatever the depth of nesting; a name without "::" is
    // returned unchanged.
    EXPECT_EQ(ComponentScheduler::MethodName("a::b::C::Run"), "Run");
    EXPECT_EQ(ComponentScheduler::MethodName("Run"), "Run");
}

// ---- routines ----

TEST_F(ComponentSchedulerTest, RoutineRunsItsFirstStepAtOnceAndTheRestOnTheGameClock) {
    const double start = engine::Time::time();
    const engine::RoutineHandle handle =
        ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    // No frame has run yet, so the first step must have run inside StartRoutine itself, unlike a
    // timed call with zero delay.
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"Countdown:1"}));
    EXPECT_FALSE(handle.done());
    RunUntil([&] { return handle.done(); }, 1000);
    EXPECT_EQ(probe.Names(),
              (std::vector<std::string>{"Countdown:1", "Countdown:2", "Countdown:3"}));
    // The third entry comes after two waits of 1 s each, so it cannot be earlier than start + 2.0
    // apart from rounding.
    EXPECT_GE(probe.log[2].time, start + 2.0 - kClockTolerance);
    // A finished routine no longer counts as running, so this number can be used to ask whether
    // one is still active.
    EXPECT_EQ(ComponentScheduler::RunningRoutines(probe, "Countdown"), 0);
}

TEST_F(ComponentSchedulerTest, StartingAgainRunsBothRoutines) {
    ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    // StartRoutine does not replace a running routine of the same name; RestartRoutine is the call
    // for that.
    EXPECT_EQ(ComponentScheduler::RunningRoutines(probe, "Countdown"), 2);
    RunSeconds(3.0);
    EXPECT_EQ(probe.Count("Countdown:3"), 2);
}

TEST_F(ComponentSchedulerTest, StopRoutineSkipsTheRemainingStepsOfEveryRoutineOfTheName) {
    const auto first = ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    const auto second = ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    // Stops between the end of the first wait at 1.0 s and the end of the second at 2.0 s, so each
    // routine has logged step 2 but not step 3.
    RunSeconds(1.2);
    ComponentScheduler::StopRoutine(probe, CS_ROUTINE(Probe::Countdown));
    // Stopping takes effect at once: the handles report done before another frame runs.
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(second.done());
    RunSeconds(3.0);
    EXPECT_EQ(probe.Count("Countdown:2"), 2);
    EXPECT_EQ(probe.Count("Countdown:3"), 0);
}

// Stopping by name is allowed when no such routine is running, so callers need no check
// beforehand.
TEST_F(ComponentSchedulerTest, StopRoutineWithNothingRunningDoesNothing) {
    ComponentScheduler::StopRoutine(probe, CS_ROUTINE(Probe::Countdown));
    RunFrames(5);
    EXPECT_TRUE(probe.log.empty());
}

TEST_F(ComponentSchedulerTest, RestartRoutineLeavesExactlyOneFreshRoutine) {
    ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    RunSeconds(1.2);  // both are past their second step
    // Removes the steps of the first two routines, so whatever is logged from here on comes from
    // the restart or from a routine that was not stopped.
    probe.log.clear();
    const engine::RoutineHandle handle =
        ComponentScheduler::RestartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    EXPECT_EQ(ComponentScheduler::RunningRoutines(probe, "Countdown"), 1);
    RunUntil([&] { return handle.done(); }, 1000);
    // The old routines would have reached step 3 about 0.8 s after the restart, so any that
    // survived would have added an extra "Countdown:3" by now.
    RunSeconds(2.0);
    EXPECT_EQ(probe.Names(),
              (std::vector<std::string>{"Countdown:1", "Countdown:2", "Countdown:3"}));
}

TEST_F(ComponentSchedulerTest, RestartRoutineByNameWithNothingRunningJustStarts) {
    const engine::RoutineHandle handle = ComponentScheduler::RestartRoutine(probe, "Countdown");
    // A handle that is already done can also be invalid, so valid() is what shows that a routine
    // really started.
    EXPECT_TRUE(handle.valid());
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"Countdown:1"}));
    EXPECT_EQ(ComponentScheduler::RunningRoutines(probe, "Countdown"), 1);
}

TEST_F(ComponentSchedulerTest, ARoutineCanWaitForAnother) {
    const auto handle =
        ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::WaitForCountdown));
    RunUntil([&] { return handle.done(); }, 1000);
    // "Countdown:1" comes first because the inner routine takes its first step while the outer one
    // is still in its own.
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"Countdown:1", "Countdown:2", "Countdown:3",
                                                       "after countdown"}));
}

TEST_F(ComponentSchedulerTest, StoppingTheAwaitedRoutineReleasesTheWaiter) {
    ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::WaitForCountdown));
    RunFrames(2);
    // The waiter goes on although Countdown never reached its end, so code after co_await on a
    // handle must not assume that the awaited work was completed.
    ComponentScheduler::StopRoutine(probe, CS_ROUTINE(Probe::Countdown));
    RunFrames(2);
    EXPECT_EQ(probe.Names(), (std::vector<std::string>{"Countdown:1", "after countdown"}));
}

TEST_F(ComponentSchedulerTest, InactiveOwnerStartsNoRoutine) {
    probe.gameObject().SetActive(false);
    const auto handle = ComponentScheduler::StartRoutine(probe, CS_ROUTINE(Probe::Countdown));
    // The handle is invalid but reports done, so a loop that runs until done() ends at once
    // instead of waiting for a routine that never started.
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(handle.done());
    EXPECT_TRUE(probe.log.empty());
}

}  // namespace
