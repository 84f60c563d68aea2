/*
 * Sizes the cameras ahead of the frame, then paints through the main one. Draw has PutInOrder
 * bring order_ up to date and walks it once. order_ holds disabled renderers too, so switching one
 * on or off needs no new sort by itself. The vertex and index buffers belong to this object and
 * are lent to the context for the length of a Draw.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace dw {

void WorldRenderer::Prepare(Engine& engine, RenderDevice& device) {
    const Vec2 size = device.OutputSize();
    for (Component* c : engine.Tracked(Camera::kTracked).items())
        static_cast<Camera*>(c)->SetPixelSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void WorldRenderer::PutInOrder(const Engine& engine) {
    // Lower sortingOrder draws first, then the engine's visiting order decides between objects.
    // Two renderers on one object with equal sortingOrder fall back to slot, so slot 1 draws
    // before slot 3.
    const auto before = [&engine](const Entry& a, const Entry& b) {
        const Renderer& ra = *a.renderer;
        const Renderer& rb = *b.renderer;
        if (ra.sortingOrder != rb.sortingOrder) return ra.sortingOrder < rb.sortingOrder;
        const SceneObject& oa = ra.gameObject();
        const SceneObject& ob = rb.gameObject();
        if (&oa != &ob) return engine.VisitsBefore(oa, ob);
        return a.slot < b.slot;
    };
    const TrackedSet& tracked = engine.Tracked(Renderer::kTracked);
    // Two engines can have equal version numbers, so the engine is compared as well.
    if (orderOf_ != &engine || orderVersion_ != tracked.version()) {
        orderOf_ = &engine;
        orderVersion_ = tracked.version();
        order_.clear();
        for (Component* c : tracked.items()) {
            const auto& parts = c->gameObject().components();
            // The search has no end test: it relies on a tracked component being in its object's
            // list.
            int slot = 0;
            while (parts[slot].get() != c) ++slot;
            order_.push_back({static_cast<Renderer*>(c), slot});
        }
    } else if (std::is_sorted(order_.begin(), order_.end(), before)) {
        return;  // nothing came, went or moved in the order since the last frame
    }
    std::sort(order_.begin(), order_.end(), before);
}

void WorldRenderer::Draw(Engine& engine, RenderDevice& device) {
    Camera* camera = Camera::main(engine);
    if (!camera) {
        device.Clear(Color::Black());
        lastCount_ = 0;
        return;
    }
    const Vec2 size = device.OutputSize();
    // Prepare reached only the cameras tracked when it ran, so the size is set again before view()
    // is read.
    camera->SetPixelSize(static_cast<int>(size.x), static_cast<int>(size.y));
    device.Clear(camera->backgroundColor);

    PutInOrder(engine);

    DrawContext ctx{device, *textures_, camera->view(), engine.time().fixedAlpha, {}, {}};
    // Swapping and clearing keep the capacity earlier frames grew, so steady frames need few
    // allocations.
    ctx.vertices.swap(vertices_);
    ctx.indices.swap(indices_);
    int drawn = 0;
    for (const Entry& e : order_) {
        if (!e.renderer->enabled()) continue;
        ctx.vertices.clear();
        ctx.indices.clear();
        e.renderer->Draw(ctx);
        ++drawn;
    }
    ctx.vertices.swap(vertices_);
    ctx.indices.swap(indices_);
    lastCount_ = drawn;
}

}  // namespace dw
