/*
 * Each frame the car is looked at, the view goes through the pace to the mind, and the keys that
 * come back are sent to the engine's input. Losing sight of the car counts as a crash and hands
 * control to the panels.
 */
#include "content/autodrive/PersonDriver.h"

#include "content/autodrive/PersonSight.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace dw {

PersonDriver::PersonDriver(Engine& engine, ui::UiSystem& ui, std::unique_ptr<PersonMind> mind)
    : engine_(engine), panels_(engine, ui), mind_(std::move(mind)) {}

void PersonDriver::BeforeFrame(float dt) {
    // Taken before the step is added, so the first frame is at time 0.
    const double now = time_;
    time_ += dt;
    if (panels_.MapFinished()) {
        finished_ = true;
        Hold({});
        return;
    }
    LevelController* level = LevelController::_instance.get();
    SceneObject* car = level ? level->player.get() : nullptr;
    const std::optional<PersonView> view = car ? LookAtCar(*car, now) : std::nullopt;
    if (!view) {
        // Counted only on the change from driving to not driving, so waiting at a panel adds
        // nothing.
        if (wasDriving_) ++crashes_;
        wasDriving_ = false;
        pace_.Forget();
        Hold({});
        panels_.Answer();
        return;
    }
    if (!wasDriving_) mind_->Restart();
    wasDriving_ = true;
    Hold(pace_.Frame(now, *view, *mind_));
}

// Sends only changes, comparing with the keys held before; an empty set therefore releases
// everything.
void PersonDriver::Hold(const PersonKeys& keys) {
    Input& input = engine_.input();
    const auto press = [&input](Key key, bool was, bool is) {
        if (was == is) return;
        if (is)
            input.KeyDown(key);
        else
            input.KeyUp(key);
    };
    press(Key::Up, held_.up, keys.up);
    press(Key::Down, held_.down, keys.down);
    press(Key::Left, held_.left, keys.left);
    press(Key::Right, held_.right, keys.right);
    press(Key::Space, held_.space, keys.space);
    press(Key::Q, held_.boost, keys.boost);
    held_ = keys;
}

}  // namespace dw
