#pragma once
// The game's first start played by a script, headless, as the command line runs it: a
// fresh store in a folder of its own, the clock at 12/23/2026 10:00, seed 3, the menu
// loaded. The scripted first-start tests share it and watch the frames it runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/Store.h"
#include "support/TempDir.h"

namespace dw::test {

class ScriptedFirstStart {
  public:
    /// A script that does not parse leaves `error()` set and runs no frame.
    explicit ScriptedFirstStart(std::string_view script);
    ~ScriptedFirstStart();
    ScriptedFirstStart(const ScriptedFirstStart&) = delete;
    ScriptedFirstStart& operator=(const ScriptedFirstStart&) = delete;

    /// Plays what the script asks before the next frame, then that frame. False once the
    /// script has ended or failed.
    bool Step();
    /// Why the script failed to parse or run; empty while it is fine.
    const std::string& error() const { return error_; }
    /// Quits the game as its window closing does and closes the store, so the folder can be
    /// opened again as a new start would.
    void Quit();

    const std::filesystem::path& folder() const { return dir_.path(); }
    Store& store() { return *store_; }
    Engine& engine() { return *engine_; }

  private:
    TempDir dir_;
    std::unique_ptr<Store> store_;
    Clock clock_;
    SeedSource seeds_{clock_};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Presentation> presentation_;
    std::optional<ScriptRunner> runner_;
    std::string error_;
};

}  // namespace dw::test
