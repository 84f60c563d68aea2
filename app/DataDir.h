#pragma once
// Where the game keeps its data and its log when --data-dir names no folder.

#include <filesystem>

namespace dw {

/// $XDG_DATA_HOME/dunewhirl when that variable holds an absolute path, else
/// $HOME/.local/share/dunewhirl (the home folder comes from the user database when HOME
/// is unset). Reads the environment, so only the app layer calls it.
std::filesystem::path DefaultDataDir();

/// Where the log and crash reports go: $XDG_STATE_HOME/dunewhirl, else
/// $HOME/.local/state/dunewhirl, by the same rules.
std::filesystem::path DefaultStateDir();

/// Where generated pictures and sounds are kept between runs: $XDG_CACHE_HOME/dunewhirl,
/// else $HOME/.cache/dunewhirl, by the same rules.
std::filesystem::path DefaultCacheDir();

}  // namespace dw
