/*
 * Runs a level from placing the car to crediting the run. Awake creates or finds the car and
 * publishes _instance, through which the ad handlers and other behaviours reach the level; Start
 * resets time and price and places the car. A crash leads to ShowGameOverPanel, which offers a
 * continue or ends the run, and the finish leads to ShowMapFinishPanel. Retry, Quit and closing
 * the game on the finish panel go through CreditRun, which counts a run once. Panels stop the game
 * by setting the time scale to 0, so the ways back into play must set it to 1.
 */
#include "level/LevelController.h"

#include <string>

#include "audio/SoundController.h"
#include "level/CarController.h"
#include "level/CheckpointController.h"
#include "level/LevelTags.h"
#include "level/ScoreController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "services/AdRewards.h"
#include "services/Ads.h"
#include "services/RateUsController.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {

Ref<LevelController> LevelController::_instance;

namespace {

// Two points count as the same when they are this close (squared distance).
constexpr float kSamePointSqr = 1e-10f;

// An unset panel is skipped, so callers need no test of their own; the helpers below treat a null
// object the same way.
void Show(const Ref<SceneObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

// The container every panel holds as its first child, and one of its children.
SceneObject* ContainerChild(const Ref<SceneObject>& panel, int index) {
    SceneObject* container = panel ? panel->GetChild(0) : nullptr;
    return container ? container->GetChild(index) : nullptr;
}

void SetActive(SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SetText(SceneObject* object, const std::string& text) {
    if (auto* t = object ? object->GetComponent<ui::Text>() : nullptr) t->SetText(text);
}

// The continue offer's price text: the first child of the price element.
SceneObject* PriceText(const Ref<SceneObject>& watchAdPanel) {
    SceneObject* priceElement = ContainerChild(watchAdPanel, 3);
    return priceElement ? priceElement->GetChild(0) : nullptr;
}

}  // namespace

// The car is found by tag in challenges and tutorials, and elsewhere made from the template the
// stored index names.
void LevelController::Awake() {
    startPosition = engine().Find(tags::kStartPosition);
    Store& store = engine().store();
    if (isChallange || isTutorial) {
        player = engine().FindWithTag(tags::kPlayer);
    } else {
        const int templates = static_cast<int>(playerCarTemplates.size());
        int index = store.GetInt(keys::kCarIndex);
        // A debug index within the templates wins over the stored one. With 3 templates, a stored
        // 5 is logged and becomes 0.
        if (debugChooseCar >= 0 && debugChooseCar < templates) {
            index = debugChooseCar;
        } else if (index < 0 || index >= templates) {
            Log::Error("CarIndex " + std::to_string(index) + " names no car; using car 0");
            index = 0;
        }
        // Still needed after the fallback to 0: with an empty template list there is no car to
        // make.
        if (index < templates) {
            const Vec3 at = startPosition ? startPosition->position() : Vec3{};
            player = &engine().Instantiate(playerCarTemplates[index], at);
        }
    }
    if (player) {
        if (auto* car = player->GetComponent<CarController>()) car->SetEnabled(true);
        player->SetLocalScale({0.3f, 0.3f, 0.3f});
    }
    if (isChallange && moneyText)
        moneyText->SetText(std::to_string(store.GetInt(keys::kCurrentMoney)));
    // The totals at the start of the level, subtracted on the challenge finish panel to show what
    // was gained.
    currentGears = store.GetInt(keys::kCurrentMoney);
    currentOil = store.GetInt(keys::kTotalOil);
    // Set before subscribing, because the handlers reach the level through _instance.
    _instance = this;
    ReceiveAdRewards();
}

void LevelController::ReceiveAdRewards() {
    // The handlers use _instance and not a captured this, and return false when no level is there
    // to take the event.
    AdRewards::continueRewarded.Subscribe(*this, [](const ad::ContinueRewarded&) {
        LevelController* level = _instance.get();
        if (level) level->ReturnToLastCheckPoint();
        return level != nullptr;
    });
    AdRewards::continueSkipped.Subscribe(*this, [](const ad::ContinueSkipped&) {
        LevelController* level = _instance.get();
        if (level) level->Skip();
        return level != nullptr;
    });
    AdRewards::watchable.Subscribe(*this, [](const ad::WatchableChanged& e) {
        LevelController* level = _instance.get();
        if (level) level->watchable = e.watchable;
        return level != nullptr;
    });
}

void LevelController::OnDestroy() {
    // Clears the pointer only if it is still this level's, so that a newer level that has already
    // set itself stays registered.
    if (_instance == this) _instance.reset();
}

void LevelController::Start() {
    // A level may be loaded while a panel holds the time scale at 0.
    engine().SetTimeScale(1.f);
    price = 100;
    // Scenes with "Tutorial" in their name keep the authored price text.
    if (scene().name().find("Tutorial") == std::string::npos)
        SetText(PriceText(watchAdPanel), std::to_string(price));
    gameController = engine().FindWithTag(tags::kGameController);
    player = engine().FindWithTag(tags::kPlayer);
    OnStart();
    // A challenge begins frozen. This must follow the reset to 1 above.
    if (isChallange) engine().SetTimeScale(0.f);
    // Only the starting value; later changes arrive through the watchable event or SetWatchable.
    watchable = Ads::_instance && Ads::_instance->IsRewardedAdLoaded();
}

void LevelController::OnStart() {
    SceneObject* start = engine().FindWithTag(tags::kStartPosition);
    if (player && start) player->SetPosition(start->position());
    if (isChallange || isTutorial) return;
    const int stored = engine().store().GetInt(keys::kCarIndex);
    Log::Info("CAR INDEX" + std::to_string(stored));
    auto* score = GetComponent<ScoreController>();
    const int cars = static_cast<int>(miniCars.size());
    // A stored index outside miniCars falls back to the first one, and an empty list sets no
    // pointer.
    if (score && cars > 0)
        score->SetSliderPointer(miniCars[stored >= 0 && stored < cars ? stored : 0]);
}

// A continue is offered only outside challenges and tutorials, after a checkpoint has been passed,
// and with at least the price in the store. Otherwise the game-over panel comes up.
void LevelController::ShowGameOverPanel() {
    engine().SetTimeScale(0.f);
    bool checkpointPassed = false;
    if (!isChallange && !isTutorial) {
        const auto* checkpoints =
            gameController ? gameController->GetComponent<CheckpointController>() : nullptr;
        // A last checkpoint still at the start position means that none was passed. The limit on
        // the squared distance equals 0.00001 units.
        const SceneObject* start = engine().FindWithTag(tags::kStartPosition);
        if (checkpoints && start)
            checkpointPassed =
                (checkpoints->lastChecktpoint - start->position().xy()).SqrLength() >=
                kSamePointSqr;
    }
    if (!checkpointPassed) {
        if (isChallange) SetActive(ContainerChild(gameOverPanel, 1), false);
        Show(gameOverPanel, true);
        return;
    }
    // Stands before the choice between ad and price, so it applies to both: with a price of 100,
    // 99 stored gears end the run.
    if (engine().store().GetInt(keys::kCurrentMoney) < price) {
        Show(gameOverPanel, true);
        return;
    }
    // Exactly one of the two elements is switched on, the ad one or the price one.
    SetActive(ContainerChild(watchAdPanel, 2), watchable);
    SetActive(ContainerChild(watchAdPanel, 3), !watchable);
    Show(watchAdPanel, true);
}

void LevelController::AdWatchAndRetry() {
    ClickAudioButton();
    if (watchable) {
        if (Ads::_instance) Ads::_instance->UserChoseToWatchAd();
        // Nothing is charged on this path, and the car's return is left to the ContinueRewarded
        // handler.
        return;
    }
    Store& store = engine().store();
    store.SetInt(keys::kCurrentMoney, SaturatingSub(store.GetInt(keys::kCurrentMoney), price));
    store.Save();
    ReturnToLastCheckPoint();
    // Raised only after the charge, for the next continue: 100, 500, 1000, 2000 and so on, with
    // the addition saturating instead of overflowing.
    price = price <= 100 ? 500 : SaturatingAdd(price, price);
    SetText(PriceText(watchAdPanel), std::to_string(price));
}

// Shared by the paid continue, the ad reward and the tutorial's Retry. The car is reset and placed
// before it is switched on, so it comes up at the checkpoint and not where it crashed. Without a
// CheckpointController it goes to the origin.
void LevelController::ReturnToLastCheckPoint() {
    const auto* checkpoints =
        gameController ? gameController->GetComponent<CheckpointController>() : nullptr;
    if (player) {
        if (auto* car = player->GetComponent<CarController>()) car->ResetCar();
        const Vec2 at = checkpoints ? checkpoints->lastChecktpoint : Vec2{};
        player->SetRotation(0.f);
        player->SetPosition({at.x, at.y, 0.f});
        player->SetActive(true);
    }
    engine().SetTimeScale(1.f);
    Show(watchAdPanel, false);
    Show(gameOverPanel, false);
}

void LevelController::Skip() {
    ClickAudioButton();
    Show(watchAdPanel, false);
    Show(gameOverPanel, true);
}

void LevelController::ShowMapFinishPanel() {
    engine().SetTimeScale(0.f);
    Show(mapFinishPanel, true);
    auto* rateUs = gameController ? gameController->GetComponent<RateUsController>() : nullptr;
    if (isChallange) {
        Store& store = engine().store();
        SceneObject* results = ContainerChild(mapFinishPanel, 1);
        // Starting with 300 gears and finishing with 340 shows 40.
        SetText(results ? results->GetChild(0) : nullptr,
                "GEARS:         " +
                    std::to_string(SaturatingSub(store.GetInt(keys::kCurrentMoney), currentGears)));
        SetText(results ? results->GetChild(1) : nullptr,
                "Oil:             " +
                    std::to_string(SaturatingSub(store.GetInt(keys::kTotalOil), currentOil)));
        SetActive(ContainerChild(mapFinishPanel, 2), false);
        if (rateUs) rateUs->OpenChallange();
    } else {
        if (!isTutorial && Ads::_instance) Ads::_instance->showInter();
        if (auto* score = gameController ? gameController->GetComponent<ScoreController>() : nullptr)
            score->ShowFinishBreakdown();
        // Easy maps and user tracks give no chest.
        if (!isEasy && !isUserTrack) LevelIsFinished();
        // Remembered for CreditRun, which passes it to creditUserTrack when the player leaves the
        // panel.
        finishedRun_ = true;
    }
    if (!isTutorial && rateUs) rateUs->Open();
}

void LevelController::LevelIsFinished() {
    Random random(engine().seeds().NextSeed());
    const int r = random.Range(1, 10);
    // Draws up to 5 give type 1, 6 to 8 type 2, and higher ones type 3.
    const int type = r <= 5 ? 1 : r <= 8 ? 2 : 3;
    Log::Info("You got chest number " + std::to_string(type));
    Store& store = engine().store();
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string key = keys::Chest(slot);
        // 0 marks an empty slot. The chest goes into the first empty one of the two; with both
        // taken it is not stored.
        if (store.GetInt(key) == 0) {
            store.SetInt(key, type);
            return;
        }
    }
}

void LevelController::Pause(SceneObject* panel) {
    ClickAudioButton();
    if (panel) panel->SetActive(true);
    engine().SetTimeScale(0.f);
}

void LevelController::Resume(SceneObject* panel) {
    ClickAudioButton();
    if (panel) panel->SetActive(false);
    // Sets normal speed outright and does not restore an earlier time scale.
    engine().SetTimeScale(1.f);
}

void LevelController::Retry() {
    ClickAudioButton();
    Show(gameOverPanel, false);
    Show(mapFinishPanel, false);
    if (!isChallange && !isTutorial) {
        // Credits the run while this scene's ScoreController is still there, before the reload
        // below.
        CreditRun();
    }
    engine().SetTimeScale(1.f);
    // A tutorial keeps its scene and goes back to the last checkpoint, while other levels start
    // afresh by loading the same scene again.
    if (isTutorial)
        ReturnToLastCheckPoint();
    else
        engine().LoadScene(scene().buildIndex());
}

void LevelController::CreditRun() {
    // Once per run, whichever of Retry, Quit and closing the game comes first.
    if (runCredited_) return;
    // Set before the score is looked up, so a call that finds no ScoreController uses up the
    // credit as well.
    runCredited_ = true;
    auto* score = gameController ? gameController->GetComponent<ScoreController>() : nullptr;
    if (!score) return;
    score->SaveStats();
    if (!isUserTrack) {
        // User tracks do not go through HighScore; their final score goes to creditUserTrack if
        // one is set, together with whether the finish was reached.
        score->HighScore();
    } else if (creditUserTrack) {
        creditUserTrack(score->finalScore, finishedRun_);
    }
    finishedRun_ = false;
}

// Stops the world music before leaving; challenges and tutorials leave without crediting a run.
void LevelController::Quit() {
    ClickAudioButton();
    if (SoundController* sound = SoundController::Instance())
        sound->StopSound(sound->worldOneMusic.get());
    if (!isChallange && !isTutorial) {
        Show(gameOverPanel, false);
        Show(mapFinishPanel, false);
        CreditRun();
    }
    engine().LoadSceneAsync(quitScene);
}

void LevelController::OnApplicationQuit() {
    // The panel's buttons are the only other way the finished run is credited.
    if (mapFinishPanel && mapFinishPanel->activeSelf() && !isChallange && !isTutorial) CreditRun();
}

void LevelController::OnBack() {
    engine().LoadSceneAsync(quitScene);
}

void LevelController::MusicOnOff() {
    ClickAudioButton();
    Store& store = engine().store();
    // A stored 0 becomes 1 and any other value becomes 0; the same number then serves as the
    // listener's volume.
    const int on = store.GetInt(keys::kSoundSettings) == 0 ? 1 : 0;
    store.SetInt(keys::kSoundSettings, on);
    store.Save();
    AudioListener::SetVolume(static_cast<float>(on));
}

void LevelController::ResetCarPosition() {
    ClickAudioButton();
    if (!player) return;
    const Vec3 p = player->position();
    // Lifts the car by one unit where it is and leaves its rotation alone: (12, 3) becomes (12,
    // 4), with z set to 0.
    player->SetPosition({p.x, p.y + 1.f, 0.f});
}

// Repeats the placing at the start without touching the price, the time scale or the panels.
void LevelController::OnReset() {
    OnStart();
}

void LevelController::SetWatchable(bool w) {
    watchable = w;
}

void LevelController::ClickAudioButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound(sound->buttonSound.get());
}

}  // namespace dw
