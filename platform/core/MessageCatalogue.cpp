/*
 * Turns the bytes of a .mo file into a map from English to translated text. Load reads the whole
 * file and passes it to Parse, which walks two parallel tables of strings and rejects the
 * catalogue if any read falls outside the bytes. Find then looks up exact matches.
 */
#include "platform/core/MessageCatalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace dw {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

std::uint32_t Swap(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Load(const std::filesystem::path& moFile) {
    std::ifstream in(moFile, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes);
}

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::string_view bytes) {
    bool swapped = false;
    // Assembles a little-endian word on any host. `swapped` is captured by reference, so setting
    // it after the magic is read changes every later read.
    auto word = [&](std::size_t at, std::uint32_t& out) {
        if (at + 4 > bytes.size()) return false;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        out = swapped ? Swap(v) : v;
        return true;
    };
    std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
    if (!word(0, magic)) return std::nullopt;
    if (magic == kSwappedMagic)
        swapped = true;
    else if (magic != kMagic)
        return std::nullopt;
    if (!word(8, count) || !word(12, originals) || !word(16, translations)) return std::nullopt;

    // Entry i of a table: length and offset of the i-th string.
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        std::uint32_t length = 0, offset = 0;
        if (!word(std::size_t(table) + 8u * i, length) || !word(std::size_t(table) + 8u * i + 4, offset))
            return false;
        // Widened before adding, so with a 64-bit size_t a large offset plus length cannot wrap
        // round and pass the check.
        if (std::size_t(offset) + length > bytes.size()) return false;
        out = bytes.substr(offset, length);
        return true;
    };
    MessageCatalogue catalogue;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view english, translated;
        if (!text(originals, i, english) || !text(translations, i, translated)) return std::nullopt;
        // The header (empty id) describes the file; plural forms keep their singular.
        if (english.empty()) continue;
        // Plural entries hold their forms separated by zero bytes: "day\0days" is kept as "day",
        // with the first translated form.
        english = english.substr(0, english.find('\0'));
        translated = translated.substr(0, translated.find('\0'));
        if (translated.empty()) continue;
        // Copies both texts, so the catalogue does not depend on `bytes` afterwards; for a
        // repeated id the first entry stays.
        catalogue.entries_.emplace(english, translated);
    }
    return catalogue;
}

const std::string* MessageCatalogue::Find(std::string_view english) const {
    const auto it = entries_.find(std::string(english));
    // Points into the map, so the result must not outlive the catalogue.
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace dw
