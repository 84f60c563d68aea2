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

void CollectCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf()) return;
    if (auto* c = o.GetComponent<Canvas>()) {
        out.push_back(c);
        return;  // canvases inside a canvas draw with it, in hierarchy order
    }
    for (SceneObject* child : o.children()) CollectCanvases(*child, out);
}

void Visit(SceneObject& o, const UiNode& parent, bool isRoot,
           const std::function<void(const UiNode&)>& visit) {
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
        if (!rect && (rect = dynamic_cast<const UiRect*>(p))) continue;
        if (!canvas && (canvas = dynamic_cast<const Canvas*>(p))) continue;
        if (!group && (group = dynamic_cast<const CanvasGroup*>(p))) continue;
        if (!mask) mask = dynamic_cast<const RectMask*>(p);
    }
    if (canvas && !isRoot) {
        UiRect::FrameOf(o, node.rect, node.toScreen);
    } else if (!isRoot && rect) {
        rect->Resolve(parent.rect, parent.toScreen, node.rect, node.toScreen);
    }
    if (group) {
        node.alpha *= std::clamp(group->alpha, 0.f, 1.f);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    visit(node);
    if (mask) {
        const Pt c[4] = {{node.rect.x, node.rect.y},
                         {node.rect.x + node.rect.w, node.rect.y},
                         {node.rect.x + node.rect.w, node.rect.y + node.rect.h},
                         {node.rect.x, node.rect.y + node.rect.h}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Pt& p : c) {
            const Pt q = node.toScreen.Apply(p);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        const RectF box{x0, y0, x1 - x0, y1 - y0};
        node.clip = node.clip ? Intersect(*node.clip, box) : box;
    }
    for (SceneObject* child : o.children()) Visit(*child, node, false, visit);
}

}  // namespace

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::vector<Canvas*> ActiveCanvases(Engine& engine, Vec2 screenSize) {
    std::vector<Canvas*> out;
    std::vector<Scene*> scenes;
    if (engine.hasActiveScene()) scenes.push_back(&engine.activeScene());
    scenes.push_back(&engine.persistentScene());
    for (Scene* scene : scenes)
        for (SceneObject* root : scene->roots()) CollectCanvases(*root, out);
    std::erase_if(out, [](Canvas* c) { return !c->gameObject().activeInHierarchy(); });
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : out) c->SetScreenSize(screenSize);
    return out;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    UiNode root;
    UiRect::FrameOf(canvas.gameObject(), root.rect, root.toScreen);
    Visit(canvas.gameObject(), root, true, visit);
}

}  // namespace dw::ui
