/*
 * Collects the wanted languages and the catalogue folders and hands both to the translator before
 * the stored choice is applied. The LANGUAGE list goes in first, in its own order, followed by one
 * locale variable.
 */
#include "app/Languages.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/core/Translator.h"

#ifndef DW_INSTALL_LOCALEDIR
#define DW_INSTALL_LOCALEDIR "/usr/share/locale"
#endif

namespace dw {

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            // Empty entries are dropped: "de::fr" gives "de" and "fr".
            const auto cut = rest.find(':');
            if (cut != 0) out.emplace_back(rest.substr(0, cut));
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            out.emplace_back(value);
            // Only the first variable that is set and not empty counts, so LC_ALL hides LANG.
            break;
        }
    return out;
}

std::vector<std::filesystem::path> CatalogueFolders() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For a program at /opt/game/bin/dunewhirl these are /opt/game/bin/locale and
        // /opt/game/share/locale, ahead of the installed folder.
        out.push_back(self.parent_path() / "locale");
        out.push_back((self.parent_path() / ".." / "share" / "locale").lexically_normal());
    }
    out.emplace_back(DW_INSTALL_LOCALEDIR);
    return out;
}

void StartLanguages(const std::string& stored) {
    Translator::SetCatalogueFolders(CatalogueFolders());
    Translator::SetSystemLanguages(SystemLanguages());
    Translator::Choose(stored);
}

}  // namespace dw
