/*
 * Simulates a particle emitter and draws its particles as coloured or textured quads. Activation
 * seeds the random source and registers for ticks; from then on each tick runs Simulate, which
 * moves the live particles, drops the expired ones and only then emits new ones. Play, Stop and
 * the end of a non-looping cycle only switch emission, so particles already born live out their
 * time, while Clear also removes them. Draw changes no particle: size and colour are derived from
 * age over life.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"

namespace dw {
namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Bounds the work of one long step over a very short looping cycle. With a duration of 0.1 and a
// step of 1.0, eight cycles cover 0.8 and the last 0.2 emits nothing.
constexpr int kMaxCyclesPerStep = 8;

}  // namespace

ParticleEffect::ParticleEffect() : random_(std::make_unique<Random>(1)) {}
ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::OnActivated() {
    // Later activations skip this, so the ticker is added once and the random sequence carries on
    // instead of restarting.
    if (!registered_) {
        registered_ = true;
        random_->Seed(engine().seeds().NextSeed());
        engine().AddTicker(this);
    }
    if (playOnAwake) Play();
}

void ParticleEffect::OnDeactivated() {
    Clear();
}

void ParticleEffect::Play() {
    // Calling this while already emitting changes nothing: no second burst and no cycle restart.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    for (int i = 0; i < burst; ++i) Emit(0.f);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::Emit(float ageAlready) {
    // At the cap new particles are dropped, not queued, and live ones are never replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const SceneObject& o = gameObject();
    // The spread is the full width of the cone: 30 gives up to 15 either side of the direction,
    // which turns with the object.
    const float angle = o.rotation() + direction + random_->Range(-0.5f, 0.5f) * spread;
    const float v = speed + random_->Value() * speedJitter;
    Particle p;
    p.position = o.position().xy() + Rotate({random_->Range(-0.5f, 0.5f) * emitBox.x,
                                             random_->Range(-0.5f, 0.5f) * emitBox.y},
                                            o.rotation());
    p.velocity = Rotate({v, 0.f}, angle);
    // The floor keeps the age / life division in Draw away from zero.
    p.life = std::max(lifetime, 1e-3f);
    // A particle born part-way through the step has already moved for the rest of it.
    p.age = ageAlready;
    p.position += p.velocity * ageAlready;
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0.f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;

    float left = dt;
    for (int cycle = 0; left > 0.f && emitting_ && cycle < kMaxCyclesPerStep; ++cycle) {
        const float cycleLength = std::max(duration, 1e-3f);
        // A sub-step stops at the cycle's end, so a wrap and its burst fall at the right moment
        // within the frame.
        const float step = std::min(left, cycleLength - cycleTime_);
        emitDebt_ += rate * step;
        // The fraction is carried over, keeping the rate independent of step length. With rate 10
        // and a step of 0.25, the debt is 2.5: two are born, aged 0.1875 and 0.0625, and 0.5
        // stays.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        // Births spread evenly over the sub-step, each aged by what is left of the frame.
        for (int i = 0; i < n; ++i) Emit(left - step * (static_cast<float>(i) + 0.5f) / n);
        cycleTime_ += step;
        left -= step;
        if (cycleTime_ >= cycleLength) {
            if (looping) {
                cycleTime_ = 0.f;
                for (int i = 0; i < burst; ++i) Emit(left);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleEffect::Tick(const Time& time) {
    Simulate(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void ParticleEffect::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    // The picture may sit on an atlas page shared with sprites: its corners there.
    const PictureRegion region = texture.empty() ? PictureRegion{} : ctx.textures.Region(texture);
    if (!texture.empty() && !region) return;
    const TextureId tex = region.texture;
    Vec2 uv0{0.f, 0.f}, uv1{1.f, 1.f};
    if (tex) {
        const Vec2 page = ctx.device.TextureSize(tex);
        if (page.x <= 0.f || page.y <= 0.f) return;
        uv0 = {region.origin.x / page.x, region.origin.y / page.y};
        uv1 = {(region.origin.x + region.shape->width) / page.x,
               (region.origin.y + region.shape->height) / page.y};
    }
    const Bounds vis = ctx.view.visible();
    for (const Particle& p : particles_) {
        // A particle can be born already older than its life and is only erased in the next step,
        // hence the clamp.
        const float t = std::clamp(p.age / p.life, 0.f, 1.f);
        const float half = 0.5f * (startSize + (endSize - startSize) * t);
        const Color c = Mix(startColor, endColor, t);
        if (half <= 0.f || c.a <= 0.f) continue;
        if (!Bounds{p.position, {2.f * half, 2.f * half}}.Intersects(vis)) continue;
        const Vec2 a = ctx.view.WorldToPixel(p.position + Vec2{-half, half});
        const Vec2 b = ctx.view.WorldToPixel(p.position + Vec2{half, -half});
        // Indices are offset by the vertices already in the batch.
        const int base = static_cast<int>(ctx.vertices.size());
        ctx.vertices.push_back({a, c, uv0});
        ctx.vertices.push_back({{b.x, a.y}, c, {uv1.x, uv0.y}});
        ctx.vertices.push_back({b, c, uv1});
        ctx.vertices.push_back({{a.x, b.y}, c, {uv0.x, uv1.y}});
        for (int k : {0, 1, 2, 0, 2, 3}) ctx.indices.push_back(base + k);
    }
    ctx.Flush(tex);
}

}  // namespace dw
