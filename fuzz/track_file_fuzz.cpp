// libFuzzer target for the track-file reader: any bytes must either read as a design
// that writes back to a file reading the same, or be refused with a place in the text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/levels/TrackFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dw::trackfile::Loaded r = dw::trackfile::Parse(text, "fuzz.json");
    if (r.ok()) {
        const std::string written = dw::trackfile::Write(*r.design);
        const dw::trackfile::Loaded back = dw::trackfile::Parse(written, "again.json");
        if (!back.ok() || dw::trackfile::Write(*back.design) != written) std::abort();
    } else if (r.error.line < 1 || r.error.column < 1 || r.error.what.empty()) {
        std::abort();
    }
    return 0;
}
