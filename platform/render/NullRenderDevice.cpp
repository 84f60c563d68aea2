/*
 * Keeps books in place of drawing: texture sizes live in a map by id, and draws go into a list
 * that Clear empties. The call counter runs on a cycle of its own: each draw raises it, and
 * Present moves it to the last-frame count and resets it, while Clear leaves it alone.
 */
#include "platform/render/NullRenderDevice.h"

#include "platform/render/Image.h"

namespace dw {

TextureId NullRenderDevice::CreateTexture(const Image& image) {
    // Ids count up from 1, and DestroyTexture does not give them back, so a stale id does not find
    // a newer texture.
    const TextureId id{nextId_++};
    textures_[id.id] = {static_cast<float>(image.width), static_cast<float>(image.height)};
    return id;
}

void NullRenderDevice::UpdateTexture(TextureId texture, const Image& image) {
    auto it = textures_.find(texture.id);
    if (it != textures_.end())
        it->second = {static_cast<float>(image.width), static_cast<float>(image.height)};
}

void NullRenderDevice::UpdateTextureRegion(TextureId texture, int x, int y, const Image& image) {
    auto it = textures_.find(texture.id);
    // A region is recorded only when it lies wholly inside a known texture; the stored size stays
    // as it is.
    if (it == textures_.end() || x < 0 || y < 0 || x + image.width > it->second.x ||
        y + image.height > it->second.y)
        return;
    regionUpdates_.push_back({texture, x, y, image.width, image.height, image.rgba});
}

void NullRenderDevice::DestroyTexture(TextureId texture) {
    textures_.erase(texture.id);
}

Vec2 NullRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture.id);
    return it == textures_.end() ? Vec2{} : it->second;
}

void NullRenderDevice::Clear(Color color) {
    clearColor_ = color;
    draws_.clear();
}

void NullRenderDevice::DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint,
                                Coverage coverage) {
    ++callsSincePresent_;
    // Six indices stand for the quad's two triangles; uvs stay empty because src tells the region.
    draws_.push_back(
        {texture, {corners[0], corners[1], corners[2], corners[3]}, {}, tint, 6, src, coverage});
}

void NullRenderDevice::DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    Draw d;
    d.texture = texture;
    d.tint = vertices.empty() ? Color::White() : vertices.front().color;
    // Stays 0 for a list drawn without indices.
    d.indexCount = static_cast<int>(indices.size());
    d.positions.reserve(vertices.size());
    d.uvs.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        d.positions.push_back(v.position);
        d.uvs.push_back(v.uv);
    }
    ++callsSincePresent_;
    draws_.push_back(std::move(d));
}

void NullRenderDevice::Present() {
    lastFrameDrawCalls_ = callsSincePresent_;
    callsSincePresent_ = 0;
    ++presented_;
}

bool NullRenderDevice::ReadPixels(Image&) {
    return false;
}

}  // namespace dw
