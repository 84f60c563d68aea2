#pragma once
// Walking the interface in draw order: active canvases by sorting order, then each
// canvas's active subtree depth-first (parents under their children, later siblings on
// top), with the layout, canvas-group and mask state every node inherits.

#include <cstdint>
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

/// Active canvases of the active and persistent scenes that are not inside another
/// canvas, bottom first: by sorting order, then scene and hierarchy order. Each gets
/// `screenSize` before it is returned. Read from the engine's tracked canvases; the
/// scene is not searched.
std::vector<Canvas*> ActiveCanvases(Engine& engine, Vec2 screenSize);

/// The outermost canvas at or above `object`, or nullptr: the one it is laid out in.
Canvas* OutermostCanvas(const SceneObject& object);

/// Sorts as the engine visits roots (active scene first, creation order), then children
/// in order: a depth-first walk's order.
std::vector<std::uint64_t> HierarchyKey(const Engine& engine, const SceneObject& object);

/// Visits the canvas object and its active descendants in draw order.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

/// `r` in window pixels through `toScreen`: the bounding box when turned.
RectF ScreenBox(const RectF& r, const Affine& toScreen);
/// The node's rect in window pixels (the bounding box when turned), inside its clip.
RectF ScreenBounds(const UiNode& node);

/// Intersection of two rectangles (empty when they do not meet).
RectF Intersect(const RectF& a, const RectF& b);

}  // namespace dw::ui
