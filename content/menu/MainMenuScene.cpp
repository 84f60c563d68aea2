#include "content/menu/MainMenuScene.h"

#include <string>

#include "audio/SoundController.h"
#include "content/BuildSettings.h"
#include "content/GameAssets.h"
#include "content/ServiceObjects.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "menu/RateUsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "rewards/MobileNotifications.h"

namespace dw {
namespace {

// The sound controller's object, with a source per sound of the game: it outlives this
// scene and serves every level.
void AddSoundController(Scene& scene, const SoundLibrary& sounds) {
    SceneObject& holder = scene.CreateObject("SoundController");
    holder.tag = "SoundController";
    auto& controller = holder.AddComponent<SoundController>();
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
    for (int k = 0; k < 4; ++k)
        controller.shockAbsorberSounds.push_back(
            source("shockAbsorberSound" + std::to_string(k), "shock" + std::to_string(k)));
    for (int k = 0; k < 3; ++k)
        controller.semaphorSounds.push_back(
            source("semaphorSound" + std::to_string(k), "start_beep" + std::to_string(k)));
}

}  // namespace

void BuildMainMenu(Scene& scene, const GameAssets& assets) {
    AddSoundController(scene, assets.sounds);
    AddAdsService(scene);
    AddGamesAuthentication(scene);
    SceneObject& notifications = scene.CreateObject("NotificationObject");
    notifications.tag = "NotificationObject";
    notifications.AddComponent<MobileNotifications>();

    SceneObject& controller = scene.CreateObject("MainMenu");
    controller.tag = "MainMenu";
    auto& menu = controller.AddComponent<MenuManager>();
    auto& rateUs = controller.AddComponent<RateUsController>();
    menu.carPrices.assign(std::begin(kCarPrices), std::end(kCarPrices));
    menu.mapPrices.assign(std::begin(kMapPrices), std::end(kMapPrices));
    menu.homePageUrl = build::kHomePageUrl;
    menu.privacyPolicyUrl = build::kPrivacyPolicyUrl;
    rateUs.storePageUrl = build::kStorePageUrl;
    auto& sidePanels = scene.CreateObject("SidePanels").AddComponent<MenuController>();

    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas", 0);
    ui::Canvas& overlay = ui::MakeCanvas(scene, "Overlay", 10);
    MenuBuild b{scene, menu, sidePanels, canvas.gameObject(), overlay.gameObject()};
    BuildHome(b);
    BuildGarage(b);
    BuildMaps(b);
    BuildStats(b);
    BuildSettings(b);
    BuildShops(b);
    BuildRewardHomes(b);
    BuildTopBar(b);
    FillRewardHomes(b);
    BuildOverlays(b);
}

}  // namespace dw
