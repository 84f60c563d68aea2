// The driving controls of a real map, for every control scheme: each control shown can be
// pressed where it is drawn, and pressing it reaches the car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "level/CarController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw {
namespace {

// Loads build index 1 in a headless engine with a control scheme stored beforehand and works the
// HUD through the UI system. One test hit-tests the screen centre of the controls named here that
// are active; the other compares the car's distance with the gas button pressed and without. Both
// store the scheme before the scene loads and run two frames before looking, because a map starts
// with the controls of both schemes active and hides the unused ones later.
const char* const kControls[] = {"TiltJoystick",      "GasJoystick",   "RotateLeftButton",
                                 "RotateRightButton", "ReverseButton", "GasButton",
                                 "JumpButton",        "BoostButton"};

// Returns the first match in the active scene, or null when there is none. Inactive objects are
// found too, so the test can tell a hidden control from one that is absent.
SceneObject* Named(Engine& e, const std::string& name) {
    SceneObject* found = nullptr;
    e.ForEachObject([&](SceneObject& o) {
        if (!found && o.name == name && &o.scene() == &e.activeScene()) found = &o;
    });
    return found;
}

// The walk starts at the object itself, so a control counts as within itself; a null object gives
// false.
bool Within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

TEST(ControlLayout, EveryShownControlIsPressedWhereItIsDrawn) {
    for (int scheme : {1, 2, 0, 3, -1}) {
        SCOPED_TRACE(scheme);
        test::EngineHarness h(MakeGameScenes(test::LevelAssets()));
        h.store->SetInt(keys::kControllsType, scheme);
        ui::UiSystem ui(*h.engine);
        h.engine->LoadSceneNow(1);
        h.Frames(2);

        int shown = 0;
        for (const char* name : kControls) {
            SceneObject* control = Named(*h.engine, name);
            ASSERT_NE(control, nullptr) << name;
            if (!control->activeInHierarchy()) continue;
            ++shown;
            const Vec2 centre = control->GetComponent<ui::UiRect>()->ScreenCenter();
            const Component* hit = ui.WidgetUnder(centre);
            ASSERT_NE(hit, nullptr) << name;
            // A widget nested inside the control may take the hit, so its parents are searched
            // before the control counts as covered.
            EXPECT_TRUE(Within(&hit->gameObject(), *control))
                << name << " is covered by " << hit->gameObject().name;
        }
        // Schemes 0, 3 and -1 leave both sets on screen, hence all eight; without this count a
        // scheme that hid everything would pass.
        EXPECT_EQ(shown, scheme == 1 ? 4 : scheme == 2 ? 6 : 8);
    }
}

// Metres the car covers in four seconds, with the gas button held at its centre or not.
float Driven(bool pressGas) {
    test::EngineHarness h(MakeGameScenes(test::LevelAssets()));
    h.store->SetInt(keys::kControllsType, 3);
    ui::UiSystem ui(*h.engine);
    h.engine->LoadSceneNow(1);
    h.Frames(2);
    SceneObject* car = h.engine->FindWithTag("Player");
    EXPECT_NE(car, nullptr);
    if (!car) return 0.f;
    const float startX = car->position().x;
    if (pressGas) {
        EXPECT_TRUE(ui.PressAt("Canvas HUD/GasButton"));
    }
    // 240 frames. The start lights hold the car for the first 1.8 s, so it drives for little more
    // than half of them.
    h.Frames(60 * 4);
    return car->position().x - startX;
}

TEST(ControlLayout, WithBothSetsShownTheGasButtonDrives) {
    const float held = Driven(true), idle = Driven(false);
    // The idle run is the baseline: a car that merely rolls down a slope moves equally far in both
    // runs and fails the 5 m margin.
    EXPECT_GT(held, idle + 5.f) << "held " << held << " m, idle " << idle << " m";
}

}  // namespace
}  // namespace dw
