#pragma once
// Text pictures drawn with SDL_ttf from the DejaVu fonts. Fonts open lazily per size and
// style and stay open; a missing font file logs one error and draws nothing.

#include <map>
#include <string>
#include <tuple>

#include "platform/ui/TextRasterizer.h"

struct _TTF_Font;

namespace dw::ui {

class TtfTextRasterizer : public TextRasterizer {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Initialises SDL_ttf (no window needed).
    explicit TtfTextRasterizer(std::string regularPath = kRegularFont,
                               std::string boldPath = kBoldFont);
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    RenderedText Render(std::string_view text, const TextStyle& style) override;

    /// Pictures made so far.
    int renderCount() const { return renders_; }

  private:
    _TTF_Font* Font(bool bold, bool italic, int pixelSize);

    std::string regularPath_;
    std::string boldPath_;
    std::map<std::tuple<bool, bool, int>, _TTF_Font*> fonts_;
    bool ready_ = false;
    bool reportedMissing_ = false;
    int renders_ = 0;
};

}  // namespace dw::ui
