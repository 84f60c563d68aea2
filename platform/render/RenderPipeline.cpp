/*
 * Runs one list of passes through two steps of a frame, Prepare from OnInput and Draw from
 * OnRender; Capture takes the same drawing path but ends in a pixel read instead of a present.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderDevice.h"

namespace dw {

void RenderPipeline::RemovePass(RenderPass* pass) {
    passes_.erase(std::remove(passes_.begin(), passes_.end(), pass), passes_.end());
}

void RenderPipeline::OnInput(Engine& engine) {
    for (RenderPass* p : passes_) p->Prepare(engine, *device_);
}

void RenderPipeline::DrawPasses(Engine& engine) {
    if (passes_.empty()) device_->Clear(Color::Black());
    for (RenderPass* p : passes_) p->Draw(engine, *device_);
    // A pass may leave its clip set; without this reset it would still cut the first draws of the
    // next frame.
    device_->SetClip(std::nullopt);
}

void RenderPipeline::OnRender(Engine& engine) {
    DrawPasses(engine);
    device_->Present();
}

bool RenderPipeline::Capture(Engine& engine, Image& out) {
    DrawPasses(engine);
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
