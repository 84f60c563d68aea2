#pragma once
// A live engine with one scene holding a canvas, and the UI system routing its pointers.
// Tests build widgets in `build`, then push pointer events and step frames.

#include <functional>
#include <memory>

#include "EngineHarness.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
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

}  // namespace dw::test
