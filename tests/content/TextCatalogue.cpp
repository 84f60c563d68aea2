/*
 * Supplies both sides of a translation check: the English texts found by running each scene for
 * one frame, and the entries parsed from catalogue files. Scenes are read through a frame system
 * that walks the object tree at render time. The parser goes line by line, joining quoted
 * continuation lines to the field opened last.
 */
#include "TextCatalogue.h"

#include <fstream>
#include <sstream>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneTable.h"
#include "platform/ui/Text.h"

namespace dw::test {
namespace {

std::string PathOf(const SceneObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// Collects at the render step of the first frame, so a scene that asks for another one
// at once (the menu sends a new player to the tutorial) is still the one read.
struct Collector : FrameSystem {
    std::string scene;
    std::vector<ShownText>* out = nullptr;
    bool done = false;
    void OnRender(Engine& e) override {
        // Later renders are ignored, or texts of a following scene would be filed under this
        // scene's name.
        if (done) return;
        done = true;
        e.ForEachObject([&](SceneObject& o) {
            for (auto* t : o.GetComponents<ui::Text>())
                out->push_back({scene, PathOf(o), t->form().empty() ? t->text() : t->form(),
                                t->translatable()});
        });
    }
};

// Reads from the first quote at or after `from` to the next unescaped one, so an escaped quote
// stays in the text.
std::string Unquote(const std::string& line, std::size_t from) {
    std::string out;
    const auto open = line.find('"', from);
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

}  // namespace

std::vector<ShownText> TextsOfEveryScene() {
    Log::SetConsole(false);
    std::vector<ShownText> out;
    const SceneTable table = MakeGameScenes(LevelAssets());
    for (int i = 0; i < table.size(); ++i) {
        // Each scene gets a new engine, so nothing left by one scene affects the next; the outer
        // table only supplies count and names.
        EngineHarness h(MakeGameScenes(LevelAssets()));
        Collector c;
        c.scene = table.NameOf(i);
        c.out = &out;
        h.engine->AddSystem(&c);
        h.engine->LoadSceneNow(i);
        h.Frames(1);
        h.engine->RemoveSystem(&c);
    }
    Log::SetConsole(true);
    return out;
}

std::vector<PoEntry> ReadPo(const std::string& path) {
    std::ifstream in(path);
    std::vector<PoEntry> out;
    PoEntry entry;
    std::string* field = nullptr;
    bool fuzzy = false;
    auto finish = [&] {
        // The header has an empty msgid, so this test drops it. Long texts also open with an empty
        // string, but their continuation lines have been joined by now.
        if (!entry.english.empty()) out.push_back(entry);
        entry = PoEntry{};
        field = nullptr;
    };
    std::string line;
    while (std::getline(in, line)) {
        // The flag line precedes its msgid, so it is held here until the previous entry is closed.
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
        if (line.rfind("msgid ", 0) == 0) {
            finish();
            entry.fuzzy = fuzzy;
            fuzzy = false;
            entry.english = Unquote(line, 5);
            field = &entry.english;
        } else if (line.rfind("msgstr ", 0) == 0) {
            entry.translated = Unquote(line, 6);
            field = &entry.translated;
        } else if (!line.empty() && line[0] == '"' && field) {
            *field += Unquote(line, 0);
        }
    }
    // No further msgid follows the last entry to close it.
    finish();
    return out;
}

bool HasLetters(const std::string& text) {
    // Bytes from 0x80 up belong to non-ASCII UTF-8 characters, so "Ü" counts as a letter while "12
    // %" has none. Unsigned char keeps the isalpha argument in its valid range.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

}  // namespace dw::test
