#include "platform/render/RenderPipeline.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderDevice.h"

namespace dw {

void RenderPipeline::AddSystem(Engine& engine, FrameSystem* system) {
    engine.RemoveSystem(system);
    layers_.push_back({nullptr, system});
}

void RenderPipeline::RemovePass(RenderPass* pass) {
    std::erase_if(layers_, [pass](const Layer& l) { return l.pass == pass; });
}

void RenderPipeline::RemoveSystem(FrameSystem* system) {
    std::erase_if(layers_, [system](const Layer& l) { return l.system == system; });
}

void RenderPipeline::OnInput(Engine& engine) {
    for (const Layer& l : std::vector(layers_)) {
        if (l.pass) l.pass->Prepare(engine, *device_);
        if (l.system) l.system->OnInput(engine);
    }
}

void RenderPipeline::OnSceneLoaded(Engine& engine, Scene& scene) {
    for (const Layer& l : std::vector(layers_))
        if (l.system) l.system->OnSceneLoaded(engine, scene);
}

void RenderPipeline::DrawLayers(Engine& engine) {
    if (layers_.empty()) device_->Clear(Color::Black());
    for (const Layer& l : std::vector(layers_)) {
        if (l.pass) l.pass->Draw(engine, *device_);
        if (l.system) l.system->OnRender(engine);
    }
    device_->SetClip(std::nullopt);
}

void RenderPipeline::OnRender(Engine& engine) {
    DrawLayers(engine);
    device_->Present();
}

bool RenderPipeline::Capture(Engine& engine, Image& out) {
    DrawLayers(engine);
    return device_->ReadPixels(out);
}

bool RenderPipeline::Screenshot(Engine& engine, const std::string& path) {
    Image image;
    if (!Capture(engine, image)) {
        Log::Info("shot " + path + ": no window, nothing written");
        return false;
    }
    if (!WritePng(path, image)) return false;
    Log::Info("shot " + path);
    return true;
}

}  // namespace dw
