#pragma once
// What the translation tests read: the texts every scene shows, the German catalogue of
// the build, and the .po and .pot files as the translators keep them.

#include <string>
#include <vector>

namespace dw::test {

struct ShownText {
    std::string scene;
    std::string path;
    /// The English text, or the form of a text composed with values.
    std::string english;
    bool translatable = true;
};

/// Every text widget of every scene of the game, active or not, after the scene's first
/// frame (when the behaviours have written their texts).
std::vector<ShownText> TextsOfEveryScene();

struct PoEntry {
    std::string english;
    std::string translated;
    bool fuzzy = false;
};
/// The entries of a .po or .pot file, the header left out.
std::vector<PoEntry> ReadPo(const std::string& path);

/// True when `text` holds a letter: texts without one (numbers, signs) are the same in
/// every language.
bool HasLetters(const std::string& text);

}  // namespace dw::test
