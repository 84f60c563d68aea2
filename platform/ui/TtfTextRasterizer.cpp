/*
 * Builds a text's picture in passes: the text becomes runs, the runs become measured pieces, the
 * pieces are gathered into lines, and only then is one image of the final size filled with glyphs.
 * Measuring comes first because the image's size and the alignment of its lines depend on the
 * widest line. Pieces hold fonts borrowed from the cache, which keeps them open until the
 * destructor. When the base font cannot be opened the result is empty, with a line height of 0.
 */
#include "platform/ui/TtfTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/RichText.h"

namespace dw::ui {
namespace {

struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    enum Kind { Word, Space, Break } kind = Word;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

SDL_Color ToSdl(Color c) {
    // Clamped before scaling, so a channel outside 0 to 1 cannot wrap round in 8 bits: 1.5 gives
    // 255, and 0.5 gives 127.5, rounded to 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Splits a run into words, space stretches and line breaks.
void Split(const std::string& s, TTF_Font* font, SDL_Color color, std::vector<Piece>& out) {
    size_t i = 0;
    // Each pass takes at least one byte, so the loop ends: "ab  c", a newline and "d" give word,
    // space, word, break, word. Cutting at these two ASCII bytes never splits a UTF-8 character.
    while (i < s.size()) {
        Piece p;
        p.font = font;
        p.color = color;
        if (s[i] == '\n') {
            p.kind = Piece::Break;
            ++i;
        } else if (s[i] == ' ') {
            p.kind = Piece::Space;
            while (i < s.size() && s[i] == ' ') p.text += s[i++];
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\n') p.text += s[i++];
        }
        if (!p.text.empty()) TTF_SizeUTF8(font, p.text.c_str(), &p.width, nullptr);
        out.push_back(std::move(p));
    }
}

void Blit(SDL_Surface* glyphs, Image& target, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    Image piece(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, rgba->w * 4,
                    piece.Row(row));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    target.Draw(piece, x, y);
}

}  // namespace

TtfTextRasterizer::TtfTextRasterizer(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Text: SDL_ttf init failed: ") + TTF_GetError());
}

TtfTextRasterizer::~TtfTextRasterizer() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* TtfTextRasterizer::Font(bool bold, bool italic, int pixelSize) {
    const auto key = std::make_tuple(bold, italic, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = ready_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font && !reportedMissing_) {
        reportedMissing_ = true;
        Log::Error("Text: cannot open font " + path + ": " + TTF_GetError());
    }
    if (font && italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    // A failed open is stored too, so later calls for this key return null without trying the file
    // again.
    fonts_[key] = font;
    return font;
}

RenderedText TtfTextRasterizer::Render(std::string_view text, const TextStyle& style) {
    ++renders_;
    RenderedText out;
    const int basePx =
        std::max(1, static_cast<int>(std::lround(style.fontSize * style.pixelsPerUnit)));
    TTF_Font* base = Font(style.bold, false, basePx);
    if (!base) return out;
    out.lineHeight = static_cast<float>(TTF_FontLineSkip(base));

    std::vector<TextRun> runs;
    if (style.rich) {
        runs = ParseRichText(text);
    } else {
        TextRun whole;
        whole.text = std::string(text);
        runs.push_back(std::move(whole));
    }
    // This has to be known before any piece is made, since a tag late in the text also changes the
    // colour of the untagged runs before it.
    for (const TextRun& run : runs)
        if (run.color) out.coloured = true;
    // Without colour tags the glyphs stay white and the widget's colour tints them when
    // drawn, so a colour change needs no new picture.
    const Color plain = out.coloured ? style.color : Color::White();
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const int px =
            run.size ? std::max(1, static_cast<int>(std::lround(*run.size * style.pixelsPerUnit)))
                     : basePx;
        TTF_Font* font = Font(style.bold || run.bold, run.italic, px);
        if (!font) continue;
        Split(run.text, font, ToSdl(run.color.value_or(plain)), pieces);
    }

    std::vector<Line> lines(1);
    auto finishLine = [&] {
        Line& l = lines.back();
        // Trailing spaces would push a centred or right-aligned line off its place. The last line
        // does not pass through here, so its trailing spaces still count in its width.
        while (!l.pieces.empty() && l.pieces.back().kind == Piece::Space) {
            l.width -= l.pieces.back().width;
            l.pieces.pop_back();
        }
        lines.emplace_back();
    };
    const int limit = static_cast<int>(std::floor(style.maxWidth));
    for (Piece& p : pieces) {
        if (p.kind == Piece::Break) {
            Line& l = lines.back();
            l.ascent = std::max(l.ascent, TTF_FontAscent(p.font));
            l.height = std::max(l.height, TTF_FontLineSkip(p.font));
            finishLine();
            continue;
        }
        Line* l = &lines.back();
        // With a limit of 100, a word of 60, a space of 5 and a word of 40 reach 105, so the
        // second word starts a new line. An empty line takes a word of any width, since pieces are
        // not cut.
        if (style.wrap && p.kind == Piece::Word && !l->pieces.empty() &&
            l->width + p.width > limit) {
            finishLine();
            l = &lines.back();
        }
        if (p.kind == Piece::Space && l->pieces.empty() && lines.size() > 1 && style.wrap &&
            lines[lines.size() - 2].pieces.size() > 0)
            continue;  // a wrapped line does not start with the spaces it broke at
        l->ascent = std::max(l->ascent, TTF_FontAscent(p.font));
        l->height = std::max(l->height, TTF_FontLineSkip(p.font));
        l->width += p.width;
        l->pieces.push_back(std::move(p));
    }
    // A closing newline adds no line: "a" with one newline is one line high, with two it is two.
    if (lines.back().pieces.empty() && lines.size() > 1) lines.pop_back();

    int width = 0, height = 0;
    for (Line& l : lines) {
        if (l.height == 0) {
            l.height = TTF_FontLineSkip(base);
            l.ascent = TTF_FontAscent(base);
        }
        width = std::max(width, l.width);
        height += l.height;
    }
    if (width == 0) return out;
    out.image = Image(width, height);
    int y = 0;
    for (const Line& l : lines) {
        int x = style.align == LineAlign::Left     ? 0
                : style.align == LineAlign::Center ? (width - l.width) / 2
                                                   : width - l.width;
        for (const Piece& p : l.pieces) {
            if (p.kind == Piece::Word && !p.text.empty()) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color)) {
                    // Lowers a smaller piece to the line's shared baseline: with a line ascent of
                    // 30 and a piece ascent of 20 it is drawn 10 pixels further down.
                    Blit(s, out.image, x, y + l.ascent - TTF_FontAscent(p.font));
                    SDL_FreeSurface(s);
                }
            }
            x += p.width;
        }
        y += l.height;
    }
    return out;
}

}  // namespace dw::ui
