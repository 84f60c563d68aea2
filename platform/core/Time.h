#pragma once
// The frame's clocks, read once per frame by everything that needs time.

namespace dw {

struct Time {
    /// Factor between real time and game time (1 normal, 0 stopped).
    float timeScale = 1.f;
    /// Game-time length of this frame (real × scale). Inside fixed steps it is the fixed step.
    float deltaTime = 0.f;
    /// Real length of this frame, clamped so a stalled frame cannot explode the physics.
    float unscaledDeltaTime = 0.f;
    /// Length of one physics step in game seconds.
    float fixedDeltaTime = 0.02f;
    /// Game seconds since start (stops while the time scale is 0).
    double time = 0.0;
    /// Real seconds since start.
    double realtimeSinceStartup = 0.0;
    /// Game time of the last fixed step.
    double fixedTime = 0.0;
    /// Fraction of a fixed step left in the accumulator: how far rendering is between the
    /// last two physics states.
    float fixedAlpha = 0.f;
    long long frameCount = 0;
    /// True while fixed steps run.
    bool inFixedStep = false;
};

}  // namespace dw
