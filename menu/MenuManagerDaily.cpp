// MenuManager: the daily mini-games. One challenge of four is offered at a time; the
// draws run through the four without repetition, then a new cycle starts. Three plays
// are free after each switch, more are bought with a rewarded advertisement.

#include <algorithm>
#include <optional>
#include <string>

#include "audio/SoundController.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "services/Ads.h"
#include "state/DailyList.h"
#include "state/DateText.h"
#include "state/Keys.h"

namespace dw {
namespace {

// The rotation moves on once this many hours have passed since the reference moment.
constexpr double kHoursPerChallenge = 24.0;
// Plays counted before the watch-an-advertisement offer: 0, 1 and 2 play for free.
constexpr int kLastFreeCount = 2;
constexpr int kMiniGameScenes = 5;

// Returns the position of the first match or -1; in the default root list "dailyBtnIce" gives 2.
int IndexIn(const std::vector<std::string>& list, const std::string& name) {
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A stored list the game could have written: names of the full list, each at most once.
bool IsDrawOfRoot(const std::vector<std::string>& list, const std::vector<std::string>& root) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (IndexIn(root, list[i]) < 0) return false;
        // Searches only the elements before i, so finding the name there means it is a repeat.
        if (std::find(list.begin(), list.begin() + static_cast<long>(i), list[i]) !=
            list.begin() + static_cast<long>(i))
            return false;
    }
    return true;
}

}  // namespace

// Compares the current time with the stored reference: 24 hours or more draws a new challenge,
// less shows the one stored under kDailyIndex again.
void MenuManager::CheckDailyTime() {
    Store& store = engine().store();
    const DateTime now = engine().clock().Now();
    std::optional<DateTime> reference;
    if (store.HasKey(keys::kDailyGameDate)) {
        const std::string stored = store.GetString(keys::kDailyGameDate);
        reference = ParseDateText(stored);
        // A damaged value must not cost the player the day's challenge: start afresh.
        if (!reference)
            Log::Error("DailyGameDate \"" + stored +
                       "\" is not a date-time text; using yesterday 09:00:00");
    }
    if (!reference) {
        // Yesterday at 09:00 makes the first switch depend on the hour: at 10:00 today 25 hours
        // have passed and a challenge is drawn, at 08:00 only 23 and the stored index is used.
        reference = now.Date().AddDays(-1).AddHours(9);
        store.SetString(keys::kDailyGameDate, FormatDateText(*reference));
    }
    if ((now - *reference).TotalHours() >= kHoursPerChallenge) {
        SwitchDaily();
        return;
    }
    int index = store.GetInt(keys::kDailyIndex);
    // The index comes from the store, so it is checked before it is used on the root list; a bad
    // one falls back to the first challenge.
    if (index < 0 || index >= static_cast<int>(dailyChalangesRoot.size())) {
        Log::Error("DailyIndex " + std::to_string(index) + " names no challenge; showing " +
                   dailyChalangesRoot.front());
        index = 0;
    }
    ActivateDailyBtn(dailyChalangesRoot[index]);
}

// Draws one name from those left in the cycle and stores the rest. With Tyre and Ice left and k =
// 1, Ice is shown, index 2 is stored and Tyre remains; after Tyre is drawn the list is empty and
// the next switch refills it with all four.
void MenuManager::SwitchDaily() {
    Store& store = engine().store();
    store.SetInt(keys::kMiniGameCount, 0);
    if (store.HasKey(keys::kDailyList)) {
        const std::string stored = store.GetString(keys::kDailyList);
        std::string why;
        std::optional<DailyList> parsed = DailyListFromJson(stored, &why);
        // A list can parse correctly and still hold wrong names; setting the reason sends it down
        // the same path as unparsable text.
        if (parsed && !IsDrawOfRoot(parsed->dailyList, dailyChalangesRoot))
            why = "it names a challenge the game does not have, or one twice";
        if (parsed && why.empty()) {
            dailyChalanges = std::move(parsed->dailyList);
        } else {
            Log::Error("DailyList \"" + stored + "\" is unreadable (" + why +
                       "); starting a new cycle");
            // Clearing leads into the refill below, so a damaged list and a finished cycle are
            // handled alike.
            dailyChalanges.clear();
        }
    }
    if (dailyChalanges.empty()) dailyChalanges = dailyChalangesRoot;
    // The upper bound has to be exclusive, since k is used directly as an index.
    const int k = engine().random().Range(0, static_cast<int>(dailyChalanges.size()));
    // Copied rather than referenced, because the element is erased further down.
    const std::string name = dailyChalanges[k];
    // The index is stored relative to the root list, which keeps its order, and not to the
    // shrinking list; CheckDailyTime looks it up there.
    store.SetInt(keys::kDailyIndex, IndexIn(dailyChalangesRoot, name));
    store.Save();
    ActivateDailyBtn(name);
    dailyChalanges.erase(dailyChalanges.begin() + k);
    store.SetString(keys::kDailyList, ToJson(DailyList{dailyChalanges}));
}

void MenuManager::ActivateDailyBtn(const std::string& btnName) {
    const std::pair<const char*, Ref<SceneObject>*> buttons[] = {
        {"dailyBtnTyre", &dailyBtnTyre},
        {"dailyBtnSpiner", &dailyBtnSpiner},
        {"dailyBtnPlatform", &dailyBtnPlatform},
        {"dailyBtnIce", &dailyBtnIce}};
    for (const auto& [name, button] : buttons) {
        if (btnName != name) continue;
        // Runs only after a name has matched, so an unknown name leaves the visible button as it
        // was.
        DeactivateDailyButtons();
        if (*button) (*button)->SetActive(true);
        return;
    }
}

void MenuManager::DeactivateDailyButtons() {
    for (Ref<SceneObject>* button :
         {&dailyBtnTyre, &dailyBtnSpiner, &dailyBtnPlatform, &dailyBtnIce})
        if (*button) (*button)->SetActive(false);
}

void MenuManager::SetTodaysDateToDaily() {
    Store& store = engine().store();
    // Midnight is stored instead of the current time, so the next challenge is due when the date
    // changes: called at 18:00, it is due six hours later.
    store.SetString(keys::kDailyGameDate, FormatDateText(engine().clock().Today()));
    store.Save();
}

void MenuManager::PlayMiniGame(int i) {
    if (SoundController* sound = SoundController::Instance())
        StartSequence(sound->FadeOut(sound->menuSound.get(), 0.1f, 0.f));
    // Set before the count is checked, because WatchMiniGameAd needs to know which game the player
    // wanted when the offer appears.
    currentMiniGame = i;
    Store& store = engine().store();
    const int count = store.GetInt(keys::kMiniGameCount);
    // Counts 0, 1 and 2 pass and are stored as 1, 2 and 3; at 3 the offer is shown and the count
    // stays as it is.
    if (count > kLastFreeCount) {
        if (watchAdPanel) watchAdPanel->SetActive(true);
        return;
    }
    store.SetInt(keys::kMiniGameCount, count + 1);
    if (i >= 1 && i <= kMiniGameScenes) engine().LoadScene("Daily" + std::to_string(i));
    store.Save();
}

// The offer closes whether or not an advertising service exists. The game itself is started by the
// reward handler subscribed in Start.
void MenuManager::WatchMiniGameAd() {
    if (Ads::_instance) Ads::_instance->WatchMiniAd(currentMiniGame);
    if (watchAdPanel) watchAdPanel->SetActive(false);
}

}  // namespace dw
