#pragma once
// The main menu's controller: first-launch set-up of the stored settings, balances,
// statistics and high scores, the panels, sound, quitting and the web pages (start-up
// and panels); buying and choosing cars and maps (MenuManagerUnlocks.cpp); oil, difficulty,
// control scheme and the level launch (MenuManagerLaunch.cpp); the daily mini-games
// (MenuManagerDaily.cpp).
//
// Engine order: Awake runs the creation steps (the unlocks, car pack and difficulty are
// applied before any object of the scene starts); Start shows the stored state.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
class Scene;

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class MenuManager : public Behaviour {
  public:
    /// The live menu controller, set at every menu start; empty outside the menu.
    static Ref<MenuManager> _instance;

    // --- authored ---
    /// Gear price of car i at element i - 1 (cars 1 to 8), of map i (maps 1 to 7).
    std::vector<int> carPrices;
    std::vector<int> mapPrices;
    /// The world chooser and the map list of each world; scrollWorld1's first child holds
    /// one entry per map.
    Ref<SceneObject> scrollWorlds;
    Ref<SceneObject> scrollWorld1, scrollWorld2, scrollWorld3, scrollWorld4, scrollWorld5;
    /// The panels switched by Open. vehiclesPanel's first child's first child holds one
    /// entry per car.
    Ref<SceneObject> upgradesPanel, shopPanel, oilShopPanel, vehiclesPanel, mapsPanel, statsPanel,
        settingsPanel, day7Panel, daylySpin;
    Ref<SceneObject> loadingPanel;
    /// One child per map (preview of the selected map) and per car (model shown).
    Ref<SceneObject> maps;
    Ref<SceneObject> cars;
    /// The control-scheme options (each with an image) and their check marks.
    Ref<SceneObject> checkJoystick, checkButtons;
    Ref<SceneObject> joystick, buttonsJoy;
    /// Daily challenge buttons and the offer of a play for an advertisement.
    Ref<SceneObject> dailyBtnTyre, dailyBtnPlatform, dailyBtnIce, dailyBtnSpiner;
    Ref<SceneObject> watchAdPanel;
    Ref<ui::Text> totalDistance, totalScore, totalTime, totalMoney, totalFlipsOnRoof,
        tripArroundTheWorld;
    Ref<ui::Text> money, oil;
    Ref<ui::Text> map1HighScore, map2HighScore, map3HighScore, map4HighScore, map5HighScore,
        map6HighScore, map7HighScore, map8HighScore;
    Ref<ui::Image> loadingWheelImage;
    /// Loading picture per world 0 to 4 (picture names).
    std::vector<std::string> worldLoadingWheels;
    Ref<ui::Button> carPack1button, carPack2button;
    Ref<ui::Text> carPack1text, carPack2text;
    std::string packOnSprite, packOffSprite;
    Ref<SceneObject> scrollCarPack1, scrollCarPack2;
    Ref<ui::Button> hardModeButton, easyModeButton;
    std::string hardOnSprite, hardOffSprite, easyOnSprite, easyOffSprite;
    /// Carries the animator with "NotEnoughAnimation".
    Ref<SceneObject> infoPanel;
    Ref<SceneObject> driversLicence;
    /// The maker's pages (build settings).
    std::string homePageUrl;
    std::string privacyPolicyUrl;

    // --- set by the operations ---
    bool SYS_UNLOCK_CARS = false;
    bool SYS_UNLOCK_MAPS = false;
    std::vector<std::string> unlockedCars;
    std::vector<std::string> unlockedMaps;
    std::vector<std::string> dailyChalanges;
    std::vector<std::string> dailyChalangesRoot{"dailyBtnTyre", "dailyBtnPlatform", "dailyBtnIce",
                                                "dailyBtnSpiner"};
    int currentMiniGame = 0;

    // --- engine hooks ---
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- start-up, panels and statistics ---
    void LoadStats();
    void UpdateHighScores();
    void TheChosenOne();
    void Open(SceneObject* g);
    void OnClickBack2(SceneObject* g);
    void MusicOnOff();
    void Quit();
    void ClickAudioButton();
    void OpenSite();
    void OpenPrivacyPolicy();
    void ShowDriversLicence();

    // --- cars and maps ---
    void SysUnlock();
    void UnlockCar(int i);
    void UnlockMap(int i);
    void VehicleUnlockHandler(int i);
    void MapUnlockHandler(int i);
    void SaveUnlocks();
    void PlayNotEnoughAnimation();
    void carPackOne();
    void carPackTwo();
    void OnClickCar(int i);
    void ChooseMap(int i);
    void OnClickWorld(int i);
    void OnClickBack(int i);
    void onClickBack3(SceneObject* g);

    // --- oil, difficulty, controls and launch ---
    void OnClickOil(int i);
    void Remove1Oil();
    void easyModeOn();
    void hardModeOn();
    void chooseControlls(int type);
    void ChangeAlpha(int type);
    void ValidateComands();
    void StartLastMap();
    Sequence LoadLevel();
    void OnSceneLoaded(Scene& scene);
    void loadTutorialLevel();

    // --- daily mini-games ---
    /// Shows today's challenge, switching to the next one once 24 hours have passed
    /// since the stored reference moment "DailyGameDate".
    void CheckDailyTime();
    /// Moves the reference moment to today at 00:00 and saves.
    void SetTodaysDateToDaily();
    /// Counts a play of mini-game `i` and loads "Daily<i>" (1 to 5); out of free plays
    /// it shows `watchAdPanel` instead.
    void PlayMiniGame(int i);
    /// Asks the advertising service for the mini-game advertisement of `currentMiniGame`.
    void WatchMiniGameAd();
    /// Draws the next challenge of the cycle of four and resets the day's play count.
    void SwitchDaily();
    /// Shows the button named `btnName` alone; an unknown name changes nothing.
    void ActivateDailyBtn(const std::string& btnName);
    void DeactivateDailyButtons();

    /// Car entry k of the garage and map entry k of world 0's list, or nullptr.
    SceneObject* CarEntry(int k) const;
    SceneObject* MapEntry(int k) const;

  private:
    SceneObject* WorldPanel(int i) const;
    void ShowBalances();
    void Unlock(int i, int count, const std::vector<int>& prices, bool restoring,
                void (MenuManager::*handler)(int));
    void StopListening();

    int sceneLoadedId_ = 0;
};

}  // namespace dw
