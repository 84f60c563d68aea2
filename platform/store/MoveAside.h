#pragma once
// Moving an unusable settings file out of the way without ever deleting it.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace dw {

/// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (stamped with `now`, with "-2",
/// "-3"... added if that name is taken), together with its "-wal", "-shm" and "-journal"
/// companions, which keep their suffixes so the moved set still opens as one database.
/// Returns the new name of `file`, or nullopt with `error` set when a rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, DateTime now,
                                               std::string* error);

/// True when `file` or one of its companions exists.
bool DatabaseFilesExist(const std::filesystem::path& file);

}  // namespace dw
