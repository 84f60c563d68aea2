#pragma once
// The headless drawing surface: textures are tracked with their sizes and every draw
// call is counted and recorded, but nothing is drawn. Tests look at the records.

#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace dw {

class NullRenderDevice : public RenderDevice {
  public:
    /// `outputSize` plays the window's drawable size.
    explicit NullRenderDevice(Vec2 outputSize = {1280.f, 720.f}) : outputSize_(outputSize) {}

    TextureId CreateTexture(const Image& image) override;
    void UpdateTexture(TextureId texture, const Image& image) override;
    void UpdateTextureRegion(TextureId texture, int x, int y, const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override;
    Vec2 OutputSize() const override { return outputSize_; }
    void Clear(Color color) override;
    void DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint,
                  Coverage coverage = Coverage::Blended) override;
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void SetClip(std::optional<RectF> clip) override { clip_ = clip; }
    void Present() override;
    bool ReadPixels(Image& out) override;
    int drawCallsThisFrame() const override { return callsSincePresent_; }

    /// One draw call as the device received it; a quad is kept as its four corners.
    struct Draw {
        TextureId texture;
        std::vector<Vec2> positions;
        std::vector<Vec2> uvs;  ///< triangle lists only
        Color tint;             ///< quads: the tint; triangle lists: the first vertex's colour
        int indexCount = 0;
        RectF src;  ///< quads only
        Coverage coverage = Coverage::Blended;
    };
    /// Draws since the last Clear (they stay readable after Present, until the next frame).
    const std::vector<Draw>& draws() const { return draws_; }
    /// Draw calls of the last presented frame.
    int lastFrameDrawCalls() const { return lastFrameDrawCalls_; }
    Color lastClearColor() const { return clearColor_; }
    int textureCount() const { return static_cast<int>(textures_.size()); }
    /// Pictures copied into parts of textures, in order.
    struct RegionUpdate {
        TextureId texture;
        int x = 0, y = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    const std::vector<RegionUpdate>& regionUpdates() const { return regionUpdates_; }
    int framesPresented() const { return presented_; }
    std::optional<RectF> clip() const { return clip_; }
    void SetOutputSize(Vec2 size) { outputSize_ = size; }

  private:
    Vec2 outputSize_;
    std::unordered_map<std::uint32_t, Vec2> textures_;
    std::uint32_t nextId_ = 1;
    std::vector<Draw> draws_;
    std::vector<RegionUpdate> regionUpdates_;
    int callsSincePresent_ = 0;
    int lastFrameDrawCalls_ = 0;
    int presented_ = 0;
    Color clearColor_ = Color::Black();
    std::optional<RectF> clip_;
};

}  // namespace dw
