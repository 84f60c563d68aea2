#include "platform/render/WorldRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace dw {

void WorldRenderer::Prepare(Engine& engine, RenderDevice& device) {
    const Vec2 size = device.OutputSize();
    engine.ForEachObject([&](SceneObject& o) {
        if (auto* c = o.GetComponent<Camera>())
            c->SetPixelSize(static_cast<int>(size.x), static_cast<int>(size.y));
    });
}

void WorldRenderer::Draw(Engine& engine, RenderDevice& device) {
    Camera* camera = Camera::main(engine);
    if (!camera) {
        device.Clear(Color::Black());
        lastCount_ = 0;
        return;
    }
    const Vec2 size = device.OutputSize();
    camera->SetPixelSize(static_cast<int>(size.x), static_cast<int>(size.y));
    device.Clear(camera->backgroundColor);

    order_.clear();
    engine.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled()) order_.push_back(r);
    });
    std::stable_sort(order_.begin(), order_.end(), [](const Renderer* a, const Renderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    DrawContext ctx{device, *textures_, camera->view(), engine.time().fixedAlpha, {}, {}};
    ctx.vertices.swap(vertices_);
    ctx.indices.swap(indices_);
    for (Renderer* r : order_) {
        ctx.vertices.clear();
        ctx.indices.clear();
        r->Draw(ctx);
    }
    ctx.vertices.swap(vertices_);
    ctx.indices.swap(indices_);
    lastCount_ = static_cast<int>(order_.size());
}

}  // namespace dw
