#pragma once
// Opening a web address: the maker's pages in the system browser, the game's store page
// in the store. Without a window (headless runs, tests) the address is only logged.

#include <string_view>

namespace dw {

/// Logs "OpenURL " + `url`, then hands it to the system when a window is open. Main
/// thread; returns at once (the browser opens on its own).
void OpenURL(std::string_view url);

}  // namespace dw
