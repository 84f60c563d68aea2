#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace dw::ui {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
constexpr NamedColor kNames[] = {{"black", 0x000000},  {"white", 0xffffff},   {"red", 0xff0000},
                                 {"green", 0x008000},  {"blue", 0x0000ff},    {"yellow", 0xffff00},
                                 {"orange", 0xffa500}, {"grey", 0x808080},    {"gray", 0x808080},
                                 {"cyan", 0x00ffff},   {"magenta", 0xff00ff}, {"lime", 0x00ff00},
                                 {"brown", 0xa52a2a},  {"purple", 0x800080}};

bool ParseHex(std::string_view s, unsigned& out) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return std::from_chars(s.data(), s.data() + s.size(), out, 16).ec == std::errc{};
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Applies the tag inside the brackets to `style`; false, with `style` untouched, when it
// is not a tag we know (or closes something not open), so the caller keeps it as text.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") return ++style.bold, true;
    if (tag == "i") return ++style.italic, true;
    if (tag == "/b") return style.bold > 0 ? (--style.bold, true) : false;
    if (tag == "/i") return style.italic > 0 ? (--style.italic, true) : false;
    if (tag == "/color") return style.colors.empty() ? false : (style.colors.pop_back(), true);
    if (tag == "/size") return style.sizes.empty() ? false : (style.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        const auto c = ParseColorValue(Unquote(tag.substr(6)));
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (tag.starts_with("size=")) {
        const std::string_view v = Unquote(tag.substr(5));
        float n = 0.f;
        const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        if (r.ec != std::errc{} || r.ptr != v.data() + v.size() || n <= 0.f) return false;
        style.sizes.push_back(n);
        return true;
    }
    return false;
}

TextRun RunOf(const Style& s) {
    TextRun r;
    r.bold = s.bold > 0;
    r.italic = s.italic > 0;
    if (!s.colors.empty()) r.color = s.colors.back();
    if (!s.sizes.empty()) r.size = s.sizes.back();
    return r;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
    if (v.starts_with('#')) {
        unsigned x = 0;
        const std::string_view hex = v.substr(1);
        if (!ParseHex(hex, x)) return std::nullopt;
        if (hex.size() == 6) return Color::Hex(x);
        if (hex.size() == 8) return Color::Hex(x >> 8, float(x & 0xff) / 255.f);
        return std::nullopt;
    }
    for (const NamedColor& n : kNames)
        if (n.name == v) return Color::Hex(n.rgb);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    TextRun current = RunOf(style);
    auto flush = [&] {
        if (current.text.empty()) return;
        if (!runs.empty() && SameStyle(runs.back(), current))
            runs.back().text += current.text;
        else
            runs.push_back(current);
        current.text.clear();
    };
    // One pass: a tag changes the style in place (ApplyTag leaves it as it was when the
    // text is no tag), and the next '>' is looked up again only once the scan has passed
    // it, so many open tags or stray '<' cost no more than the length of the text.
    size_t close = text.find('>');
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (close != std::string_view::npos && close <= i) close = text.find('>', i + 1);
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(i + 1, close - i - 1), style)) {
                flush();
                current = RunOf(style);
                i = close + 1;
                continue;
            }
        }
        current.text += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace dw::ui
