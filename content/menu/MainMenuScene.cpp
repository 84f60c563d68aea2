/*
 * Builds the whole menu scene: first the sound, ads, sign-in and notification objects, then the
 * menu's controllers with their prices and pages, then two canvases that the section builders
 * fill. The builders share one MenuBuild and store what they make in the menu's fields, where
 * later steps pick it up. The order matters: some sections look up objects made by earlier ones,
 * and the back key comes last because it finds its panels by path.
 */
#include "content/menu/MainMenuScene.h"

#include <string>

#include "audio/SoundController.h"
#include "content/BuildSettings.h"
#include "content/GameAssets.h"
#include "content/ServiceObjects.h"
#include "content/menu/BackKey.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "rewards/MobileNotifications.h"
#include "services/RateUsController.h"

namespace dw {
namespace {

// The sound controller's object, with a source per sound of the game: it outlives this
// scene and serves every level.
void AddSoundController(Scene& scene, const SoundLibrary& sounds) {
    SceneObject& holder = scene.CreateObject("SoundController");
    holder.tag = "SoundController";
    auto& controller = holder.AddComponent<SoundController>();
    // Makes one child object per sound. The first name is the object's, the second the clip's in
    // the sound library, which also decides whether the sound loops.
    auto source = [&](const std::string& name, const std::string& clip) {
        auto& src = scene.CreateObject(name, &holder).AddComponent<AudioSource>();
        src.clip = sounds.Find(clip);
        src.loop = sounds.IsLoop(clip);
        return Ref<AudioSource>(src);
    };
    controller.buttonSound = source("buttonSound", "click");
    controller.coinSound = source("coinSound", "coin");
    controller.checkpointSound = source("checkpointSound", "checkpoint");
    controller.gameOverSound = source("gameOverSound", "crash");
    controller.startLevelSound = source("startLevelSound", "start_level");
    controller.engineSound = source("engineSound", "engine");
    controller.menuSound = source("menuSound", "music_menu");
    controller.worldOneMusic = source("worldOneMusic", "music_level");
    // Only the two music sources change their group; the effects and the engine keep the one a new
    // source has.
    controller.menuSound->group = AudioGroup::Music;
    controller.worldOneMusic->group = AudioGroup::Music;
    // The position in the list is the number in the clip's name: entry 0 plays "shock0", entry 3
    // "shock3". The start beeps below follow the same rule with three clips.
    for (int k = 0; k < 4; ++k)
        controller.shockAbsorberSounds.push_back(
            source("shockAbsorberSound" + std::to_string(k), "shock" + std::to_string(k)));
    for (int k = 0; k < 3; ++k)
        controller.semaphorSounds.push_back(
            source("semaphorSound" + std::to_string(k), "start_beep" + std::to_string(k)));
}

// The back key's order: the prompt, then cards and pages inside panels, then the panels.
// Each panel with the control that closes it.
void AddBackKey(MenuBuild& b) {
    // The table's order is kept in the exits, so a panel opened on top of another must stand
    // before it: a world's page comes before "mapsPanel", whose own control would close the whole
    // panel.
    auto& back = b.canvas.AddComponent<BackKey>();
    const struct {
        const char* panel;
        const char* control;
    } exits[] = {
        {"Overlay/quitPrompt", "Window/Stay"},
        {"Overlay/rateUsPanel", "Window/Back"},
        {"Overlay/watchAdPanel", "Window/Back"},
        {"Canvas/RewardOverlay/ToolboxOpeningPanel", "Card/CollectButton"},
        {"Canvas/RewardOverlay/ToolboxStartPanel", "Card/Close"},
        {"Canvas/LicencePanel", "Window/Back"},
        {"Overlay/keyCapture", "Box/Cancel"},
        {"Canvas/controlsPanel", "Window/Back"},
        {"Canvas/optionsPanel", "Window/Back"},
        {"Canvas/mapsPanel/Window/scrollWorld1", "BackToWorlds"},
        {"Canvas/mapsPanel/Window/scrollWorld2", "BackToWorlds"},
        {"Canvas/mapsPanel/Window/scrollWorld3", "BackToWorlds"},
        {"Canvas/mapsPanel/Window/scrollWorld4", "BackToWorlds"},
        {"Canvas/mapsPanel/Window/scrollWorld5", "BackToWorlds"},
        {"Canvas/mapsPanel", "Window/Back"},
        {"Canvas/vehiclesPanel", "Window/Back"},
        {"Canvas/statsPanel", "Window/Back"},
        {"Canvas/settingsPanel", "Window/Back"},
        {"Canvas/oilShopPanel", "Window/Back"},
        {"Canvas/shopPanel", "Window/Back"},
        {"Canvas/upgradesPanel", "Window/Back"},
        {"Canvas/day7Panel", "Window/Back"},
        {"Canvas/daylySpin", "Window/Back"},
        {"Canvas/roulette", "Window/Back"},
    };
    for (const auto& e : exits) {
        const std::string p(e.panel);
        // The first part of a path picks the canvas and is then cut off: "Overlay/quitPrompt"
        // looks for "quitPrompt" in the overlay. Any other first part means the main canvas, so a
        // misspelt one is searched there.
        SceneObject& top = p.rfind("Overlay/", 0) == 0 ? b.overlay : b.canvas;
        SceneObject* panel = top.Find(p.substr(p.find('/') + 1));
        SceneObject* control = panel ? panel->Find(e.control) : nullptr;
        // A missing panel and a missing control end here alike. The entry is logged and left out,
        // and the others still work, so after renaming a panel or a button look for this message
        // in the log.
        if (!control) {
            Log::Error(std::string("Back key: no control ") + e.control + " in " + e.panel);
            continue;
        }
        back.exits.push_back(
            {Ref<SceneObject>(panel), Ref<ui::Button>(control->GetComponent<ui::Button>())});
    }
    // Copied from the menu's field as it is now, so the section that sets it must have run before.
    back.loadingPanel = b.menu.loadingPanel;
    back.quitPrompt = b.overlay.Find("quitPrompt");
}

}  // namespace

void BuildMainMenu(Scene& scene, const GameAssets& assets, TrackSession* tracks) {
    AddSoundController(scene, assets.sounds);
    AddAdsService(scene);
    AddGamesAuthentication(scene);
    SceneObject& notifications = scene.CreateObject("NotificationObject");
    notifications.tag = "NotificationObject";
    // Until the player has entered a name in the tutorial, the reminders call them this.
    notifications.AddComponent<MobileNotifications>().playerName = "Driver";

    SceneObject& controller = scene.CreateObject("MainMenu");
    controller.tag = "MainMenu";
    auto& menu = controller.AddComponent<MenuManager>();
    auto& rateUs = controller.AddComponent<RateUsController>();
    // The first car is free and has no price, so entry 0 belongs to car 1; the garage reads the
    // same table with k - 1.
    menu.carPrices.assign(std::begin(kCarPrices), std::end(kCarPrices));
    menu.mapPrices.assign(std::begin(kMapPrices), std::end(kMapPrices));
    menu.homePageUrl = build::kHomePageUrl;
    menu.privacyPolicyUrl = build::kPrivacyPolicyUrl;
    rateUs.storePageUrl = build::kStorePageUrl;
    auto& sidePanels = scene.CreateObject("SidePanels").AddComponent<MenuController>();

    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas", 0, true);
    // The panels fill the window between the top bar and the bottom edge already: a larger
    // interface scale grows the menu by a few percent at most.
    canvas.smallestArea = {1220.f, 686.f};
    ui::Canvas& overlay = ui::MakeCanvas(scene, "Overlay", 10, true);
    // This bundle lives only until the end of the function. Click handlers run later, so they must
    // not capture it, only the menu or references of their own.
    MenuBuild b{scene,  menu,   sidePanels, canvas.gameObject(), overlay.gameObject(),
                tracks, &assets};
    // Home goes first because it makes the empty places that BuildDailyChallenge, among others,
    // fills further down.
    BuildHome(b);
    BuildGarage(b);
    BuildMaps(b);
    BuildStats(b);
    BuildSettings(b);
    BuildShops(b);
    BuildRewardHomes(b);
    BuildTopBar(b);
    FillRewardHomes(b);
    BuildDailyChallenge(b);
    BuildOverlays(b);
    // Needs the panels of both canvases in place: each one built after this call would be reported
    // as missing and have no back control.
    AddBackKey(b);
}

}  // namespace dw
