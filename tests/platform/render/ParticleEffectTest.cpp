#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/ParticleEffect.h"

namespace dw::test {
namespace {

class Particles : public RenderFixture {
  protected:
    ParticleEffect* fx = nullptr;

    void Make(bool looping, bool playOnAwake) {
        build = [=, this](Scene& s) {
            AddMainCamera(s, {0.f, 0.f});
            fx = &s.CreateObject("Dust").AddComponent<ParticleEffect>();
            fx->looping = looping;
            fx->playOnAwake = playOnAwake;
            fx->duration = 0.5f;
            fx->rate = 60.f;
            fx->lifetime = 0.5f;
            fx->gravity = {0.f, -9.81f};
        };
        Load();
    }
};

TEST_F(Particles, StopEndsEmissionButParticlesLiveOutTheirLives) {
    Make(true, false);
    EXPECT_TRUE(fx->isStopped());
    Frames(10);
    EXPECT_EQ(fx->particleCount(), 0);  // not playing on awake

    fx->Play();
    Frames(60);  // 1 s of a looping effect: still emitting
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_NEAR(fx->particleCount(), 30, 2);  // 60 per second living 0.5 s
    EXPECT_GT(device.draws().size(), 0u);

    fx->Stop();
    Frames(1);
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_FALSE(fx->isStopped());
    EXPECT_GT(fx->particleCount(), 0);
    Frames(29);  // 0.5 s after Stop every particle has died
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(Particles, OneShotStopsByItselfAfterItsDurationAndLastLife) {
    Make(false, true);
    Frames(1);
    EXPECT_TRUE(fx->isEmitting());
    Frames(30);  // the 0.5 s cycle is over
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_FALSE(fx->isStopped());
    Frames(31);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(Particles, FrozenTimeFreezesTheEffect) {
    Make(false, true);
    Frames(10);
    const int count = fx->particleCount();
    const Vec2 where = fx->particles().front().position;
    engine().SetTimeScale(0.f);
    Frames(300);
    EXPECT_EQ(fx->particleCount(), count);
    EXPECT_EQ(fx->particles().front().position, where);
    EXPECT_FALSE(fx->isStopped());

    // Real-time effects keep going while the game is frozen.
    fx->useUnscaledTime = true;
    Frames(120);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(Particles, ParticlesFallAndRunHeadless) {
    Make(true, true);
    engine().RemoveSystem(&pipeline);  // no rendering at all: the simulation still runs
    Frames(20);
    ASSERT_GT(fx->particleCount(), 0);
    float lowest = 1e9f;
    for (const auto& p : fx->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 0.5f);  // thrown up at 2 units/s, gravity wins within 0.33 s
    engine().AddSystem(&pipeline);
}

TEST_F(Particles, DeactivationClearsAndReactivationReplays) {
    Make(true, true);
    Frames(10);
    fx->gameObject().SetActive(false);
    EXPECT_TRUE(fx->isStopped());
    fx->gameObject().SetActive(true);
    EXPECT_TRUE(fx->isEmitting());
}

}  // namespace
}  // namespace dw::test
