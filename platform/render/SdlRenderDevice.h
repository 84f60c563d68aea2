#pragma once
// The RenderDevice on an SDL_Renderer: SDL's default driver for the window (OpenGL where
// there is one, the software renderer under the dummy video driver), triangle lists through
// SDL_RenderGeometry, textures kept by id.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;
    Vec2 OutputSize() const override;
    void Clear(Color color) override;
    void DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint) override;
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void SetClip(std::optional<RectF> clip) override;
    void Present() override;
    /// Reads what has been drawn since the last Clear: call it before Present.
    bool ReadPixels(Image& out) override;
    int drawCallsThisFrame() const override { return drawCalls_; }

    /// The SDL driver in use ("opengl", "software", ...).
    const std::string& driverName() const { return driver_; }

  private:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    SDL_Texture* Upload(const Image& image);

    SDL_Renderer* renderer_;
    std::string driver_;
    std::unordered_map<std::uint32_t, Texture> textures_;
    std::uint32_t nextId_ = 1;
    int drawCalls_ = 0;
    bool geometryErrorLogged_ = false;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace dw
