/*
 * Decides when to show the rate-us panel and stores the player's answer. Each milestone method
 * passes its key and flag to Milestone, which shows the panel on the very first milestone, or
 * later when Validate finds the waiting time over. Close, Later and RateUs record an answer and
 * hide the panel, and the next Validate reads that answer back.
 */
#include "services/RateUsController.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/window/UrlOpener.h"
#include "state/DateText.h"
#include "state/Keys.h"

namespace dw {
namespace {

constexpr double kRemindLaterHours = 6.0;
constexpr double kRemindClosedDays = 7.0;

// Stored answers.
constexpr int kNeverAgain = -1;
constexpr int kClosed = 1;
constexpr int kRemindLater = 0;

}  // namespace

void RateUsController::Start() {
    const Store& store = engine().store();
    // Only the milestone that came first ever stores 1, so the other three flags stay true.
    firstCar = store.GetInt(keys::kFirstTimeBuyCar) == 0;
    firstMap = store.GetInt(keys::kFirstTimeBuyMap) == 0;
    firstEasy = store.GetInt(keys::kFirstTimeMapFinish) == 0;
    firstChallange = store.GetInt(keys::kFirstTimeChallange) == 0;
    Validate();
    if (checker) checker->SetActive(false);
    isChecked = false;
    engine().store().SetInt(keys::kRateUsCheck, 0);
}

void RateUsController::Validate() {
    const Store& store = engine().store();
    const int answer = store.GetInt(keys::kLastCheck);
    // A negative answer is final: the stored date is not even read.
    if (answer < 0) {
        lastCheckFlag = false;
        return;
    }
    const DateTime now = engine().clock().Now();
    // The game only ever stores its own date form here; anything else counts as "just now",
    // like an absent date, so a damaged value never nags the player.
    lastCheck = now;
    if (store.HasKey(keys::kLastCheckDate)) {
        if (auto parsed = ParseDateText(store.GetString(keys::kLastCheckDate))) lastCheck = *parsed;
    }
    const TimeSpan elapsed = now - lastCheck;
    // Three days after Close, 3 >= 7 fails and the panel is not due; seven hours after Later, 7 >=
    // 6 holds and it is. Without a usable date elapsed is 0, so neither limit is met.
    if (answer != kRemindLater)
        lastCheckFlag = elapsed.TotalDays() >= kRemindClosedDays;
    else
        lastCheckFlag = elapsed.TotalHours() >= kRemindLaterHours;
}

void RateUsController::OpenCar() {
    Milestone(keys::kFirstTimeBuyCar, firstCar);
}
void RateUsController::OpenMap() {
    Milestone(keys::kFirstTimeBuyMap, firstMap);
}
void RateUsController::Open() {
    Milestone(keys::kFirstTimeMapFinish, firstEasy);
}
void RateUsController::OpenChallange() {
    Milestone(keys::kFirstTimeChallange, firstChallange);
}

void RateUsController::Milestone(const char* key, bool& flag) {
    Validate();
    Store& store = engine().store();
    // Only the very first milestone of the four takes this path.
    if (firstCar && firstEasy && firstMap && firstChallange) {
        SetPanel(true);
        // One cleared flag is enough to shut this branch for good: the member does it for this
        // run, the stored 1 after the next Start.
        store.SetInt(key, 1);
        flag = false;
    } else if (lastCheckFlag) {
        SetPanel(true);
    }
    store.Save();
}

void RateUsController::Check() {
    Store& store = engine().store();
    isChecked = !isChecked;
    if (checker) checker->SetActive(isChecked);
    store.SetInt(keys::kRateUsCheck, isChecked ? 1 : 0);
    store.Save();
}

void RateUsController::Close() {
    Store& store = engine().store();
    // The ticked box turns a plain close into a lasting refusal; unticked, the current date starts
    // the seven-day wait.
    if (isChecked) {
        store.SetInt(keys::kLastCheck, kNeverAgain);
        store.SetString(keys::kLastCheckDate, "");
    } else {
        store.SetInt(keys::kLastCheck, kClosed);
        store.SetString(keys::kLastCheckDate, FormatDateText(engine().clock().Now()));
    }
    SetPanel(false);
}

void RateUsController::Later() {
    Store& store = engine().store();
    store.SetInt(keys::kLastCheck, kRemindLater);
    store.SetString(keys::kLastCheckDate, FormatDateText(engine().clock().Now()));
    SetPanel(false);
}

void RateUsController::RateUs() {
    Store& store = engine().store();
    // The answer is recorded before the store page opens, so the player is not asked again even
    // when no opener is available.
    store.SetInt(keys::kLastCheck, kNeverAgain);
    store.SetString(keys::kLastCheckDate, "");
    SetPanel(false);
    if (UrlOpener* urls = engine().urls()) urls->OpenUrl(storePageUrl);
}

void RateUsController::SetPanel(bool shown) {
    if (rateUsPanel) rateUsPanel->SetActive(shown);
}

}  // namespace dw
