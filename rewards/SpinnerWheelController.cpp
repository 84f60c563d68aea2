/*
 * Runs a spin through two flags: StartWheelSpin sets slowingDown_ and starts the slow-down steps,
 * and Update trades it for prizeDue_ once the wheel is slow enough. PayPrize then pays the sector
 * the pointer touched last. When the wheel is disabled or the game quits, SettleSpin computes the
 * remaining turn itself and finds the sector from the shapes, without waiting for physics. Both
 * ways end in Credit, and both clear prizeDue_ before it, so that a spin is paid once.
 */
#include "rewards/SpinnerWheelController.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/MobileNotifications.h"
#include "rewards/PointerController.h"
#include "state/Keys.h"
#include "state/Saturating.h"
#include "state/TickCount.h"

namespace dw {
namespace {

// Whether the point lies inside the polygon (even-odd crossings).
bool Contains(const std::vector<Vec2>& polygon, Vec2 p) {
    // Each edge joins vertex j to vertex i, and j starts at the last vertex to close the outline.
    // For an empty polygon size() - 1 wraps around, but the loop is not entered and the answer is
    // false.
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // The first test skips horizontal edges, which also keeps the divisor from being zero. For
        // a square from (0,0) to (4,4) and the point (1,2), only the edge at x = 4 lies to the
        // right, so inside flips once and ends true.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

void SpinnerWheelController::Awake() {
    notificationDate = engine().clock().Now();
}

void SpinnerWheelController::Start() {
    if (wheel) wheel->SetLocalRotation(wheel->localRotation() + engine().random().Range(0, 361));
    // Lets Turn move the wheel before any press. Whether a spin may be started is decided by
    // CanSpinToday, not by this flag.
    canSpin = true;
    if (SceneObject* holder = engine().FindWithTag("NotificationObject"))
        notification = Ref<MobileNotifications>(holder->GetComponent<MobileNotifications>());
}

// Compares calendar dates, not 24 hours: after a spin at 23:59 the next one is free a minute
// later. A stored value that cannot be read counts as no spin.
bool SpinnerWheelController::CanSpinToday() const {
    const Store& store = engine().store();
    if (!store.HasKey(keys::kSpinWheelButton)) return true;
    const auto last = ParseTickCount(store.GetString(keys::kSpinWheelButton));
    return !last || DateTime{*last}.Date() != engine().clock().Today();
}

// Scaling by the frame time keeps the pace independent of the frame rate: 300 degrees a second
// over 1/60 second is 5 degrees. SettleSpin turns the wheel through this method too.
void SpinnerWheelController::Turn(float frameTime) {
    if (canSpin && wheel) wheel->SetLocalRotation(wheel->localRotation() - speenSpeed * frameTime);
}

void SpinnerWheelController::Update() {
    Turn(engine().time().deltaTime);
    // fixedTime moves on only with a physics step, so a larger value means the colliders have been
    // processed in the resting pose. Until then currentCollider may still name the sector before.
    if (prizeDue_ && engine().time().fixedTime > stoppedAtFixedTime_) PayPrize();
    if (slowingDown_ && speenSpeed < kStoppedSpeed) {
        slowingDown_ = false;
        // SlowDown loops for as long as canSpin holds, and canSpin stays true, so the sequence has
        // to be stopped from here.
        StopSequence(slowDown_);
        speenSpeed = 0.f;  // stopped for good: no later sector changes the named prize
        prizeDue_ = true;
        stoppedAtFixedTime_ = engine().time().fixedTime;
    }
    // Worked out every frame, so the button comes back by itself when the date changes.
    if (spinButton) spinButton->interactable = !slowingDown_ && !prizeDue_ && CanSpinToday();
    ShowNextSpin();
}

void SpinnerWheelController::StartWheelSpin() {
    if (slowingDown_ || prizeDue_ || !CanSpinToday()) return;
    canSpin = true;
    slowingDown_ = true;
    // Seeding comes before the sequence starts, because the first thing SlowDown does is draw a
    // wait.
    steps_.Seed(engine().seeds().NextSeed());
    slowDown_ = StartSequence(SlowDown());
    Store& store = engine().store();
    // The day is marked as used when the spin starts, not when it pays, so leaving during a spin
    // does not give another one; SettleSpin pays it instead.
    store.SetString(keys::kSpinWheelButton, FormatTickCount(engine().clock().Now().ticks));
    store.Save();
    if (prizeText) prizeText->gameObject().SetActive(false);
}

// From 300 degrees a second it takes 26 steps to fall below kStoppedSpeed: 25 steps leave about
// 1.13, the next about 0.91.
void SpinnerWheelController::SlowDownSpin() {
    speenSpeed *= 0.8f;
}

// Keeps the moment of the pending step as well as returning the wait, so that SettleSpin can carry
// on in the middle of a wait whose draw has already been made.
float SpinnerWheelController::NextStepWait() {
    const float wait = steps_.Range(0.1f, 0.65f);
    nextStepAt_ = engine().time().time + double(wait);
    return wait;
}

Sequence SpinnerWheelController::SlowDown() {
    while (canSpin) {
        co_await WaitSeconds(NextStepWait());
        SlowDownSpin();
    }
}

void SpinnerWheelController::OnDisable() {
    // A hidden wheel neither turns nor takes its steps: the spin ends here.
    SettleSpin("as the spinner closed");
}

void SpinnerWheelController::OnApplicationQuit() {
    SettleSpin("at quit");
}

// Does nothing without a spin in progress. The first call clears both flags, so OnDisable followed
// by OnApplicationQuit still pays once. With only prizeDue_ set the wheel already stands still,
// and just the sector has to be found.
void SpinnerWheelController::SettleSpin(const char* when) {
    if (!slowingDown_ && !prizeDue_) return;
    if (slowingDown_) {
        StopSequence(slowDown_);
        // The frames the wheel would still have run, in the frame's order: time moves on,
        // Update turns the wheel and stops it once slow enough, then a due step is taken.
        const float dt = engine().time().deltaTime > 0.f ? engine().time().deltaTime : 1.f / 60.f;
        double now = engine().time().time;
        double stepAt = nextStepAt_;
        // Far more frames than any slow-down from a sane speed takes.
        for (int frame = 0; frame < 1'000'000 && speenSpeed >= kStoppedSpeed; ++frame) {
            now += dt;
            Turn(dt);
            if (speenSpeed < kStoppedSpeed) break;
            if (now >= stepAt) {
                SlowDownSpin();
                // The bounds must match those in NextStepWait, or the replay would leave the
                // course the running wheel would have taken.
                stepAt = now + double(steps_.Range(0.1f, 0.65f));
            }
        }
        slowingDown_ = false;
        speenSpeed = 0.f;
    }
    prizeDue_ = false;
    const std::string sector = SectorUnderPointer();
    Log::Info(fmt::format("Spinner: the spin was played out {}; it stops on {}", when,
                          sector.empty() ? std::string("no prize") : sector));
    Credit(sector);
}

std::string SpinnerWheelController::SectorUnderPointer() const {
    if (!wheel || !pointer) return {};
    const Vec3 at = pointer->gameObject().position();
    for (int i = 0; i < wheel->childCount(); ++i) {
        SceneObject* sector = wheel->GetChild(i);
        const auto* shape = sector->GetComponent<PolygonCollider2D>();
        if (!shape || !prizes.contains(sector->name)) continue;
        // The pointer's position is brought into the sector's own space, where the shape's points
        // are given, so the wheel's rotation needs no separate handling. The first sector that
        // contains it wins.
        if (Contains(shape->points(), sector->InverseTransformPoint({at.x, at.y})))
            return sector->name;
    }
    return {};
}

void SpinnerWheelController::PayPrize() {
    prizeDue_ = false;
    const Collider2D* sector = pointer ? pointer->currentCollider.get() : nullptr;
    // Without a pointer or a touched sector the name is empty, and Credit pays only for names
    // found in prizes.
    Credit(sector ? sector->gameObject().name : std::string());
}

void SpinnerWheelController::Credit(const std::string& name) {
    const auto prize = prizes.find(name);
    if (prize == prizes.end()) return;
    Store& store = engine().store();
    // Saturating addition holds a balance at the limit of int instead of letting it overflow. Both
    // balances are computed and set before the single Save.
    const int gears = SaturatingAdd(store.GetInt(keys::kCurrentMoney), prize->second.coins);
    const int oil = SaturatingAdd(store.GetInt(keys::kTotalOil), prize->second.oil);
    store.SetInt(keys::kCurrentMoney, gears);
    store.SetInt(keys::kTotalOil, oil);
    store.Save();
    if (gearText) gearText->SetText(std::to_string(gears));
    if (oilText) oilText->SetText(std::to_string(oil));
    if (prizeText) {
        prizeText->SetText("You won " + name + "!");
        prizeText->gameObject().SetActive(true);
    }
}

void SpinnerWheelController::ShowNextSpin() {
    if (!nextSpinText) return;
    if (slowingDown_ || prizeDue_) {
        nextSpinText->SetText("Good luck!");
        return;
    }
    if (CanSpinToday()) {
        nextSpinText->SetText("One free spin a day!");
        return;
    }
    const DateTime now = engine().clock().Now();
    // Counts down to the coming midnight: at 21:58:30 the text reads "Next spin in 2:01:30".
    const TimeSpan left = now.Date().AddDays(1) - now;
    nextSpinText->SetText(
        fmt::format("Next spin in {}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds()));
}

}  // namespace dw
