// The eight maps, read once from their built-in track files.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/levels/MapDesign.h"
#include "content/levels/ShippedTracks.h"
#include "content/levels/TrackFile.h"

namespace dw {
namespace {

std::array<MapDesign, kMapCount> ReadShippedMaps() {
    const auto files = ShippedTrackFiles();
    if (files.size() != static_cast<std::size_t>(kMapCount))
        throw std::logic_error("the game is built with the wrong number of map files");
    std::array<MapDesign, kMapCount> maps;
    for (int i = 0; i < kMapCount; ++i) {
        trackfile::Loaded loaded = trackfile::Parse(files[i].text, files[i].name);
        // A shipped file that does not read is a broken build, caught by the tests.
        if (!loaded.ok()) throw std::logic_error(loaded.error.Text());
        maps[i] = std::move(*loaded.design);
    }
    return maps;
}

}  // namespace

const MapDesign& MapDesignOf(int map) {
    static const std::array<MapDesign, kMapCount> maps = ReadShippedMaps();
    return maps[std::clamp(map, 1, kMapCount) - 1];
}

float SectionsLength(const MapDesign& design, Difficulty difficulty) {
    const Variant skipped = difficulty == Difficulty::Hard ? Variant::EasyOnly : Variant::HardOnly;
    float total = 0.f;
    for (const Section& s : design.sections)
        if (s.only != skipped) total += s.length;
    return total;
}

}  // namespace dw
