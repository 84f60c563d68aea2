// The two variants of every map differ for real, and a plan is a pure function of its map.

#include <gtest/gtest.h>

#include <cmath>

#include "content/levels/MapDesign.h"
#include "content/levels/TrackPlan.h"

namespace dw {
namespace {

// Measures the plans built for the shipped maps and checks what players would notice: how the hard
// variant differs from the easy one, where items lie, and that planning is repeatable. Length and
// Relief turn a plan into single numbers, so that two variants of different size can be compared.
// No scene or engine is needed, since a plan is plain data.
float Length(const TrackPlan& p) {
    return p.finishX - p.startX;
}

// Mean height change per metre: how rough and hilly the ground is.
float Relief(const TrackPlan& p) {
    float sum = 0.f;
    for (size_t i = 1; i < p.surface.size(); ++i)
        sum += std::abs(p.surface[i].y - p.surface[i - 1].y);
    // Dividing by the distance covered keeps a longer track from counting as rougher. Rises and
    // drops both add up: 3 m up and 3 m down over 40 m give 6 / 40 = 0.15.
    return sum / (p.surface.back().x - p.surface.front().x);
}

TEST(TrackPlan, HardMapsAreLongerSteeperRougherWithFewerCheckpoints) {
    for (int map = 1; map <= kMapCount; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        const MapDesign& design = MapDesignOf(map);
        const TrackPlan easy = PlanTrack(design, Difficulty::Easy);
        const TrackPlan hard = PlanTrack(design, Difficulty::Hard);
        EXPECT_GT(Length(hard), Length(easy) * 1.3f);
        EXPECT_GT(hard.MaxSlope(easy.startX, hard.finishX),
                  easy.MaxSlope(easy.startX, easy.finishX));
        EXPECT_GT(Relief(hard), Relief(easy));
        // Checkpoints per metre.
        EXPECT_LT(hard.Count(Placed::Checkpoint) / Length(hard),
                  easy.Count(Placed::Checkpoint) / Length(easy));
        // The rates above could also be met by a plan with no checkpoints in hard, so minimum
        // counts are set as well.
        EXPECT_GE(easy.Count(Placed::Checkpoint), 2);
        EXPECT_GE(hard.Count(Placed::Checkpoint), 1);
        EXPECT_GE(hard.rockfalls.size(), 1u);
        EXPECT_TRUE(easy.rockfalls.empty());
    }
}

TEST(TrackPlan, EveryPickupLiesBetweenStartAndFinishAndCheckpointsStandOnFlatPads) {
    for (int map = 1; map <= kMapCount; ++map)
        for (Difficulty d : {Difficulty::Easy, Difficulty::Hard}) {
            SCOPED_TRACE("map " + std::to_string(map));
            const TrackPlan p = PlanTrack(MapDesignOf(map), d);
            for (const Placement& item : p.items) {
                EXPECT_GT(item.at.x, p.startX);
                EXPECT_LT(item.at.x, p.finishX);
                EXPECT_GT(item.at.y, p.SurfaceY(item.at.x) - 0.01f) << "under ground";
            }
            for (const Placement& c : p.items) {
                if (c.kind != Placed::Checkpoint) continue;
                // The ground must be level for 2 m on both sides of the checkpoint, not just at
                // its own point.
                EXPECT_LT(p.MaxSlope(c.at.x - 2.f, c.at.x + 2.f), 0.01f);
                EXPECT_NEAR(c.at.y - p.SurfaceY(c.at.x), TrackPlan::kStandHeight, 1e-4f);
            }
            // Steep enough to need skill, never a wall.
            EXPECT_LT(p.MaxSlope(p.startX, p.finishX), 1.2f);
        }
}

TEST(TrackPlan, SameMapGivesTheSamePlan) {
    const TrackPlan a = PlanTrack(MapDesignOf(4), Difficulty::Hard);
    const TrackPlan b = PlanTrack(MapDesignOf(4), Difficulty::Hard);
    ASSERT_EQ(a.surface.size(), b.surface.size());
    // Points are compared exactly, so any randomness in planning has to come out the same on each
    // call. Items are compared by count alone.
    for (size_t i = 0; i < a.surface.size(); ++i) EXPECT_EQ(a.surface[i], b.surface[i]);
    EXPECT_EQ(a.items.size(), b.items.size());
}

}  // namespace
}  // namespace dw
