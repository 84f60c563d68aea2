/*
 * Finds where a widget lies by climbing from its object to the nearest canvas, or to the root when
 * there is none, and laying out each rect on the way back down. FrameOf does the climb and Resolve
 * the arithmetic of one level; the size and screen queries are built on them. Nothing is cached
 * here, so a query costs a walk up the hierarchy and follows the current anchors, scales and
 * canvas size.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace dw::ui {

Canvas* UiRect::canvas() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void UiRect::FrameOf(const SceneObject& object, RectF& rect, Affine& toScreen) {
    // Tested before the parent, so a canvas starts a fresh frame: whatever lies above it, and a
    // UiRect on the same object, have no effect.
    if (const auto* c = object.GetComponent<Canvas>()) {
        rect = c->RootRect();
        const float s = c->ScaleFactor();
        toScreen = Affine::Scaling(s, s);
        return;
    }
    if (!object.parent()) {
        // Outside any canvas: the default reference frame at scale 1.
        rect = {0.f, 0.f, 1280.f, 720.f};
        toScreen = Affine{};
        return;
    }
    RectF parentRect;
    Affine parentMap;
    FrameOf(*object.parent(), parentRect, parentMap);
    if (const auto* r = object.GetComponent<UiRect>()) {
        r->Resolve(parentRect, parentMap, rect, toScreen);
    } else {
        rect = parentRect;
        toScreen = parentMap;
    }
}

void UiRect::Resolve(const RectF& p, const Affine& parentToScreen, RectF& rect,
                     Affine& toScreen) const {
    const float minX = p.x + p.w * anchorMin.x, maxX = p.x + p.w * anchorMax.x;
    const float minY = p.y + p.h * anchorMin.y, maxY = p.y + p.h * anchorMax.y;
    // In a parent 1280 wide at x 0, both anchors and the pivot at 0.5, anchoredPosition.x 10 and
    // sizeDelta.x 100 give minX = maxX = 640, w = 100, px = 650 and a left edge of 600.
    const float w = maxX - minX + sizeDelta.x;
    const float h = maxY - minY + sizeDelta.y;
    const float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    rect = {px - w * pivot.x, py - h * pivot.y, w, h};

    const SceneObject& o = gameObject();
    const Vec3 s = o.localScale();
    const float deg = o.localRotation();
    if (s.x == 1.f && s.y == 1.f && deg == 0.f) {
        toScreen = parentToScreen;
        return;
    }
    // About the pivot; y points down, so counter-clockwise on screen is a negative angle.
    const Affine local = Affine::Translation(-px, -py)
                             .Then(Affine::Scaling(s.x, s.y))
                             .Then(Affine::Rotation(-deg))
                             .Then(Affine::Translation(px, py));
    // Local steps come first, then the parent's map, so scales and rotations add up down the tree.
    toScreen = local.Then(parentToScreen);
}

RectF UiRect::LocalRect() const {
    RectF rect;
    Affine map;
    FrameOf(gameObject(), rect, map);
    return rect;
}

Affine UiRect::LocalToScreen() const {
    RectF rect;
    Affine map;
    FrameOf(gameObject(), rect, map);
    return map;
}

void UiRect::ScreenCorners(Vec2 (&out)[4]) const {
    RectF r;
    Affine m;
    FrameOf(gameObject(), r, m);
    const Pt c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (int i = 0; i < 4; ++i) {
        const Pt q = m.Apply(c[i]);
        out[i] = {q.x, q.y};
    }
}

RectF UiRect::ScreenRect() const {
    Vec2 c[4];
    ScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation can make any corner the outermost one, so all four are compared.
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 UiRect::ScreenCenter() const {
    Vec2 c[4];
    ScreenCorners(c);
    // An affine map keeps midpoints, so the middle of one diagonal is the centre even when
    // rotated.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

Vec2 UiRect::ScreenToLocal(Vec2 pixel) const {
    const Pt p = LocalToScreen().Inverse().Apply({pixel.x, pixel.y});
    return {p.x, p.y};
}

bool UiRect::ContainsScreenPoint(Vec2 pixel) const {
    RectF r;
    Affine m;
    FrameOf(gameObject(), r, m);
    // The point is brought into the rect's frame, so a rotated rect is tested by its true outline,
    // not its bounding box.
    const Pt p = m.Inverse().Apply({pixel.x, pixel.y});
    return r.Contains({p.x, p.y});
}

void UiRect::Stretch(float inset) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // The size adds to the anchor span: an inset of 10 in a 1280 wide parent gives 1260, starting
    // at 10.
    sizeDelta = {-2.f * inset, -2.f * inset};
}

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace dw::ui
