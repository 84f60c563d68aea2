/*
 * Turns the program's words into one command and returns its exit code. RunCommandLine registers
 * the subcommands with CLI11, each option bound to a local variable, reorders the words of
 * `settings set`, parses, and then tests the subcommands one after another. The first that was
 * given fills its argument struct and returns its command's result. With no subcommand, or with
 * `play`, control falls through to the end, where the texts are checked and moved into PlayOptions
 * for RunGame. Refused arguments return 2.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/AutodriveCommand.h"
#include "app/DataDir.h"
#include "app/GameLog.h"
#include "app/GameRunner.h"
#include "app/Languages.h"
#include "app/LayoutCommand.h"
#include "app/NotificationsCommand.h"
#include "app/ReplayCommand.h"
#include "app/SettingsCommand.h"
#include "app/TrackCommand.h"
#include "app/TreeCommand.h"

namespace dw {
namespace {

// `settings set KEY KIND VALUE` takes its three words as given, so a text value may begin
// with "-" ("-x", "--fast") without being read as an option. The options of the command
// move in front of a "--" and the words behind it, where the parser takes them verbatim.
std::vector<std::string> SettingsSetWordsVerbatim(std::vector<std::string> args) {
    // args[0] is the program, so the rewrite applies only when `settings` is the very first word
    // after it; everything else comes back unchanged.
    if (args.size() < 3 || args[1] != "settings") return args;
    auto isDataDir = [](const std::string& a) { return a == "--data-dir"; };
    std::size_t set = 2;
    // Steps over a --data-dir given between `settings` and `set`. The form with a separate folder
    // takes two words, so `set` may pass the end, which the next check catches.
    while (set < args.size() && (isDataDir(args[set]) || args[set].starts_with("--data-dir=")))
        set += isDataDir(args[set]) ? 2 : 1;
    if (set >= args.size() || args[set] != "set") return args;

    std::vector<std::string> options, words;
    bool verbatim = false;
    for (std::size_t i = set + 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // With KEY and KIND in hand, the next word is the value even if it is "--", "--help" or
        // "--data-dir". Behind an explicit "--" every word is taken the same way.
        if (verbatim || words.size() == 2) {
            // The value is the third word whatever it looks like; later words are options
            // again (a trailing --data-dir DIR), or extras the parser refuses.
            if (words.size() >= 3 && !verbatim && (isDataDir(a) || a.starts_with("--"))) {
                options.push_back(a);
                if (isDataDir(a) && i + 1 < args.size()) options.push_back(args[++i]);
                continue;
            }
            words.push_back(a);
        } else if (a == "--") {
            verbatim = true;
        } else if (isDataDir(a)) {
            options.push_back(a);
            if (i + 1 < args.size()) options.push_back(args[++i]);
        } else if (a.starts_with("--data-dir=") || a == "-h" || a == "--help") {
            options.push_back(a);
        } else {
            words.push_back(a);
        }
    }
    // Keeps everything up to and including `set`, then puts the options, a "--" and the words. So
    // `settings set k text -x --data-dir d` becomes `settings set --data-dir d -- k text -x`, and
    // "-x" reaches the parser as the value.
    std::vector<std::string> out(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(set) + 1);
    out.insert(out.end(), options.begin(), options.end());
    out.push_back("--");
    out.insert(out.end(), words.begin(), words.end());
    return out;
}

// A count or seed is plain decimal digits that fit the type: no sign, no blanks.
template <typename T>
std::optional<T> ParseUnsigned(const std::string& text, T max) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits; longer text is refused even
    // if it only has leading zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    T value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const T digit = static_cast<T>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With a max of
        // 255 and value 25, digit 5 gives (255 - 5) / 10 = 25 and passes, while digit 6 gives 24
        // and is refused.
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Dunewhirl: drive over the dunes to the finish flag, never on your roof."};
    // At most one subcommand; none at all is allowed and means play.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", [] { return BuildDescription(); },
                         "print the version and build fingerprint, then quit");

    PlayOptions play;
    std::string dataDir;
    // Both numbers are read as text, so that ParseUnsigned decides what is accepted and the error
    // can quote the words as typed.
    std::string frames, seed;
    std::string scene, now, script, trackFile, trackDifficulty;
    // Called for the program itself and for `play`, binding the same variables both times, so
    // `--seed 5` and `play --seed 5` end in the same place. Whether an option was given must
    // therefore be asked of both.
    auto addPlayOptions = [&](CLI::App& cmd) {
        cmd.add_option("--track", trackFile, "play a track file");
        cmd.add_option("--difficulty", trackDifficulty, "the track's difficulty: easy or hard")
            ->check(CLI::IsMember({"easy", "hard"}));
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

    CLI::App* layout =
        app.add_subcommand("layout", "check a scene's interface at a window size");
    LayoutArgs layoutArgs;
    layout->add_option("--scene", layoutArgs.scene, "scene name or build index")->required();
    layout->add_option("--size", layoutArgs.size, "window size WxH (default 1280x720)");
    layout->add_option("--density", layoutArgs.density, "pixels per window point (default 1)");
    layout->add_option("--scale", layoutArgs.scale,
                       "interface scale in percent, 75 to 150 (default 0: auto)");
    layout->add_option("--open", layoutArgs.open, "widget paths clicked first, in order")
        ->expected(1, -1);

    CLI::App* autodrive = app.add_subcommand("autodrive", "a driving bot plays one map headless");
    AutodriveArgs drive;
    std::string driveDir;
    autodrive->add_option("--map", drive.map, "map number, 1 to 8")->required();
    autodrive->add_option("--difficulty", drive.difficulty, "easy or hard")->required();
    autodrive->add_option("--car", drive.car, "car index, 0 to 8");
    autodrive->add_option("--data-dir", driveDir, "folder of settings.db (default: in memory)");
    autodrive->add_option("--save-replay", drive.saveReplay, "write the run's replay file");
    autodrive->add_option("--driver", drive.driver,
                          "bot (default), person (a keyboard player) or up (Up held only)");

    CLI::App* replay = app.add_subcommand("replay", "stored runs and replay files");
    replay->require_subcommand(1);
    ReplayArgs replayArgs;
    std::string replayDir;
    // Kept apart from replayArgs.map, which is set after parsing and only when --map was really
    // given.
    int replayMap = 0;
    // The four actions share replayDir and replayArgs. `list` takes only the data folder, `import`
    // adds a required file, `export` adds map and difficulty to that, and `verify` takes its file
    // as an option, so it can also go without one.
    for (const char* action : {"list", "verify", "export", "import"}) {
        CLI::App* cmd = replay->add_subcommand(action, std::string("replay ") + action);
        cmd->add_option("--data-dir", replayDir, "folder of settings.db");
        if (std::string_view(action) == "list") continue;
        if (std::string_view(action) != "import") {
            cmd->add_option("--map", replayMap, "map number, 1 to 8");
            cmd->add_option("--difficulty", replayArgs.difficulty, "easy or hard");
        }
        if (std::string_view(action) == "verify")
            cmd->add_option("--file", replayArgs.file, "a replay file");
        else
            cmd->add_option("file", replayArgs.file, "the replay file")->required();
    }

    CLI::App* track = app.add_subcommand("track", "check a track file, or start a new one");
    track->require_subcommand(1);
    std::string checkFile, newFile;
    CLI::App* trackCheck =
        track->add_subcommand("check", "validate, then the driving bot drives easy and hard");
    trackCheck->add_option("file", checkFile, "track file")->required();
    CLI::App* trackNew = track->add_subcommand("new", "write a starter track that passes the check");
    trackNew->add_option("file", newFile, "track file to create")->required();

    CLI::App* notifications = app.add_subcommand("notifications", "list scheduled notifications");
    std::string notificationsDir;
    notifications->add_option("--data-dir", notificationsDir, "folder of settings.db");

    std::vector<std::string> args =
        SettingsSetWordsVerbatim(std::vector<std::string>(argv, argv + argc));
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
    app.name(args[0]);
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help is a success; every refused argument exits 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    auto resolveDir = [](const std::string& dir) {
        return dir.empty() ? DefaultDataDir() : std::filesystem::path(dir);
    };

    // A subcommand tests true once it was parsed. `settings set` makes both true, so the inner one
    // is asked before the listing is chosen.
    if (*settings) {
        if (*settingsSet)
            return SetSetting(resolveDir(settingsDir), key, kind, value, std::cerr);
        return DumpSettings(resolveDir(settingsDir), std::cout, std::cerr);
    }
    if (*notifications)
        return ListNotifications(resolveDir(notificationsDir), std::cout, std::cerr);
    if (*layout) {
        // Checked in the language the system asks for: LANG=de_DE.UTF-8 checks German.
        StartLanguages("");
        return RunLayoutCommand(layoutArgs, std::cout, std::cerr);
    }
    if (*replay) {
        for (CLI::App* cmd : replay->get_subcommands()) {
            replayArgs.action = cmd->get_name();
            // The names are tested before count, because CLI11 throws when asked about an option
            // that a subcommand never registered, and `list` and `import` have no --map.
            if (replayArgs.action != "list" && replayArgs.action != "import" &&
                cmd->count("--map"))
                replayArgs.map = replayMap;
        }
        replayArgs.dataDir = resolveDir(replayDir);
        return RunReplayCommand(replayArgs, std::cout, std::cerr);
    }
    if (*tree) return RunTreeCommand(treeScene, std::cout, std::cerr);
    if (*track) {
        if (*trackCheck) return RunTrackCheck(checkFile, std::cout, std::cerr);
        return RunTrackNew(newFile, std::cout, std::cerr);
    }
    if (*autodrive) {
        // resolveDir is left out on purpose here: without --data-dir the field stays unset and the
        // run uses a store in memory, not the player's default folder.
        if (!driveDir.empty()) drive.dataDir = driveDir;
        return RunAutodriveCommand(drive, std::cout, std::cerr);
    }

    play.dataDir = resolveDir(dataDir);
    play.cacheDir = DefaultCacheDir();
    // The count tests catch an option given with an empty text. It then goes to ParseUnsigned and
    // is refused, where a test of the text alone would treat it as not given.
    if (!frames.empty() || app.count("--frames") || playCmd->count("--frames")) {
        // The limit is that of the signed type, so the cast below cannot change the value.
        constexpr auto kMaxFrames = std::numeric_limits<long long>::max();
        const auto parsed = ParseUnsigned<unsigned long long>(frames, kMaxFrames);
        if (!parsed) {
            std::cerr << "--frames takes a whole number from 0 to " << kMaxFrames << ", not \""
                      << frames << "\"\n";
            return 2;
        }
        play.frames = static_cast<long long>(*parsed);
    }
    if (!trackDifficulty.empty() && trackFile.empty()) {
        std::cerr << "--difficulty goes with --track FILE\n";
        return 2;
    }
    // The file is only named here; RunGame loads it. Without --difficulty the comparison is false
    // and the track is played on easy.
    if (!trackFile.empty()) {
        if (!scene.empty()) {
            std::cerr << "--track and --scene each choose the first scene; give one\n";
            return 2;
        }
        play.track = trackFile;
        play.trackHard = trackDifficulty == "hard";
    }
    if (!scene.empty()) play.scene = scene;
    if (!now.empty()) play.now = now;
    if (!script.empty()) play.script = script;
    if (!seed.empty() || app.count("--seed") || playCmd->count("--seed")) {
        constexpr auto kMaxSeed = std::numeric_limits<std::uint64_t>::max();
        const auto parsed = ParseUnsigned<std::uint64_t>(seed, kMaxSeed);
        if (!parsed) {
            std::cerr << "--seed takes a whole number from 0 to " << kMaxSeed << ", not \""
                      << seed << "\"\n";
            return 2;
        }
        play.seed = *parsed;
    }
    // Tests the text as typed, not the resolved folder: a named --data-dir also takes the log and
    // crash report, while the default data folder leaves them to the state folder.
    play.logDir = dataDir.empty() ? DefaultStateDir() : play.dataDir;
    return RunGame(play, std::cerr);
}

}  // namespace dw
