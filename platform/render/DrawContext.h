#pragma once
// Handed to every world renderer while the frame is drawn.

#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/WorldView.h"

namespace dw {

struct Time;

struct DrawContext {
    RenderDevice& device;
    TextureLibrary& textures;
    WorldView view;
    /// How far the frame is between the last two physics steps (0..1).
    float alpha = 0.f;
    // Scratch buffers reused by every renderer, so drawing allocates nothing per frame.
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    /// The texture a sprite draws from; empty when it has none.
    TextureId TextureOf(const Sprite& sprite) {
        if (sprite.textureId) return sprite.textureId;
        return sprite.texture.empty() ? TextureId{} : textures.Get(sprite.texture);
    }
    /// Sends the scratch buffers as one triangle list and empties them.
    void Flush(TextureId texture) {
        if (!indices.empty()) device.DrawTriangles(texture, vertices, indices);
        vertices.clear();
        indices.clear();
    }
};

}  // namespace dw
