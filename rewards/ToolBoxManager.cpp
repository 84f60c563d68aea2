/*
 * Runs the toolbox slots from waiting through a timed opening to a random payment in gears. The
 * store holds each slot's state and start time, and the chest arrays mirror it in memory; Start
 * rebuilds them, and later steps change both. ChestButtonClick records the slot in slotActive, and
 * the panel's buttons and the ad reward then act on that slot. However a toolbox comes to be
 * opened, OpenChest clears the slot and pays. Slot numbers begin at 1 while most arrays begin at
 * 0, hence the frequent slotId - 1.
 */
#include "rewards/ToolBoxManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/MobileNotifications.h"
#include "rewards/ToolboxCountdown.h"
#include "services/AdRewards.h"
#include "services/Ads.h"
#include "state/Keys.h"
#include "state/Saturating.h"
#include "state/TickCount.h"

namespace dw {
namespace {

// A tick is 100 nanoseconds, so the 3,600 seconds of an hour make 36,000,000,000 ticks.
constexpr int64_t kOneHourTicks = 36'000'000'000;
// Positions in the buttons array, so the buttons assigned to it have to stand in this order.
constexpr int kStartButton = 0, kOpenNowButton = 1, kWatchAdButton = 2, kCollectButton = 3;

// This helper and the ones below accept an empty reference and then do nothing, so callers need
// not test each panel object.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowText(const Ref<ui::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

void SetInteractable(const Ref<SceneObject>& object, bool on) {
    if (!object) return;
    if (auto* button = object->GetComponent<ui::Button>()) button->interactable = on;
}

void PlayFresh(SceneObject* object, const char* state) {
    if (!object) return;
    if (auto* animator = object->GetComponent<Animator>()) {
        animator->Reset();
        animator->Play(state);
    }
}

}  // namespace

Ref<ToolBoxManager> ToolBoxManager::instance;

// Checks both the configured number of slots and kMaxSlots, the limit Start and Validate also keep
// to. Code that indexes by slotId - 1 relies on this test having passed.
bool ToolBoxManager::ValidSlot(int slotId) const {
    return slotId >= 1 && slotId <= numberOfContainers && slotId <= kMaxSlots;
}

// A slot without an entry takes 0 hours, so its countdown ends on the first pass. For slot 0 the
// cast gives a huge index, which also ends in 0.
int ToolBoxManager::Hours(int slotId) const {
    const size_t i = static_cast<size_t>(slotId - 1);
    return i < timestampsPerId.size() ? timestampsPerId[i] : 0;
}

// The slot's own start time comes first; the shared kDailyTicks is used only when the slot has no
// key of its own. The result is empty when neither key exists or the value cannot be read.
std::optional<int64_t> ToolBoxManager::StartTicks(int slotId) const {
    const Store& store = engine().store();
    const std::string own = keys::ChestTicks(slotId);
    const char* key = store.HasKey(own) ? own.c_str() : keys::kDailyTicks;
    if (!store.HasKey(key)) return std::nullopt;
    return ParseTickCount(store.GetString(key));
}

// An empty result means that no start is known, which differs from zero, a countdown that has just
// begun.
std::optional<TimeSpan> ToolBoxManager::Elapsed(int slotId) const {
    const std::optional<int64_t> start = StartTicks(slotId);
    if (!start) return std::nullopt;
    // A clock set back before the start shows the full time rather than more than it.
    const int64_t elapsed = engine().clock().Now().ticks - *start;
    return TimeSpan{elapsed > 0 ? elapsed : 0};
}

void ToolBoxManager::SetStatus(int slotId, const std::string& text) {
    const size_t i = static_cast<size_t>(slotId - 1);
    if (i < texts.size()) SetText(texts[i], text);
}

void ToolBoxManager::SetContainerLook(int slotId, bool holdsToolbox) {
    const size_t i = static_cast<size_t>(slotId - 1);
    if (i < containers.size() && containers[i]) {
        SceneObject& box = *containers[i];
        if (auto* image = box.GetComponent<ui::Image>()) {
            // toolBoxSprites is indexed by the slot number itself, unlike containers and texts:
            // slot 1 shows entry 1. A slot beyond its end keeps the sprite it has.
            if (holdsToolbox && static_cast<size_t>(slotId) < toolBoxSprites.size())
                image->sprite = toolBoxSprites[slotId];
            image->color = holdsToolbox ? Color::White() : Color::Black();
        }
        if (auto* button = box.GetComponent<ui::Button>()) button->interactable = holdsToolbox;
    }
    if (i < texts.size()) ShowText(texts[i], holdsToolbox);
}

// Reads each slot's state from three stored flags in turn: no toolbox, toolbox not started,
// countdown running, ready to open. A running countdown resumes from its stored start time, so
// hours spent outside the game count as well.
void ToolBoxManager::Start() {
    Store& store = engine().store();
    for (int n = 1; n <= numberOfContainers && n <= kMaxSlots; ++n) {
        const int i = n - 1;
        if (store.GetInt(keys::Chest(n)) == 0) continue;
        SetContainerLook(n, true);
        chestsActiveOnScene[i] = true;
        if (store.GetInt(keys::ChestOpening(n)) == 0) {
            SetStatus(n, kStartOpening);
            continue;
        }
        if (store.GetInt(keys::ContainerUnlocked(n)) == 0) {
            // Set before the sequence starts, because PanelTimer can mark the slot ready on its
            // first pass when the time ran out while the game was closed.
            chestReadyToOpen[i] = false;
            chestIsBeingOpened[i] = true;
            timers_[i] = StartSequence(PanelTimer(n));
        } else {
            chestReadyToOpen[i] = true;
            SetStatus(n, kOpenNow);
        }
    }
    instance = this;
    AdRewards::chestHour.Subscribe(*this, [](const ad::ChestHourRewarded&) {
        // Goes through instance, not a captured pointer, and reports whether there was a manager
        // to take the reward.
        ToolBoxManager* toolBoxes = instance.get();
        if (toolBoxes) toolBoxes->OnReward();
        return toolBoxes != nullptr;
    });
}

Sequence ToolBoxManager::PanelTimer(int slotId) {
    const int hours = Hours(slotId);
    for (;;) {
        // Read from the clock at every tick, so a countdown also follows the clock
        // moving on (the phone asleep, a test, --now) instead of counting frames.
        const std::optional<TimeSpan> elapsed = Elapsed(slotId);
        // With no readable start time the countdown ends without marking the slot ready.
        if (!elapsed) co_return;
        timeSpan = *elapsed;
        if (elapsed->TotalHours() >= hours) {
            Store& store = engine().store();
            // Stored so that the next Start shows the slot as ready without running a countdown.
            store.SetInt(keys::ContainerUnlocked(slotId), 1);
            store.Save();
            SetStatus(slotId, kOpenNow);
            // chestIsBeingOpened stays set until OpenChest clears it. ChestButtonClick therefore
            // has to test readiness first, or a finished slot would be offered for oil.
            chestReadyToOpen[slotId - 1] = true;
            co_return;
        }
        SetStatus(slotId, CountdownText(hours, *elapsed));
        co_await WaitSeconds(1.0);
    }
}

// A ready slot opens at once and an empty one does nothing. Otherwise the panel appears, with the
// oil and ad buttons during a countdown or the start button before it.
void ToolBoxManager::ChestButtonClick(int slotId) {
    if (!ValidSlot(slotId)) return;
    const int i = slotId - 1;
    if (chestReadyToOpen[i]) {
        OpenChest(slotId);
        return;
    }
    if (engine().store().GetInt(keys::Chest(slotId)) == 0) return;
    SetActive(StartUnlocking, true);
    // StartTheClockForOppening, OpenNow and OnReward take their slot from here, so this has to be
    // set before the panel's buttons are used.
    slotActive = slotId;
    const int hours = Hours(slotId);
    if (chestIsBeingOpened[i]) {
        SetActive(buttons[kStartButton], false);
        SetActive(buttons[kOpenNowButton], true);
        SetActive(buttons[kWatchAdButton], true);
        Validate(i);
        ShowText(timeToOpenTexts[0], false);
        ShowText(timeToOpenTexts[1], false);
        // With no known start the elapsed time counts as zero, so the price is that of the full
        // time.
        const int cost = OpenNowCost(hours, Elapsed(slotId).value_or(TimeSpan{}));
        SetText(openNowText, "Open now for " + std::to_string(cost) + " oil");
    } else {
        SetActive(buttons[kStartButton], true);
        SetActive(buttons[kOpenNowButton], false);
        SetActive(buttons[kWatchAdButton], false);
        SetText(timeToOpenTexts[0], std::to_string(hours) + ":00:00");
        SetText(timeToOpenTexts[1], "Open time:");
        ShowText(timeToOpenTexts[0], true);
        ShowText(timeToOpenTexts[1], true);
        // Repeated clicks do not pile up reminders: the slot number is the notification number, so
        // a new one replaces the one still pending.
        if (MobileNotifications::instance)
            MobileNotifications::instance->SetChestNotifications(slotId, hours);
    }
}

void ToolBoxManager::StartTheClockForOppening() {
    const int n = slotActive;
    // Refuses a slot that is already counting or ready; a second press would otherwise move its
    // start to now and lose the time waited.
    if (!ValidSlot(n) || chestIsBeingOpened[n - 1] || chestReadyToOpen[n - 1]) return;
    Store& store = engine().store();
    const std::string now = FormatTickCount(engine().clock().Now().ticks);
    // The shared key keeps the latest start of any slot. StartTicks falls back on it, and OnReward
    // compares with it to see whether it belongs to this slot.
    store.SetString(keys::kDailyTicks, now);
    store.SetString(keys::ChestTicks(n), now);
    store.SetInt(keys::ChestOpening(n), 1);
    store.Save();
    SetActive(StartUnlocking, false);
    if (static_cast<size_t>(n - 1) < texts.size()) ShowText(texts[n - 1], true);
    SetStatus(n, std::to_string(Hours(n)) + ":00:00");
    chestIsBeingOpened[n - 1] = true;
    timers_[n - 1] = StartSequence(PanelTimer(n));
}

void ToolBoxManager::OpenNow() {
    const int n = slotActive;
    if (!ValidSlot(n) || !chestIsBeingOpened[n - 1]) return;
    Store& store = engine().store();
    const int oil = store.GetInt(keys::kTotalOil);
    // Computed again instead of taken from the button's text, because the countdown has moved on
    // since the panel was opened.
    const int cost = OpenNowCost(Hours(n), Elapsed(n).value_or(TimeSpan{}));
    // The price has to be below the balance: with a price of 10, a balance of 10 is refused and 11
    // leaves 1.
    if (cost >= oil) {
        Log::Info("NeMa se, moRa da se beRe jos kartOn");
        return;
    }
    const int oilLeft = SaturatingSub(oil, cost);
    // Not saved here; the Save in OpenChest writes the lower oil balance together with the emptied
    // slot and the gears.
    store.SetInt(keys::kTotalOil, oilLeft);
    SetText(oilText, std::to_string(oilLeft));
    SetActive(StartUnlocking, false);
    chestReadyToOpen[n - 1] = true;
    OpenChest(n);
}

// Expects a slot its callers have already checked. The cleared flags and the new gear balance go
// out in one Save, so the payment is not written apart from the emptying of the slot.
void ToolBoxManager::OpenChest(int slotId) {
    const int i = slotId - 1;
    slotActive = slotId;
    SetActive(OppeningChest, true);
    PlayFresh(OppeningChest.get(), "OpeningToolbox");

    Store& store = engine().store();
    store.SetInt(keys::Chest(slotId), 0);
    store.SetInt(keys::ChestOpening(slotId), 0);
    store.SetInt(keys::ContainerUnlocked(slotId), 0);

    SetContainerLook(slotId, false);
    chestsActiveOnScene[i] = false;
    chestIsBeingOpened[i] = false;
    chestReadyToOpen[i] = false;
    SetInteractable(buttons[kCollectButton], true);

    const int gears = store.GetInt(keys::kCurrentMoney);
    const int centre = static_cast<size_t>(i) < gearRewards.size() ? gearRewards[i] : 0;
    Random random(engine().seeds().NextSeed());
    // The upper bound is exclusive, so a centre of 1000 gives 500 to 1499 gears. The saturating
    // operations keep the bounds within int for extreme centres.
    const int reward = random.Range(SaturatingSub(centre, 500), SaturatingAdd(centre, 500));
    SetText(rewardText, "You got " + std::to_string(reward) + " gear!");
    store.SetInt(keys::kCurrentMoney, SaturatingAdd(gears, reward));
    store.Save();

    // After OpenNow or an ad reward the countdown may still be running. Left alone it would later
    // mark the emptied slot as unlocked and ready.
    StopSequence(timers_[i]);
    timers_[i] = {};
}

// The gears were already paid in OpenChest; this only plays the animations, shows the new balance
// and closes the panel. Collect is switched off against a second press during the closing delay,
// and OpenChest switches it on again.
void ToolBoxManager::ConfirmAndClose() {
    SetInteractable(buttons[kCollectButton], false);
    StartSequence(CloseOpenedChestPanel());
    if (OppeningChest)
        if (auto* animator = OppeningChest->GetComponent<Animator>()) animator->Play("FlyingGear");
    if (gearText) PlayFresh(gearText->gameObject().parent(), "GearGathering");
    SetText(gearText, std::to_string(engine().store().GetInt(keys::kCurrentMoney)));
}

Sequence ToolBoxManager::CloseOpenedChestPanel() {
    co_await WaitSeconds(1.5);
    SetActive(OppeningChest, false);
}

// Takes the array index, while the stored ad counter uses the slot number, hence i + 1. The button
// needs both a loaded ad and a count within the slot's limit, which is 0 when no limit is set.
void ToolBoxManager::Validate(int i) {
    if (i < 0 || i >= kMaxSlots) return;
    const bool loaded = Ads::_instance && Ads::_instance->IsChestAdLoaded();
    const int limit = static_cast<size_t>(i) < watchAdPerId.size() ? watchAdPerId[i] : 0;
    const bool withinLimit = engine().store().GetInt(keys::WatchAd(i + 1)) <= limit;
    SetInteractable(buttons[kWatchAdButton], loaded && withinLimit);
}

// Only asks for the ad. The hour itself arrives through the subscription made in Start, which
// calls OnReward.
void ToolBoxManager::WatchAd() {
    if (Ads::_instance) Ads::_instance->WatchChestAd();
    Log::Info("Rewarded ad on!");
}

void ToolBoxManager::OnReward() {
    const int n = slotActive;
    if (!ValidSlot(n) || !chestIsBeingOpened[n - 1]) return;
    Store& store = engine().store();
    store.SetInt(keys::WatchAd(n), SaturatingAdd(store.GetInt(keys::WatchAd(n)), 1));
    const std::optional<int64_t> start = StartTicks(n);
    const TimeSpan elapsed = Elapsed(n).value_or(TimeSpan{});
    // The reward is worth one hour: with 2.5 of 3 hours gone the toolbox opens at once, with 1.5
    // gone the start time is moved instead.
    if (elapsed.TotalHours() + 1.0 >= Hours(n)) {
        SetActive(StartUnlocking, false);
        chestReadyToOpen[n - 1] = true;
        OpenChest(n);
    } else if (start) {
        timeSpan = elapsed + TimeSpan{kOneHourTicks};
        // Moving the start back an hour shortens the wait by an hour. PanelTimer reads the start
        // again at every tick, so the running countdown follows without a restart.
        const std::string earlier = FormatTickCount(*start - kOneHourTicks);
        store.SetString(keys::ChestTicks(n), earlier);
        // The shared key moves along only if it holds this slot's start; otherwise it belongs to
        // another slot's countdown.
        if (ParseTickCount(store.GetString(keys::kDailyTicks)) == start)
            store.SetString(keys::kDailyTicks, earlier);
    }
    // Stays off until a click on a slot that is counting down runs Validate again.
    SetInteractable(buttons[kWatchAdButton], false);
    store.Save();
}

}  // namespace dw
