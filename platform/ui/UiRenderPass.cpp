/*
 * Paints the interface for one frame: it brings canvas sizes and widget looks up to date, walks
 * the canvases once to prepare the enabled graphics and again to draw them, then puts the focus
 * ring on top. Both walks use one list of canvases, so they visit them in the same order. The draw
 * context belongs to one device and is made anew when Draw gets another.
 */
#include "platform/ui/UiRenderPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiWalk.h"

namespace dw::ui {

UiRenderPass::UiRenderPass(UiSystem& ui, TextRasterizer* text) : ui_(ui), text_(text) {}

// Defined here because the header only forward-declares UiDrawContext, which unique_ptr must see
// whole to delete.
UiRenderPass::~UiRenderPass() = default;

void UiRenderPass::SetPictures(PictureLookup lookup) {
    pictures_ = std::move(lookup);
    // Before the first Draw there is no context; the stored lookup is handed over when one is
    // made.
    if (ctx_) ctx_->SetPictures(pictures_);
}

void UiRenderPass::Prepare(Engine&, RenderDevice& device) {
    ui_.SetScreenSize(device.OutputSize());
}

void UiRenderPass::Draw(Engine& engine, RenderDevice& device) {
    if (device_ != &device) {
        ctx_ = std::make_unique<UiDrawContext>(device, text_);
        ctx_->SetPictures(pictures_);
        device_ = &device;
    }
    // Must precede UpdateLooks, which copies this size into the canvases.
    ui_.SetScreenSize(device.OutputSize());
    ui_.UpdateLooks();
    ctx_->ForgetClip();
    ctx_->now = engine.time().realtimeSinceStartup;
    const auto canvases = ActiveCanvases(engine, ui_.screenSize());
    for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, [&](const UiNode& node) {
            for (const auto& c : node.object->components())
                if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled)
                    g->Prepare(*ctx_, node.rect, node.toScreen, node.alpha);
        });
    for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, [&](const UiNode& node) {
            bool clipped = false;
            for (const auto& c : node.object->components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !g->enabled) continue;
                // Set once per node, and only when it has an enabled graphic to draw.
                if (!clipped) {
                    ctx_->SetClip(node.clip);
                    clipped = true;
                }
                g->Draw(*ctx_, node.rect, node.toScreen, node.alpha);
            }
        });
    // Otherwise the last node's mask would still cut the ring.
    ctx_->SetClip(std::nullopt);
    if (auto ring = ui_.FocusRing()) {
        const float scale = std::max(0.5f, Canvas::FitScaleFor(device.OutputSize(), {1280.f, 720.f}));
        // At scale 1 the band is 4 thick with a gap of 3, so the frame starts 7 pixels outside the
        // widget and is 14 larger each way.
        const float t = std::round(4.f * scale), g = std::round(3.f * scale);
        const RectF r{ring->x - g - t, ring->y - g - t, ring->w + 2 * (g + t), ring->h + 2 * (g + t)};
        const Color c = Color::Hex(0xffd23f);
        const Affine id{};
        ctx_->FillRect({r.x, r.y, r.w, t}, id, c);
        ctx_->FillRect({r.x, r.y + r.h - t, r.w, t}, id, c);
        // The sides leave out the corners, which the top and bottom bars already cover.
        ctx_->FillRect({r.x, r.y + t, t, r.h - 2 * t}, id, c);
        ctx_->FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, id, c);
    }
    ctx_->Sweep();
}

}  // namespace dw::ui
