/*
 * Fits the on-screen controls to the stored scheme. Awake finds the joysticks and buttons by tag
 * and stores a default scheme if there is none; Start then relies on those references to show one
 * set and hide the other, or to keep both and move the joysticks clear of the buttons.
 */
#include "level/ControllsController.h"

#include <algorithm>
#include <initializer_list>

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"

namespace dw {
namespace {

ui::Button* ButtonTagged(const Engine& engine, const char* tag) {
    SceneObject* o = engine.FindWithTag(tag);
    return o ? o->GetComponent<ui::Button>() : nullptr;
}

void Show(SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Checks the reference before dereferencing it, so a button that was not found becomes a null that
// Show ignores.
template <class T>
SceneObject* ObjectOf(const Ref<T>& component) {
    return component ? &component->gameObject() : nullptr;
}

// Space kept between a moved joystick and the buttons beside it, in reference units.
constexpr float kGap = 16.f;

// Moves `joystick` sideways until it clears those of `buttons` it lies over: to their
// right when `rightOf`, else to their left.
void MoveClear(SceneObject* joystick, std::initializer_list<const Ref<ui::Button>*> buttons,
               bool rightOf) {
    auto* rect = joystick ? joystick->GetComponent<ui::UiRect>() : nullptr;
    if (!rect) return;
    const RectF at = rect->LocalRect();
    float shift = 0.f;
    for (const Ref<ui::Button>* b : buttons) {
        auto* other = *b ? (*b)->gameObject().GetComponent<ui::UiRect>() : nullptr;
        if (!other) continue;
        const RectF r = other->LocalRect();
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        const bool overlap =
            r.x < at.x + at.w && at.x < r.x + r.w && r.y < at.y + at.h && at.y < r.y + r.h;
        // Each overlap can only enlarge the shift. A joystick at x 100 over a button spanning 50
        // to 170 moves right by 170 + 16 − 100 = 86.
        if (!overlap) continue;
        if (rightOf)
            shift = std::max(shift, r.x + r.w + kGap - at.x);
        else
            shift = std::min(shift, r.x - kGap - (at.x + at.w));
    }
    rect->anchoredPosition.x += shift;
}

}  // namespace

void ControllsController::Awake() {
    Engine& e = engine();
    gasJoy = e.FindWithTag(tags::kGasJoy);
    rotationJoy = e.FindWithTag(tags::kRotationJoy);
    gass = ButtonTagged(e, tags::kGass);
    reverse = ButtonTagged(e, tags::kReverse);
    rotateLeft = ButtonTagged(e, tags::kRotateLeft);
    rotateRight = ButtonTagged(e, tags::kRotateRight);
    Store& store = e.store();
    // Written only when the key is absent, so an existing choice survives; 2 selects the buttons.
    if (!store.HasKey(keys::kControllsType)) {
        store.SetInt(keys::kControllsType, 2);
        store.Save();
    }
}

void ControllsController::Start() {
    const int scheme = engine().store().GetInt(keys::kControllsType);
    // Any value besides 1 and 2 leaves both sets as they are, which is why the joysticks must make
    // room.
    if (scheme != 1 && scheme != 2) {
        MoveClear(rotationJoy.get(), {&rotateLeft, &rotateRight}, true);
        MoveClear(gasJoy.get(), {&gass, &reverse}, false);
        return;
    }
    const bool joysticks = scheme == 1;
    Show(gasJoy.get(), joysticks);
    Show(rotationJoy.get(), joysticks);
    for (const Ref<ui::Button>* b : {&gass, &reverse, &rotateLeft, &rotateRight})
        Show(ObjectOf(*b), !joysticks);
}

}  // namespace dw
