#pragma once
// The authored description of a map: its ground and a list of track sections, each
// a terrain shape with the pickups and hazards that go with it. Both difficulty variants
// come from the same list: hard maps add their own sections, raise every height and lay
// rougher ground; easy maps skip the hard sections and keep more checkpoints.

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

enum class Difficulty { Easy, Hard };

/// Terrain shapes of a section, from its start height y0 over its length L.
enum class Shape : std::uint8_t {
    Flat,     ///< level ground
    Hill,     ///< up `height` and back down
    Climb,    ///< a smooth step of `height` (negative: a descent)
    Rolling,  ///< `param` humps of `height`
    Valley,   ///< down `height` and back up
    Kicker,   ///< a ramp up `height` to a lip, then a drop to `param` below the start
    Steps,    ///< `param` ledges rising `height` in all
};

/// What a section carries besides its ground (bits).
namespace extras {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kCoins = 1u << 0;     ///< a line of coins along the ground
inline constexpr unsigned kAirCoins = 1u << 1;  ///< coins in the air: over a lip, a gap, a crest
inline constexpr unsigned kBoost = 1u << 2;     ///< a boost pickup before the section
inline constexpr unsigned kCrates = 1u << 3;    ///< breakable crates along it
inline constexpr unsigned kPrize = 1u << 4;     ///< a prize node high above its top
inline constexpr unsigned kSlowMo = 1u << 5;    ///< slow time from its start to just after it
inline constexpr unsigned kRockfall = 1u << 6;  ///< rocks released onto it as the car arrives
inline constexpr unsigned kEndPrize = 1u << 7;  ///< a prize node in the air that ends the level
}  // namespace extras

enum class Variant : std::uint8_t { Both, EasyOnly, HardOnly };

struct Section {
    Shape shape = Shape::Flat;
    float length = 10.f;
    float height = 0.f;
    float param = 0.f;
    unsigned extras = extras::kNone;
    Variant only = Variant::Both;
};

struct MapDesign {
    std::string title;
    /// Look of the track: sky, hills and ground (0..4; the map lists' worlds).
    int world = 0;
    std::uint32_t seed = 1;
    /// Downward pull, m/s².
    float gravity = 9.81f;
    /// Grip of the ground (mixed with the tyres' own).
    float groundFriction = 0.9f;
    /// Amplitude of the small bumps laid over the whole ground, easy and hard, metres.
    float roughness[2] = {0.03f, 0.15f};
    /// Hard sections are this much taller (and so steeper) than easy ones.
    float hardHeight = 1.35f;
    /// Distance between checkpoints, easy and hard, metres.
    float checkpointEvery[2] = {110.f, 220.f};
    std::vector<Section> sections;
};

inline constexpr int kMapCount = 8;

/// Map `map` (1..8, clamped), read from its track file built into the game. Each map's
/// world is the one the map lists show it in (WorldOfMap in content/MapWorlds.h).
const MapDesign& MapDesignOf(int map);

/// Metres of sections laid in `difficulty` (the start, checkpoint and finish pads aside).
float SectionsLength(const MapDesign& design, Difficulty difficulty);

}  // namespace dw
