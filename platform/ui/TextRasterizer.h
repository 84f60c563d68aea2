#pragma once
// Turns a text into a picture: line breaking, rich-text runs and glyphs. The SDL_ttf one
// draws real glyphs; tests may count calls.

#include <string_view>

#include "platform/core/Vec.h"
#include "platform/render/Image.h"

namespace dw::ui {

enum class LineAlign { Left, Center, Right };

struct TextStyle {
    /// Font size in the text's units and the window pixels per unit.
    float fontSize = 28.f;
    float pixelsPerUnit = 1.f;
    bool bold = false;
    bool rich = true;
    bool wrap = true;
    /// Line width limit in pixels when wrapping.
    float maxWidth = 0.f;
    LineAlign align = LineAlign::Left;
    /// Colour of text outside colour tags, used only when the text has colour tags (a text
    /// without them comes out white, to be tinted when drawn).
    Color color = Color::White();
};

struct RenderedText {
    /// Straight-alpha glyphs; empty for an empty text.
    // Spelled out: a file that also declares the interface's Image widget would otherwise
    // make this name that one.
    dw::Image image;
    /// True when colours were drawn into the picture (the text has colour tags).
    bool coloured = false;
    /// Height of one line in pixels (for the caret of an empty field).
    float lineHeight = 0.f;
};

class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    virtual RenderedText Render(std::string_view text, const TextStyle& style) = 0;
};

}  // namespace dw::ui
