#pragma once
// Lays a planned track into a level scene: the terrain pieces, the start position, the
// coins under their holders, checkpoints, pickups, crates, zones, rockfalls, the finish
// flag and the finish line.

namespace dw {

struct LevelBuild;
struct TrackPlan;
struct ThemeInfo;

/// The ground of `plan` in pieces tagged "Map", drawn in `theme`'s colours, with
/// `friction` grip.
void BuildTerrain(LevelBuild& b, const TrackPlan& plan, const ThemeInfo& theme, float friction);
/// Everything placed along the track, and the start position and finish line.
void BuildTrackObjects(LevelBuild& b, const TrackPlan& plan);

}  // namespace dw
