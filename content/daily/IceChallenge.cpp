// Daily3, Ice Rink: hills of ice in the snowy peaks. The tyres barely grip, so the car
// climbs on the speed it carries down the last slope and on the boost.

#include "content/GameAssets.h"
#include "content/daily/ChallengeGround.h"
#include "content/daily/ChallengeParts.h"
#include "content/daily/ChallengeScene.h"
#include "content/daily/DailyScenes.h"

namespace dw {
namespace {

// Grip of the ice, against about 0.9 on the maps.
constexpr float kIce = 0.03f;

}  // namespace

void BuildIceChallenge(Scene& scene, const GameAssets& assets) {
    ChallengeGround g;
    g.Flat(4.f);

    // A first hollow to slide through, then a hump.
    const float hollow = g.x();
    g.Dip(14.f, 1.8f);
    g.CoinRow(hollow + 4.f, 6, 1.1f);
    g.Hump(12.f, 1.2f);
    g.Flat(5.f);
    g.Boost(g.x() - 2.f);

    // The long climb to a plateau: carry speed, or boost.
    g.Slope(12.f, 2.4f);
    const float plateau = g.x();
    g.Flat(7.f);
    g.Prize({plateau + 3.5f, g.y() + 0.75f}, 25, 1);
    g.Slope(10.f, -3.4f);

    // A deep hollow with gears at its bottom and a bump in it.
    const float deep = g.x();
    g.Dip(18.f, 2.2f);
    g.CoinRow(deep + 5.f, 8, 1.f);
    g.Flat(3.f);
    g.Hump(6.f, 0.8f);
    g.CoinArc({g.x() - 4.5f, g.y() + 1.2f}, {g.x() - 1.5f, g.y() + 1.2f}, 3, 0.4f);
    g.Flat(6.f);
    g.Boost(g.x() - 3.f);

    // Two icy steps, then the last climb.
    g.Slope(8.f, 1.4f);
    g.Flat(4.f);
    g.Prize({g.x() - 2.f, g.y() + 1.9f}, 40, 2);
    g.Slope(8.f, 1.4f);
    g.Flat(5.f);
    g.Slope(12.f, -2.8f);
    g.Flat(8.f);
    g.Boost(g.x() - 4.f);
    g.Slope(14.f, 2.6f);
    g.Flat(4.f);
    g.EndPrize({g.x() + 3.f, g.y() + 0.9f}, 120, 3);

    BuildChallenge(scene, assets,
                   {.title = "Ice Rink",
                    .hint = "The ice gives your tyres no grip. Keep your speed up the slopes and "
                            "save the boost for the climbs!",
                    .world = 2,
                    .car = 0,
                    .friction = kIce,
                    .edgeTint = Color::Hex(0x9fd8ff)},
                   g.Finish());
}

}  // namespace dw
