#pragma once
// The world pass: clears to the main camera's background and draws every enabled
// Renderer on an active object through that camera, by sortingOrder, then by creation
// order. Without a main camera it only clears to black.

#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/RenderPass.h"

namespace dw {

class Renderer;
class TextureLibrary;

class WorldRenderer : public RenderPass {
  public:
    /// `textures` is not owned and must outlive the renderer.
    explicit WorldRenderer(TextureLibrary& textures) : textures_(&textures) {}

    /// Gives every camera the device's drawable size, so screen mappings read in Start and
    /// Update match what is drawn.
    void Prepare(Engine& engine, RenderDevice& device) override;
    void Draw(Engine& engine, RenderDevice& device) override;

    /// Renderers drawn in the last Draw (after culling inside them is not counted).
    int lastRendererCount() const { return lastCount_; }

  private:
    TextureLibrary* textures_;
    std::vector<Renderer*> order_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int lastCount_ = 0;
};

}  // namespace dw
