/*
 * Checks the idle hook: which hook runs, what happens when it calls itself or throws, and how a
 * replaced one is handed back. The hook outlives the test that sets it, so each test ends by
 * setting an empty one before the counters its lambda captures by reference go away.
 */
#include <gtest/gtest.h>

#include "platform/win/idle.h"

namespace {

TEST(IdleHook, CallsTheHookSetLastAndNothingWithoutOne) {
    qb::SetIdleHook({});
    EXPECT_FALSE(qb::HasIdleHook());
    qb::CallIdleHook();  // no hook: nothing happens

    int first = 0, second = 0;
    qb::SetIdleHook([&] { ++first; });
    qb::CallIdleHook();
    auto previous = qb::SetIdleHook([&] { ++second; });
    qb::CallIdleHook();
    qb::CallIdleHook();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // The previous hook comes back to put it in place again.
    qb::SetIdleHook(previous);
    qb::CallIdleHook();
    EXPECT_EQ(first, 2);
    qb::SetIdleHook({});
}

TEST(IdleHook, AHookThatWaitsDoesNotReenterItself) {
    int depth = 0, calls = 0, maxDepth = 0;
    qb::SetIdleHook([&] {
        ++calls;
        ++depth;
        if (depth > maxDepth) maxDepth = depth;
        // This nested call returns without running the hook, so depth stays at 1.
        qb::CallIdleHook();  // a blocking wait inside the hook
        --depth;
    });
    qb::CallIdleHook();
    qb::CallIdleHook();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(maxDepth, 1);
    qb::SetIdleHook({});
}

TEST(IdleHook, AThrowingHookLeavesTheGuardOpen) {
    int calls = 0;
    qb::SetIdleHook([&] {
        ++calls;
        throw 1;
    });
    EXPECT_THROW(qb::CallIdleHook(), int);
    // Were the guard still set after the first throw, this call would do nothing and calls would
    // stay at 1.
    EXPECT_THROW(qb::CallIdleHook(), int);
    EXPECT_EQ(calls, 2);
    qb::SetIdleHook({});
}

}  // namespace
