/*
 * Records draws and hands them to SDL late: draw, clear and clip calls go into the queue, and
 * Flush turns what waits there into SDL_RenderGeometry calls. Present and ReadPixels flush, and so
 * does a change to a texture that a waiting draw uses. Textures sit in a map by id, beside their
 * size, whether they are fully opaque, and the blend and sampling last given to SDL. Those two,
 * the applied clip and the draw blend mode mirror the renderer's state, so changing them in SDL
 * without updating the mirror would make Flush skip a change it needs.
 */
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

// Steps through the alpha bytes (index 3, 7, 11 and so on) and stops at the first below 255. The
// result reaches the queue through Info.
bool Opaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window, bool vsync) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on the device owns the
    // renderer.
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) driver_ = info.name;
    // SDL's own software renderer does not sample a piece cut from a textured rectangle
    // exactly as the whole (it shifts by up to a texel); it only drops wholly hidden draws.
    if (driver_ == "software") options_.cutHidden = false;
    // Untextured geometry blends with the renderer's draw mode; sprites and fills have alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderDevice::SetVsync(bool on) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) return true;
    Log::Error(std::string("cannot switch vsync: ") + SDL_GetError());
#else
    (void)on;
    Log::Error("cannot switch vsync while running with this SDL; it applies at the next start");
#endif
    return false;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go first: SDL_DestroyRenderer also frees the ones that remain, which would leave
    // these pointers dangling. Draws still waiting in the queue are dropped.
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderDevice::Upload(const Image& image) {
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is how Image
    // keeps them.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.Pitch());
    // Callers record this pair as SDL_BLENDMODE_BLEND and 0 in the Texture entry; change them
    // together, or Flush will trust a state the texture does not have.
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
    // Ids count up and a destroyed one is not handed out again before the counter wraps, so a
    // stale id finds nothing rather than another picture.
    const TextureId id{nextId_++};
    textures_[id.id] = {t, image.width, image.height, Opaque(image), SDL_BLENDMODE_BLEND, 0};
    return id;
}

void SdlRenderDevice::UpdateTexture(TextureId texture, const Image& image) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end() || image.Empty()) return;
    // Waiting draws were made for the old pixels and must reach SDL before these change. When none
    // uses this texture, the queue keeps collecting.
    if (queue_.Uses(texture)) Flush();
    Texture& t = it->second;
    if (t.width == image.width && t.height == image.height) {
        SDL_UpdateTexture(t.texture, nullptr, image.rgba.data(), image.Pitch());
        t.opaque = Opaque(image);
        return;
    }
    // A new size needs a new SDL texture under the same id. The old one is destroyed only after
    // the upload worked, so a failure leaves the previous picture in place.
    SDL_Texture* replacement = Upload(image);
    if (!replacement) return;
    SDL_DestroyTexture(t.texture);
    t = {replacement, image.width, image.height, Opaque(image), SDL_BLENDMODE_BLEND, 0};
}

