/*
 * Folds the text byte by byte into 64 bits; unsigned bytes keep 0x80 and up from sign-extending.
 */
#include "content/tracks/TrackHash.h"

#include <fmt/format.h>

#include <cstdint>

namespace dw {

std::string TrackHash(std::string_view fileText) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : fileText) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return fmt::format("{:016x}", h);
}

}  // namespace dw
