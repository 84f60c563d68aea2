#pragma once
// A particle emitter (wheel dust, exhaust, bursts). It simulates in game time in the
// engine's tick step (after LateUpdate), headless or not, so its state is the same with
// or without a window; it draws each live particle as a small square picture.
//
// Play starts emitting; Stop only stops emitting, and the particles already out live on.
// The effect has stopped once it emits nothing and no particle is alive.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace dw {

class Random;

class ParticleEffect : public Renderer {
  public:
    ParticleEffect();
    ~ParticleEffect() override;

    // --- authoring ---
    /// Length of one emission cycle in seconds; a one-shot effect stops emitting after it.
    float duration = 1.f;
    bool looping = true;
    /// Starts playing whenever its object becomes active.
    bool playOnAwake = true;
    /// Particles per second while emitting, and a burst at the start of every cycle.
    float rate = 20.f;
    int burst = 0;
    float lifetime = 1.f;
    /// Initial speed in world units per second, and the random part added to it (0..speedJitter).
    float speed = 2.f;
    float speedJitter = 0.f;
    /// Direction of emission in degrees in the object's frame (90 = up) and the full cone.
    float direction = 90.f;
    float spread = 30.f;
    /// Particles start at random points of this box around the object (world units).
    Vec2 emitBox{0.f, 0.f};
    /// Acceleration in world units per second squared.
    Vec2 gravity{0.f, 0.f};
    /// Size (world units) and colour at birth and at death, interpolated over the life.
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    /// Picture of one particle; a flat square when empty.
    std::string texture;
    int maxParticles = 256;
    /// Real time instead of game time (keeps running while the game is frozen).
    bool useUnscaledTime = false;

    // --- control ---
    /// Starts emitting (from the beginning of a cycle); nothing happens while emitting.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops emitting and removes every particle.
    void Clear();
    bool isEmitting() const { return emitting_; }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    /// Not emitting and no particle alive.
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Advances the simulation by `seconds` (what the engine's tick does each frame).
    void Simulate(float seconds);

    void OnActivated() override;
    void OnDeactivated() override;
    void Tick(const Time& time) override;
    void Draw(DrawContext& ctx) override;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.f;
        float life = 1.f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void Emit(float ageAlready);

    std::vector<Particle> particles_;
    std::unique_ptr<Random> random_;
    bool emitting_ = false;
    bool registered_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
};

}  // namespace dw
