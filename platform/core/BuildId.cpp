/*
 * Finds the build id in the ELF notes mapped into the running program and turns it into
 * hexadecimal text. ProgramBuildId searches on its first call and returns the kept result
 * afterwards.
 */
#include "platform/core/BuildId.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace dw {
namespace {

// Looks through the main program's note segments for the GNU build id.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    auto& id = *static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the program was loaded, so the load address is
        // added.
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const char* name = p + sizeof note;
            // Name and descriptor are each padded to a multiple of 4: a size of 5 takes 8 bytes.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            const char* next = desc + ((note.n_descsz + 3) & ~3u);
            // A note reaching past the segment ends the walk before its contents are read.
            if (next > end) break;
            // The name size of 4 includes the terminating zero of "GNU".
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[k]));
                    id += hex;
                }
                return 1;
            }
            p = next;
        }
    }
    return 1;  // the first object listed is the program itself: stop there
}

}  // namespace

std::string ProgramBuildId() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(FindBuildId, &found);
        return found;
    }();
    return id;
}

}  // namespace dw
