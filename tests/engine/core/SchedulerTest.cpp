#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;

// Counts the calls of its named methods and records the frames they ran in.
class Caller : public engine::Component {
public:
    Caller() {
        for (const char* name : {"Ping", "Pong"}) {
            RegisterAction(name, [this, name] { calls.push_back({name, Time::frameCount()}); });
        }
        RegisterAction("Again", [this] {
            calls.push_back({"Again", Time::frameCount()});
            engine::Engine::Get().scheduler().Schedule(*this, "Again", 0.0);
        });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c.first == name ? 1 : 0;
        }
        return n;
    }
    std::vector<std::pair<std::string, int64_t>> calls;
};

class SchedulerTest : public ProbeTest {
protected:
    SchedulerTest() { Time::SetFixedDeltaTime(1.0f); }
    Caller* MakeCaller(const char* name = "Caller") {
        return GameObject::Create(name)->AddComponent<Caller>();
    }
    engine::Scheduler& scheduler() { return engine.scheduler(); }
};

// A call runs once, in the first frame whose game time has reached its due time: frame
// times are summed, so 30 frames of 1/60 s must count as the 0.5 s they are.
TEST_F(SchedulerTest, TimedCallRunsInTheFirstFrameAtOrAfterItsDueTime) {
    struct Case {
        double delay;
        float scale;
        int expectedFrame;
    };
    const Case cases[] = {{0.0, 1.0f, 1},   {0.1, 1.0f, 6},   {0.25, 1.0f, 15}, {0.5, 1.0f, 30},
                          {0.51, 1.0f, 31}, {2.0, 1.0f, 120}, {0.25, 1.5f, 10}, {2.0, 1.5f, 80},
                          {4.0, 1.5f, 160}, {1.0, 0.5f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " scale " << c.scale);
        Caller* caller = MakeCaller();
        Time::SetTimeScale(c.scale);
        const int64_t start = Time::frameCount();
        scheduler().Schedule(*caller, "Ping", c.delay);
        EXPECT_TRUE(scheduler().IsScheduled(*caller, "Ping"));
        RunFrames(c.expectedFrame + 5);
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].second - start, c.expectedFrame);
        EXPECT_FALSE(scheduler().IsScheduled(*caller, "Ping"));
        engine::DestroyImmediate(&caller->gameObject());
    }
}

// Delay 0 from inside a frame runs later in that frame, never inside Schedule; a call that
// schedules itself again with delay 0 runs once per frame, not in an endless loop.
TEST_F(SchedulerTest, DelayZeroNeverRunsInsideTheSchedulingCall) {
    Caller* caller = MakeCaller();
    auto* probe = caller->gameObject().AddComponent<Probe>("p", log);
    size_t callsRightAfter = 99;
    size_t callsInLateUpdate = 99;
    probe->onUpdate = [&](Probe&) {
        if (Time::frameCount() == 1) {
            scheduler().Schedule(*caller, "Ping", 0.0);
            scheduler().Schedule(*caller, "Again", -5.0);
            callsRightAfter = caller->calls.size();
        }
    };
    probe->onLateUpdate = [&](Probe&) {
        if (Time::frameCount() == 1) {
            callsInLateUpdate = caller->calls.size();
        }
    };
    RunFrames(3);
    EXPECT_EQ(callsRightAfter, 0u);
    EXPECT_EQ(callsInLateUpdate, 2u);
    EXPECT_EQ(caller->Count("Ping"), 1);
    EXPECT_EQ(caller->Count("Again"), 3);
}

// Repeating calls keep their cadence; cancelling by owner and name stops only that name of
// that owner, queued and repeating calls alike.
TEST_F(SchedulerTest, RepeatingAndCancelByOwnerAndName) {
    Caller* a = MakeCaller("A");
    Caller* b = MakeCaller("B");
    scheduler().Schedule(*a, "Ping", 0.1, 0.1);
    scheduler().Schedule(*a, "Pong", 0.1, 0.1);
    scheduler().Schedule(*b, "Ping", 0.1, 0.1);
    scheduler().Schedule(*a, "Ping", 0.5);  // a queued single call of the same name
    RunFrames(60);
    EXPECT_EQ(a->Count("Ping"), 10 + 1);
    EXPECT_EQ(a->Count("Pong"), 10);
    EXPECT_EQ(b->Count("Ping"), 10);
    EXPECT_EQ(a->calls[0].second, 6);
    EXPECT_TRUE(scheduler().IsScheduled(*a, "Ping"));

    scheduler().Schedule(*a, "Ping", 0.05);
    scheduler().Cancel(*a, "Ping");
    scheduler().Cancel(*a, "Nothing");  // unknown names are fine
    EXPECT_FALSE(scheduler().IsScheduled(*a, "Ping"));
    EXPECT_TRUE(scheduler().IsScheduled(*a, "Pong"));
    EXPECT_TRUE(scheduler().IsScheduled(*b, "Ping"));
    RunFrames(60);
    EXPECT_EQ(a->Count("Ping"), 11);
    EXPECT_EQ(a->Count("Pong"), 20);
    EXPECT_EQ(b->Count("Ping"), 20);

    // Scheduling again after a cancel works as new.
    scheduler().Schedule(*a, "Ping", 0.0);
    RunFrames(1);
    EXPECT_EQ(a->Count("Ping"), 12);
}

