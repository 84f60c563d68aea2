#pragma once
// The "settings" subcommands: list every stored key, or write one key and save.

#include <filesystem>
#include <ostream>
#include <string_view>

namespace dw {

/// Prints one line per key, sorted by key: key<TAB>kind<TAB>value, kind being int, float
/// or text. Floats print in the shortest form that reads back to the same float. In keys
/// and texts a backslash, tab, line feed or carriage return prints as \\, \t, \n or \r so
/// that every key stays on one line. Only reads: a missing folder or file lists nothing
/// (and is not created), a damaged file is reported on `err` and left where it is.
/// Returns 0, or 1 when the store file cannot be read.
int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

/// Writes `value` under `key` as `kind` ("int", "float" or "text") and saves. Ints are
/// decimal 32-bit, floats decimal (or nan/inf) within float range, texts taken verbatim.
/// Returns 0; 2 with a message on `err` for an unknown kind or a value that does not
/// parse; 1 when the store cannot be opened or saved.
int SetSetting(const std::filesystem::path& dataDir, std::string_view key, std::string_view kind,
               std::string_view value, std::ostream& err);

}  // namespace dw
