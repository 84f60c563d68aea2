/*
 * Runs a play session from its options to its exit code. The clock, script and track are checked
 * first, so bad input returns 2 before the log or the store is opened. Then the services are built
 * in dependency order, with the engine on top of them and the presentation, recorder, ghosts and
 * replay theatre on top of the engine. The loop plays one frame per pass until the script, the
 * frame count, the engine or a signal ends it. Each of these ends leads to the same closing steps,
 * which end the run, shut the engine down and save.
 */
#include "app/GameRunner.h"

#include <ostream>

#include "app/GameLog.h"
#include "app/Languages.h"
#include "app/Presentation.h"
#include "app/ProcessTrackCheck.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "content/BuildSettings.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "platform/core/BuildId.h"
#include "content/replay/Ghosts.h"
#include "content/replay/ReplayTheatre.h"
#include "content/replay/RunRecorder.h"
#include "content/levels/TrackFile.h"
#include "content/menu/OptionsApply.h"
#include "content/tracks/TrackHash.h"
#include "content/tracks/TrackSession.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Translator.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/sdk/notifications/NotificationBanner.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "state/StoredBindings.h"
#include "platform/ui/UiSystem.h"
#include "rewards/NotificationMessages.h"
#include "state/DateText.h"
#include "state/GameOptions.h"
#include "state/Keys.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {

