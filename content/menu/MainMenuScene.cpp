#include "content/menu/MainMenuScene.h"

#include <string>

#include "audio/SoundController.h"
#include "content/BuildSettings.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "menu/RateUsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "rewards/MobileNotifications.h"
#include "services/Ads.h"

namespace dw {
namespace {

AudioSource& Source(SceneObject& holder, const std::string& name, bool loop) {
    auto& source = holder.scene().CreateObject(name, &holder).AddComponent<AudioSource>();
    source.loop = loop;
    return source;
}

void AddSoundController(Scene& scene) {
    SceneObject& holder = scene.CreateObject("SoundController");
    holder.tag = "SoundController";
    auto& sound = holder.AddComponent<SoundController>();
    sound.buttonSound = Source(holder, "buttonSound", false);
    sound.menuSound = Source(holder, "menuSound", true);
    sound.worldOneMusic = Source(holder, "worldOneMusic", true);
}

}  // namespace

void BuildMainMenu(Scene& scene) {
    AddSoundController(scene);
    scene.CreateObject("Ads").AddComponent<Ads>();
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
    BuildOverlays(b);
}

}  // namespace dw
