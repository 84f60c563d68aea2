/*
 * Sends pointer downs, moves and ups to a canvas and checks which buttons hear of them. The
 * buttons' listeners write to one shared log, so the order of events across buttons can be
 * compared as well as their number. Events are posted first and a frame is run before the log is
 * read. The tests cover several pointers at once, widgets on top of each other, hidden widgets and
 * the helpers that find a widget by its path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using Phase = PointerEvent::Phase;

// Gas at the bottom right and tilt at the bottom left, as on the driving screen, plus a
// plain button in the middle; each records what it was told.
class Routing : public ::testing::Test {
  protected:
    Routing()
        : f([this](Scene&, SceneObject& canvas) {
              // x is the button's centre: Gas spans 1040 to 1160 across, and all three span 540 to
              // 660 down, so the points below at y = 600 hit their middles.
              for (auto [name, x] : {std::pair{"Gas", 1100.f}, {"Tilt", 180.f}, {"Mid", 640.f}}) {
                  ui::Button& b = ui::MakeButton(canvas, name, "",
                                                 {{0.f, 0.f}, {x - 60.f, 540.f}, {120.f, 120.f}},
                                                 {"", Color::White()});
                  // The listeners outlive this loop, so each keeps its own copy of the name.
                  const std::string n = name;
                  b.onPress.AddListener([this, n] { log.push_back(n + " press"); });
                  b.onRelease.AddListener([this, n] { log.push_back(n + " release"); });
                  b.onClick.AddListener([this, n] { log.push_back(n + " click"); });
              }
          }) {}

    // Dereferences what it finds, so the name must belong to an existing button directly under the
    // canvas.
    ui::Button& Get(const char* name) {
        return *f.Find(std::string("Canvas/") + name)->GetComponent<ui::Button>();
    }
    static constexpr Vec2 kGas{1100, 600}, kTilt{180, 600}, kMid{640, 600}, kEmpty{640, 100};

    // Declared before the fixture so that it is destroyed after it: the listeners held by the
    // buttons write to this log.
    std::vector<std::string> log;
    test::UiFixture f;
};

TEST_F(Routing, GasStaysHeldByOnePointerWhileAnotherPressesAndReleasesTilt) {
    f.Down(1, kGas);
    f.Frame();
    f.Down(2, kTilt);
    f.Frame();
    EXPECT_TRUE(Get("Gas").isPressed());
    EXPECT_TRUE(Get("Tilt").isPressed());
    // 20 units right and 10 down is still within Tilt, so the up below counts as a click.
    f.Move(2, {200, 610});
    f.Up(2, {200, 610});
    f.Frame();
    EXPECT_TRUE(Get("Gas").isPressed());
    EXPECT_FALSE(Get("Tilt").isPressed());
    f.Up(1, kGas);
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Gas press", "Tilt press", "Tilt release",
                                             "Tilt click", "Gas release", "Gas click"}));
    // Each up must drop its own pointer, or the count would stay above zero.
    EXPECT_EQ(f.ui->heldPointers(), 0);
}

TEST_F(Routing, ClickNeedsDownAndUpOnTheSameWidget) {
    // Down and up arrive in the same frame and must still be handled in order, one after the
    // other.
    f.Down(0, kMid);
    f.Up(0, kGas);  // slid off onto another button: a release but no click anywhere
    f.Frame();
    f.Down(0, kEmpty);
    f.Up(0, kMid);  // down on nothing: no widget hears the up
    f.Frame();
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    // The first gesture gives a press and a release, the second nothing, and just the third ends
    // in a click.
    EXPECT_EQ(log, (std::vector<std::string>{"Mid press", "Mid release", "Mid press", "Mid release",
                                             "Mid click"}));
}

TEST_F(Routing, NonInteractableButtonSwallowsThePointer) {
    Get("Mid").interactable = false;
    // A button below it at the same place must not get the click either.
    SceneObject& canvas = *f.Find("Canvas");
    // New children go to the end of the list, which is the top, so this button first covers Mid.
    ui::Button& under =
        ui::MakeButton(canvas, "Under", "", {{0.f, 0.f}, {580, 540}, {120, 120}}, {});
    under.onClick.AddListener([this] { log.push_back("Under click"); });
    SceneObject& mid = Get("Mid").gameObject();
    // Leaving the canvas and joining it again makes Mid the last child; the assertion below
    // confirms this before the test relies on it.
    mid.SetParent(nullptr);
    mid.SetParent(&canvas);  // back on top of the new button
    ASSERT_EQ(canvas.children().back(), &mid);
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_TRUE(log.empty());
    // The same gesture now works, so the silence above came from the flag and not from the way the
    // buttons are stacked.
    Get("Mid").interactable = true;
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_EQ(log.back(), "Mid click");
}

TEST_F(Routing, ModalOverlayBlocksWidgetsBelowUnlessItLetsPointersThrough) {
    SceneObject& canvas = *f.Find("Canvas");
    // Made after the buttons, so it lies on top of them.
    ui::Image& overlay = ui::MakePanel(canvas, "Modal", {"", Color{0, 0, 0, 0.5f}});
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_TRUE(log.empty());

    // The overlay is still shown, but its group no longer stops pointers, so Mid is hit through
    // it.
    overlay.gameObject().AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_EQ(log.back(), "Mid click");
    log.clear();

    // Hiding the overlay takes it out of the test, so that nothing but the picture's own flag can
    // keep the pointer from Mid.
    overlay.gameObject().SetActive(false);
    overlay.gameObject().GetComponent<ui::CanvasGroup>()->blocksRaycasts = true;
    Get("Mid").targetGraphic->raycastTarget = false;  // a button whose picture lets pointers pass
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, HigherCanvasOrderIsOnTopAndHiddenWidgetsAreNotHit) {
    Scene& scene = f.engine().activeScene();
    // Cover has the same rect as Mid, so the canvas order alone decides which of them is hit.
    ui::Canvas& top = ui::MakeCanvas(scene, "Top", 5);
    ui::Button& cover =
        ui::MakeButton(top.gameObject(), "Cover", "", {{0.f, 0.f}, {580, 540}, {120, 120}}, {});
    cover.onClick.AddListener([this] { log.push_back("Cover click"); });
    f.Frame();
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    // A hidden widget gives way at once and the same gesture reaches Mid. The first gesture must
    // leave no Mid lines in the log.
    cover.gameObject().SetActive(false);
    f.Down(0, kMid);
    f.Up(0, kMid);
    f.Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Cover click", "Mid press", "Mid release", "Mid click"}));
}

TEST_F(Routing, HidingAHeldButtonReleasesIt) {
    f.Down(3, kGas);
    f.Frame();
    // Losing the widget ends the hold with a release but no click, so whatever the button keeps
    // going stops.
    f.Find("Canvas/Gas")->SetActive(false);
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Gas press", "Gas release"}));
    EXPECT_EQ(f.ui->heldPointers(), 0);
    // The finger lifts later, when its pointer is no longer held, and this must not cause a second
    // release.
    f.Up(3, kGas);
    f.Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routing, ScriptHelpersDriveRealPointersAndRefuseMissingWidgets) {
    EXPECT_TRUE(f.ui->PressAt("Canvas/Gas"));
    f.Frame();
    // The second press must not let go of the first, just as with two fingers.
    EXPECT_TRUE(f.ui->PressAt("Canvas/Tilt"));
    f.Frame();
    EXPECT_TRUE(Get("Gas").isPressed() && Get("Tilt").isPressed());
    EXPECT_TRUE(f.ui->ReleaseAt("Canvas/Tilt"));
    f.Frame();
    EXPECT_TRUE(Get("Gas").isPressed());
    EXPECT_FALSE(Get("Tilt").isPressed());
    EXPECT_TRUE(f.ui->ClickAt("Canvas/Mid"));
    f.Frame();
    EXPECT_EQ(log.back(), "Mid click");
    f.ui->Tap(640, 600);  // reference units
    f.Frame();
    EXPECT_EQ(log.back(), "Mid click");
    // The last log line read the same before the tap, so the count is what proves that the tap
    // made a second click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Mid click"), 2);

    EXPECT_FALSE(f.ui->ClickAt("Canvas/Nothing"));
    // A hidden widget is refused like a missing one: the helper returns false.
    f.Find("Canvas/Mid")->SetActive(false);
    EXPECT_FALSE(f.ui->ClickAt("Canvas/Mid"));
}

TEST_F(Routing, TapUsesReferenceUnitsAtAnyWindowSize) {
    f.ui->SetScreenSize({1920, 1080});
    f.Frame();
    // The window is 1.5 times the reference size, so this tap lands on pixel 960, 900, still the
    // middle of Mid.
    f.ui->Tap(640, 600);
    f.Frame();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Mid click");
    EXPECT_TRUE(f.ui->ClickAt("Canvas/Gas"));
    f.Frame();
    EXPECT_EQ(log.back(), "Gas click");
}

}  // namespace
}  // namespace dw
