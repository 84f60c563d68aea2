// Daily5, Moon Hop: the moon's weak pull turns every ramp into a long floating leap over
// craters. Gifts hang high above the ramps; the trick is to land on the wheels.

#include "content/GameAssets.h"
#include "content/daily/ChallengeGround.h"
#include "content/daily/ChallengeScene.h"
#include "content/daily/DailyScenes.h"

namespace dw {
namespace {

// About a third of the pull on the maps.
constexpr float kMoonGravity = 3.2f;

}  // namespace

void BuildMoonChallenge(Scene& scene, const GameAssets& assets) {
    ChallengeGround g;
    g.Flat(6.f);

    // Ramps over craters, each launch higher than the last.
    const float ramps[3] = {0.9f, 1.3f, 1.7f};
    const int prizeGears[3] = {25, 30, 40};
    for (int i = 0; i < 3; ++i) {
        const float lip = g.x() + 6.f;
        g.Kicker(6.f, ramps[i]);
        const float lipY = g.SurfaceY(lip - 0.5f);
        g.Dip(12.f + 3.f * i, 1.5f + 0.5f * i);
        g.CoinArc({lip + 1.f, lipY + 1.2f}, {lip + 9.f + 2.f * i, lipY + 0.4f}, 6, 1.6f + 0.6f * i,
                  3);
        g.Prize({lip + 5.f + 1.5f * i, lipY + 3.2f + 0.8f * i}, prizeGears[i], i == 2 ? 2 : 1);
        g.Flat(8.f);
    }
    g.Boost(g.x() - 4.f);

    // Moon dunes, then a last big crater.
    g.Hump(10.f, 1.2f);
    g.Hump(10.f, 1.6f);
    g.CoinRow(g.x() - 8.f, 4, 1.3f, 2.2f);
    g.Flat(6.f);
    const float lip = g.x() + 7.f;
    g.Kicker(7.f, 1.4f);
    g.Dip(18.f, 2.5f);
    g.Prize({lip + 8.f, g.SurfaceY(lip - 0.5f) + 4.5f}, 50, 2);
    g.Flat(6.f);
    g.EndPrize({g.x() + 3.f, g.y() + 0.9f}, 120, 3);

    BuildChallenge(scene, assets,
                   {.title = "Moon Hop",
                    .hint = "On the moon every ramp sends you flying. Tilt in the air to land on "
                            "your wheels and reach for the gifts up high!",
                    .world = 4,
                    .car = 7,
                    .gravity = kMoonGravity},
                   g.Finish());
}

}  // namespace dw
