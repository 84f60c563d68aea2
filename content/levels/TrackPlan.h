#pragma once
// A map's track worked out from its sections: the ground's surface line, the start and
// finish, and where every pickup, checkpoint, zone and hazard goes. Pure data, so tests
// and the scene builder read the same plan.

#include <vector>

#include "content/levels/MapDesign.h"
#include "platform/core/Vec.h"

namespace dw {

enum class Placed {
    Coin,        ///< `value` gears
    Checkpoint,  ///< at the car's ride height over a flat pad
    Boost,
    Crate,
    Prize,  ///< `value` gears and `oil`
    EndPrize,
    SlowZone,
    NormalZone,
};

struct Placement {
    Placed kind = Placed::Coin;
    Vec2 at;
    int value = 0;
    int oil = 0;
};

struct Rock {
    Vec2 at;
    float radius = 0.25f;
};

struct Rockfall {
    /// The trigger's x; the rocks wait above the ground ahead of it.
    float triggerX = 0.f;
    std::vector<Rock> rocks;
};

struct TrackPlan {
    /// Surface points, x rising, every kStep metres from the back wall to the end wall.
    std::vector<Vec2> surface;
    float startX = 0.f;
    float finishX = 0.f;
    std::vector<Placement> items;
    std::vector<Rockfall> rockfalls;
    /// Each section laid, in order: its index in the design and where it starts.
    struct Laid {
        int index = 0;
        float x0 = 0.f;
    };
    std::vector<Laid> sections;

    static constexpr float kStep = 0.5f;
    /// Height of the start and the checkpoints over their flat pads: a car put there
    /// drops onto its wheels.
    static constexpr float kStandHeight = 0.55f;
    /// Ground height at `x` (clamped to the ends).
    float SurfaceY(float x) const;
    /// Steepest slope between neighbouring points from x0 to x1, as rise over run.
    float MaxSlope(float x0, float x1) const;
    int Count(Placed kind) const;
};

/// The track of `design` in `difficulty`. The same inputs always give the same plan.
TrackPlan PlanTrack(const MapDesign& design, Difficulty difficulty);

}  // namespace dw
