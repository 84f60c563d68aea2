#pragma once
// The eight maps' track files, built into the game from content/levels/tracks/, so one
// binary runs anywhere without files beside it.

#include <span>
#include <string_view>

namespace dw {

struct ShippedTrackFile {
    std::string_view name;
    std::string_view text;
};

/// The files in map order (their names start "map1-" to "map8-").
std::span<const ShippedTrackFile> ShippedTrackFiles();

}  // namespace dw