void SdlRenderDevice::UpdateTextureRegion(TextureId texture, int x, int y, const Image& image) {
    auto it = textures_.find(texture.id);
    // A region that does not fit is refused whole, not cut: 8 texels at x = 60 on a 64-wide
    // texture end at 68, so nothing is written.
    if (it == textures_.end() || image.Empty() || x < 0 || y < 0 ||
        x + image.width > it->second.width || y + image.height > it->second.height)
        return;
    if (queue_.Uses(texture)) Flush();
    const SDL_Rect r{x, y, image.width, image.height};
    SDL_UpdateTexture(it->second.texture, &r, image.rgba.data(), image.Pitch());
    // Only the new region is examined, so the flag can drop here but not come back; a full
    // UpdateTexture works it out again.
    it->second.opaque = it->second.opaque && Opaque(image);
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    // Waiting draws hold only the id; once the entry is erased, Flush would skip them.
    if (queue_.Uses(texture)) Flush();
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

Vec2 SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

DrawQueue::TextureInfo SdlRenderDevice::Info(TextureId texture) const {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return {};
    return {{static_cast<float>(it->second.width), static_cast<float>(it->second.height)},
            it->second.opaque};
}

Vec2 SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::Clear(Color color) {
    queue_.Clear(color);
}

void SdlRenderDevice::DrawQuad(TextureId texture, RectF src, const Vec2 (&corners)[4], Color tint,
                               Coverage coverage) {
    // A null id is an untextured draw and passes; an id that is set but unknown is dropped and not
    // counted.
    if (texture && textures_.find(texture.id) == textures_.end()) return;
    queue_.AddQuad(texture, Info(texture), src, corners, tint, coverage);
    ++drawCalls_;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (vertices.empty()) return;
    if (texture && textures_.find(texture.id) == textures_.end()) return;
    queue_.Add(texture, Info(texture), vertices, indices, Coverage::Blended);
    ++drawCalls_;
}

void SdlRenderDevice::SetClip(std::optional<RectF> clip) {
    if (!clip) {
        queue_.SetClip(std::nullopt);
        return;
    }
    // The scissor works in whole pixels; the queue reasons with the same ones.
    const float x0 = std::floor(clip->x), y0 = std::floor(clip->y);
    // Rounds outward so partly covered pixels stay inside: x = 10.4 with w = 5.2 ends at 15.6,
    // giving 10 to 16, a width of 6. A negative width becomes 0 below.
    const float x1 = std::ceil(clip->x + clip->w), y1 = std::ceil(clip->y + clip->h);
    queue_.SetClip(RectF{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
}

void SdlRenderDevice::ApplyClip(const std::optional<RectF>& clip) {
    // Both unset, or both set to equal rectangles: SDL already has this clip.
    if (clip.has_value() == appliedClip_.has_value() &&
        (!clip || (clip->x == appliedClip_->x && clip->y == appliedClip_->y &&
                   clip->w == appliedClip_->w && clip->h == appliedClip_->h)))
        return;
    appliedClip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y),
                     static_cast<int>(clip->w), static_cast<int>(clip->h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Flush() {
    if (!queue_.Pending()) return;
    queue_.Resolve(OutputSize(), options_, frame_);
    if (frame_.clear) {
        const SDL_Color c = ToSdl(*frame_.clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // SDL clears the whole target whatever clip is set, so no ApplyClip is needed first.
        SDL_RenderClear(renderer_);
    }
    for (const DrawQueue::Batch& b : frame_.batches) {
        ApplyClip(b.clip);
        SDL_Texture* t = nullptr;
        const int blend = b.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (b.texture) {
            auto it = textures_.find(b.texture.id);
            if (it == textures_.end()) continue;
            Texture& tex = it->second;
            t = tex.texture;
            // State changes cost in software GL: only what differs is set.
            if (tex.blend != blend) {
                // SDL stores the blend mode with each draw as it is queued, so earlier draws keep
                // theirs and no flush is needed, unlike sampling below.
                SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blend));
                tex.blend = blend;
            }
            if (tex.nearest != static_cast<int>(b.nearest)) {
                // SDL sets sampling on the texture at once, under draws it still holds.
                SDL_RenderFlush(renderer_);
                SDL_SetTextureScaleMode(t, b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                tex.nearest = b.nearest;
            }
        } else if (drawBlend_ != blend) {
            SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blend));
            drawBlend_ = blend;
        }
        scratch_.resize(b.vertexCount);
        for (int i = 0; i < b.vertexCount; ++i) {
            // Copies the batch to the start of scratch_, so its indices must count from its own
            // first vertex: with firstVertex 40 and 8 vertices, index 0 means vertex 40 and 7 is
            // the highest allowed.
            const Vertex& v = frame_.vertices[b.firstVertex + i];
            // SDL refuses the whole list when one coordinate strays outside 0..1, which
            // rounding alone can do at the edge of a repeat.
            scratch_[i] = {{v.position.x, v.position.y},
                           ToSdl(v.color),
                           {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)}};
        }
        if (SDL_RenderGeometry(renderer_, t, scratch_.data(), b.vertexCount,
                               frame_.indices.data() + b.firstIndex, b.indexCount) != 0 &&
            !geometryErrorLogged_) {
            // Logged once in the device's life, since a failing draw would likely repeat every
            // frame.
            geometryErrorLogged_ = true;
            Log::Error(std::string("cannot draw triangles: ") + SDL_GetError());
        }
        ++batches_;
    }
}

void SdlRenderDevice::Present() {
    Flush();
    SDL_RenderPresent(renderer_);
    drawCalls_ = 0;
    // The count includes flushes forced earlier in the frame by texture changes or a capture.
    lastBatches_ = batches_;
    batches_ = 0;
}

bool SdlRenderDevice::ReadPixels(Image& out) {
    Flush();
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
    // Assigned only on success, so a failed read leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

}  // namespace dw
