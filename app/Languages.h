#pragma once
// Where the game finds its message catalogues and which languages the system asks for.
// Reads the environment, so only the app layer calls it.

#include <filesystem>
#include <string>
#include <vector>

namespace dw {

/// The locale names the system asks for, best first: each entry of LANGUAGE (a list
/// split at ':'), then the first set one of LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> SystemLanguages();

/// Catalogue folders, in order: "locale" beside the binary (a build folder), the
/// installed "../share/locale" beside it, then the folder the build was configured to
/// install into.
std::vector<std::filesystem::path> CatalogueFolders();

/// Points the translator at the catalogues and the system's languages, then switches to
/// `stored` (the player's choice; empty follows the system).
void StartLanguages(const std::string& stored);

}  // namespace dw
