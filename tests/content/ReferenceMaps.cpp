// The eight maps as they were first written, in C++: each row is a section (shape,
// length in metres, height in metres, shape parameter, extras, variant). The shipped
// track files must build exactly these maps.

#include "ReferenceMaps.h"

#include <algorithm>

#include "content/MapWorlds.h"

namespace dw::test {
namespace {

using enum Shape;
using namespace extras;
// Holds the expected map designs as plain tables, one function per map, and ReferenceMap picks one
// by number and fills in its world. Each table serves both difficulties: rows marked B belong to
// both, E rows only to easy and H rows only to hard, so a difficulty's course is the table read
// from top to bottom with the other's rows left out. Extras are flags joined with |. Row order is
// the order along the track, so moving a row changes the map.
constexpr Variant B = Variant::Both;
constexpr Variant E = Variant::EasyOnly;
constexpr Variant H = Variant::HardOnly;

// Green meadows: rolling ground that teaches the throttle, small hills, one little jump.
MapDesign Meadow() {
    // As written, the B rows add up to 432 m and the H rows to 295 m, so hard runs 727 m. The
    // climbs cancel on both: 3.5 up and 3.5 down for everyone, then 5 up and 5 down in H rows
    // alone. Taking out one row of such a pair would leave the rest of the course higher or lower.
    return {.title = "Meadow Run",
            .seed = 11,
            .groundFriction = 0.9f,
            .roughness = {0.02f, 0.12f},
            .hardHeight = 1.3f,
            .checkpointEvery = {100.f, 200.f},
            .sections = {
                {Rolling, 60, 1.0f, 3, kCoins, B},
                {Hill, 40, 2.5f, 0, kCoins, B},
                {Flat, 12, 0, 0, kCrates, B},
                {Rolling, 50, 1.4f, 4, kCoins, B},
                {Hill, 50, 4.0f, 0, kPrize | kCoins, B},
                {Climb, 40, 3.5f, 0, kBoost | kCoins, B},
                {Rolling, 40, 0.8f, 4, kCoins, B},
                {Valley, 40, 3.0f, 0, kAirCoins, H},
                {Climb, 45, -3.5f, 0, kCoins, B},
                {Hill, 60, 6.0f, 0, kCoins | kRockfall, H},
                {Kicker, 30, 1.2f, 1.0f, kAirCoins | kSlowMo, B},
                {Rolling, 60, 1.1f, 6, kCrates | kCoins, H},
                {Hill, 50, 4.5f, 0, kCoins, B},
                {Climb, 50, 5.0f, 0, kBoost | kCoins, H},
                {Kicker, 35, 1.8f, 2.0f, kAirCoins | kPrize, H},
                {Climb, 50, -5.0f, 0, kCoins, H},
                {Flat, 15, 0, 0, kCrates, B},
            }};
}

// Windy ridges: long climbs and long descents, valleys to carry speed through.
MapDesign Ridge() {
    // A Climb with a negative height is a descent. Easy has the climbs +6, -6, +7 and -6, a net of
    // 1 m, and hard adds -7 and +8 for a net of 2 m. Lengths come to 452 m on easy and 726.5 m on
    // hard. This is one of two maps with a rockfall in a B row, so easy drivers meet it as well.
    return {.title = "Windmill Ridge",
            .seed = 23,
            .groundFriction = 0.9f,
            .roughness = {0.03f, 0.15f},
            .hardHeight = 1.35f,
            .checkpointEvery = {110.f, 210.f},
            .sections = {
                {Climb, 60, 6.0f, 0, kCoins, B},
                {Rolling, 40, 1.2f, 3, kCoins, B},
                {Steps, 4.5f, 1.15f, 1, kNone, H},
                {Climb, 60, -6.0f, 0, kCoins, B},
                {Valley, 40, 3.0f, 0, kAirCoins, B},
                {Climb, 55, 7.0f, 0, kBoost | kCoins, B},
                {Hill, 45, 3.0f, 0, kPrize | kRockfall | kCoins, B},
                {Steps, 30, 2.4f, 3, kCrates, H},
                {Climb, 70, -7.0f, 0, kCoins, H},
                {Valley, 50, 4.5f, 0, kAirCoins, H},
                {Kicker, 30, 1.5f, 1.5f, kAirCoins | kSlowMo, B},
                {Climb, 60, 8.0f, 0, kBoost | kCoins, H},
                {Rolling, 50, 1.5f, 5, kCrates | kCoins, B},
                {Climb, 60, -6.0f, 0, kCoins, B},
                {Hill, 60, 5.0f, 0, kPrize | kCoins, H},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// Desert dunes: big smooth swells of loose sand and dune jumps.
MapDesign Dunes() {
    // The two Steps rows in succession are alternatives for one spot: easy gets the 9 m one and
    // hard the 4.5 m one. Keep them together and marked E and H, or a difficulty would get both or
    // neither. Easy is 427 + 9 = 436 m, hard 427 + 259.5 = 686.5 m. No Climb rows are used here;
    // the heights come from the other shapes.
    return {.title = "Dune Sea",
            .seed = 37,
            .groundFriction = 0.75f,
            .roughness = {0.02f, 0.14f},
            .hardHeight = 1.5f,
            .checkpointEvery = {110.f, 220.f},
            .sections = {
                {Hill, 70, 4.0f, 0, kCoins, B},
                {Hill, 60, 5.0f, 0, kAirCoins, B},
                {Steps, 9, 2.9f, 2, kNone, E},
                {Steps, 4.5f, 1.05f, 1, kNone, H},
                {Kicker, 35, 1.5f, 1.5f, kAirCoins | kSlowMo, B},
                {Rolling, 50, 1.5f, 3, kCrates | kCoins, B},
                {Hill, 80, 6.0f, 0, kPrize | kBoost | kCoins, B},
                {Valley, 50, 3.5f, 0, kAirCoins, H},
                {Hill, 70, 7.0f, 0, kRockfall | kCoins, H},
                {Kicker, 40, 2.0f, 2.5f, kAirCoins, H},
                {Rolling, 60, 2.0f, 4, kCoins, B},
                {Hill, 60, 5.5f, 0, kCoins, H},
                {Kicker, 35, 1.6f, 1.5f, kPrize | kSlowMo, H},
                {Hill, 60, 4.5f, 0, kCoins, B},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// Mesas: ledges and drops, jump after jump; a gift floats above the last drop and ends
// the run early for a driver who flies high enough.
MapDesign Mesas() {
    // The only map with kEndPrize. It sits on a B row, so both difficulties have it, and the last
    // Flat still follows for a driver who misses it. The late 3 m climb balances the 3 m descent
    // only on hard, because the descent is an H row. Easy is 372 m long, hard 533 m.
    return {.title = "Mesa Jumps",
            .seed = 41,
            .groundFriction = 0.85f,
            .roughness = {0.03f, 0.20f},
            .hardHeight = 1.5f,
            .checkpointEvery = {100.f, 200.f},
            .sections = {
                {Steps, 30, 2.0f, 2, kCoins, B},
                {Kicker, 30, 1.4f, 1.0f, kAirCoins, B},
                {Flat, 15, 0, 0, kCrates, B},
                {Steps, 9, 2.9f, 2, kNone, E},
                {Kicker, 35, 1.6f, 1.5f, kAirCoins | kSlowMo, B},
                {Rolling, 40, 1.0f, 3, kCoins, B},
                {Steps, 36, 3.0f, 3, kBoost, B},
                {Kicker, 40, 2.0f, 2.5f, kPrize | kCoins, H},
                {Climb, 50, -3.0f, 0, kRockfall | kCoins, H},
                {Steps, 40, 3.6f, 4, kCrates, H},
                {Kicker, 35, 1.8f, 2.0f, kAirCoins, B},
                {Hill, 50, 3.5f, 0, kCoins, B},
                {Kicker, 40, 2.2f, 2.5f, kAirCoins | kSlowMo, H},
                {Climb, 40, 3.0f, 0, kBoost | kCoins, B},
                {Kicker, 40, 1.8f, 3.0f, kEndPrize, B},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// A glacier: icy ground where the tyres slip, climbs that need a steady foot.
MapDesign Glacier() {
    // Has the lowest groundFriction of the eight, 0.6. The second and third rows are one spot
    // written twice, with a height of 1.45 for easy and 1.05 for hard. Both differ from each other
    // only in height and variant, so neither is a leftover copy. Easy adds up to 406.5 m and hard
    // to 611.5 m, and the climbs cancel on both: 4 up and down, then 6 up and down for hard.
    return {.title = "Glacier Glide",
            .seed = 53,
            .groundFriction = 0.6f,
            .roughness = {0.02f, 0.14f},
            .hardHeight = 1.5f,
            .checkpointEvery = {100.f, 200.f},
            .sections = {
                {Rolling, 50, 1.0f, 3, kCoins, B},
                {Steps, 4.5f, 1.45f, 1, kNone, E},
                {Steps, 4.5f, 1.05f, 1, kNone, H},
                {Climb, 60, 4.0f, 0, kBoost | kCoins, B},
                {Kicker, 30, 1.2f, 1.0f, kAirCoins | kSlowMo, B},
                {Climb, 60, -4.0f, 0, kCoins, B},
                {Valley, 40, 2.5f, 0, kAirCoins, B},
                {Hill, 60, 4.0f, 0, kPrize | kCoins, B},
                {Climb, 60, 6.0f, 0, kBoost | kRockfall | kCoins, H},
                {Rolling, 50, 1.5f, 5, kCrates | kCoins, H},
                {Climb, 60, -6.0f, 0, kCoins, H},
                {Hill, 50, 3.5f, 0, kCoins, B},
                {Kicker, 35, 1.5f, 2.0f, kAirCoins, H},
                {Rolling, 40, 1.0f, 4, kCrates | kCoins, B},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// A mountain pass: steep climbs under loose rock.
MapDesign Pass() {
    // The single 4.5 m step is for easy alone; hard meets its Steps later, in the 36 m row. Climbs
    // on easy are 5 + 7 - 8 - 4 = 0, and the H rows add 8 and -6, so hard ends 2 m up on its
    // climbs. Three rows carry kRockfall, but only the first is a B row. Easy is 406.5 m, hard 618
    // m.
    return {.title = "Avalanche Pass",
            .seed = 67,
            .groundFriction = 0.8f,
            .roughness = {0.03f, 0.22f},
            .hardHeight = 1.55f,
            .checkpointEvery = {110.f, 220.f},
            .sections = {
                {Climb, 50, 5.0f, 0, kCoins, B},
                {Rolling, 40, 1.2f, 3, kCrates | kCoins, B},
                {Steps, 4.5f, 1.45f, 1, kNone, E},
                {Climb, 60, 7.0f, 0, kBoost | kRockfall | kCoins, B},
                {Hill, 40, 3.0f, 0, kPrize | kCoins, B},
                {Climb, 70, -8.0f, 0, kCoins, B},
                {Steps, 36, 3.0f, 3, kNone, H},
                {Climb, 60, 8.0f, 0, kBoost | kRockfall | kCoins, H},
                {Valley, 45, 4.0f, 0, kAirCoins, B},
                {Climb, 60, -6.0f, 0, kCoins, H},
                {Kicker, 35, 1.6f, 1.8f, kAirCoins | kSlowMo, B},
                {Hill, 60, 6.0f, 0, kCoins | kRockfall, H},
                {Climb, 50, -4.0f, 0, kCrates | kCoins, B},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// An autumn canyon: gullies to fly across and ledges to climb.
MapDesign Canyon() {
    // Nearly half of the hard course is its own: 300 m of H rows beside 322 m of B rows, against
    // 326.5 m in all on easy. The 8 m climb is an H row while the 5 m descent after it is shared,
    // so the climbs net 7 m up on hard and 1 m down on easy.
    return {.title = "Copper Canyon",
            .seed = 79,
            .groundFriction = 0.95f,
            .roughness = {0.03f, 0.22f},
            .hardHeight = 1.55f,
            .checkpointEvery = {90.f, 200.f},
            .sections = {
                {Valley, 40, 3.0f, 0, kAirCoins, B},
                {Steps, 4.5f, 1.45f, 1, kNone, E},
                {Steps, 30, 2.4f, 3, kCoins, B},
                {Kicker, 35, 1.5f, 2.0f, kAirCoins | kSlowMo, B},
                {Valley, 45, 4.0f, 0, kPrize | kCoins, B},
                {Climb, 50, 4.0f, 0, kBoost | kCoins, B},
                {Valley, 50, 5.0f, 0, kAirCoins | kRockfall, H},
                {Steps, 40, 4.0f, 4, kCrates, H},
                {Kicker, 40, 2.0f, 3.0f, kAirCoins, H},
                {Rolling, 50, 1.4f, 4, kCoins, B},
                {Climb, 60, 8.0f, 0, kRockfall | kCoins, H},
                {Climb, 60, -5.0f, 0, kCoins, B},
                {Valley, 50, 4.5f, 0, kAirCoins, H},
                {Hill, 60, 5.0f, 0, kPrize | kBoost | kCoins, H},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

// The moon: light gravity, long floaty jumps over craters.
MapDesign Moon() {
    // The only design that sets gravity; the others keep the default of MapDesign. Designated
    // initialisers must follow the order in which the fields are declared, so gravity has to stay
    // between seed and groundFriction. Easy is 376.5 m and hard 581.5 m, with the early Steps
    // again written once for each.
    return {.title = "Moon Base",
            .seed = 97,
            .gravity = 5.5f,
            .groundFriction = 0.8f,
            .roughness = {0.03f, 0.20f},
            .hardHeight = 1.5f,
            .checkpointEvery = {120.f, 230.f},
            .sections = {
                {Valley, 40, 2.5f, 0, kAirCoins, B},
                {Rolling, 50, 1.5f, 3, kCoins, B},
                {Steps, 4.5f, 1.45f, 1, kNone, E},
                {Steps, 4.5f, 1.05f, 1, kNone, H},
                {Kicker, 40, 1.8f, 2.0f, kAirCoins | kSlowMo, B},
                {Valley, 50, 4.0f, 0, kPrize | kCoins, B},
                {Hill, 60, 5.0f, 0, kCoins, B},
                {Kicker, 45, 2.2f, 3.0f, kAirCoins | kRockfall, H},
                {Valley, 60, 5.0f, 0, kAirCoins | kRockfall, H},
                {Climb, 60, 6.0f, 0, kBoost | kCoins, H},
                {Kicker, 40, 2.0f, 2.5f, kPrize | kSlowMo, H},
                {Climb, 60, -5.0f, 0, kCoins, B},
                {Rolling, 60, 2.0f, 4, kCrates | kCoins, B},
                {Flat, 12, 0, 0, kCrates, B},
            }};
}

}  // namespace

// Takes map numbers from 1, not 0. Map 4, for example, reads maps[3], which is Mesas, and asks for
// the world of index 3.
MapDesign ReferenceMap(int map) {
    // The order here is what gives each map its number, so a swap would compare a track file with
    // the wrong design. All eight are built on each call, which is cheap enough for small tables.
    const MapDesign maps[kMapCount] = {Meadow(),  Ridge(), Dunes(),  Mesas(),
                                       Glacier(), Pass(),  Canyon(), Moon()};
    // A copy, so the world can be set without touching the table. The clamp keeps the index inside
    // the array: 0 would pick the first entry and kMapCount + 1 the last.
    MapDesign d = maps[std::clamp(map, 1, kMapCount) - 1];
    // The tables leave the world out; it follows from the map's place in the order.
    d.world = WorldOfMap(map - 1);
    return d;
}

}  // namespace dw::test
