#pragma once
// Where the game keeps its data when --data-dir names no folder.

#include <filesystem>

namespace dw {

/// $XDG_DATA_HOME/dunewhirl when that variable holds an absolute path, else
/// $HOME/.local/share/dunewhirl (the home folder comes from the user database when HOME
/// is unset). Reads the environment, so only the app layer calls it.
std::filesystem::path DefaultDataDir();

}  // namespace dw
