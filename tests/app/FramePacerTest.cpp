#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

// A made-up clock: the loop's work takes `work` seconds, then the pacer says how long to
// wait; nothing sleeps.
TEST(FramePacer, WaitsOutTheRestOfEachFrameAtTheCap) {
    struct Case {
        int cap;
        double work;
        double wait;
    };
    for (const Case c : {Case{60, 0.004, 1.0 / 60 - 0.004}, Case{30, 0.010, 1.0 / 30 - 0.010},
                         Case{144, 0.002, 1.0 / 144 - 0.002}, Case{120, 0.009, 0.0}}) {
        SCOPED_TRACE(c.cap);
        FramePacer pacer;
        pacer.SetCap(c.cap);
        double now = 100.0;
        EXPECT_EQ(pacer.WaitAt(now), 0.0) << "the first frame starts at once";
        pacer.FrameBegan(now);
        double begun = now;
        for (int frame = 0; frame < 10; ++frame) {
            now += c.work;
            const double wait = pacer.WaitAt(now);
            EXPECT_NEAR(wait, c.wait, 1e-9);
            now += wait;
            pacer.FrameBegan(now);
            EXPECT_NEAR(now - begun, std::max(c.work, 1.0 / c.cap), 1e-9);
            begun = now;
        }
    }
}

TEST(FramePacer, NoCapNeverWaits) {
    FramePacer pacer;
    for (int cap : {0, -5}) {
        pacer.SetCap(cap);
        pacer.FrameBegan(1.0);
        EXPECT_EQ(pacer.WaitAt(1.0001), 0.0);
    }
}

TEST(FramePacer, ALateFrameKeepsTheRateAndAStallStartsAfresh) {
    FramePacer pacer;
    pacer.SetCap(50);  // 20 ms frames
    pacer.FrameBegan(0.0);
    // Began 5 ms late: the next frame is still due on the 20 ms grid.
    pacer.FrameBegan(0.025);
    EXPECT_NEAR(pacer.WaitAt(0.030), 0.010, 1e-9);
    // A stall of half a second: no burst of frames to catch up.
    pacer.FrameBegan(0.5);
    EXPECT_NEAR(pacer.WaitAt(0.5), 0.020, 1e-9);
    // A new cap takes effect at once.
    pacer.SetCap(0);
    EXPECT_EQ(pacer.WaitAt(0.5), 0.0);
}

}  // namespace
}  // namespace dw
