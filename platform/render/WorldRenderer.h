#pragma once
// The world pass: clears to the main camera's background and draws every enabled
// Renderer on an active object through that camera, in the order Renderer.h gives. Without
// a main camera it only clears to black.
//
// It reads the renderers the engine tracks, never the scene's objects, and keeps them in
// draw order between frames, sorting again only when one came or went or an order changed:
// objects without a renderer, or whose renderers are off, cost a frame nothing.

#include <cstdint>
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
    /// Renderers the last Draw looked at: those on objects active in the hierarchy.
    int lastConsidered() const { return static_cast<int>(order_.size()); }

  private:
    struct Entry {
        Renderer* renderer;
        int slot;  // its place among its object's components
    };
    void PutInOrder(const Engine& engine);

    TextureLibrary* textures_;
    std::vector<Entry> order_;
    const Engine* orderOf_ = nullptr;
    std::uint64_t orderVersion_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int lastCount_ = 0;
};

}  // namespace dw
