#pragma once
// The RenderDevice on an SDL_Renderer: SDL's default driver for the window (OpenGL where
// there is one, the software renderer under the dummy video driver), triangle lists through
// SDL_RenderGeometry, textures kept by id.
//
// Draws wait in a DrawQueue until the frame is presented or read back (or a texture they
// use changes), so hidden parts are left out and draws of one texture go in one call.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawQueue.h"
#include "platform/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace dw {

class SdlRenderDevice : public RenderDevice {
  public:
    /// Makes a renderer for `window` (not owned; it must outlive the device). Returns
    /// nullptr, with an error line in the log, when SDL cannot make one.
    static std::unique_ptr<SdlRenderDevice> Create(SDL_Window* window, bool vsync);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureId CreateTexture(const Image& image) override;
    void UpdateTexture(TextureId texture, const Image& image) override;
    void UpdateTextureRegion(TextureId texture, int x, int y, const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;
    Vec2 OutputSize() const override;
    void Clear(Color color) override;
    void DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint,
                  Coverage coverage = Coverage::Blended) override;
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    /// Flushes what waits; the clip is kept for the draws that follow.
    void SetClip(std::optional<RectF> clip) override;
    void Present() override;
    /// Reads what has been drawn since the last Clear: call it before Present.
    bool ReadPixels(Image& out) override;
    int drawCallsThisFrame() const override { return drawCalls_; }

    /// Presents in step with the screen's refresh or not. False (with an error line) when
    /// the driver cannot switch while running; the renderer keeps what it had.
    bool SetVsync(bool on);

    /// The SDL driver in use ("opengl", "software", ...).
    const std::string& driverName() const { return driver_; }

    /// What the queue may do to draw less (all on by default, but for cutting on SDL's
    /// software renderer); benchmarks and tests compare frames with each of them off.
    void SetOptions(const DrawQueue::Options& options) { options_ = options; }
    const DrawQueue::Options& options() const { return options_; }
    /// SDL_RenderGeometry calls made for the last presented frame.
    int lastFrameBatches() const { return lastBatches_; }
    /// The calls of the last flush (the end of the last frame, once presented).
    const DrawQueue::Frame& lastFlush() const { return frame_; }

  private:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        int blend = -1;  // the blend mode and sampling last set, -1 unknown
        int nearest = -1;
    };
    SDL_Texture* Upload(const Image& image);
    DrawQueue::TextureInfo Info(TextureId texture) const;
    /// Draws what waits in the queue.
    void Flush();
    void ApplyClip(const std::optional<RectF>& clip);

    SDL_Renderer* renderer_;
    std::string driver_;
    std::unordered_map<std::uint32_t, Texture> textures_;
    std::uint32_t nextId_ = 1;
    int drawCalls_ = 0;
    int batches_ = 0;
    int lastBatches_ = 0;
    bool geometryErrorLogged_ = false;
    DrawQueue queue_;
    DrawQueue::Options options_;
    DrawQueue::Frame frame_;
    std::optional<RectF> appliedClip_;
    int drawBlend_ = -1;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace dw
