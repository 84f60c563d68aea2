/*
 * Orders the canvases and turns the object tree under each into a series of visited nodes.
 * ActiveCanvases picks and sizes the outermost canvases; WalkCanvas then frames one of them and
 * recurses through Visit. Each child starts from a copy of its parent's finished node, so layout,
 * alpha, input flags and clip flow downwards and nothing set for one sibling reaches the next.
 */
#include "platform/ui/UiWalk.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"

namespace dw::ui {
namespace {

void Visit(SceneObject& o, const UiNode& parent, bool isRoot,
           const std::function<void(const UiNode&)>& visit) {
    // An inactive object ends the walk here, so its whole subtree is skipped without looking at
    // the children's own flags.
    if (!o.activeSelf()) return;
    UiNode node = parent;
    node.object = &o;
    // One pass over the components finds everything that shapes the node.
    const Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    for (const auto& c : o.components()) {
        Component* p = c.get();
        // The first component of each kind wins; once a pointer is set, later ones of that kind
        // are ignored.
        if (!rect && (rect = dynamic_cast<const UiRect*>(p))) continue;
        if (!canvas && (canvas = dynamic_cast<const Canvas*>(p))) continue;
        if (!group && (group = dynamic_cast<const CanvasGroup*>(p))) continue;
        if (!mask) mask = dynamic_cast<const RectMask*>(p);
    }
    // A nested canvas takes its own frame instead of its parent's. The root keeps the rect
    // WalkCanvas gave it, and an object with neither component keeps its parent's rect and map.
    if (canvas && !isRoot) {
        UiRect::FrameOf(o, node.rect, node.toScreen);
    } else if (!isRoot && rect) {
        rect->Resolve(parent.rect, parent.toScreen, node.rect, node.toScreen);
    }
    if (group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The clamp stops a group from
        // brightening what its parents faded.
        node.alpha *= std::clamp(group->alpha, 0.f, 1.f);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    visit(node);
    // Set after the visit, so a mask clips its descendants but not its own object. ScreenBounds
    // includes the inherited clip, so nested masks can only narrow it.
    if (mask) node.clip = ScreenBounds(node);
    for (SceneObject* child : o.children()) Visit(*child, node, false, visit);
}

}  // namespace

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet would give a negative size: spans 0 to 10 and 20 to 25 give 10 -
    // 20, held at 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::vector<std::uint64_t> HierarchyKey(const Engine& engine, const SceneObject& object) {
    std::vector<std::uint64_t> key;
    const SceneObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        // Collected from the object upwards and reversed at the end. Child 2 of child 0 of a root
        // with order 5 in the active scene gives 0, 5, 0, 2. A parent's key is a prefix of its
        // child's, so it sorts first.
        key.push_back(static_cast<std::uint64_t>(
            std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    key.push_back(o->sceneOrder());
    key.push_back(&o->scene() == &engine.persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

Canvas* OutermostCanvas(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

RectF ScreenBox(const RectF& r, const Affine& toScreen) {
    const Pt c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // The limits start inverted, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Pt& p : c) {
        const Pt q = toScreen.Apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF ScreenBounds(const UiNode& node) {
    const RectF box = ScreenBox(node.rect, node.toScreen);
    return node.clip ? Intersect(*node.clip, box) : box;
}

std::vector<Canvas*> ActiveCanvases(Engine& engine, Vec2 screenSize) {
    // Canvases inside a canvas draw with it, in hierarchy order.
    std::vector<std::pair<std::vector<std::uint64_t>, Canvas*>> keyed;
    for (Component* c : engine.Tracked(Canvas::kTracked).items()) {
        auto* canvas = static_cast<Canvas*>(c);
        if (OutermostCanvas(canvas->gameObject()) != canvas) continue;
        keyed.emplace_back(HierarchyKey(engine, canvas->gameObject()), canvas);
    }
    // Keys are built once per canvas beforehand, so comparisons do not climb the tree again.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (auto& [key, c] : keyed) {
        c->SetScreenSize(screenSize);
        out.push_back(c);
    }
    return out;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    UiNode root;
    UiRect::FrameOf(canvas.gameObject(), root.rect, root.toScreen);
    Visit(canvas.gameObject(), root, true, visit);
}

}  // namespace dw::ui
