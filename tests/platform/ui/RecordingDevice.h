/*
 * Draws nothing: quads and triangle lists both end in Record, which reduces them to a box, a
 * colour, a vertex count and the clip in force at that moment. The list of draws grows until
 * Clear, Present or a FrameClearer empties it, so a test has to read it before the next of these.
 * Textures are kept as whole images under their ids.
 */
#pragma once
// A render device for interface tests: keeps textures' sizes and records every mesh drawn
// (texture, bounds, colour) so a test can see what the interface put on screen.

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace dw::test {

class RecordingDevice : public RenderDevice {
  public:
    // The colour is that of the first vertex, so a mesh with mixed colours shows just one. An
    // empty clip means that none was set.
    struct Draw {
        TextureId texture;
        RectF bounds;
        Color color;
        int vertices = 0;
        std::optional<RectF> clip;
    };

    explicit RecordingDevice(Vec2 size = {1280.f, 720.f}) : size_(size) {}

    // Ids count up from 1 and are not used again after a texture is destroyed, so an old id cannot
    // come to mean a newer picture.
    TextureId CreateTexture(const Image& image) override {
        const TextureId id{next_++};
        textures_[id.id] = image;
        ++created;
        return id;
    }
    // Replaces the whole picture, its size included, and leaves the created count alone.
    void UpdateTexture(TextureId t, const Image& image) override { textures_[t.id] = image; }
    void DestroyTexture(TextureId t) override {
        textures_.erase(t.id);
        ++destroyed;
    }
    Vec2 TextureSize(TextureId t) const override {
        auto it = textures_.find(t.id);
        return it == textures_.end() ? Vec2{}
                                     : Vec2{float(it->second.width), float(it->second.height)};
    }
    // The pointer leads into the map: it stays valid until the texture is destroyed, and an update
    // changes the image behind it. An unknown id gives null.
    const Image* TextureImage(TextureId t) const {
        auto it = textures_.find(t.id);
        return it == textures_.end() ? nullptr : &it->second;
    }
    Vec2 OutputSize() const override { return size_; }
    void SetOutputSize(Vec2 s) { size_ = s; }
    void Clear(Color) override { draws.clear(); }
    // The source rect is dropped; the corners become vertices, so a turned quad is recorded by its
    // upright bounding box.
    void DrawQuad(TextureId texture, RectF, const Vec2 (&corners)[4], Color tint) override {
        std::vector<Vertex> v;
        for (const Vec2& c : corners) v.push_back({c, tint, {}});
        Record(texture, v);
    }
    // The indices are ignored, so the bounds and the count include vertices that no triangle uses.
    void DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>&) override {
        Record(texture, vertices);
    }
    void SetClip(std::optional<RectF> c) override { clip_ = c; }
    void Present() override { draws.clear(); }
    // There are no pixels to read, so a capture that depends on them cannot succeed here.
    bool ReadPixels(Image&) override { return false; }
    int drawCallsThisFrame() const override { return static_cast<int>(draws.size()); }

    std::vector<Draw> draws;
    int created = 0;
    int destroyed = 0;
    int liveTextures() const { return static_cast<int>(textures_.size()); }

    /// Add to the engine to start every frame with an empty list of draws.
    struct FrameClearer : FrameSystem {
        // Keeps a reference, so the device must outlive the system.
        explicit FrameClearer(RecordingDevice& d) : device(d) {}
        void OnInput(Engine&) override { device.draws.clear(); }
        RecordingDevice& device;
    };

  private:
    void Record(TextureId texture, const std::vector<Vertex>& v) {
        // The box starts inside out, so the first vertex sets all four sides.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vertex& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        draws.push_back({texture,
                         {x0, y0, x1 - x0, y1 - y0},
                         v.empty() ? Color{} : v[0].color,
                         static_cast<int>(v.size()),
                         clip_});
    }

    Vec2 size_;
    std::map<std::uint32_t, Image> textures_;
    std::uint32_t next_ = 1;
    std::optional<RectF> clip_;
};

}  // namespace dw::test
