#include "platform/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace dw {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window, bool vsync) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) driver_ = info.name;
    // Untextured geometry blends with the renderer's draw mode; sprites and fills have alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderDevice::Upload(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.Pitch());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextureId SdlRenderDevice::CreateTexture(const Image& image) {
    if (image.Empty()) {
        Log::Error("cannot create a texture from an empty picture");
        return {};
    }
    SDL_Texture* t = Upload(image);
    if (!t) return {};
    const TextureId id{nextId_++};
    textures_[id.id] = {t, image.width, image.height};
    return id;
}

void SdlRenderDevice::UpdateTexture(TextureId texture, const Image& image) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end() || image.Empty()) return;
    Texture& t = it->second;
    if (t.width == image.width && t.height == image.height) {
        SDL_UpdateTexture(t.texture, nullptr, image.rgba.data(), image.Pitch());
        return;
    }
    SDL_Texture* replacement = Upload(image);
    if (!replacement) return;
    SDL_DestroyTexture(t.texture);
    t = {replacement, image.width, image.height};
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

Vec2 SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

Vec2 SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint) {
    SDL_Texture* t = nullptr;
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (texture) {
        auto it = textures_.find(texture.id);
        if (it == textures_.end()) return;
        t = it->second.texture;
        const float tw = static_cast<float>(it->second.width);
        const float th = static_cast<float>(it->second.height);
        u0 = src.x / tw;
        v0 = src.y / th;
        u1 = (src.x + src.w) / tw;
        v1 = (src.y + src.h) / th;
    }
    const SDL_Color c = ToSdl(tint);
    const SDL_Vertex v[4] = {
        {{corners[0].x, corners[0].y}, c, {u0, v0}},
        {{corners[1].x, corners[1].y}, c, {u1, v0}},
        {{corners[2].x, corners[2].y}, c, {u1, v1}},
        {{corners[3].x, corners[3].y}, c, {u0, v1}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
    ++drawCalls_;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        auto it = textures_.find(texture.id);
        if (it == textures_.end()) return;
        t = it->second.texture;
    }
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // SDL refuses the whole list when one coordinate strays outside 0..1, which
        // rounding alone can do at the edge of a repeat.
        scratch_[i] = {{v.position.x, v.position.y},
                       ToSdl(v.color),
                       {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)}};
    }
    if (SDL_RenderGeometry(renderer_, t, scratch_.data(), static_cast<int>(scratch_.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size())) != 0 &&
        !geometryErrorLogged_) {
        geometryErrorLogged_ = true;
        Log::Error(std::string("cannot draw triangles: ") + SDL_GetError());
    }
    ++drawCalls_;
}

void SdlRenderDevice::SetClip(std::optional<RectF> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->w));
    const int y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_);
    drawCalls_ = 0;
}

bool SdlRenderDevice::ReadPixels(Image& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    Image image(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.Pitch()) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // A window is opaque; what blending left in the back buffer's alpha means nothing.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    out = std::move(image);
    return true;
}

}  // namespace dw
