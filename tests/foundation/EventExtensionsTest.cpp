/*
 * Pins down how an event delivers its calls: in subscription order, with the fired arguments, and
 * to the subscribers present when the fire began. Adding a callable returns an id that can remove
 * it later, and an owner pointer can remove several at once. The subscribers mostly append to a
 * local list, so one comparison checks both order and count.
 */
#include "foundation/EventExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using EventExtensions::EventExtensions;

TEST(EventExtensionsTest, FireWithoutSubscribersDoesNothing) {
    EventDelegate<> none;
    EventDelegate<int, int, bool> noneWithArgs;
    EXPECT_NO_THROW(EventExtensions::Fire(none));
    EXPECT_NO_THROW(EventExtensions::Fire(noneWithArgs, 1, 2, true));
    // Removing every subscriber leaves an event that fires nothing again.
    const SubscriptionId id = none.Add([] { FAIL() << "removed subscriber called"; });
    none.Remove(id);
    EXPECT_TRUE(none.Empty());
    EventExtensions::Fire(none);
}

TEST(EventExtensionsTest, SubscribersAreCalledInSubscriptionOrderWithTheArguments) {
    std::vector<std::string> calls;
    EventDelegate<int> one;
    EventDelegate<int, int> two;
    EventDelegate<int, int, bool> three;
    for (const char* name : {"a", "b", "c"}) {
        // The name is captured by value because the loop variable is gone by the time the event
        // fires.
        one.Add([&calls, name](int x) { calls.push_back(name + std::to_string(x)); });
    }
    two.Add([&](int car, int checkpoint) {
        calls.push_back(std::to_string(car) + "@" + std::to_string(checkpoint));
    });
    three.Add([&](int car, int checkpoint, bool flag) {
        calls.push_back(std::to_string(car) + "@" + std::to_string(checkpoint) +
                        (flag ? "!" : "."));
    });
    EventExtensions::Fire(one, 7);
    EventExtensions::Fire(two, 2, 5);
    EventExtensions::Fire(three, 1, 3, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7", "2@5", "1@3!"}));
}

TEST(EventExtensionsTest, ChangesDuringFireTakeEffectFromTheNextFire) {
    EventDelegate<> ev;
    std::vector<std::string> calls;
    // Declared before the first subscriber, which captures it by reference and reads it only when
    // fired, after the real id has been assigned.
    SubscriptionId second = kNoSubscription;
    ev.Add([&] {
        calls.push_back("first");
        // Removes the next subscriber and adds a new one while the event is being raised.
        ev.Remove(second);
        ev.Add([&] { calls.push_back("late"); });
    });
    second = ev.Add([&] { calls.push_back("second"); });

    // The first fire still calls "second" although it has just been removed, and does not yet call
    // "late". The next fire calls "late" once; the copy added during that fire would be heard only
    // in a third.
    EventExtensions::Fire(ev);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    EventExtensions::Fire(ev);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventExtensionsTest, ASubscriberMayRemoveItselfDuringFire) {
    EventDelegate<> ev;
    int calls = 0;
    SubscriptionId self = kNoSubscription;
    self = ev.Add([&] {
        ++calls;
        ev.Remove(self);  // the running callable must stay alive until it returns
    });
    EventExtensions::Fire(ev);
    EventExtensions::Fire(ev);
    EXPECT_EQ(calls, 1);
}

TEST(EventExtensionsTest, RemovingTouchesOnlyTheNamedSubscriptions) {
    EventDelegate<> a;
    EventDelegate<> b;
    // Only the address matters, as a tag shared by a1 and a3; the value is not used.
    int owner = 0;
    std::vector<std::string> calls;
    const SubscriptionId idA = a.Add([&] { calls.push_back("a1"); }, &owner);
    a.Add([&] { calls.push_back("a2"); });
    a.Add([&] { calls.push_back("a3"); }, &owner);
    b.Add([&] { calls.push_back("b1"); });

    EXPECT_FALSE(b.Remove(idA));  // an id of another event
    EXPECT_FALSE(a.Remove(kNoSubscription));
    // A null owner matches nothing, so it does not sweep away a2, which was added without an
    // owner.
    EXPECT_EQ(a.RemoveOwner(nullptr), 0);
    // Takes a1 and a3 together, hence 2, and leaves a2 for the fire below.
    EXPECT_EQ(a.RemoveOwner(&owner), 2);
    EXPECT_FALSE(a.Remove(idA));  // already gone
    // An empty callable is not stored: the caller gets kNoSubscription, and the later fire has
    // nothing empty to call.
    EXPECT_EQ(a.Add(nullptr), kNoSubscription);

    EventExtensions::Fire(a);
    EventExtensions::Fire(b);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b1"}));
}

}  // namespace
