#pragma once
// The game's real scenes on a live engine with the interface routing pointers, so tests
// drive the main menu the way a player does: clicks on widgets by their paths.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineHarness.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw::test {

class MenuFixture {
  public:
    MenuFixture() : MenuFixture(MakeGameScenes(Assets())) {}
    /// Another scene table: its scene 0 should be the real menu (BuildMainMenu).
    explicit MenuFixture(SceneTable table) : harness(std::move(table)), ui(*harness.engine) {}

    /// Generated once for the whole test program: painting every picture takes a while.
    static const GameAssets& Assets() {
        static const GameAssets assets = GameAssets::Generate();
        return assets;
    }

    Engine& engine() { return *harness.engine; }
    Store& store() { return *harness.store; }

    /// Loads the main menu and runs its first frame (creation and start-up steps).
    void LoadMenu() {
        engine().LoadSceneNow(scenes::kMainMenu);
        harness.Frames(1);
    }
    /// A menu start as a returning player makes it: after the first launch.
    void LoadReturningMenu() {
        LoadMenu();
        LoadMenu();
    }
    MenuManager& menu() { return *MenuManager::_instance; }

    /// Clicks the widget at `path` and runs the frame that delivers the click.
    ::testing::AssertionResult Click(const std::string& path) {
        if (!ui.ClickAt(path))
            return ::testing::AssertionFailure() << "no active widget at " << path;
        harness.Frames(1);
        return ::testing::AssertionSuccess();
    }
    SceneObject* Find(const std::string& path) { return engine().FindPath(path); }
    bool Shown(const std::string& path) { return Find(path) != nullptr; }
    std::string TextAt(const std::string& path) {
        SceneObject* o = Find(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    const std::string& sceneName() { return engine().activeScene().name(); }

    EngineHarness harness;
    ui::UiSystem ui;
};

}  // namespace dw::test
