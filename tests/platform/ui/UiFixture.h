#pragma once
// A live engine with one scene holding a canvas, and the UI system routing its pointers.
// Tests build widgets in `build`, then push pointer events and step frames.

#include <functional>
#include <memory>

#include "EngineHarness.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/ui/UiSystem.h"

namespace dw::test {

class UiFixture {
  public:
    explicit UiFixture(std::function<void(Scene&, SceneObject& canvas)> build) {
        SceneTable table;
        table.Add("Ui", [build](Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            build(s, canvas);
        });
        harness = std::make_unique<EngineHarness>(std::move(table));
        ui = std::make_unique<ui::UiSystem>(*harness->engine);
        harness->engine->LoadSceneNow(0);
        harness->Frames(1);
    }

    Engine& engine() { return *harness->engine; }
    SceneObject* Find(std::string_view path) { return engine().FindPath(path); }

    void Pointer(int id, PointerEvent::Phase phase, Vec2 at) {
        engine().input().PushPointer({id, phase, at.x, at.y});
    }
    void Down(int id, Vec2 at) { Pointer(id, PointerEvent::Phase::Down, at); }
    void Move(int id, Vec2 at) { Pointer(id, PointerEvent::Phase::Move, at); }
    void Up(int id, Vec2 at) { Pointer(id, PointerEvent::Phase::Up, at); }
    void Frame() { harness->Frames(1); }

    std::unique_ptr<EngineHarness> harness;
    std::unique_ptr<ui::UiSystem> ui;
};

/// The render side for a UiFixture: a null device and a pipeline holding only the
/// interface pass, behind a pass that clears so each frame's draws stand alone.
class UiDrawing {
  public:
    UiDrawing(UiFixture& f, ui::TextRasterizer* text) : pass(*f.ui, text) {
        pipeline.AddPass(&clear);
        pipeline.AddPass(&pass);
        f.engine().AddSystem(&pipeline);
        engine = &f.engine();
    }
    ~UiDrawing() { engine->RemoveSystem(&pipeline); }

    struct ClearPass : RenderPass {
        void Draw(Engine&, RenderDevice& d) override { d.Clear(Color::Black()); }
    };
    /// Bounding box of a recorded draw.
    static RectF Bounds(const NullRenderDevice::Draw& d) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& p : d.positions) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    NullRenderDevice device;
    RenderPipeline pipeline{device};
    ClearPass clear;
    ui::UiRenderPass pass;
    Engine* engine = nullptr;
};

}  // namespace dw::test
