/*
 * Renames a database file and its companions as a set, under a time-stamped name that none of them
 * occupies yet. One suffix list drives both the search for a free name and the renaming, so the
 * two cover the same files.
 */
#include "platform/store/MoveAside.h"

#include <fmt/format.h>

#include <array>

namespace dw {
namespace {

constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

// Appends to the whole name, since the companions are called "x.db-wal", not "x-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Links are not followed, so a dangling link also counts as existing.
bool AnyExists(const std::filesystem::path& base) {
    std::error_code ec;
    for (const char* suffix : kSuffixes)
        if (std::filesystem::symlink_status(WithSuffix(base, suffix), ec).type() !=
            std::filesystem::file_type::not_found)
            return true;
    return false;
}

}  // namespace

bool DatabaseFilesExist(const std::filesystem::path& file) {
    return AnyExists(file);
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, DateTime now,
                                               std::string* error) {
    const std::string stamp =
        fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", file.native(), now.Year(),
                    now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
    std::filesystem::path target(stamp);
    // All four names must be free, because a rename would replace a file already there. If the
    // stamp is taken, "-2" is tried, then "-3".
    for (int n = 2; AnyExists(target); ++n) target = fmt::format("{}-{}", stamp, n);

    // The main file goes first, and missing companions are skipped. The first failed rename ends
    // the loop, and files already renamed keep their new names.
    for (const char* suffix : kSuffixes) {
        const std::filesystem::path from = WithSuffix(file, suffix);
        std::error_code ec;
        if (std::filesystem::symlink_status(from, ec).type() ==
            std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            *error = fmt::format("cannot rename {}: {}", from.native(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace dw
