#pragma once
// Object layers of the level scenes: what the car's ground ray and the crash test look
// for, and what the pickups sit on.

namespace dw::layers {

/// Terrain pieces (tagged "Map"): the car's ground and its crash surfaces.
inline constexpr int kGround = 8;
/// The car's chassis, roof and wheels.
inline constexpr int kCar = 9;
/// Trigger areas along the track: coins, checkpoints, pickups, zones, the finish.
inline constexpr int kTrack = 10;
/// Loose rocks of the rockfalls: the car drives over them like ground.
inline constexpr int kRocks = 11;

}  // namespace dw::layers
