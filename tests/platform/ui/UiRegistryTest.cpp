// The interface keeps what it serves as it comes and goes: a widget shows a new state in
// the frame the state changes, and a canvas made or removed in the middle of a scene is
// drawn and hit, or not, from the next frame on — without anything searching the scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

// Runs a change from inside Update at the frame it is armed for: game code switching a
// widget in the middle of a frame.
struct ChangeInUpdate : Behaviour {
    // The field is emptied before the call, so an armed change runs once, and a change that arms
    // another one does not have it wiped afterwards.
    void Update() override {
        if (change) std::exchange(change, nullptr)();
    }
    std::function<void()> change;
};

// Centre of the 1280x720 screen. The Play and Resume buttons are both anchored there, so a pointer
// at this spot lands on them.
constexpr Vec2 kPlay{640, 360};

// One button inside a group, with drawing attached, plus an object that can change either of them
// from inside Update. The button has an empty label and the panel no graphic of its own, so the
// button's face is the first draw recorded in a frame.
struct Looks : ::testing::Test {
    Looks()
        : f([](Scene& s, SceneObject& canvas) {
              SceneObject& panel = ui::MakeRectObject(canvas, "Panel", {{0, 0}, {}, {1280, 720}});
              panel.AddComponent<ui::CanvasGroup>();
              // The last two names are the sprites the tests expect as the override while the
              // button is pressed and while it is not interactable.
              ui::MakeButton(panel, "Play", "", {{0.5f, 0.5f}, {}, {200, 80}},
                             {"", Color::White(), true, "button/pressed", "button/off"});
              s.CreateObject("Director").AddComponent<ChangeInUpdate>();
          }),
          draw(f, nullptr) {
        // The fixture's own first frame ran before the pipeline was attached. This one gives
        // face() a draw to read.
        f.Frame();
    }
    ui::Button& play() { return *f.Find("Canvas/Panel/Play")->GetComponent<ui::Button>(); }
    ui::CanvasGroup& group() { return *f.Find("Canvas/Panel")->GetComponent<ui::CanvasGroup>(); }
    ChangeInUpdate& director() { return *f.Find("Director")->GetComponent<ChangeInUpdate>(); }
    // The button's face as drawn in the last frame.
    const NullRenderDevice::Draw& face() { return draw.device.draws().at(0); }

    // Must stay declared before draw: draw is built from it, and draw's destructor still uses its
    // engine to remove the pipeline. Members are destroyed in reverse order, so the engine
    // outlives that call.
    test::UiFixture f;
    test::UiDrawing draw;
};

TEST_F(Looks, FollowTheInteractableStateInTheFrameItChanges) {
    ui::Button& b = play();
    auto* image = b.targetGraphic->gameObject().GetComponent<ui::Image>();
    struct Case {
        const char* what;
        std::function<void(Looks&)> change;
        Color tint;
        std::string sprite;
        bool interactable;
    };
    const Color off = b.disabledColor;
    // The cases run in order and each starts from the state the last one left. In the fourth the
    // group comes back on while the button goes off, so the look must stay disabled: both have to
    // be on for the button to be interactable.
    const Case cases[] = {
        {"switched off", [](Looks& t) { t.play().interactable = false; }, off, "button/off", false},
        {"on again", [](Looks& t) { t.play().interactable = true; }, Color::White(), "", true},
        {"its group off", [](Looks& t) { t.group().interactable = false; }, off, "button/off",
         false},
        {"group on, itself off",
         [](Looks& t) {
             t.group().interactable = true;
             t.play().interactable = false;
         },
         off, "button/off", false},
        {"both on", [](Looks& t) { t.play().interactable = true; }, Color::White(), "", true},
    };
    for (const Case& c : cases) {
        // Armed here and run by Update within the next frame. The lambda refers to the loop's
        // case, which is still alive because the frame is stepped before the loop moves on.
        director().change = [&] { c.change(*this); };
        f.Frame();
        EXPECT_EQ(image->tint(), c.tint) << c.what;
        EXPECT_EQ(face().tint, c.tint) << c.what;  // drawn so in that same frame
        EXPECT_EQ(image->overrideSprite, c.sprite) << c.what;
        EXPECT_EQ(b.IsInteractable(), c.interactable) << c.what;
        EXPECT_EQ(b.AcceptsPointer(), c.interactable) << c.what;
    }
}

TEST_F(Looks, PressedShowsWhileHeldAndAGroupSwitchedOffRefusesPointers) {
    ui::Button& b = play();
    auto* image = b.targetGraphic->gameObject().GetComponent<ui::Image>();
    f.Down(0, kPlay);
    // Press and release get a frame each, so that the pressed look is drawn in between.
    f.Frame();
    EXPECT_EQ(face().tint, b.pressedColor);
    EXPECT_EQ(image->overrideSprite, "button/pressed");
    f.Up(0, kPlay);
    f.Frame();
    EXPECT_EQ(face().tint, Color::White());
    EXPECT_EQ(image->overrideSprite, "");

    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    director().change = [this] { group().interactable = false; };
    // The group goes off during this frame, before the pointer events below are pushed. Down and
    // up then share one frame, which would count as a click on a button that accepts pointers.
    f.Frame();
    f.Down(0, kPlay);
    f.Up(0, kPlay);
    f.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.isPressed());
}

