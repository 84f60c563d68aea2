#pragma once
// The frame system that puts a frame on screen: its layers draw in order (the world
// renderer first, which clears, then the interface), then the frame is presented.
// Screenshots redraw the current state and read it back before anything is presented.
//
// A layer is a RenderPass, or a frame system that draws in its OnRender (the UI system):
// the pipeline takes such a system over from the engine and calls its OnInput,
// OnSceneLoaded and OnRender itself, so it draws before the frame is presented and again
// for screenshots.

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

    /// Layers are not owned; remove one before it is destroyed.
    void AddPass(RenderPass* pass) { layers_.push_back({pass, nullptr}); }
    /// Takes `system` out of the engine's list (if there) and runs it as the next layer.
    void AddSystem(Engine& engine, FrameSystem* system);
    void RemovePass(RenderPass* pass);
    void RemoveSystem(FrameSystem* system);

    void OnInput(Engine& engine) override;
    void OnSceneLoaded(Engine& engine, Scene& scene) override;
    /// Frame step 7: every pass draws, then the frame is presented.
    void OnRender(Engine& engine) override;

    /// Draws the current state into `out` without presenting it; false when the device
    /// cannot read pixels (headless).
    bool Capture(Engine& engine, Image& out);
    /// Capture written as a PNG file; false (with a log line) when nothing was written.
    bool Screenshot(Engine& engine, const std::string& path);

    RenderDevice& device() const { return *device_; }

  private:
    struct Layer {
        RenderPass* pass;
        FrameSystem* system;
    };
    void DrawLayers(Engine& engine);
    RenderDevice* device_;
    std::vector<Layer> layers_;
};

}  // namespace dw
