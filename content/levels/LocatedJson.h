#pragma once
// JSON read with the place of every field: a track file's errors point at the line and
// column of the field they are about, not just at the file.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

struct JsonPlace {
    int line = 1;
    int column = 1;
};

struct LocatedJson {
    nlohmann::json root;
    /// Where each value starts (for an object member: its key), by JSON pointer
    /// ("/sections/3/length"; "" is the root).
    std::map<std::string, JsonPlace> places;

    /// The place of `pointer`, or of its nearest parent that has one.
    JsonPlace PlaceOf(const std::string& pointer) const;
};

struct JsonFailure {
    JsonPlace place;
    /// The pointer of the member being read when the text broke off ("" at the root).
    std::string pointer;
    std::string what;
};

struct JsonRead {
    std::optional<LocatedJson> json;
    JsonFailure failure;
};

/// Parses `text`: a syntax error, a repeated key or nesting deeper than `maxDepth` is a
/// failure. Reading never recurses, so a hostile file cannot exhaust the stack.
JsonRead ReadLocatedJson(std::string_view text, int maxDepth);

/// Line and column (both from 1; columns count bytes) of byte `offset` of `text`.
JsonPlace PlaceAt(std::string_view text, std::size_t offset);

}  // namespace dw
