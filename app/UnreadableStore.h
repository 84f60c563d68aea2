#pragma once
// What the listing commands say about a settings store they could not read.

#include <filesystem>
#include <ostream>
#include <string_view>

#include "platform/store/Store.h"

namespace dw {

/// Writes one line on `err` naming `command`, the store file and the reason, and returns
/// the exit code: 0 for an absent store (there is nothing to list), 1 otherwise.
int ReportUnreadable(std::string_view command, const std::filesystem::path& dataDir,
                     const Store::Reading& reading, std::ostream& err);

}  // namespace dw
