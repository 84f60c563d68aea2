#pragma once
// A live engine with the headless render pipeline (null device, texture library, world
// renderer) and one scene whose content each test lays out in `build`.

#include <gtest/gtest.h>

#include <functional>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/WorldRenderer.h"

namespace dw::test {

class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture() : harness(MakeTable()) {
        textures.SetSource([this](std::string_view name) -> const Image* {
            auto it = images.find(std::string(name));
            return it == images.end() ? nullptr : &it->second;
        });
        pipeline.AddPass(&world);
        harness.engine->AddSystem(&pipeline);
    }
    ~RenderFixture() override { harness.engine->RemoveSystem(&pipeline); }

    /// Builds the scene with `build` and loads it.
    void Load() { harness.engine->LoadSceneNow(0); }
    Engine& engine() { return *harness.engine; }
    void Frames(int n, float dt = 1.f / 60.f) { harness.Frames(n, dt); }

    /// An object tagged "MainCamera" with a camera at (x, y, -10).
    static Camera& AddMainCamera(Scene& scene, Vec2 at, float orthographicSize = 5.f) {
        SceneObject& o = scene.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.SetPosition({at.x, at.y, -10.f});
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = orthographicSize;
        return c;
    }

    std::function<void(Scene&)> build = [](Scene&) {};
    std::map<std::string, Image> images;
    NullRenderDevice device{{1280.f, 720.f}};
    TextureLibrary textures{device};
    WorldRenderer world{textures};
    RenderPipeline pipeline{device};
    EngineHarness harness;

  private:
    SceneTable MakeTable() {
        SceneTable t;
        t.Add("RenderTest", [this](Scene& s) { build(s); });
        return t;
    }
};

}  // namespace dw::test
