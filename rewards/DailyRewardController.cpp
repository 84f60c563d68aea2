/*
 * Runs the reward calendar from two stored values, the next day's index and the time it unlocks.
 * Start must go in order: Validation decides which day is on offer, PopulateList fills the panels
 * and rewards, and SelectCurrent shows the result on them. OnClick pays the offered day, moves
 * both values on and saves.
 */
#include "rewards/DailyRewardController.h"

#include "audio/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/MobileNotifications.h"
#include "state/DateText.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

ui::Button* ClaimButton(const Ref<SceneObject>& day) {
    return day ? day->GetComponent<ui::Button>() : nullptr;
}

// Child 2 of a day panel is the mark; an empty panel or a missing mark is passed over.
void ShowTakenMark(const Ref<SceneObject>& day) {
    if (SceneObject* mark = day ? day->GetChild(2) : nullptr) mark->SetActive(true);
}

}  // namespace

void DailyRewardController::Start() {
    if (SceneObject* holder = engine().FindWithTag("NotificationObject"))
        notification = Ref<MobileNotifications>(holder->GetComponent<MobileNotifications>());
    Validation();
    PopulateList();
    SelectCurrent();
}

void DailyRewardController::Validation() {
    const Store& store = engine().store();
    const DateTime now = engine().clock().Now();
    currentDay = store.GetInt(keys::kCurrentDay);
    // A stored index outside 0 to 6 would read past the panel and reward arrays, so it falls back
    // to the first day.
    if (currentDay < 0 || currentDay >= kDays) currentDay = 0;
    // Without a stored time, one hour ago stands in: already past, yet well inside the one-day
    // window, so the stored day index is kept and can be claimed.
    const std::string text = store.HasKey(keys::kNewTime)
                                 ? store.GetString(keys::kNewTime)
                                 : FormatDateText(now - TimeSpan::FromHours(1));
    const std::optional<DateTime> parsed = ParseDateText(text);
    if (!parsed) {
        Log::Error("DailyRewardController: \"newTime\" is not a date: \"" + text + "\"");
        // An unreadable time restarts the calendar with the first day claimable; the next claim
        // overwrites the bad text through Save.
        currentDay = 0;
        canUserGetGift = true;
        return;
    }
    newTime = *parsed;
    if (currentDay == 0) {
        canUserGetGift = true;
    } else if (now > newTime) {
        canUserGetGift = true;
        // With an unlock time of 10:00 on the 5th, a check at exactly 10:00 is refused, a later
        // one is accepted, and from 10:00 on the 6th the offer returns to the first day.
        if (now >= newTime.AddDays(1)) currentDay = 0;
    } else {
        canUserGetGift = false;
    }
}

void DailyRewardController::PopulateList() {
    for (int i = 0; i < kDays; ++i)
        itemPanels[i] = Ref<SceneObject>(panel ? panel->GetChild(i) : nullptr);
    items = kRewardTable;
}

void DailyRewardController::SelectCurrent() {
    // All buttons go off first, so at most the offered day's ends up on. An index of 3 marks
    // panels 0, 1 and 2 as taken.
    for (const auto& day : itemPanels)
        if (ui::Button* button = ClaimButton(day)) button->interactable = false;
    if (canUserGetGift)
        if (ui::Button* button = ClaimButton(itemPanels[currentDay])) button->interactable = true;
    for (int i = 0; i < currentDay; ++i) ShowTakenMark(itemPanels[i]);
}

void DailyRewardController::OnClick(int day) {
    ClickAudioButton();
    // Only the day on offer can be claimed, and only once per visit.
    if (day < 0 || day >= kDays || !canUserGetGift || day != currentDay) return;
    if (ui::Button* button = ClaimButton(itemPanels[day])) button->interactable = false;
    ShowTakenMark(itemPanels[day]);
    // Blocks further claims until Validation runs again, even though currentDay moves on below.
    canUserGetGift = false;

    Store& store = engine().store();
    const int gears = SaturatingAdd(store.GetInt(keys::kCurrentMoney), items[day].coins);
    const int oil = SaturatingAdd(store.GetInt(keys::kTotalOil), items[day].oil);
    store.SetInt(keys::kCurrentMoney, gears);
    store.SetInt(keys::kTotalOil, oil);
    if (gearText) gearText->SetText(std::to_string(gears));
    if (oilText) oilText->SetText(std::to_string(oil));

    currentDay = currentDay + 1 == kDays ? 0 : currentDay + 1;
    // Counted from the claim itself, not from the previous unlock time, so a late claim moves the
    // following ones later too.
    newTime = engine().clock().Now().AddDays(1);
    // Comes last, so its single store save follows the new balances as well as the day and time.
    Save();
}

void DailyRewardController::Save() {
    Store& store = engine().store();
    store.SetInt(keys::kCurrentDay, currentDay);
    store.SetString(keys::kNewTime, FormatDateText(newTime));
    store.Save();
}

void DailyRewardController::OnBack() {
    if (panel) panel->SetActive(false);
    ClickAudioButton();
}

void DailyRewardController::ClickAudioButton() {
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound(sound->buttonSound.get());
}

}  // namespace dw
