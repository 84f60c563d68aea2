#pragma once
// Walking the interface in draw order: active canvases by sorting order, then each
// canvas's active subtree depth-first (parents under their children, later siblings on
// top), with the layout, canvas-group and mask state every node inherits.

#include <functional>
#include <optional>
#include <vector>

#include "platform/render/Path.h"
#include "platform/render/RenderDevice.h"

namespace dw {
class Engine;
class SceneObject;
}  // namespace dw

namespace dw::ui {

class Canvas;

struct UiNode {
    SceneObject* object = nullptr;
    /// The object's rect in its frame and the frame's map to window pixels.
    RectF rect;
    Affine toScreen;
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Window-pixel clip from the masks above, if any.
    std::optional<RectF> clip;
};

/// Active canvases of the active and persistent scenes, bottom first. Each gets
/// `screenSize` before it is returned.
std::vector<Canvas*> ActiveCanvases(Engine& engine, Vec2 screenSize);

/// Visits the canvas object and its active descendants in draw order.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

/// Intersection of two rectangles (empty when they do not meet).
RectF Intersect(const RectF& a, const RectF& b);

}  // namespace dw::ui