int RunGame(const PlayOptions& options, std::ostream& err) {
    Clock clock;
    if (options.now) {
        auto moment = ParseDateText(*options.now);
        if (!moment) {
            err << "--now takes \"MM/dd/yyyy HH:mm:ss\", not \"" << *options.now << "\"\n";
            return 2;
        }
        clock.Set(*moment);
    }

    std::optional<std::vector<ScriptCommand>> commands;
    if (options.script) {
        std::string why;
        auto text = ReadScriptFile(*options.script, &why);
        if (!text) {
            err << why << "\n";
            return 2;
        }
        auto parsed = ParseScript(*text);
        if (!parsed.error.empty()) {
            err << *options.script << ": " << parsed.error << "\n";
            return 2;
        }
        commands = std::move(parsed.commands);
    }

    // Shared with the scenes through MakeGameScenes below. A track given in the options is put
    // into it before the engine exists.
    auto session = std::make_shared<TrackSession>();
    // The editor's checks run this very binary, whatever it was started as.
    session->startCheck = [](const std::filesystem::path& file) {
        return StartProcessTrackCheck("/proc/self/exe", file);
    };
    if (options.track) {
        trackfile::Loaded loaded = trackfile::Load(*options.track);
        if (!loaded.ok()) {
            err << loaded.error.Text() << "\n";
            return 2;
        }
        session->design = std::move(*loaded.design);
        session->difficulty = options.trackHard ? Difficulty::Hard : Difficulty::Easy;
        session->hash = TrackHash(loaded.text);
    }

    std::optional<std::filesystem::path> earlierCrash;
    if (options.logDir) earlierCrash = StartGameLog(*options.logDir, err);
    // Made after --now has been applied, as it is built on the clock; a given seed is fixed on top
    // of that.
    SeedSource seeds(clock);
    if (options.seed) seeds.Fix(*options.seed);

    const GameAssets assets = GameAssets::Load(options.cacheDir, ProgramBuildId());
    // The store is opened before the languages start because the chosen language is read from it.
    // It is declared ahead of everything that holds its pointer or its database, so it is
    // destroyed after them.
    std::unique_ptr<Store> store = Store::Open(options.dataDir);
    StartLanguages(store->GetString(keys::kLanguage));
    StoredNotificationScheduler notifications(store->database());
    NotificationBanner notificationBanner(notifications, {"ui/banner", "app/icon"});
    constexpr const char* kCrashNotice = N_("The last run crashed. Report: {}");
    std::vector<std::string> bannerForms = NotificationForms();
    // The notice joins the forms as a plain pattern with its {} still open; the path is put in
    // only when the banner is posted.
    bannerForms.emplace_back(kCrashNotice);
    notificationBanner.SetForms(std::move(bannerForms));
    // A player who starts the game from the desktop never sees the console: the first
    // banner says where the last fault's report is.
    if (earlierCrash)
        notificationBanner.Post(
            {"Dunewhirl", FillForm(kCrashNotice, {earlierCrash->string()})});
    // Made before the engine and gone after it: the game's advertisements must not
    // outlive their provider.
    DesktopSdks sdks(build::kAdSettings, build::kSignInSettings);
    Engine engine(MakeGameScenes(assets, session), EngineServices{.store = store.get(),
                                                         .clock = &clock,
                                                         .seeds = &seeds,
                                                         .notifications = &notifications,
                                                         .sdks = sdks.sdks()});
    // Read before the presentation is created, since creating it already needs the vsync and
    // full-screen choices. The options as a whole are applied further down, once the display is
    // attached.
    const GameOptions chosen = ReadGameOptions(*store);
    Log::Info("options: " + DescribeGameOptions(chosen));
    auto presentation =
        Presentation::Create(engine, assets, options.headless, chosen.vsync, chosen.fullscreen);
    if (!presentation) {
        err << "cannot open a window (no display?); use --headless to run without one\n";
        return 1;
    }
    engine.input().SetBindings(ReadBindings(*store));
    engine.SetUrlOpener(&presentation->urls());
    engine.SetDisplay(&presentation->display());
    ApplyGameOptions(engine, chosen);
    // F11 and the options panel's full-screen switch are one setting.
    Store* stored = store.get();
    // Captures a plain pointer, which holds because the store outlives the presentation that keeps
    // this listener. Saving at once means the choice does not wait for an orderly quit.
    presentation->SetFullscreenListener([stored](bool on) {
        WriteFullscreen(*stored, on);
        stored->Save();
    });
    engine.AddSystem(&notificationBanner);
    sdks.Attach(engine);
    // Every run of a map is recorded; finished and crashed ones go into the run tables.
    RunTables runTables(store->database());
    ui::UiSystem& ui = presentation->ui();
    // A run that ends is encoded and handed to the run tables in one step. The callbacks refer to
    // locals of this function, so those must be declared before the recorder.
    RunRecorder recorder(engine, {.screenSize = [&ui] { return ui.screenSize(); },
                                  .onRunEnded = [&runTables](RunRecord&& run) {
                                      runTables.RecordRun(run, EncodeRun(run));
                                  }});
    Ghosts ghosts(engine, assets.art, runTables);
    Presentation* shown = presentation.get();
    ReplayTheatre theatre(engine, runTables, &recorder, &ghosts,
                          {.redraw = [shown] { shown->Redraw(); },
                           .screenSize = [&ui] { return ui.screenSize(); }});
    // Created this late because its hooks come from the presentation.
    std::optional<ScriptRunner> script;
    if (commands) script.emplace(std::move(*commands), presentation->ScriptHooks());

    // A given track starts in the user track scene, otherwise the main menu comes first. A scene
    // option replaces either; it is resolved here because the scene table belongs to the engine.
    int first = options.track ? *engine.sceneTable().IndexOf(scenes::kUserTrack) : scenes::kMainMenu;
    if (options.scene) {
        auto index = engine.sceneTable().Resolve(*options.scene);
        if (!index) {
            err << "no scene " << *options.scene << "\n";
            return 2;
        }
        first = *index;
    }

    InstallQuitSignals();
    engine.LoadSceneNow(first);
    int exitCode = 0;
    long long frames = 0;
    bool scriptDone = !script;
    for (;;) {
        presentation->PumpEvents();
        presentation->PaceFrame();
        const float dt = presentation->NextFrameTime();
        if (script && !scriptDone) {
            const auto step = script->BeforeFrame(engine, clock, dt);
            if (step == ScriptRunner::Step::Error) {
                err << *options.script << ": " << script->error() << "\n";
                exitCode = 1;
                break;
            }
            if (step == ScriptRunner::Step::Quit) break;
            // A finished script ends a headless session, which would otherwise have nothing left
            // to stop it but a quit request or a signal. With a window or a frame count the loop
            // goes on without the script.
            if (step == ScriptRunner::Step::Done) {
                scriptDone = true;
                if (options.headless && !options.frames) break;
            }
        }
        // When the theatre's Tick returns true, the engine's own frame is skipped for this pass,
        // which still counts as a frame.
        if (!theatre.Tick(dt)) engine.Frame(dt);
        // A fixed clock is moved on by hand, by the unscaled frame time, so that a changed time
        // scale does not alter its pace.
        if (clock.IsFixed()) clock.Advance(TimeSpan::FromSeconds(engine.time().unscaledDeltaTime));
        ++frames;
        // Compared after the frame was played: 3 ends after three passes, and 0 ends after one.
        if (options.frames && frames >= *options.frames) break;
        if (engine.quitRequested() || QuitSignalled()) break;
    }
    // The order matters: a run still going is ended while the engine is up, then the engine shuts
    // down, and the store is saved after both so that it holds what they wrote.
    recorder.EndRun();
    engine.Shutdown();
    store->SaveBeforeQuit();
    // The presentation was declared after the engine and is destroyed before it. Clearing these
    // pointers keeps the engine from holding parts of it that are gone.
    engine.SetUrlOpener(nullptr);
    engine.SetDisplay(nullptr);
    engine.RemoveSystem(&notificationBanner);
    return exitCode;
}

}  // namespace dw
