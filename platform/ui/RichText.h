#pragma once
// The rich-text tags the game's texts use: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA, or a
// colour name), <size=N>, each closed by its </...> tag. Anything else in angle brackets
// is ordinary text, shown as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec.h"

namespace dw::ui {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    /// Font size in the text's own units (the widget's size when absent).
    std::optional<float> size;
};

/// Splits marked-up text into runs of one style; neighbouring runs differ in style.
/// Tags left open run to the end; a closing tag with nothing open is kept as text.
std::vector<TextRun> ParseRichText(std::string_view text);
/// The text a reader sees: every recognised tag removed.
std::string StripRichText(std::string_view text);
/// "#RRGGBB", "#RRGGBBAA" or one of the common colour names ("red", "white"...).
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace dw::ui
