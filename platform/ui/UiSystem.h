#pragma once
// The interface's frame system. In the input step (1) it routes this frame's pointer
// events to the widgets and the typed text to the focused input field. Drawing is the
// UiRenderPass's, which the render pipeline runs after the world pass.
//
// Routing: each pointer (mouse 0, every finger its own id) goes to the top-most graphic
// under it that is a raycast target (canvas order, then hierarchy order, active objects
// only, inside their masks, not in a canvas group that lets pointers through); the hit
// goes to the nearest widget up from that graphic. A widget that is not interactable
// swallows it, as does a plain image (a modal backdrop blocks what lies below). The
// widget keeps that pointer until the same pointer is lifted; a click is a down and an up
// over the same widget. A held widget that gets hidden is cancelled (buttons release).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/FocusNavigator.h"

namespace dw::ui {

class Canvas;
class CanvasGroup;
class InputField;
class Selectable;

class UiSystem : public FrameSystem {
  public:
    /// Registers itself with `engine`, which must outlive it.
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Window size in pixels (1280 x 720 until told). The UI render pass writes the
    /// device's drawable size every frame; headless runs and tests set it.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 screenSize() const { return screenSize_; }
    /// The player's interface size over the window-fitted one (1: auto), given to every
    /// canvas with the screen size.
    void SetInterfaceScale(float factor) { interfaceScale_ = factor > 0.f ? factor : 1.f; }
    float interfaceScale() const { return interfaceScale_; }
    /// Called with true when an input field takes focus and false when it loses it (the
    /// window backend starts and stops SDL text input).
    void SetTextInputHandler(std::function<void(bool)> handler) { textInput_ = std::move(handler); }

    // --- script helpers: they push real pointer events, routed at the next frame ---
    /// Pointer down at the centre of the active widget at `path`; false when the path
    /// names no active widget. Each press uses a pointer of its own.
    bool PressAt(std::string_view path);
    /// Lifts the pointer that PressAt put on `path` (or the mouse) at the widget's centre.
    bool ReleaseAt(std::string_view path);
    /// Down and up at the widget's centre within one frame.
    bool ClickAt(std::string_view path);
    /// Down and up at a point in reference units (1280 x 720 layout fitted to the window,
    /// top-left origin).
    void Tap(float x, float y);
    /// The active object at `path` that is laid out in a canvas, or nullptr.
    SceneObject* WidgetAt(std::string_view path) const;

    /// The widget a pointer would reach at a window pixel (a PointerTarget component),
    /// or nullptr.
    Component* WidgetUnder(Vec2 pixel) const;
    /// WidgetUnder for each of `pixels`, in one pass.
    std::vector<Component*> WidgetsUnder(const std::vector<Vec2>& pixels) const;
    /// The input field that has focus, or nullptr.
    InputField* focusedField() const;
    /// Gives `field` the typed text (it was activated from the keyboard or a pad).
    void TakeTyping(InputField& field) { Focus(&field); }
    /// Keyboard and gamepad focus: run after pointers each input step.
    FocusNavigator& navigator() { return navigator_; }
    /// Window pixels of the focus ring while it shows.
    std::optional<RectF> FocusRing() { return navigator_.Ring(engine_, *this); }
    /// Pointers currently holding a widget.
    int heldPointers() const { return static_cast<int>(held_.size()); }
    /// Gives every active widget laid out in a canvas the look of its state (pressed,
    /// disabled) with what the canvas groups above allow; a graphic is written only when
    /// its look changes. Runs before routing and before drawing.
    void UpdateLooks();

    // --- what the interface holds ---
    // Canvases, canvas groups and selectables are tracked by the engine as they become
    // active and stop being so (deactivated or destroyed); nothing here searches the scene.
    /// Active canvases not inside another canvas, bottom first: sorting order, then scene
    /// and hierarchy order. Pointers go to the last first.
    std::vector<Canvas*> canvases() const;
    /// Active selectables laid out in a canvas, in drawing order: their canvases bottom
    /// first, then depth-first hierarchy order within each. Valid until the next change
    /// (compare registryVersion()).
    const std::vector<Selectable*>& selectables();
    /// The canvas a selectable of selectables() is laid out in.
    Canvas* CanvasOf(const Selectable& selectable) const;
    /// Grows whenever a canvas, canvas group or selectable is added or removed, or a
    /// selectable moves in the hierarchy.
    std::uint64_t registryVersion();

    void OnInput(Engine& engine) override;

  private:
    // A selectable in a canvas and the canvas groups between it and that canvas (each
    // object's first group, the canvas object's included), nearest first.
    struct LookEntry {
        Selectable* selectable;
        Canvas* canvas;
        std::vector<const CanvasGroup*> groups;
    };
    /// Brings the entries up to date with the tracked sets.
    void Refresh();
    void Route(const PointerEvent& e);
    void Focus(InputField* field);
    int NextScriptPointer() { return nextScriptPointer_++; }

    Engine& engine_;
    // The engine keeps each kind's set for its whole life: looked up once, not each frame.
    const TrackedSet& selectablesSet_;
    const TrackedSet& groupsSet_;
    const TrackedSet& canvasesSet_;
    Vec2 screenSize_{1280.f, 720.f};
    float interfaceScale_ = 1.f;
    std::function<void(bool)> textInput_;
    std::map<int, Ref<Component>> held_;
    std::map<std::string, int, std::less<>> scriptPresses_;
    Ref<InputField> focused_;
    FocusNavigator navigator_;
    int nextScriptPointer_ = 1000;
    std::vector<LookEntry> looks_;
    std::array<std::uint64_t, 3> seenVersions_{~0ull, ~0ull, ~0ull};
    std::uint64_t registryVersion_ = 0;
    std::vector<Selectable*> ordered_;
    bool orderedStale_ = true;
};

}  // namespace dw::ui
