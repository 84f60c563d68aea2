#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AutodriveCommand.h"
#include "app/DataDir.h"
#include "app/GameRunner.h"
#include "app/NotificationsCommand.h"
#include "app/SettingsCommand.h"
#include "app/TreeCommand.h"

namespace dw {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Dunewhirl: drive over the dunes to the finish flag, never on your roof."};
    app.require_subcommand(0, 1);

    PlayOptions play;
    std::string dataDir;
    long long frames = -1;
    std::string scene, now, script;
    std::uint64_t seed = 0;
    auto addPlayOptions = [&](CLI::App& cmd) {
        cmd.add_flag("--headless", play.headless, "run without window or audio device");
        cmd.add_option("--frames", frames, "quit in order after N frames");
        cmd.add_option("--data-dir", dataDir, "folder of settings.db");
        cmd.add_option("--scene", scene, "first scene, by name or build index");
        cmd.add_option("--now", now, "set the clock: \"MM/dd/yyyy HH:mm:ss\"");
        cmd.add_option("--script", script, "play input from a script file");
        cmd.add_option("--seed", seed, "fix every random seed");
    };
    addPlayOptions(app);
    CLI::App* playCmd = app.add_subcommand("play", "play the game (the default)");
    addPlayOptions(*playCmd);

    CLI::App* settings = app.add_subcommand("settings", "list every stored key");
    std::string settingsDir;
    settings->add_option("--data-dir", settingsDir, "folder of settings.db");
    settings->require_subcommand(0, 1);
    CLI::App* settingsSet = settings->add_subcommand("set", "write and save one key");
    std::string key, kind, value;
    settingsSet->add_option("key", key)->required();
    settingsSet->add_option("kind", kind)->required()->check(CLI::IsMember({"int", "float", "text"}));
    settingsSet->add_option("value", value)->required();
    settingsSet->add_option("--data-dir", settingsDir, "folder of settings.db");

    CLI::App* tree = app.add_subcommand("tree", "print a scene's objects after its first frame");
    std::string treeScene;
    tree->add_option("--scene", treeScene, "scene name or build index")->required();

    CLI::App* autodrive = app.add_subcommand("autodrive", "a driving bot plays one map headless");
    AutodriveArgs drive;
    std::string driveDir;
    autodrive->add_option("--map", drive.map, "map number, 1 to 8")->required();
    autodrive->add_option("--difficulty", drive.difficulty, "easy or hard")->required();
    autodrive->add_option("--car", drive.car, "car index, 0 to 8");
    autodrive->add_option("--data-dir", driveDir, "folder of settings.db (default: in memory)");

    CLI::App* notifications = app.add_subcommand("notifications", "list scheduled notifications");
    std::string notificationsDir;
    notifications->add_option("--data-dir", notificationsDir, "folder of settings.db");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    auto resolveDir = [](const std::string& dir) {
        return dir.empty() ? DefaultDataDir() : std::filesystem::path(dir);
    };

    if (*settings) {
        if (*settingsSet)
            return SetSetting(resolveDir(settingsDir), key, kind, value, std::cerr);
        return DumpSettings(resolveDir(settingsDir), std::cout);
    }
    if (*notifications)
        return ListNotifications(resolveDir(notificationsDir), std::cout, std::cerr);
    if (*tree) return RunTreeCommand(treeScene, std::cout, std::cerr);
    if (*autodrive) {
        if (!driveDir.empty()) drive.dataDir = driveDir;
        return RunAutodriveCommand(drive, std::cout, std::cerr);
    }

    play.dataDir = resolveDir(dataDir);
    if (frames >= 0) play.frames = frames;
    if (!scene.empty()) play.scene = scene;
    if (!now.empty()) play.now = now;
    if (!script.empty()) play.script = script;
    if (seed != 0 || app.count("--seed") || playCmd->count("--seed")) play.seed = seed;
    return RunGame(play, std::cerr);
}

}  // namespace dw
