#pragma once
// A text in a rect: string, font size (reference units), colour, alignment, bold, word
// wrap and rich-text tags. The renderer turns it into a texture only when the string or
// the style changes (or the window scale does), and reuses that texture every frame.

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace dw::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    /// Labels let pointers through to the widget under them unless a scene says otherwise.
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// What a reader sees: the text without its rich-text tags (as is when rich text is off).
    std::string plainText() const;

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool bold() const { return bold_; }
    void SetBold(bool on);
    /// Breaks lines at the rect's width; without it lines only break at "\n".
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    /// Grows on every change of the string or the style; the renderer's cache key.
    std::uint64_t version() const { return version_; }

    /// Drawn by an input field while it has focus: a caret after the last character.
    bool showCaret = false;

    void Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
              float groupAlpha) const override;
    void Prepare(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                 float groupAlpha) const override;

  private:
    template <class T>
    void Change(T& field, T value);

    std::string text_;
    float fontSize_ = 28.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bold_ = false;
    bool wordWrap_ = true;
    bool richText_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace dw::ui
