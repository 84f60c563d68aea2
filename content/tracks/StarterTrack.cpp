/*
 * Builds a fresh design on each call and returns it by value. The six sections total 182 m and are
 * laid for both difficulties, so easy and hard share one layout; fields not set here keep
 * MapDesign's defaults.
 */
#include "content/tracks/StarterTrack.h"

namespace dw {

MapDesign StarterTrack() {
    using enum Shape;
    using namespace extras;
    MapDesign d;
    d.title = "My Track";
    d.world = 0;
    d.seed = 7;
    d.roughness[0] = 0.02f;
    d.roughness[1] = 0.1f;
    d.hardHeight = 1.3f;
    d.checkpointEvery[0] = 100.f;
    d.checkpointEvery[1] = 200.f;
    d.sections = {
        {Flat, 15, 0, 0, kCoins, Variant::Both},
        {Hill, 40, 2.5f, 0, kCoins, Variant::Both},
        {Rolling, 45, 1.0f, 3, kCoins, Variant::Both},
        {Kicker, 30, 1.2f, 1.0f, kAirCoins, Variant::Both},
        {Climb, 40, 3.0f, 0, kBoost | kCoins, Variant::Both},
        {Flat, 12, 0, 0, kCrates, Variant::Both},
    };
    return d;
}

}  // namespace dw
