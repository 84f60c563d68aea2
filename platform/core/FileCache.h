#pragma once
// Things the game makes at run time and keeps between runs, one file each in a folder:
// a cache and nothing more. An entry is handed back only when it was written under the
// same key (what made it: the program's build) and its bytes check out; a missing, stale,
// truncated or damaged entry reads as missing, and the caller makes it again and writes
// it over. Writes go to a temporary file renamed into place, so a reader never sees half
// an entry, even from another process writing the same name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class FileCache {
  public:
    /// Entries live in `folder` (made on the first write); `key` names what made them.
    FileCache(std::filesystem::path folder, std::string key);

    /// The bytes written under `name` with this key, or nullopt.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
    /// Keeps `bytes` under `name`; false when the folder cannot be written (the game goes
    /// on without the entry).
    bool Write(std::string_view name, std::span<const std::uint8_t> bytes) const;

    /// The file that holds `name`.
    std::filesystem::path PathOf(std::string_view name) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::string key_;
};

/// A 64-bit hash of `size` bytes, for telling damaged or different contents apart (not
/// for security).
std::uint64_t Hash64(const void* data, std::size_t size, std::uint64_t seed = 0);

}  // namespace dw
