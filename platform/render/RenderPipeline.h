#pragma once
// The frame system that puts a frame on screen: its passes draw in order (the world
// renderer first, which clears, then the interface), then the frame is presented.
// Screenshots redraw the current state and read it back before anything is presented.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderPass.h"

namespace dw {

class RenderDevice;
struct Image;

class RenderPipeline : public FrameSystem {
  public:
    /// `device` is not owned and must outlive the pipeline.
    explicit RenderPipeline(RenderDevice& device) : device_(&device) {}

    /// Passes are not owned; remove one before it is destroyed.
    void AddPass(RenderPass* pass) { passes_.push_back(pass); }
    void RemovePass(RenderPass* pass);

    void OnInput(Engine& engine) override;
    /// Frame step 7: every pass draws, then the frame is presented.
    void OnRender(Engine& engine) override;

    /// Draws the current state into `out` without presenting it; false when the device
    /// cannot read pixels (headless).
    bool Capture(Engine& engine, Image& out);
    /// Capture written as a PNG file; false (with a log line) when nothing was written.
    bool Screenshot(Engine& engine, const std::string& path);

    RenderDevice& device() const { return *device_; }

  private:
    void DrawPasses(Engine& engine);
    RenderDevice* device_;
    std::vector<RenderPass*> passes_;
};

}  // namespace dw
