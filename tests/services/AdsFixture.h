#pragma once
// A run with the advertising service: scene 0 is a small main menu (the service, the
// menu controller, the toolbox manager), scene 1 a level built by the level fixture,
// scenes 2 to 6 the daily challenges. The SDK is either the scripted double or the
// simulated provider; both raise their events on a worker thread.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/rewards/ToolboxSlots.h"
#include "level/LevelFixture.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/ads/ScriptedAdSdk.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"
#include "platform/sdk/notifications/FakeNotificationScheduler.h"
#include "platform/sdk/screen/ScreenSleep.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "rewards/MobileNotifications.h"
#include "rewards/ToolBoxManager.h"
#include "services/Ads.h"
#include "state/Keys.h"

namespace dw::test {

inline constexpr char kInter[] = "unit-inter";
inline constexpr char kReward[] = "unit-reward";
inline constexpr char kChest[] = "unit-chest";
inline constexpr char kMini[] = "unit-mini";
inline constexpr char kBanner[] = "unit-banner";
inline constexpr int kMenu = 0;
inline constexpr int kLevel = 1;

/// Every log line with the thread that wrote it.
class ThreadLogSink : public LogSink {
  public:
    ThreadLogSink() { Log::AddSink(this); }
    ~ThreadLogSink() override { Log::RemoveSink(this); }
    struct Line {
        LogLevel level;
        std::string text;
        std::thread::id thread;
    };
    void Write(LogLevel level, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(line), std::this_thread::get_id()});
    }
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// The texts of the lines that start with `prefix`, in order.
    std::vector<std::string> Texts(const std::string& prefix = "ADD_CALLBACK") const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

inline void BuildMenu(Scene& s) {
    Ads& ads = s.CreateObject("Ads").AddComponent<Ads>();
    ads.interID = kInter;
    ads.rewardID = kReward;
    ads.rewardChestID = kChest;
    ads.rewardMiniID = kMini;
    ads.bannerID = kBanner;
    SceneObject& menu = s.CreateObject("MainMenu");
    menu.tag = "MainMenu";
    MenuManager& manager = menu.AddComponent<MenuManager>();
    SceneObject& panel = s.CreateObject("MiniGameWatchAdPanel");
    panel.SetActive(false);
    manager.watchAdPanel = panel;
    SceneObject& notifications = s.CreateObject("Notifications");
    notifications.tag = "NotificationObject";
    notifications.AddComponent<MobileNotifications>();
    SceneObject& home = ui::MakeCanvas(s, "Canvas").gameObject();
    SceneObject& slots =
        ui::MakeRectObject(home, "Slots", {{0.f, 1.f}, {40.f, -40.f}, {400.f, 240.f}});
    SceneObject& overlay = ui::MakeRectObject(home, "Overlay", {});
    overlay.GetComponent<ui::UiRect>()->Stretch();
    BuildToolboxSlots(s, slots, overlay, nullptr, nullptr);
}

struct AdsRun {
    enum class Sdk { Scripted, Simulated };

    explicit AdsRun(Sdk kind = Sdk::Scripted, AdSettings settings = {}) {
        if (kind == Sdk::Simulated) {
            simulated = std::make_unique<SimulatedAdProvider>(settings);
            sdks.ads = simulated.get();
        } else {
            sdks.ads = &scripted;
        }
        sdks.screenSleep = &screen;
        SceneTable table;
        table.Add("MainMenu", BuildMenu);
        table.Add("Map1", [this](Scene& s) { BuildCoreLevel(s, levelOptions); });
        for (int n = 1; n <= 5; ++n)
            table.Add("Daily" + std::to_string(n), [](Scene& s) { s.CreateObject("Challenge"); });
        clock.Set(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        seeds.Fix(1234);
        engine = std::make_unique<Engine>(std::move(table),
                                          EngineServices{.store = store.get(),
                                                         .clock = &clock,
                                                         .seeds = &seeds,
                                                         .notifications = &notifications,
                                                         .sdks = &sdks});
        if (simulated) engine->AddSystem(simulated.get());
    }
    ~AdsRun() {
        if (simulated) engine->RemoveSystem(simulated.get());
        engine.reset();  // frees the advertisements before their SDK
    }
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    void Frames(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    /// The menu with its first frame run: the service has started.
    void StartInMenu() {
        engine->LoadSceneNow(kMenu);
        Frames();
    }
    /// Switches to the level at the end of a frame, then runs its first frame.
    void EnterLevel() {
        engine->LoadScene(kLevel);
        Frames(2);
    }

    Ads& ads() { return *Ads::_instance; }
    LevelController& level() { return *LevelController::_instance; }
    SceneObject& levelObject(const std::string& name) { return *engine->Find(name); }
    bool Shown(const Ref<SceneObject>& panel) { return panel && panel->activeSelf(); }
    /// The menu with a 3-hour toolbox in slot 1 whose countdown the player has started.
    void StartInMenuWithOpeningToolbox() {
        store->SetInt(keys::Chest(1), 1);
        StartInMenu();
        ToolBoxManager& boxes = *ToolBoxManager::instance;
        boxes.ChestButtonClick(1);
        boxes.StartTheClockForOppening();
    }
    /// The car crashes after passing a checkpoint with enough gears for a continue.
    void CrashAfterCheckpoint(Vec2 checkpoint = {40.f, 5.f}) {
        store->SetInt("currentMoney", 1000);
        engine->FindWithTag("GameController")
            ->GetComponent<CheckpointController>()
            ->SetNewCheckpoint(checkpoint);
        SceneObject* car = engine->FindWithTag("Player");
        car->SetActive(false);
        level().ShowGameOverPanel();
    }

    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    ScriptedAdSdk scripted;
    std::unique_ptr<SimulatedAdProvider> simulated;
    DesktopScreenSleep screen;
    FakeNotificationScheduler notifications;
    Sdks sdks;
    LevelOptions levelOptions;
    std::unique_ptr<Engine> engine;
};

}  // namespace dw::test
