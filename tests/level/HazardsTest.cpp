/*
 * Runs a small scene holding two otherwise equal particle effects past the end of one play, to
 * check that the component removes a finished effect's object and leaves a looping one alone.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "level/ParticleSelfDestroy.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"

namespace dw::test {
namespace {

TEST(ParticleSelfDestroy, OneShotEffectRemovesItsObjectLoopingOneNever) {
    SceneTable table;
    table.Add("S", [](Scene& s) {
        for (bool loop : {false, true}) {
            SceneObject& o = s.CreateObject(loop ? "Loop" : "Burst");
            auto& fx = o.AddComponent<ParticleEffect>();
            fx.looping = loop;
            fx.duration = 0.2f;
            fx.lifetime = 0.3f;
            o.AddComponent<ParticleSelfDestroy>();
        }
    });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Emission stops at 0.2 s, but a particle born then lives until 0.2 + 0.3 = 0.5 s; 0.3 s falls
    // before that, the later 0.8 s after it.
    h.RunFor(0.3);
    EXPECT_NE(h.engine->Find("Burst"), nullptr) << "its particles still live";
    h.RunFor(0.5);
    EXPECT_EQ(h.engine->Find("Burst"), nullptr);
    h.RunFor(3.0);
    EXPECT_NE(h.engine->Find("Loop"), nullptr);
}

}  // namespace
}  // namespace dw::test
