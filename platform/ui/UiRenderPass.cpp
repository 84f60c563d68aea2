#include "platform/ui/UiRenderPass.h"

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

UiRenderPass::~UiRenderPass() = default;

void UiRenderPass::SetPictures(PictureLookup lookup) {
    pictures_ = std::move(lookup);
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
                if (!clipped) {
                    ctx_->SetClip(node.clip);
                    clipped = true;
                }
                g->Draw(*ctx_, node.rect, node.toScreen, node.alpha);
            }
        });
    ctx_->SetClip(std::nullopt);
    ctx_->Sweep();
}

}  // namespace dw::ui
