#pragma once
// What widgets draw with in the render step: flat and pictured meshes through the render
// device, the picture textures (uploaded once per name) and the text textures (made
// again only when a text's string, style or pixel scale changes).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Path.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/TextInk.h"
#include "platform/ui/TextPages.h"
#include "platform/ui/UiPicture.h"

namespace dw::ui {

class Text;
class TextRasterizer;

class UiDrawContext {
  public:
    /// Neither is owned; `text` may be null (texts then draw nothing).
    UiDrawContext(RenderDevice& device, TextRasterizer* text);
    ~UiDrawContext();
    UiDrawContext(const UiDrawContext&) = delete;
    UiDrawContext& operator=(const UiDrawContext&) = delete;

    void SetPictures(PictureLookup lookup) { pictures_ = std::move(lookup); }
    RenderDevice& device() { return device_; }

    struct Picture {
        TextureId texture;
        Vec2 size;
        UiInsets border;
    };
    /// The uploaded picture of that name, or nullptr when there is none.
    const Picture* FindPicture(const std::string& name);

    /// A mesh in a frame: vertex positions are mapped to window pixels by `toScreen`.
    void DrawMesh(TextureId texture, std::vector<Vertex> vertices, const std::vector<int>& indices,
                  const Affine& toScreen);
    void FillRect(const RectF& rect, const Affine& toScreen, Color color);
    void DrawText(const Text& text, const RectF& rect, const Affine& toScreen, Color color);
    /// Makes the text's picture if it changed, before anything of the frame is drawn: texts
    /// share page textures, and a page changed mid-frame would split the frame's calls.
    void PrepareText(const Text& text, const RectF& rect, const Affine& toScreen, Color color);

    /// Clip of the node being drawn (window pixels); set by the walk before each node.
    void SetClip(const std::optional<RectF>& clip);
    /// Other passes may have changed the device's clip: the next SetClip always applies.
    void ForgetClip() { clipSet_ = false; }
    /// Real seconds since start, for blinking carets.
    double now = 0.0;

    /// Frees the textures of texts that no longer exist. Called once per frame.
    void Sweep();
    /// Text pictures made since the start (each one a rasterisation).
    int textRenders() const { return textRenders_; }
    /// Line height in the text's frame of the last picture made for `text` (0 if none).
    float LineHeightOf(const Text& text) const;

  private:
    struct TextEntry {
        Ref<Text> text;
        std::uint64_t version = 0;
        float pixelsPerUnit = 0.f;
        float wrapWidth = 0.f;
        Color bakedColor;
        bool coloured = false;
        TextPages::Slot slot;  // on a shared page,
        TextureId texture;     // or a texture of its own when too large for one
        Vec2 size;
        float lineHeight = 0.f;
        TextInk ink;  // glyphs cover little of the picture: only the lines' ink is drawn
    };
    TextEntry* Prepare(const Text& text, const RectF& rect, float pixelsPerUnit, Color color);
    void Release(TextEntry& e);

    RenderDevice& device_;
    TextRasterizer* rasterizer_;
    PictureLookup pictures_;
    std::map<std::string, std::optional<Picture>, std::less<>> pictureCache_;
    TextPages pages_;
    std::unordered_map<const Text*, TextEntry> texts_;
    std::optional<RectF> clip_;
    bool clipSet_ = false;
    int textRenders_ = 0;
};

}  // namespace dw::ui
