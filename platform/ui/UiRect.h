#pragma once
// Where a widget sits: a rectangle laid out inside its parent's rectangle, in the
// canvas's reference units, origin top-left and y down. Anchors are fractions of the
// parent rect (0,0 top-left, 1,1 bottom-right); the pivot is a fraction of this rect.
// The object's local scale and rotation (degrees, counter-clockwise on screen) apply
// about the pivot and carry over to the children; its position is not used.

#include "platform/core/Component.h"
#include "platform/core/Vec.h"
#include "platform/render/Path.h"
#include "platform/render/RenderDevice.h"

namespace dw::ui {

class Canvas;

class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor reference point.
    Vec2 anchoredPosition{};
    /// Size added to the distance between the anchors (the size itself when they meet).
    Vec2 sizeDelta{100.f, 100.f};

    /// The nearest canvas up the hierarchy (this object included), or nullptr.
    Canvas* canvas() const;
    /// This rect in its parent's frame, in reference units.
    RectF LocalRect() const;
    /// Maps this rect's frame (the coordinates of LocalRect) to window pixels.
    Affine LocalToScreen() const;
    /// Window-pixel corners: top-left, top-right, bottom-right, bottom-left.
    void ScreenCorners(Vec2 (&out)[4]) const;
    /// Bounding box of the corners in window pixels.
    RectF ScreenRect() const;
    Vec2 ScreenCenter() const;
    bool ContainsScreenPoint(Vec2 pixel) const;
    /// A window pixel in this rect's frame.
    Vec2 ScreenToLocal(Vec2 pixel) const;

    // Layout shorthands.
    /// Fills the parent, `inset` reference units inside each edge.
    void Stretch(float inset = 0.f);
    /// Anchors and pivot at one point of the parent, e.g. {1, 0} for the top-right corner.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    /// Lays out a rect given its parent's rect and the parent frame's map to the screen:
    /// the rect in the parent frame and the map of its own frame. Used by the tree walks.
    void Resolve(const RectF& parentRect, const Affine& parentToScreen, RectF& rect,
                 Affine& toScreen) const;

    /// The frame a child of `object` is laid out in: its rect and map to the screen.
    /// Objects without a rect pass their parent's frame through; a canvas starts one.
    static void FrameOf(const SceneObject& object, RectF& rect, Affine& toScreen);
};

}  // namespace dw::ui
