#include "app/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace dw {
namespace {

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    // No home at all (a bare service account): keep the data beside the working folder.
    return std::filesystem::current_path();
}

// The XDG rules say a relative value is invalid and must be ignored.
std::filesystem::path XdgDir(const char* variable, const std::filesystem::path& underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "dunewhirl";
    }
    return HomeDir() / underHome / "dunewhirl";
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path DefaultStateDir() {
    return XdgDir("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

std::filesystem::path DefaultCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

}  // namespace dw