TEST(UiRegistry, ACanvasMadeOrRemovedMidSceneIsDrawnAndHitOrNot) {
    test::UiFixture f([](Scene&, SceneObject&) {});
    test::UiDrawing draw(f, nullptr);
    f.Frame();
    // The fixture's own canvas is listed even though it is empty. The steps below count from this
    // one.
    ASSERT_EQ(f.ui->canvases().size(), 1u);
    EXPECT_TRUE(draw.device.draws().empty());
    EXPECT_TRUE(f.ui->selectables().empty());

    // A pause panel of its own, made while the game runs, above the first canvas.
    ui::Canvas& pause = ui::MakeCanvas(f.engine().activeScene(), "Pause", 3);
    ui::Button& resume =
        ui::MakeButton(pause.gameObject(), "Resume", "", {{0.5f, 0.5f}, {}, {300, 100}}, {});
    int clicks = 0;
    resume.onClick.AddListener([&] { ++clicks; });
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // Each step builds on the one before. The last destroys the canvas together with its button,
    // so nothing after it may touch pause or resume; the checks go through the UI system, the
    // device and the click counter.
    const Step steps[] = {
        {"made", [] {}, true},
        {"hidden", [&] { pause.gameObject().SetActive(false); }, false},
        {"shown again", [&] { pause.gameObject().SetActive(true); }, true},
        {"destroyed", [&] { f.engine().Destroy(&pause.gameObject()); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        f.Frame();  // a destroyed canvas goes at the end of this frame
        f.Frame();
        // The counter runs on through all steps, so each step compares the difference rather than
        // the total.
        const int before = clicks;
        EXPECT_EQ(f.ui->WidgetUnder(kPlay) != nullptr, s.shown) << s.what;
        f.Down(0, kPlay);
        f.Up(0, kPlay);
        f.Frame();
        EXPECT_EQ(clicks - before, s.shown ? 1 : 0) << s.what;
        // One draw is the button's face; its empty label adds none. The clear pass empties the
        // record each frame, so draws do not pile up.
        EXPECT_EQ(draw.device.draws().size(), s.shown ? 1u : 0u) << s.what;
        EXPECT_EQ(f.ui->canvases().size(), s.shown ? 2u : 1u) << s.what;
        EXPECT_EQ(f.ui->selectables().size(), s.shown ? 1u : 0u) << s.what;
    }
}

TEST(UiRegistry, CanvasesAndSelectablesComeInDrawingOrder) {
    test::UiFixture f([](Scene& s, SceneObject& canvas) {
        ui::MakeButton(canvas, "A", "", {{0, 0}, {0, 0}, {50, 50}}, {});
        SceneObject& row = ui::MakeRectObject(canvas, "Row", {{0, 0}, {0, 100}, {500, 50}});
        ui::MakeButton(row, "B", "", {{0, 0}, {0, 0}, {50, 50}}, {});
        ui::MakeButton(row, "C", "", {{0, 0}, {60, 0}, {50, 50}}, {});
        ui::Canvas& top = ui::MakeCanvas(s, "Top", 2);
        ui::MakeButton(top.gameObject(), "D", "", {{0, 0}, {0, 0}, {50, 50}}, {});
        ui::Canvas& low = ui::MakeCanvas(s, "Low", -1);
        ui::MakeButton(low.gameObject(), "E", "", {{0, 0}, {0, 0}, {50, 50}}, {});
        // Its order of 9 would put it last among the canvases, but once parented under Top it is
        // no longer listed on its own.
        ui::Canvas& inner = ui::MakeCanvas(s, "Inner", 9);  // inside Top: drawn with it
        inner.gameObject().SetParent(&top.gameObject(), false);
        ui::MakeButton(inner.gameObject(), "F", "", {{0, 0}, {0, 0}, {50, 50}}, {});
        // No canvas stands above this button, so it must not turn up among the selectables.
        ui::MakeButton(s.CreateObject("Loose"), "G", "", {{0, 0}, {0, 0}, {50, 50}}, {});
    });
    std::vector<std::string> canvases, selectables;
    for (ui::Canvas* c : f.ui->canvases()) canvases.push_back(c->gameObject().name);
    for (ui::Selectable* s : f.ui->selectables()) selectables.push_back(s->gameObject().name);
    // Sorted by order: Low at -1, then the fixture's canvas, then Top at 2, although Low was made
    // after both of the others.
    EXPECT_EQ(canvases, (std::vector<std::string>{"Low", "Canvas", "Top"}));
    // Canvas by canvas in that order, and inside each one by hierarchy: A, then Row's children B
    // and C. F follows D because it sits deeper in Top.
    EXPECT_EQ(selectables, (std::vector<std::string>{"E", "A", "B", "C", "D", "F"}));
    // For a widget in a nested canvas the answer is the outermost canvas, not Inner.
    EXPECT_EQ(f.ui->CanvasOf(*f.Find("Top/Inner/F")->GetComponent<ui::Button>())->gameObject().name,
              "Top");

    // Moving a widget in the hierarchy is seen as a change; the order follows.
    const auto version = f.ui->registryVersion();
    // A joins Row behind the children already there, so B, C, A replaces A, B, C. Both the version
    // and the list are read without stepping a frame.
    f.Find("Canvas/A")->SetParent(f.Find("Canvas/Row"), false);
    EXPECT_GT(f.ui->registryVersion(), version);
    selectables.clear();
    for (ui::Selectable* s : f.ui->selectables()) selectables.push_back(s->gameObject().name);
    EXPECT_EQ(selectables, (std::vector<std::string>{"E", "B", "C", "A", "D", "F"}));
}

}  // namespace
}  // namespace dw
