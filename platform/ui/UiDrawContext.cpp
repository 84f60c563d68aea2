#include "platform/ui/UiDrawContext.h"

#include <cmath>

#include "platform/render/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

namespace dw::ui {
namespace {

bool SameClip(const std::optional<RectF>& a, const std::optional<RectF>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

LineAlign LineAlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return LineAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return LineAlign::Right;
        default:
            return LineAlign::Left;
    }
}

}  // namespace

UiDrawContext::UiDrawContext(RenderDevice& device, TextRasterizer* text)
    : device_(device), rasterizer_(text) {}

UiDrawContext::~UiDrawContext() {
    for (auto& [name, pic] : pictureCache_)
        if (pic) device_.DestroyTexture(pic->texture);
    for (auto& [key, entry] : texts_)
        if (entry.texture) device_.DestroyTexture(entry.texture);
}

const UiDrawContext::Picture* UiDrawContext::FindPicture(const std::string& name) {
    if (auto it = pictureCache_.find(name); it != pictureCache_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<Picture> made;
    if (pictures_) {
        const UiPicture p = pictures_(name);
        if (p.image && !p.image->Empty()) {
            made = Picture{device_.CreateTexture(*p.image),
                           {float(p.image->width), float(p.image->height)},
                           p.border};
        }
    }
    auto [it, inserted] = pictureCache_.emplace(name, made);
    return it->second ? &*it->second : nullptr;
}

void UiDrawContext::SetClip(const std::optional<RectF>& clip) {
    if (clipSet_ && SameClip(clip, clip_)) return;
    clip_ = clip;
    clipSet_ = true;
    device_.SetClip(clip);
}

void UiDrawContext::DrawMesh(TextureId texture, std::vector<Vertex> vertices,
                             const std::vector<int>& indices, const Affine& toScreen) {
    if (vertices.empty() || indices.empty()) return;
    for (Vertex& v : vertices) {
        const Pt p = toScreen.Apply({v.position.x, v.position.y});
        v.position = {p.x, p.y};
    }
    device_.DrawTriangles(texture, vertices, indices);
}

void UiDrawContext::FillRect(const RectF& r, const Affine& toScreen, Color color) {
    if (color.a <= 0.f || r.w <= 0.f || r.h <= 0.f) return;
    std::vector<Vertex> v = {{{r.x, r.y}, color, {0, 0}},
                             {{r.x + r.w, r.y}, color, {1, 0}},
                             {{r.x + r.w, r.y + r.h}, color, {1, 1}},
                             {{r.x, r.y + r.h}, color, {0, 1}}};
    DrawMesh({}, std::move(v), {0, 1, 2, 0, 2, 3}, toScreen);
}

UiDrawContext::TextEntry* UiDrawContext::Prepare(const Text& text, const RectF& rect,
                                                 float pixelsPerUnit, Color color) {
    auto [it, inserted] = texts_.try_emplace(&text);
    TextEntry& e = it->second;
    if (e.text.get() != &text) {  // a new text, or a new one where a destroyed one lived
        if (e.texture) device_.DestroyTexture(e.texture);
        e = TextEntry{};
        e.text = Ref<Text>(const_cast<Text*>(&text));
    }
    const float wrapWidth = text.wordWrap() ? std::floor(rect.w * pixelsPerUnit) : 0.f;
    const Color baked{color.r, color.g, color.b, 1.f};
    const bool fresh = e.version == text.version() && e.pixelsPerUnit == pixelsPerUnit &&
                       e.wrapWidth == wrapWidth && (!e.coloured || e.bakedColor == baked);
    if (fresh) return &e;

    TextStyle style;
    style.fontSize = text.fontSize();
    style.pixelsPerUnit = pixelsPerUnit;
    style.bold = text.bold();
    style.rich = text.richText();
    style.wrap = text.wordWrap();
    style.maxWidth = wrapWidth;
    style.align = LineAlignOf(text.alignment());
    style.color = baked;
    RenderedText r = rasterizer_->Render(text.text(), style);
    ++textRenders_;
    if (e.texture) {
        device_.DestroyTexture(e.texture);
        e.texture = {};
    }
    if (!r.image.Empty()) e.texture = device_.CreateTexture(r.image);
    e.size = {float(r.image.width), float(r.image.height)};
    e.lineHeight = r.lineHeight;
    e.coloured = r.coloured;
    e.bakedColor = baked;
    e.version = text.version();
    e.pixelsPerUnit = pixelsPerUnit;
    e.wrapWidth = wrapWidth;
    return &e;
}

void UiDrawContext::DrawText(const Text& text, const RectF& rect, const Affine& toScreen,
                             Color color) {
    if (!rasterizer_) return;
    const float ppu = std::max(toScreen.Scale(), 1e-3f);
    TextEntry* e = Prepare(text, rect, ppu, color);
    const float w = e->size.x / ppu, h = e->size.y / ppu;
    const int a = static_cast<int>(text.alignment());
    const int col = a % 3, row = a / 3;
    const float x = rect.x + (rect.w - w) * 0.5f * float(col);
    const float y = rect.y + (rect.h - h) * 0.5f * float(row);
    const Color tint = e->coloured ? Color{1.f, 1.f, 1.f, color.a} : color;
    if (e->texture) {
        std::vector<Vertex> v = {{{x, y}, tint, {0, 0}},
                                 {{x + w, y}, tint, {1, 0}},
                                 {{x + w, y + h}, tint, {1, 1}},
                                 {{x, y + h}, tint, {0, 1}}};
        DrawMesh(e->texture, std::move(v), {0, 1, 2, 0, 2, 3}, toScreen);
    }
    if (text.showCaret && std::fmod(now, 1.0) < 0.5) {
        const float lh = e->lineHeight / ppu;
        const float cx = e->texture ? x + w : rect.x + (rect.w * 0.5f * float(col));
        const float cy = e->texture ? y + h - lh : rect.y + (rect.h - lh) * 0.5f * float(row);
        FillRect({cx + 1.f / ppu, cy + lh * 0.1f, std::max(2.f / ppu, lh * 0.06f), lh * 0.8f},
                 toScreen, Color{color.r, color.g, color.b, color.a});
    }
}

float UiDrawContext::LineHeightOf(const Text& text) const {
    auto it = texts_.find(&text);
    if (it == texts_.end() || it->second.pixelsPerUnit <= 0.f) return 0.f;
    return it->second.lineHeight / it->second.pixelsPerUnit;
}

void UiDrawContext::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.text) {
            if (it->second.texture) device_.DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dw::ui
