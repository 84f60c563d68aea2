#pragma once
// The key a user track's scores are kept under: a hash of its file's bytes, so the same
// file keeps its scores wherever it is copied and an edited one starts afresh.

#include <string>
#include <string_view>

namespace dw {

/// 16 lower-case hex digits (64-bit FNV-1a).
std::string TrackHash(std::string_view fileText);

}  // namespace dw
