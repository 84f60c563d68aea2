// MenuManager: the oil exchange, the oil taken per launch, difficulty, control scheme and
// the level launch with its loading screen.

#include <array>
#include <string>

#include "audio/SoundController.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

// One exchange: oil units leave the oil total and gears are added to the money balance.
struct OilOffer {
    int oil;
    int gears;
};
// The index is the argument OnClickOil receives, so reordering rows changes what each button
// trades. Larger offers pay a better or equal rate: 100 oil brings 50 gears a unit, 5000 oil
// brings 200.
constexpr std::array<OilOffer, 7> kOilOffers{{{100, 5000},
                                              {200, 12000},
                                              {500, 30000},
                                              {1000, 70000},
                                              {2000, 160000},
                                              {3000, 400000},
                                              {5000, 1000000}}};

// Seconds LoadLevel waits before it asks for the scene, which keeps the loading panel up at least
// that long.
constexpr double kLoadingWait = 2.0;
constexpr char kTutorialScene[] = "MapTutorial";

void ShowPicture(const Ref<ui::Button>& button, const std::string& picture) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<ui::Image>()) image->sprite = picture;
}

void SetAlpha(const Ref<SceneObject>& option, float alpha) {
    if (!option) return;
    if (auto* image = option->GetComponent<ui::Image>()) image->color = {1.f, 1.f, 1.f, alpha};
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Trades one whole offer or nothing. An index outside the table, or less oil than the offer costs,
// returns before anything is written. With 250 oil, index 1 leaves 50 and adds 12000 gears, while
// index 2 needs 500 and changes nothing.
void MenuManager::OnClickOil(int i) {
    if (i < 0 || i >= static_cast<int>(kOilOffers.size())) return;
    Store& store = engine().store();
    const OilOffer offer = kOilOffers[i];
    const int oilLeft = store.GetInt(keys::kTotalOil);
    if (oilLeft < offer.oil) return;
    store.SetInt(keys::kTotalOil, SaturatingSub(oilLeft, offer.oil));
    store.SetInt(keys::kCurrentMoney,
                 SaturatingAdd(store.GetInt(keys::kCurrentMoney), offer.gears));
    // Both balances are set before this one save, so the oil spent and the gears gained are saved
    // together.
    store.Save();
    ShowBalances();
}

// Takes the oil for one launch and redraws the label if there is one. It does not save, so the new
// total waits for the next save made elsewhere.
void MenuManager::Remove1Oil() {
    Store& store = engine().store();
    // No lower bound: a launch is never refused for lack of oil.
    const int left = SaturatingSub(store.GetInt(keys::kTotalOil), 1);
    store.SetInt(keys::kTotalOil, left);
    if (oil) oil->SetText(std::to_string(left));
}

// Sets both button pictures, so the pair shows one mode as on whatever it showed before. The
// stored word must stay exactly "easy", since LoadLevel compares against it.
void MenuManager::easyModeOn() {
    ShowPicture(easyModeButton, easyOnSprite);
    ShowPicture(hardModeButton, hardOffSprite);
    Store& store = engine().store();
    store.SetString(keys::kDifficultyMode, "easy");
    store.Save();
    // Runs after the mode is stored, so the store already holds the new difficulty when the scores
    // are updated.
    UpdateHighScores();
    Log::Info(store.GetString(keys::kDifficultyMode));
}

// Mirror of easyModeOn; "hard" is the other word LoadLevel recognises.
void MenuManager::hardModeOn() {
    ShowPicture(hardModeButton, hardOnSprite);
    ShowPicture(easyModeButton, easyOffSprite);
    Store& store = engine().store();
    store.SetString(keys::kDifficultyMode, "hard");
    store.Save();
    UpdateHighScores();
    Log::Info(store.GetString(keys::kDifficultyMode));
}

// Stores the control scheme, 1 for joysticks or 2 for buttons, and redraws the choice. Other
// values leave the stored setting alone. Nothing is saved here.
void MenuManager::chooseControlls(int type) {
    Store& store = engine().store();
    if (type == 1 || type == 2) store.SetInt(keys::kControllsType, type);
    Log::Info(std::to_string(store.GetInt(keys::kControllsType)));
    ChangeAlpha(type);
}

// Shows the check mark of the chosen scheme and draws the other option at half opacity. Type 1
// selects joysticks and any other value selects buttons.
void MenuManager::ChangeAlpha(int type) {
    const bool joysticks = type == 1;
    SetActive(checkButtons, !joysticks);
    SetActive(checkJoystick, joysticks);
    SetAlpha(buttonsJoy, joysticks ? 0.5f : 1.f);
    SetAlpha(joystick, joysticks ? 1.f : 0.5f);
}

// Brings the setting into range and the display in line with it: a stored 1 stays 1, and anything
// else, such as 0, becomes 2.
void MenuManager::ValidateComands() {
    chooseControlls(engine().store().GetInt(keys::kControllsType) == 1 ? 1 : 2);
}

// Puts the loading panel up first, then starts the music fade and the level load as separate
// sequences, so the load does not wait for the fade to end.
void MenuManager::StartLastMap() {
    ClickAudioButton();
    const int world = engine().store().GetInt(keys::kWorldIndex);
    // A world index outside the list leaves the wheel with the picture it already has.
    if (loadingWheelImage && world >= 0 && world < static_cast<int>(worldLoadingWheels.size()))
        loadingWheelImage->sprite = worldLoadingWheels[world];
    SetActive(loadingPanel, true);
    if (SoundController* sound = SoundController::Instance())
        StartSequence(sound->FadeOut(sound->menuSound.get(), 0.1f, 0.f));
    StartSequence(LoadLevel());
}

// Waits, then starts loading the selected map. The stored map index counts from 0 and scenes count
// from 1, hence the + 1. Hard levels are loaded by scene index and easy ones by name: a stored 3
// loads scene 4 in hard mode and "Map4easy" in easy mode.
Sequence MenuManager::LoadLevel() {
    Store& store = engine().store();
    const std::string mode = store.GetString(keys::kDifficultyMode);
    if (mode == "hard") {
        co_await WaitSeconds(kLoadingWait);
        engine().LoadSceneAsync(store.GetInt(keys::kCurrentSelectedMap) + 1);
    } else if (mode == "easy") {
        const std::string scene =
            "Map" + std::to_string(store.GetInt(keys::kCurrentSelectedMap) + 1) + "easy";
        co_await WaitSeconds(kLoadingWait);
        engine().LoadSceneAsync(scene);
    } else {
        co_return;
    }
    // A non-zero id means the handler is already registered; without this test each launch would
    // add another one.
    if (sceneLoadedId_ == 0)
        sceneLoadedId_ = engine().AddSceneLoaded([this](Scene& scene) { OnSceneLoaded(scene); });
}

// Hides the loading panel whichever scene has finished loading.
void MenuManager::OnSceneLoaded(Scene& scene) {
    (void)scene;
    SetActive(loadingPanel, false);
}

// Goes straight to the tutorial, with no loading panel, wait or difficulty choice.
void MenuManager::loadTutorialLevel() {
    engine().LoadScene(kTutorialScene);
}

}  // namespace dw
