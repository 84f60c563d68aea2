#pragma once
// The pieces the daily challenges are made of, beside the ground of the level builder:
// planks that stand, spin or glide, tyres, prize nodes and the "tap to start" control that
// lifts a challenge's initial freeze.

#include <string>

#include "platform/core/Vec.h"

namespace dw {

class ArtLibrary;
class LevelController;
class Scene;
class SceneObject;

struct PlankDef {
    Vec2 centre{};
    float width = 4.f;
    float thickness = 0.3f;
    /// Degrees, counter-clockwise.
    float angle = 0.f;
    float friction = 0.9f;
    /// "daily/plank" or "daily/plank_ice".
    std::string look = "daily/plank";
};

/// A plank of the track: a crash surface (tagged "Map", polygon collider) the car drives
/// on, drawn with its plank picture. `art` must outlive the scene.
SceneObject& AddPlank(Scene& scene, const ArtLibrary& art, const std::string& name,
                      const PlankDef& def);
/// A plank turning about its centre at `degreesPerSecond` (a kinematic body: it carries
/// the car and is not pushed by it).
SceneObject& AddSpinner(Scene& scene, const ArtLibrary& art, const std::string& name,
                        const PlankDef& def, float degreesPerSecond);
/// A plank gliding to and fro along `travel` from its centre and back, a round trip every
/// `period` seconds.
SceneObject& AddGlider(Scene& scene, const ArtLibrary& art, const std::string& name,
                       const PlankDef& def, Vec2 travel, float period);

struct TyreDef {
    Vec2 centre{};
    float radius = 0.5f;
    /// Rebound of the rubber, 0..1.
    float bounciness = 0.5f;
    /// Loose tyres roll and can be pushed; fixed ones are half-buried humps.
    bool loose = false;
    float density = 2.f;
};

/// A big tyre drawn with a car wheel's picture (`wheelPicture`).
SceneObject& AddTyre(Scene& scene, const ArtLibrary& art, const std::string& name,
                     const TyreDef& def, const std::string& wheelPicture);

/// A prize node paying `gears` and `oil`: a pickup that vanishes, or (`ends`) the node
/// that finishes the challenge.
SceneObject& AddPrizeNode(Scene& scene, const ArtLibrary& art, const std::string& name, Vec2 at,
                          int gears, int oil, bool ends);

/// The dark of a chasm from x0 to x1, from the lip height `top` down to `bottom`, drawn over
/// the ground and the background behind it and under the planks and the car: a gap reads
/// as a drop, with no ground drawn where there is none to drive on.
SceneObject& AddChasm(Scene& scene, const std::string& name, float x0, float x1, float top,
                      float bottom);
/// The same with its top running from `nearTop` at x0 to `farTop` at x1: a pit whose far
/// lip is lower.
SceneObject& AddChasm(Scene& scene, const std::string& name, float x0, float x1, float nearTop,
                      float farTop, float bottom);
/// A trigger under the track from x0 to x1 whose top lies at `y`: a car that falls onto it
/// is out of the run.
SceneObject& AddFallFloor(Scene& scene, const std::string& name, float x0, float x1, float y);

/// A full-screen control under `canvas` with `hint`: tapping it resumes the level (and
/// hides the control), so the challenge starts when the player is ready.
SceneObject& AddTapToStart(SceneObject& canvas, LevelController& level, const std::string& title,
                           const std::string& hint);

}  // namespace dw
