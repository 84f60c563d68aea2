#pragma once
// The interface layer of the rendered frame: every active canvas, bottom first, each
// canvas's widgets in hierarchy order. Add it to the render pipeline after the world
// pass so the interface draws over the world.

#include <memory>

#include "platform/render/RenderPass.h"
#include "platform/ui/UiPicture.h"

namespace dw::ui {

class TextRasterizer;
class UiDrawContext;
class UiSystem;

class UiRenderPass : public RenderPass {
  public:
    /// Neither is owned; both must outlive the pass. `text` may be null (texts then draw
    /// nothing).
    UiRenderPass(UiSystem& ui, TextRasterizer* text);
    ~UiRenderPass() override;

    /// Where image widgets find their pictures by name.
    void SetPictures(PictureLookup lookup);

    /// Frame step 1: the interface lays out for the device's drawable size.
    void Prepare(Engine& engine, RenderDevice& device) override;
    void Draw(Engine& engine, RenderDevice& device) override;

    /// The draw context of the last Draw (texture caches and counters), or nullptr.
    UiDrawContext* context() const { return ctx_.get(); }

  private:
    UiSystem& ui_;
    TextRasterizer* text_;
    PictureLookup pictures_;
    RenderDevice* device_ = nullptr;
    std::unique_ptr<UiDrawContext> ctx_;
};

}  // namespace dw::ui
