/*
 * Prepares the stored state of the game and shows it in the main menu. Awake writes the
 * first-launch defaults and restores unlocks and difficulty; Start then fills the texts, previews
 * and sound from the store and subscribes to the mini-game reward. The button handlers work on the
 * same store, so a setting changed here is still in force at the next start. Static _instance lets
 * the reward callback reach the current menu.
 */
#include "menu/MenuManager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "audio/SoundController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/window/UrlOpener.h"
#include "services/AdRewards.h"
#include "services/Ads.h"
#include "state/Keys.h"
#include "state/UnlockList.h"

namespace dw {

Ref<MenuManager> MenuManager::_instance;

namespace {

// Skips an unset reference, so a scene may leave out a text without breaking the rest of the
// screen.
void SetText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// "hh:mm:ss" of the span's day part: whole days are not shown.
std::string DayPartTime(double seconds) {
    // For example, 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, and shows as "01:01:01".
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // Taking the absolute value of each part keeps minus signs out of the text if the span is
    // negative.
    return fmt::format("{:02}:{:02}:{:02}", std::abs(span.Hours()), std::abs(span.Minutes()),
                       std::abs(span.Seconds()));
}

}  // namespace

// The order matters: the first-launch branch stores the initial unlock lists before SysUnlock
// runs, and the defaults are in place before Start reads them.
void MenuManager::Awake() {
    Store& store = engine().store();
    // 1. First launch, or one more start.
    if (store.HasKey(keys::kFirstLaunch)) {
        // The presence of the key selects the branch, not its value: 0 is left by the first
        // launch, 1 by later ones.
        store.SetInt(keys::kFirstLaunch, 1);
    } else {
        carPackOne();
        loadTutorialLevel();
        // Writing the key ends the first-launch state, so the initial unlock lists below can't
        // overwrite the player's own at the next start.
        store.SetInt(keys::kFirstLaunch, 0);
        store.SetString(keys::kUnlockedCars, kInitialCarsUnlockList);
        store.SetString(keys::kUnlockedMaps, kInitialMapsUnlockList);
        store.Save();
    }
    // 2.
    if (!store.HasKey(keys::kSoundSettings)) store.SetInt(keys::kSoundSettings, 1);
    // 3. Restore what the player owns without charging for it.
    SYS_UNLOCK_CARS = true;
    SYS_UNLOCK_MAPS = true;
    SysUnlock();
    // 4.
    const bool hasMode = store.HasKey(keys::kDifficultyMode);
    const std::string mode = store.GetString(keys::kDifficultyMode);
    // A missing mode counts as easy. A stored value other than "easy" or "hard" applies neither
    // mode.
    if (!hasMode || mode == "easy")
        easyModeOn();
    else if (mode == "hard")
        hardModeOn();
}

void MenuManager::Start() {
    Store& store = engine().store();
    // The time scale is global to the engine, so a slow-down left over from a level would
    // otherwise carry on in the menu.
    engine().SetTimeScale(1.f);
    LoadStats();
    // Must come before the car previews below, because it sets the current car index they read.
    TheChosenOne();
    UpdateHighScores();
    const int pack = store.GetInt(keys::kPackSelected);
    if (pack == 1)
        carPackOne();
    else if (pack == 2)
        carPackTwo();
    if (!store.HasKey(keys::kCurrentSelectedMap)) {
        store.SetInt(keys::kCurrentSelectedMap, 0);
        store.Save();
    }
    const int map = store.GetInt(keys::kCurrentSelectedMap);
    // Exactly the child whose position equals the stored index is shown; an index outside the
    // children hides them all.
    if (maps)
        for (int k = 0; k < maps->childCount(); ++k) maps->GetChild(k)->SetActive(k == map);
    const int car = store.GetInt(keys::kCurrentCarIndex);
    if (cars)
        for (int k = 0; k < cars->childCount(); ++k) cars->GetChild(k)->SetActive(k == car);

    // Without a registered controller, the scene's own tagged object is kept across scene loads,
    // so its sounds can carry on into the levels.
    if (!SoundController::Instance()) {
        if (SceneObject* sound = engine().FindWithTag("SoundController"))
            engine().DontDestroyOnLoad(*sound);
    }
    if (SoundController* sound = SoundController::Instance()) {
        // The sound controller outlives scene loads, so level music may still be playing when the
        // menu opens.
        sound->StopSound(sound->worldOneMusic.get());
        sound->PlaySound(sound->menuSound.get());
        // PlayMiniGame starts a fade-out on this same source, so its volume has to be put back for
        // the music to be heard.
        if (sound->menuSound) sound->menuSound->SetVolume(1.f);
    }
    // A player who muted the game finds it muted after a restart.
    AudioListener::SetVolume(store.GetInt(keys::kSoundSettings) == 0 ? 0.f : 1.f);

    if (Ads* ads = Ads::_instance.get()) ads->HideBanner();
    _instance = this;
    // The mini-game advertisement's reward: two more plays of the day, then the game.
    AdRewards::miniGamePlay.Subscribe(*this, [](const ad::MiniGamePlayRewarded& e) {
        // Goes through _instance rather than a captured pointer, and returns false when there is
        // no menu to start the game.
        MenuManager* menu = _instance.get();
        if (!menu) return false;
        Store& store = menu->engine().store();
        // PlayMiniGame lets a count of 2 through and raises it to 3, so the rewarded game starts
        // at once instead of showing the offer again.
        store.SetInt(keys::kMiniGameCount, 2);
        menu->PlayMiniGame(e.miniGame);
        store.Save();
        return true;
    });
    ValidateComands();
}

// Saves on both pausing and resuming, as the flag is not looked at.
void MenuManager::OnApplicationPause(bool paused) {
    (void)paused;
    SaveUnlocks();
}

void MenuManager::OnDisable() {
    StopListening();
}

void MenuManager::OnDestroy() {
    StopListening();
}

// An id of 0 means no scene-loaded listener is registered. Resetting it makes a second call
// harmless, which is needed because both OnDisable and OnDestroy come here.
void MenuManager::StopListening() {
    if (sceneLoadedId_ == 0) return;
    engine().RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void MenuManager::LoadStats() {
    const Store& store = engine().store();
    SetText(totalDistance, fmt::format("{:.2f}", store.GetFloat(keys::kTotalDistanceDriven)));
    SetText(totalScore, fmt::format("{:.2f}", store.GetFloat(keys::kTotalScoreAccumulated)));
    SetText(totalMoney, fmt::format("{:.0f}", store.GetFloat(keys::kTotalMoneyCollected)));
    SetText(totalTime, DayPartTime(store.GetFloat(keys::kTotalTime)));
    SetText(totalFlipsOnRoof, std::to_string(store.GetInt(keys::kFlipsOnRoof)));
    SetText(tripArroundTheWorld, fmt::format("{:.6f}", store.GetFloat(keys::kTripsAroundTheWorld)));
    ShowBalances();
}

// Kept apart from the statistics so the two balances can be refreshed on their own.
void MenuManager::ShowBalances() {
    const Store& store = engine().store();
    SetText(money, std::to_string(store.GetInt(keys::kCurrentMoney)));
    SetText(oil, std::to_string(store.GetInt(keys::kTotalOil)));
}

void MenuManager::UpdateHighScores() {
    const Store& store = engine().store();
    // Each difficulty has its own set of high-score keys, so the mode decides which eight values
    // appear.
    const bool hard = store.GetString(keys::kDifficultyMode) == "hard";
    const std::array<const Ref<ui::Text>*, 8> texts{&map1HighScore, &map2HighScore, &map3HighScore,
                                                    &map4HighScore, &map5HighScore, &map6HighScore,
                                                    &map7HighScore, &map8HighScore};
    // Maps are numbered from 1 in the keys but the array starts at 0: map 3 goes to texts[2].
    for (int n = 1; n <= 8; ++n) {
        const float best = store.GetFloat(keys::MapHighScore(hard, n));
        SetText(*texts[n - 1], fmt::format("High score: {:.0f}", best));
    }
}

// Copies the chosen car's index to the current one, which undoes any current index left by
// browsing; without a stored choice it falls back to car 0.
void MenuManager::TheChosenOne() {
    Store& store = engine().store();
    if (!store.HasKey(keys::kCarIndex)) store.SetInt(keys::kCarIndex, 0);
    store.SetInt(keys::kCurrentCarIndex, store.GetInt(keys::kCarIndex));
    store.Save();
}

// Hiding comes first because the panel to open is usually one of those listed; a null argument
// just closes them all.
void MenuManager::Open(SceneObject* g) {
    for (const Ref<SceneObject>* panel :
         {&upgradesPanel, &shopPanel, &oilShopPanel, &vehiclesPanel, &mapsPanel, &statsPanel,
          &settingsPanel, &day7Panel, &daylySpin})
        SetActive(*panel, false);
    if (g) g->SetActive(true);
    ClickAudioButton();
}

void MenuManager::OnClickBack2(SceneObject* g) {
    ClickAudioButton();
    if (g) g->SetActive(false);
}

void MenuManager::MusicOnOff() {
    Store& store = engine().store();
    // Any value other than 0 counts as on and becomes 0. The result, 0 or 1, is also used directly
    // as the listener volume.
    const int sound = store.GetInt(keys::kSoundSettings) == 0 ? 1 : 0;
    store.SetInt(keys::kSoundSettings, sound);
    store.Save();
    AudioListener::SetVolume(static_cast<float>(sound));
}

void MenuManager::Quit() {
    ClickAudioButton();
    engine().RequestQuit();
}

void MenuManager::ClickAudioButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound(sound->buttonSound.get());
}

void MenuManager::OpenSite() {
    if (UrlOpener* urls = engine().urls()) urls->OpenUrl(homePageUrl);
}

void MenuManager::OpenPrivacyPolicy() {
    if (UrlOpener* urls = engine().urls()) urls->OpenUrl(privacyPolicyUrl);
}

void MenuManager::ShowDriversLicence() {
    SetActive(driversLicence, true);
    SetActive(settingsPanel, false);
}

}  // namespace dw
