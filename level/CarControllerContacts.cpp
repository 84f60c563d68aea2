// The car's side of every trigger contact, routed by the entered object's tag.

#include <charconv>
#include <string>

#include "audio/SoundController.h"
#include "level/CarController.h"
#include "level/CheckpointController.h"
#include "level/Coin.h"
#include "level/CoinController.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "level/PrizeNodeController.h"
#include "level/ScoreController.h"
#include "level/TimeShiftController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

constexpr float kZoneLifetime = 1.f;

// Null when the object is missing or lacks the component, so callers have a single pointer to
// test.
template <class T>
T* ComponentOn(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// The HUD shows the balance as a plain integer; anything else reads as 0.
int ParseGears(const std::string& text) {
    // from_chars leaves value untouched when it finds no number or one out of range, so the
    // starting 0 is the fallback: "250" gives 250, "abc" gives 0.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Takes a pointer to member so the source is picked only once the controller is known to exist;
// without a controller nothing plays.
void Play(Ref<AudioSource> SoundController::*source) {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound((sound->*source).get());
}

}  // namespace

void CarController::OnTriggerEnter2D(Collider2D& other) {
    SceneObject& entered = other.gameObject();
    const std::string& tag = entered.tag;
    if (tag == tags::kEndFlag) {
        if (auto* lc = ComponentOn<LevelController>(gameController)) lc->ShowMapFinishPanel();
    }
    if (tag == tags::kCoin) CollectCoin(entered);
    if (tag == tags::kCheckpoint) PassCheckpoint(entered);
    if (tag == tags::kPrizeNode) ReachPrizeNode(other);
    // Both time zones are destroyed after contact even when they carry no TimeShiftController;
    // only the change of time depends on that component.
    if (tag == tags::kSlowdownTime) {
        if (auto* zone = entered.GetComponent<TimeShiftController>()) zone->SetTimeShift();
        engine().Destroy(&entered, kZoneLifetime);
    }
    if (tag == tags::kNormalTime) {
        if (auto* zone = entered.GetComponent<TimeShiftController>()) zone->RestartTime();
        engine().Destroy(&entered, kZoneLifetime);
    }
}

void CarController::CollectCoin(SceneObject& coinObject) {
    const Coin* coin = coinObject.GetComponent<Coin>();
    // The coin is switched off below at its first pickup, so a second contact from the same coin
    // stops here and is not paid twice.
    if (!coin || !coinObject.activeInHierarchy()) return;
    const int value = coin->GetValue();
    const int score = coin->GetScore();
    const Vec3 at = coinObject.position();
    coinObject.SetActive(false);
    auto* coins = ComponentOn<CoinController>(gameController);
    // A string of coins plays each pickup a little higher.
    if (SoundController* sound = SoundController::Instance(); sound && sound->coinSound)
        sound->coinSound->SetPitch(coins ? coins->NextPickupPitch() : 1.f);
    // Played after the pitch is set, so this pickup already sounds at its own place in the string.
    // NextPickupPitch advances the string on each call, so it must run once per coin.
    Play(&SoundController::coinSound);
    if (coins) {
        // Raises only the run's count; CoinController::Update notices the difference and rewrites
        // the texts.
        coins->currentCoins = SaturatingAdd(coins->currentCoins, value);
        coins->SpawVfx(at);
        coins->ShowGain(at, value);
    }
    auto* scoreController = ComponentOn<ScoreController>(gameController);
    if (scoreController) scoreController->CalculateScore(static_cast<float>(score));
    Store& store = engine().store();
    // The balance on the HUD takes precedence over the stored one. With the text at 120 and a coin
    // worth 5, 125 is stored, whatever the store held before.
    const int shown = scoreController && scoreController->moneyText
                          ? ParseGears(scoreController->moneyText->text())
                          : store.GetInt(keys::kCurrentMoney);
    store.SetInt(keys::kCurrentMoney, SaturatingAdd(shown, value));
    store.Save();
    // The parent, when there is one, is what gets destroyed, so a coin must not sit under an
    // object that has to outlive it.
    engine().Destroy(coinObject.parent() ? coinObject.parent() : &coinObject);
}

void CarController::PassCheckpoint(SceneObject& checkpoint) {
    Play(&SoundController::checkpointSound);
    // The latest checkpoint touched wins, with no comparison of progress along the track.
    if (auto* checkpoints = ComponentOn<CheckpointController>(gameController))
        checkpoints->lastChecktpoint = checkpoint.position().xy();
    if (SceneObject* banner = engine().FindWithTag(tags::kCheckpointText))
        if (auto* animator = banner->GetComponent<Animator>())
            animator->Play("CheckpointTextAnimations");
}

void CarController::ReachPrizeNode(Collider2D& node) {
    SceneObject& nodeObject = node.gameObject();
    auto* prize = nodeObject.GetComponent<PrizeNodeController>();
    if (!prize) return;
    // Disabled before the reward is given, so this collider cannot bring the car here again and
    // pay twice.
    node.SetEnabled(false);
    prize->AddResources();
    // A node that is not isTrigger ends the map. The others let the run go on, and without
    // isDestroyable they stay in the scene with their collider off.
    if (!prize->isTrigger) {
        if (auto* lc = ComponentOn<LevelController>(gameController)) lc->ShowMapFinishPanel();
    } else if (prize->isDestroyable) {
        engine().Destroy(&nodeObject);
    }
    Log::Info("TRIGGER >>> " + nodeObject.name);
}

}  // namespace dw
