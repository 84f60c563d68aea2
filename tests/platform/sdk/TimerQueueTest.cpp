/*
 * Checks a timer queue whose time moves only when it is advanced, while the timers themselves run
 * on its worker thread. Trace records each call with its thread. The tests read it without the
 * lock as soon as an advance returns, which relies on the advance waiting for the timers it made
 * due.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/TimerQueue.h"

namespace dw {
namespace {

struct Trace {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    void Add(std::string what) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

TEST(TimerQueue, RunsDueTimersInOrderOnItsWorkerOnlyWhenAdvanced) {
    TimerQueue q;
    Trace t;
    q.After(2.0, [&] { t.Add("b"); });
    q.After(1.0, [&] { t.Add("a"); });
    q.After(2.0, [&] { t.Add("c"); });  // same moment: scheduling order
    q.After(3.0, [&] { t.Add("late"); });
    q.AdvanceTo(0.999);
    EXPECT_TRUE(t.calls.empty());
    q.AdvanceTo(2.0);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_DOUBLE_EQ(q.Now(), 2.0);
    for (auto id : t.threads) EXPECT_EQ(id, q.workerId());
    EXPECT_NE(q.workerId(), std::this_thread::get_id());
}

TEST(TimerQueue, TimersScheduledByTimersRunWithinTheSameAdvanceFromTheirOwnMoment) {
    TimerQueue q;
    Trace t;
    q.After(1.0, [&] {
        t.Add("first at " + std::to_string(q.Now()));
        // Counted from this timer's own moment, not from the target of the advance: 1.0 + 0.5 =
        // 1.5 still falls within 3.0, while 1.0 + 5.0 = 6.0 does not.
        q.After(0.5, [&] { t.Add("chained at " + std::to_string(q.Now())); });
        q.After(5.0, [&] { t.Add("beyond"); });
    });
    q.Advance(3.0);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"first at 1.000000", "chained at 1.500000"}));
    q.AdvanceTo(1.0);  // never back
    EXPECT_DOUBLE_EQ(q.Now(), 3.0);
    q.After(0.0, [&] { t.Add("now"); });
    // A timer without delay still needs an advance to run, but one of zero length is enough.
    q.Advance(0.0);
    EXPECT_EQ(t.calls.back(), "now");
}

TEST(TimerQueue, PendingTimersAreDroppedAtDestruction) {
    bool ran = false;
    {
        TimerQueue q;
        q.After(1.0, [&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace dw
