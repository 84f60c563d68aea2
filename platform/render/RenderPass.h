#pragma once
// One layer of the rendered frame (the world, then the interface on top). The render
// pipeline calls its passes in the order they were added.

namespace dw {

class Engine;
class RenderDevice;

class RenderPass {
  public:
    virtual ~RenderPass() = default;
    /// Frame step 1, before anything starts or updates (screen sizes, layout).
    virtual void Prepare(Engine& engine, RenderDevice& device) {
        (void)engine;
        (void)device;
    }
    /// Draws the pass. May be called again between frames for a screenshot, so it must
    /// not change the game's state.
    virtual void Draw(Engine& engine, RenderDevice& device) = 0;
};

}  // namespace dw
