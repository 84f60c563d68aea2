// Daily4, Spinner Park: planks turning over pits in the green hills. Each spinner is a
// bridge only while it lies flat; the safe ground between the pits is where to wait.

#include <array>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/daily/ChallengeGround.h"
#include "content/daily/ChallengeParts.h"
#include "content/daily/ChallengeScene.h"
#include "content/daily/DailyScenes.h"
#include "platform/core/Scene.h"

namespace dw {
namespace {

constexpr float kPitDepth = 10.f;

// Every pit is this wide, its far side this much lower than its near side.
constexpr float kPitWidth = 5.f;
constexpr float kStep = 1.f;

struct Spinner {
    Vec2 centre;
    float degreesPerSecond;
};

}  // namespace

void BuildSpinnerChallenge(Scene& scene, const GameAssets& assets) {
    ChallengeGround g;
    g.Flat(6.f);

    std::vector<ChallengeGround::Span> floors;
    std::vector<float> floorY;
    std::vector<Spinner> spinners;
    std::vector<std::array<float, 3>> lips;  // near x, far x, near lip's height
    // Each pit's far side is a step lower, so a car that drops onto a turning plank can
    // always drive off it on the far side; only a plank standing on end lets it fall.
    auto pit = [&](float degreesPerSecond) {
        const float x0 = g.x(), y0 = g.y();
        floors.push_back(g.Pit(kPitWidth, kPitDepth, -kStep));
        floorY.push_back(y0 - kPitDepth);
        lips.push_back({x0, g.x(), y0});
        spinners.push_back({{(x0 + g.x()) * 0.5f, y0 - kStep * 0.5f - 0.15f}, degreesPerSecond});
        return x0;
    };

    const float a = pit(16.f);
    g.CoinArc({a + 0.5f, 1.f}, {a + kPitWidth - 0.5f, 0.f}, 4, 0.8f);
    g.Flat(12.f);
    g.Prize({g.x() - 6.f, g.y() + 1.9f}, 25, 1);

    // Two turning against each other, with an island to wait on between them.
    pit(20.f);
    g.Flat(7.f);
    const float b = pit(-20.f);
    g.CoinRow(b + kPitWidth + 1.f, 5, 1.1f);
    g.Flat(12.f);

    const float c = pit(26.f);
    g.Prize({c + kPitWidth * 0.5f, g.y() + 2.f}, 40, 2);
    g.Flat(6.f);
    g.Boost(g.x() - 3.f);
    g.Slope(12.f, 3.f);
    g.CoinArc({g.x() - 10.f, g.y() - 1.8f}, {g.x() - 2.f, g.y() + 0.4f}, 5, 0.5f);
    g.Flat(4.f);
    g.EndPrize({g.x() + 3.f, g.y() + 0.9f}, 120, 3);

    BuildChallenge(
        scene, assets,
        {.title = "Spinner Park",
         .hint = "Drop onto the turning planks while they lie flat and drive off the far "
                 "side. Wait on solid ground for the right moment!",
         .world = 0,
         .car = 1},
        g.Finish());

    int n = 0;
    for (const Spinner& s : spinners)
        AddSpinner(scene, assets.art, "Spinner" + std::to_string(++n),
                   {.centre = s.centre, .width = kPitWidth - 0.6f}, s.degreesPerSecond);
    // The pits read as drops: dark from the lips down past the floor that ends the run.
    n = 0;
    for (const auto& [x0, x1, top] : lips)
        AddChasm(scene, "PitDark" + std::to_string(++n), x0, x1, top, top - kStep,
                 top - kPitDepth - 2.f);
    n = 0;
    for (size_t i = 0; i < floors.size(); ++i)
        AddFallFloor(scene, "PitFloor" + std::to_string(++n), floors[i].x0, floors[i].x1,
                     floorY[i]);
}

}  // namespace dw
