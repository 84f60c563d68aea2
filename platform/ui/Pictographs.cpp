/*
 * Walks UTF-8 text one encoded character at a time, copies what is kept, then trims spaces at both
 * ends.
 */
#include "platform/ui/Pictographs.h"

namespace dw::ui {

std::string WithoutPictographs(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE2 means three bytes, 0xF0 four, which is dropped.
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view unit = text.substr(i, length);
        if (length < 4 && unit != "\xEF\xB8\x8F") out += unit;
        i += length;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace dw::ui
