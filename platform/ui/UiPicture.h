#pragma once
// How the interface reaches the game's pictures without knowing where they come from:
// the application hands the UI system a lookup from a picture name to its pixels.

#include <functional>
#include <string_view>

namespace dw {
struct Image;
}

namespace dw::ui {

/// Nine-slice border in picture pixels.
struct UiInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool Any() const { return left > 0.f || top > 0.f || right > 0.f || bottom > 0.f; }
};

struct UiPicture {
    /// Not owned; must stay unchanged while the UI system lives (pictures are uploaded once).
    const dw::Image* image = nullptr;
    UiInsets border;
};

/// Returns an empty picture (image nullptr) for an unknown name.
using PictureLookup = std::function<UiPicture(std::string_view name)>;

}  // namespace dw::ui
