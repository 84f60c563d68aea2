/*
 * Checks how TimeShiftController components move the engine's time scale, down in steps, straight
 * back to normal, or up and back again. Three of them share one scene and act on the same scale,
 * so a call on one can cut into a change another has under way. The tests call the methods
 * directly, advance time in 0.01 s frames and read the scale.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "level/TimeShiftController.h"
#include "platform/core/Scene.h"

namespace dw::test {
namespace {

struct Zones {
    Zones() {
        SceneTable table;
        table.Add("Zones", [](Scene& s) {
            s.CreateObject("Slow").AddComponent<TimeShiftController>().timeSpeed = 0.3f;
            // This zone keeps its default speed of 0, which start-up turns into 1.
            s.CreateObject("Normal").AddComponent<TimeShiftController>();
            s.CreateObject("Fast").AddComponent<TimeShiftController>().timeSpeed = 1.5f;
        });
        // The harness already exists as a member, so the engine is put in by hand, on the
        // harness's own store, clock and seeds.
        h.engine = std::make_unique<Engine>(std::move(table),
                                            EngineServices{h.store.get(), &h.clock, &h.seeds});
        h.engine->LoadSceneNow(0);
        h.Frames(1);
    }
    TimeShiftController& zone(const char* name) {
        return *h.engine->Find(name)->GetComponent<TimeShiftController>();
    }
    float scale() const { return h.engine->timeScale(); }
    EngineHarness h;
};

TEST(TimeShiftController, SlowDownStepsEveryTenthOfARealSecondWhateverTheScale) {
    Zones z;
    z.zone("Slow").SetTimeShift();
    EXPECT_FLOAT_EQ(z.scale(), 0.9f) << "first step at once";
    // Further steps fall at 0.1, 0.2 and 0.3 s, which takes 0.9 down to 0.6.
    z.h.RunFor(0.35, 0.01f);
    EXPECT_NEAR(z.scale(), 0.6f, 1e-5f);
    // Paced in game time, the last steps would stretch to 0.25 s each.
    z.h.RunFor(0.3, 0.01f);
    // The seventh step falls at 0.6 s and brings the scale to about 0.3. An eighth would give
    // about 0.2, which the bound of 0.29 rules out.
    EXPECT_LT(z.scale(), 0.3f) << "ends just below the target in single precision";
    EXPECT_GT(z.scale(), 0.29f);
    z.h.RunFor(1.0, 0.01f);
    EXPECT_GT(z.scale(), 0.29f) << "and stays there";
    EXPECT_EQ(z.h.engine->runningSequenceCount(), 0);
}

TEST(TimeShiftController, NormalZoneRestoresAtOnceAndFastZoneClimbsThenDrops) {
    Zones z;
    EXPECT_EQ(z.zone("Normal").timeSpeed, 1.f) << "0 becomes 1 at start";
    z.h.engine->SetTimeScale(0.4f);
    z.zone("Normal").RestartTime();
    EXPECT_EQ(z.scale(), 1.f);
    z.h.Frames(2, 0.01f);
    EXPECT_EQ(z.scale(), 1.f);
    EXPECT_EQ(z.h.engine->runningSequenceCount(), 0);

    z.zone("Fast").RestartTime();
    EXPECT_EQ(z.scale(), 1.f);
    float peak = 1.f;
    for (int i = 0; i < 20; ++i) {
        z.h.Frames(1, 0.01f);
        // The climb and the drop both fit into these 0.2 s, so the peak has to be sampled at each
        // frame; the final scale alone would read 1.
        peak = std::max(peak, z.scale());
    }
    EXPECT_NEAR(peak, 1.5f, 0.01f);
    EXPECT_EQ(z.scale(), 1.f);
}

TEST(TimeShiftController, NormalZoneDuringSlowDownJumpsToOneThenSlowingResumes) {
    Zones z;
    z.zone("Slow").SetTimeShift();
    z.h.RunFor(0.15, 0.01f);
    EXPECT_NEAR(z.scale(), 0.8f, 1e-5f);
    z.zone("Normal").RestartTime();
    EXPECT_EQ(z.scale(), 1.f);
    z.h.RunFor(0.1, 0.01f);
    // Each step takes 0.1 from the scale as it stands, so after the jump to 1 the next one gives
    // 0.9 and not 0.7.
    EXPECT_NEAR(z.scale(), 0.9f, 1e-5f);
    z.h.engine->Destroy(z.h.engine->Find("Slow"));
    z.h.RunFor(0.5, 0.01f);
    EXPECT_NEAR(z.scale(), 0.9f, 1e-5f) << "the slow-down ends with its zone";
}

}  // namespace
}  // namespace dw::test
