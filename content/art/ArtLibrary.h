#pragma once
// Every picture of the game, looked up by name. Each is painted once: all at once
// (Generate), or the first time a scene asks for it (Lazy), read back from the cache of
// pictures an earlier run of the same build painted when there is one.
//
// Names (N = index): "carN/body", "carN/roof", "carN/wheel", "carN/mini", "carN/preview"
// for N = 0..8 (CarArt.h has their placement); track objects ("coin", "gear_icon",
// "oil_icon", "checkpoint", "checkpoint_passed", "finish_flag", "prize_node", "boost",
// "crate", "rockN", "zone_slow", "zone_normal", "lights/housing", "lights/off",
// "lights/red", "lights/green"); effects ("fx/..."); worlds ("worldN/...", ThemeArt.h);
// rewards ("toolboxN/closed|open", "wheel/fortune", "wheel/spinner", "wheel/pointer");
// the interface ("ui/...", "icon/...", "button/...", UiArt.h). Names() lists them all.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/ArtEntry.h"
#include "content/art/CarArt.h"
#include "content/art/ThemeArt.h"

namespace dw {

class FileCache;

class ArtLibrary {
  public:
    /// Paints every picture, spreading the work over up to `threads` threads (0: one per
    /// core, at most 8).
    static ArtLibrary Generate(int threads = 0);
    /// Paints nothing yet: each picture is painted the first time it is looked up, or read
    /// from `cache` (not owned; it must outlive the library) when a run of this build
    /// painted it before, and kept there once painted.
    static ArtLibrary Lazy(const FileCache* cache = nullptr);

    /// Paints now, over up to `threads` threads, the pictures not painted yet whose names
    /// start with `prefix` (empty: all of them).
    void Prepare(std::string_view prefix = {}, int threads = 0) const;

    /// The entry of that name, or nullptr. May paint it: safe from any thread, and the
    /// entry stays where it is for the library's life.
    const ArtEntry* Find(std::string_view name) const;
    /// The picture of that name; an empty picture (and an error line in the log) if none.
    const Image& Get(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string> Names() const;
    size_t Size() const { return slots_.size(); }
    /// Pictures in memory (painted or read back) so far.
    size_t Painted() const;

    /// Placement of car `index` (0..8) and of world `index` (0..4); indices are clamped.
    const CarArtInfo& Car(int index) const;
    const ThemeInfo& Theme(int index) const;

  private:
    struct Slot {
        std::function<ArtEntry()> make;
        int order = 0;  // in the list of jobs
        std::once_flag once;
        std::atomic<bool> ready{false};
        ArtEntry entry;
    };
    const ArtEntry& Fill(const std::string& name, Slot& slot) const;

    std::map<std::string, std::unique_ptr<Slot>, std::less<>> slots_;
    const FileCache* cache_ = nullptr;
};

/// All pictures laid out in a grid with their names' order, on a checkered backdrop so
/// transparency shows: a page for looking the set over.
Image MakeContactSheet(const ArtLibrary& library, int cellSize = 160, int columns = 12);

}  // namespace dw
