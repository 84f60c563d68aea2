#pragma once
// Track files: a map design as JSON text (TRACKS.md beside the README describes the
// format). The reader is strict, for files that come from anywhere: a wrong version, an
// unknown or repeated field, a wrong type or a value out of range is refused with the
// file, line, column and field it is about; limits on size keep a hostile file from
// hanging the game or exhausting its memory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/MapDesign.h"

namespace dw::trackfile {

inline constexpr int kFormat = 1;
inline constexpr float kMaxLength = 5000.f;
inline constexpr int kMaxSections = 500;
inline constexpr std::size_t kMaxBytes = 1 << 20;
inline constexpr std::size_t kMaxTitleBytes = 64;
inline constexpr int kWorldCount = 5;

struct Error {
    std::string file;
    int line = 0;
    int column = 0;
    /// "sections[3].length"; "" when the error is about the whole file.
    std::string field;
    std::string what;

    /// "FILE:LINE:COLUMN: FIELD: WHAT" (the field left out when there is none).
    std::string Text() const;
};

struct Loaded {
    std::optional<MapDesign> design;
    Error error;
    /// The bytes read (Load only).
    std::string text;
    bool ok() const { return design.has_value(); }
};

/// Reads a track from `text`; `file` names it in errors.
Loaded Parse(std::string_view text, std::string_view file);

/// Reads the track file at `path`.
Loaded Load(const std::filesystem::path& path);

/// The design as track-file text, one section a line; Parse gives the same design back.
std::string Write(const MapDesign& design);

/// Why `design` would not load, if it would not: the check the editor makes before it
/// saves, and the same one a loaded file passes.
std::optional<Error> Check(const MapDesign& design, std::string_view file);

}  // namespace dw::trackfile
