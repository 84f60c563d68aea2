#pragma once
// Every picture of the game, painted once at start-up and looked up by name.
//
// Names (N = index): "carN/body", "carN/roof", "carN/wheel", "carN/mini", "carN/preview"
// for N = 0..8 (CarArt.h has their placement); track objects ("coin", "gear_icon",
// "oil_icon", "checkpoint", "checkpoint_passed", "finish_flag", "prize_node", "boost",
// "crate", "rockN", "zone_slow", "zone_normal", "lights/housing", "lights/off",
// "lights/red", "lights/green"); effects ("fx/..."); worlds ("worldN/...", ThemeArt.h);
// rewards ("toolboxN/closed|open", "wheel/fortune", "wheel/spinner", "wheel/pointer");
// the interface ("ui/...", "icon/...", "button/...", UiArt.h). Names() lists them all.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/ArtEntry.h"
#include "content/art/CarArt.h"
#include "content/art/ThemeArt.h"

namespace dw {

class ArtLibrary {
  public:
    /// Paints every picture, spreading the work over up to `threads` threads (0: one per
    /// core, at most 8). Call once at start-up; the result is read-only afterwards.
    static ArtLibrary Generate(int threads = 0);

    /// The entry of that name, or nullptr.
    const ArtEntry* Find(std::string_view name) const;
    /// The picture of that name; an empty picture (and an error line in the log) if none.
    const Image& Get(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;
    size_t Size() const { return entries_.size(); }

    /// Placement of car `index` (0..8) and of world `index` (0..4); indices are clamped.
    const CarArtInfo& Car(int index) const;
    const ThemeInfo& Theme(int index) const;

  private:
    std::map<std::string, ArtEntry, std::less<>> entries_;
};

/// All pictures laid out in a grid with their names' order, on a checkered backdrop so
/// transparency shows: a page for looking the set over.
Image MakeContactSheet(const ArtLibrary& library, int cellSize = 160, int columns = 12);

}  // namespace dw
