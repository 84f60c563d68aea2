#pragma once
// Reading the file behind --script: only a readable regular file of at most 1 MiB, so a
// folder, a device or a pipe given by mistake is refused instead of read without end.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace dw {

inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

/// The file's text, or nullopt with `error` saying why ("script FILE is not a regular
/// file", "script FILE is over 1 MiB", "cannot read script FILE: reason").
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file, std::string* error);

}  // namespace dw
