/*
 * Pins down how an Engine::Event delivers when its listeners change between raises or in the
 * middle of one. Listeners write to a log or a counter, which is then compared with the expected
 * deliveries. The Connection returned by Add holds the subscription, so its scope, moves and
 * disconnects decide who hears the next raise.
 */
#include "Engine/Core/Event.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// L1 on the first delivery adds L4, removes L3 and raises again from inside the delivery.
TEST(CoreEvent, ReentrantRaiseDeliversToTheListAsItWasWhenEachRaiseStarted) {
    Engine::Event<int> e;
    Calls calls;
    Engine::Connection c1, c2, c3, c4;
    c1 = e.Add([&](int depth) {
        calls.push_back("L1:" + std::to_string(depth));
        if (depth == 1) {
            c4 = e.Add([&](int d) { calls.push_back("L4:" + std::to_string(d)); });
            c3.Disconnect();
            e.Raise(2);
        }
    });
    c2 = e.Add([&](int d) { calls.push_back("L2:" + std::to_string(d)); });
    c3 = e.Add([&](int d) { calls.push_back("L3:" + std::to_string(d)); });

    e.Raise(1);
    // The inner raise starts with L4 added and L3 gone. The outer one then resumes its own list,
    // where L3 still gets its 1 and L4 gets nothing.
    EXPECT_EQ(calls, (Calls{"L1:1", "L1:2", "L2:2", "L4:2", "L2:1", "L3:1"}));
    calls.clear();
    e.Raise(3);
    EXPECT_EQ(calls, (Calls{"L1:3", "L2:3", "L4:3"}));
    EXPECT_EQ(e.ListenerCount(), 3u);
}

TEST(CoreEvent, ConnectionTokensRemoveTheirListenerOnceAndOutliveTheEvent) {
    Calls calls;
    Engine::Connection kept;
    {
        Engine::Event<> e;
        {
            Engine::Connection scoped = e.Add([&] { calls.push_back("scoped"); });
            kept = e.Add([&] { calls.push_back("kept"); });
            e.Raise();
        }
        // The scoped token died with its block, so only "kept" hears this raise.
        e.Raise();
        Engine::Connection moved = std::move(kept);
        EXPECT_FALSE(kept.Connected());
        EXPECT_TRUE(moved.Connected());
        moved.Disconnect();
        moved.Disconnect();
        e.Raise();
        EXPECT_EQ(e.ListenerCount(), 0u);
        // Reuses the moved-from token, so that it holds a live listener when the event is
        // destroyed.
        kept = e.Add([] {});
    }
    kept.Disconnect(); // the event is gone: nothing to do, nothing to crash
    EXPECT_EQ(calls, (Calls{"scoped", "kept", "kept"}));
}

TEST(CoreEvent, AListenerMayDropItsOwnConnectionWhileBeingCalled) {
    Engine::Event<> e;
    int calls = 0;
    auto self = std::make_unique<Engine::Connection>();
    *self = e.Add([&] {
        ++calls;
        self.reset(); // destroys the token, and with it the listener, mid-call
    });
    e.Raise();
    // No listener is left, so the count stays at 1.
    e.Raise();
    EXPECT_EQ(calls, 1);
}

} // namespace
