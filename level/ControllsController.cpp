#include "level/ControllsController.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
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

template <class T>
SceneObject* ObjectOf(const Ref<T>& component) {
    return component ? &component->gameObject() : nullptr;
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
    if (!store.HasKey(keys::kControllsType)) {
        store.SetInt(keys::kControllsType, 2);
        store.Save();
    }
}

void ControllsController::Start() {
    const int scheme = engine().store().GetInt(keys::kControllsType);
    if (scheme != 1 && scheme != 2) return;
    const bool joysticks = scheme == 1;
    Show(gasJoy.get(), joysticks);
    Show(rotationJoy.get(), joysticks);
    for (const Ref<ui::Button>* b : {&gass, &reverse, &rotateLeft, &rotateRight})
        Show(ObjectOf(*b), !joysticks);
}

}  // namespace dw
