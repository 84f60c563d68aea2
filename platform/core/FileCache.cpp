/*
 * Stores blobs of bytes as files whose names come from the entry's name, and hands them back only
 * after checking them. Write lays down a header of lengths and hashes, then the name and contents,
 * in a temporary file that is renamed over the target. Read takes the same fields in the same
 * order and gives up at the first one that disagrees. Hash64 ties the two together: it names the
 * files through PathOf and fills and checks the header.
 */
#include "platform/core/FileCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace dw {
namespace {

// Layout: magic, then the key's, the name's and the contents' lengths and hashes, then the
// name and the contents themselves. Numbers are little-endian 64-bit.
constexpr char kMagic[8] = {'D', 'W', 'C', 'A', 'C', 'H', 'E', '1'};
// 8 + 48 = 56 bytes. The six Put calls in Write and the offsets 0 to 40 in Read must keep the same
// order.
constexpr std::size_t kHeader = sizeof(kMagic) + 6 * 8;

void Put(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Needs eight readable bytes at `p`. Each byte is widened before the shift, since shifting a plain
// int by 32 or more is undefined.
std::uint64_t Take(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(p[i]) << (8 * i);
    return v;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

// Entry file names contain this hash, so changing the arithmetic leaves existing entries unfound.
std::uint64_t Hash64(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
    // Four independent lanes keep the multiplier busy on large pictures.
    std::uint64_t lane[4] = {seed ^ kMul, seed + 1, seed ^ 0x632be59bd9b4e019ull, seed - kMul};
    std::size_t i = 0;
    // Whole 32-byte blocks go through the lanes and the rest byte by byte below: 70 bytes make two
    // rounds and a tail of 6.
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            // memcpy reads the word whatever the alignment of `data`.
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * kMul;
            lane[k] ^= lane[k] >> 29;
        }
    // The different addends keep two equal lanes from cancelling each other in the xor.
    std::uint64_t h = Mix(lane[0]) ^ Mix(lane[1] + 1) ^ Mix(lane[2] + 2) ^ Mix(lane[3] + 3);
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return Mix(h ^ size);
}

FileCache::FileCache(std::filesystem::path folder, std::string key)
    : folder_(std::move(folder)), key_(std::move(key)) {}

// "a/b" and "a b" both become "a-b" and differ only in the hash part.
std::filesystem::path FileCache::PathOf(std::string_view name) const {
    // Readable and safe as a file name; the hash keeps names apart that sanitise alike.
    std::string file;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_';
        file += plain ? c : '-';
    }
    // Sixteen hex digits and the terminator.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Hash64(name.data(), name.size())));
    return folder_ / (file + "." + hash + ".bin");
}

std::optional<std::vector<std::uint8_t>> FileCache::Read(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::uint8_t header[kHeader];
    if (!in.read(reinterpret_cast<char*>(header), kHeader)) return std::nullopt;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt;
    const std::uint8_t* h = header + sizeof kMagic;
    const std::uint64_t keySize = Take(h), keyHash = Take(h + 8);
    const std::uint64_t nameSize = Take(h + 16), nameHash = Take(h + 24);
    const std::uint64_t size = Take(h + 32), hash = Take(h + 40);
    if (keySize != key_.size() || keyHash != Hash64(key_.data(), key_.size()) ||
        nameSize != name.size() || nameHash != Hash64(name.data(), name.size()))
        return std::nullopt;
    // The check above has tied nameSize to the caller's own name, so this allocation is not sized
    // by the file alone.
    std::string storedName(nameSize, '\0');
    if (!in.read(storedName.data(), std::streamsize(nameSize)) || storedName != name)
        return std::nullopt;
    // The length comes from the file: it must match what the file holds before anything
    // that large is made.
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(PathOf(name), ec);
    // A 5-byte name with 100 bytes of contents needs a file of exactly 161 bytes; extra bytes at
    // the end are refused as well.
    if (ec || fileSize != kHeader + nameSize + size) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return std::nullopt;
    if (Hash64(bytes.data(), bytes.size()) != hash) return std::nullopt;
    // An entry written with no contents comes back as an empty vector, which is distinct from
    // nullopt.
    return bytes;
}

bool FileCache::Write(std::string_view name, std::span<const std::uint8_t> bytes) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // create_directories also returns false when the folder already exists, so only `ec` tells a
    // failure.
    if (ec) return false;
    std::vector<std::uint8_t> header(kMagic, kMagic + sizeof kMagic);
    Put(header, key_.size());
    Put(header, Hash64(key_.data(), key_.size()));
    Put(header, name.size());
    Put(header, Hash64(name.data(), name.size()));
    Put(header, bytes.size());
    Put(header, Hash64(bytes.data(), bytes.size()));

    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target = PathOf(name);
    std::filesystem::path temp = target;
    // The process id separates processes and the counter separates calls within one, so two
    // writers of the same name don't share a temporary file. It sits beside the target because a
    // rename cannot cross file systems.
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
        out.write(name.data(), std::streamsize(name.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // all. The enclosing block closes the file before the rename.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace dw