// Calls and routines of a destroyed owner are dropped; timed calls of an inactive owner go on.
TEST_F(SchedulerTest, DestroyedOwnerDropsItsWork) {
    Caller* doomed = MakeCaller("Doomed");
    Caller* asleep = MakeCaller("Asleep");
    int routineSteps = 0;
    auto counting = [](int* steps) -> Routine {
        for (;;) {
            ++*steps;
            co_await engine::NextFrame{};
        }
    };
    scheduler().Schedule(*doomed, "Ping", 0.1);
    scheduler().Schedule(*doomed, "Pong", 0.0, 0.05);
    scheduler().StartRoutine(*doomed, "Count", counting(&routineSteps));
    scheduler().Schedule(*asleep, "Ping", 0.1);
    asleep->gameObject().SetActive(false);
    engine::Destroy(&doomed->gameObject());
    RunFrames(20);
    EXPECT_EQ(routineSteps, 1) << "only the part run at start";
    EXPECT_EQ(scheduler().RunningRoutines(*asleep, "Count"), 0);
    EXPECT_EQ(asleep->Count("Ping"), 1);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

// A test component whose routines log their steps with the frame they ran in.
class Walker : public engine::Component {
public:
    Routine Steps(int count, std::vector<std::string>* log) {
        for (int i = 1; i <= count; ++i) {
            log->push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
            co_await engine::NextFrame{};
        }
        log->push_back("done@" + std::to_string(Time::frameCount()));
    }
    Routine Wait(double seconds, std::vector<std::string>* log) {
        co_await engine::WaitSeconds(seconds);
        log->push_back("waited@" + std::to_string(Time::frameCount()));
    }
    Routine WaitReal(double seconds, std::vector<std::string>* log) {
        co_await engine::WaitRealSeconds(seconds);
        log->push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Outer(std::vector<std::string>* log) {
        RoutineHandle inner =
            engine::Engine::Get().scheduler().StartRoutine(*this, "Inner", Steps(3, log));
        co_await inner;
        log->push_back("outer@" + std::to_string(Time::frameCount()));
        co_await inner;  // already over: no wait
        log->push_back("outer again@" + std::to_string(Time::frameCount()));
    }
    Routine StopsItself(std::vector<std::string>* log) {
        log->push_back("before");
        engine::Engine::Get().scheduler().StopRoutine(*this, "Self");
        co_await engine::NextFrame{};
        log->push_back("after");  // never: the routine was stopped
    }
};

class RoutineTest : public SchedulerTest {
protected:
    RoutineHandle Start(const char* name, Routine routine) {
        return scheduler().StartRoutine(*walker, name, std::move(routine));
    }
    Walker* walker = GameObject::Create("Walker")->AddComponent<Walker>();
};

TEST_F(RoutineTest, NextFrameAndWaitingOnAnotherRoutine) {
    RoutineHandle steps = Start("Steps", walker->Steps(2, &log));
    EXPECT_EQ(log, (std::vector<std::string>{"step1@0"})) << "the first part runs at start";
    EXPECT_FALSE(steps.done());
    EXPECT_EQ(scheduler().RunningRoutines(*walker, "Steps"), 1);
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"step1@0", "step2@1", "done@2"}));
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(scheduler().RunningRoutines(*walker, "Steps"), 0);

    log.clear();
    RoutineHandle outer = Start("Outer", walker->Outer(&log));
    RunFrames(6);
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3], "done@6");
    EXPECT_TRUE(log[4] == "outer@6" || log[4] == "outer@7") << log[4];
    EXPECT_EQ(log[5].substr(0, 12), "outer again@");
    EXPECT_EQ(log[5].substr(12), log[4].substr(6)) << "awaiting a finished routine does not wait";
    EXPECT_TRUE(outer.done());
    EXPECT_TRUE(RoutineHandle{}.done());
}

// WaitSeconds counts game time (frozen at scale 0), WaitRealSeconds real time.
TEST_F(RoutineTest, WaitSecondsUsesGameTime) {
    Time::SetTimeScale(0.5f);
    Start("Wait", walker->Wait(1.0, &log));
    Start("Real", walker->WaitReal(1.0, &log));
    RunFrames(130);
    EXPECT_EQ(log, (std::vector<std::string>{"real@60", "waited@120"}));

    log.clear();
    Time::SetTimeScale(0.0f);
    Start("Wait", walker->Wait(0.1, &log));
    RunFrames(600);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1.0f);
    RunFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"waited@736"}));
}

// Stopping skips the remaining steps, from outside or from inside the routine itself;
// deactivating the object stops its routines for good and refuses new ones.
TEST_F(RoutineTest, StoppingAndDeactivation) {
    RoutineHandle a = Start("Steps", walker->Steps(5, &log));
    RunFrames(1);
    scheduler().StopRoutine(*walker, "Steps");
    EXPECT_TRUE(a.done());
    RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"step1@0", "step2@1"}));

    log.clear();
    RoutineHandle self = Start("Self", walker->StopsItself(&log));
    EXPECT_TRUE(self.done());
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));

    log.clear();
    Start("Steps", walker->Steps(5, &log));
    Start("Wait", walker->Wait(0.2, &log));
    walker->gameObject().SetActive(false);
    EXPECT_EQ(scheduler().RunningRoutines(*walker, "Steps"), 0);
    EXPECT_FALSE(Start("Steps", walker->Steps(5, &log)).valid()) << "inactive: refused";
    walker->gameObject().SetActive(true);
    RunFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"step1@9"}));
}

}  // namespace
