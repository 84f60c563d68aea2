#pragma once
// The ground of a daily challenge, laid left to right in pieces (flats, slopes, humps,
// dips and pits) into a track plan the level builder lays out, with the pickups placed
// along it. It starts with a back slope and the start pad and ends with a run-out and an
// end wall, as the maps do.

#include "content/levels/TrackPlan.h"

namespace dw {

class ChallengeGround {
  public:
    /// The back slope and the start pad, the start at x = -3.1 on ground at height 0; the
    /// pad reaches to x = `padEnd`.
    explicit ChallengeGround(float padEnd = 6.f);

    void Flat(float length);
    /// A smooth change of height by `rise` (negative goes down) over `length`.
    void Slope(float length, float rise);
    /// Up `height` and back down over `length`.
    void Hump(float length, float height);
    /// Down `depth` and back up over `length`.
    void Dip(float length, float depth);
    /// A steep-sided pit `width` wide and `depth` deep whose far side ends `step` higher
    /// (negative: lower) than the near one; returns its bottom's x span.
    struct Span {
        float x0, x1;
    };
    Span Pit(float width, float depth, float step = 0.f);
    /// A ramp rising `height` over `length`, steepest at its lip, ending in a sheer drop
    /// back to the height it started from.
    void Kicker(float length, float height);

    float x() const { return x_; }
    float y() const { return y_; }
    float SurfaceY(float x) const { return plan_.SurfaceY(x); }

    void Coin(Vec2 at, int value = 1);
    /// `count` coins `gap` apart, `above` the ground, starting at x.
    void CoinRow(float x, int count, float gap = 1.1f, float above = 0.45f);
    /// A coin arc of `count` from `from` to `to`, rising `lift` in the middle.
    void CoinArc(Vec2 from, Vec2 to, int count, float lift, int value = 3);
    void Checkpoint(float x);
    void Boost(float x);
    void Prize(Vec2 at, int gears, int oil);
    /// The prize node that ends the challenge.
    void EndPrize(Vec2 at, int gears, int oil);

    /// Lays the finish pad (the progress bar's end at its middle), the run-out and the
    /// end wall, and hands over the plan.
    TrackPlan Finish();

  private:
    template <class F>
    void Lay(float length, F height);
    void Item(Placed kind, Vec2 at, int value = 0, int oil = 0);

    TrackPlan plan_;
    float x_ = 0.f, y_ = 0.f;
};

}  // namespace dw
