// Daily1, Tyre Trouble: a washboard of half-buried tyres, piles of loose tyres to plough
// through, a pit full of them and big bouncy tyres to hop over, in the desert.

#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/daily/ChallengeGround.h"
#include "content/daily/ChallengeParts.h"
#include "content/daily/ChallengeScene.h"
#include "content/daily/DailyScenes.h"

namespace dw {
namespace {

constexpr char kTyrePicture[] = "car4/wheel";

// The tyres are laid after the ground, so the car's level controller finds them in place.
class TyreTrack {
  public:
    TyreTrack(Scene& scene, const GameAssets& assets, const ChallengeGround& ground)
        : scene_(scene), art_(assets.art), ground_(ground) {}

    // Tyres sunk so only `rise` of each shows: humps that bounce the car.
    void Washboard(float x, int count, float radius, float rise, float gap, float bounce) {
        for (int i = 0; i < count; ++i) {
            const float cx = x + gap * static_cast<float>(i);
            tyres_.push_back({.centre = {cx, ground_.SurfaceY(cx) + rise - radius},
                              .radius = radius,
                              .bounciness = bounce});
        }
    }

    // A heap of loose tyres standing on the ground at x: rows of 3, 2 and 1.
    void Pile(float x, float radius) {
        const float y = ground_.SurfaceY(x);
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 3 - row; ++k)
                tyres_.push_back(Loose({x + (static_cast<float>(k) + 0.5f * row) * radius * 2.02f,
                                        y + radius * (1.f + 1.72f * static_cast<float>(row))},
                                       radius, 0.6f));
    }

    // Loose tyres dropped into a dip from x0 to x1, two layers deep.
    void Fill(float x0, float x1, float radius) {
        for (int layer = 0; layer < 2; ++layer)
            for (float cx = x0 + radius; cx < x1 - radius; cx += radius * 2.1f)
                tyres_.push_back(Loose({cx + static_cast<float>(layer) * radius,
                                        ground_.SurfaceY(cx) + radius * (1.f + 2.f * layer)},
                                       radius, 0.5f));
    }

    void Lay() {
        int n = 0;
        for (const TyreDef& t : tyres_)
            AddTyre(scene_, art_, "Tyre" + std::to_string(++n), t, kTyrePicture);
    }

  private:
    static TyreDef Loose(Vec2 at, float radius, float density) {
        return {
            .centre = at, .radius = radius, .bounciness = 0.25f, .loose = true, .density = density};
    }

    Scene& scene_;
    const ArtLibrary& art_;
    const ChallengeGround& ground_;
    std::vector<TyreDef> tyres_;
};

}  // namespace

void BuildTyreChallenge(Scene& scene, const GameAssets& assets) {
    ChallengeGround g;
    TyreTrack tyres(scene, assets, g);

    // The washboard.
    const float board = g.x() + 2.f;
    g.Flat(16.f);
    tyres.Washboard(board, 6, 0.6f, 0.24f, 2.2f, 0.4f);
    g.CoinArc({board + 1.f, g.SurfaceY(board) + 1.1f}, {board + 11.f, g.SurfaceY(board) + 1.1f}, 6,
              0.5f, 1);
    g.Prize({g.x() - 1.f, g.SurfaceY(g.x()) + 1.6f}, 25, 1);

    // Up to a pile to plough through.
    g.Slope(10.f, 2.f);
    g.Flat(8.f);
    tyres.Pile(g.x() - 5.f, 0.32f);
    g.Prize({g.x() - 1.f, g.y() + 0.7f}, 25, 1);
    g.Slope(10.f, -2.f);

    // The tyre pit.
    g.Flat(3.f);
    const float pit = g.x();
    g.Dip(9.f, 1.3f);
    tyres.Fill(pit + 1.f, g.x() - 1.f, 0.3f);
    g.CoinRow(pit + 2.f, 5, 1.2f, 1.6f);
    g.Flat(4.f);
    g.Boost(g.x() - 2.f);

    // Big bouncy tyres, then a second pile before the finish.
    const float humps = g.x() + 2.f;
    g.Flat(18.f);
    tyres.Washboard(humps, 4, 1.1f, 0.4f, 4.2f, 0.35f);
    for (int i = 0; i < 4; ++i) {
        const float cx = humps + 4.2f * static_cast<float>(i) + 2.1f;
        g.Coin({cx, g.SurfaceY(cx) + 2.3f}, 3);
    }
    g.Prize({humps + 12.6f, g.SurfaceY(humps) + 2.9f}, 40, 2);
    g.Flat(6.f);
    tyres.Pile(g.x() - 4.f, 0.3f);
    g.Flat(4.f);
    g.EndPrize({g.x() + 4.f, g.SurfaceY(g.x()) + 0.9f}, 120, 3);

    const TrackPlan plan = g.Finish();
    BuildChallenge(scene, assets,
                   {.title = "Tyre Trouble",
                    .hint = "Bounce over the tyres, plough through the piles and grab the "
                            "golden gift at the end!",
                    .world = 1,
                    .car = 4},
                   plan);
    tyres.Lay();
}

}  // namespace dw
