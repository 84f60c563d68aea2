// The tutorial's hint boards, its finish with the licence form, and the licence card.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "EngineHarness.h"
#include "level/DriversLicence.h"
#include "level/TutorialController.h"
#include "level/TutorialFinishController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFactory.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

// The tutorial stand-in: two hint boards, the finish trigger with a box about to fall
// into it, the licence form with its name field, and a licence card.
void BuildTutorial(Scene& s) {
    SceneObject& controller = s.CreateObject("Tutorial");
    auto& tutorial = controller.AddComponent<TutorialController>();
    tutorial.btnS = {Sprite::Whole("hint/drive", 400.f, 200.f),
                     Sprite::Whole("hint/tilt", 400.f, 200.f)};
    // There is one joystick picture for two boards, so both must show it, while the two button
    // pictures are dealt out one to each board.
    tutorial.joyS = {Sprite::Whole("hint/joysticks", 300.f, 200.f)};
    for (const char* name : {"HintA", "HintB"}) {
        SceneObject& board = s.CreateObject(name);
        // The controller is given no reference to the boards; the hint test expects both of them,
        // which carry this tag, in its joy list.
        board.tag = "JoyDraw";
        board.AddComponent<SpriteRenderer>();
    }

    SceneObject& canvas = ui::MakeCanvas(s, "Canvas").gameObject();
    SceneObject& form = ui::MakeRectObject(canvas, "LicenceForm", {});
    ui::InputField& field = ui::MakeInputField(form, "Name", "Your name", {}, {});
    // The form starts hidden, so seeing it active later proves that the finish trigger opened it.
    form.SetActive(false);

    SceneObject& finish = s.CreateObject("Finish");
    finish.SetPosition({0.f, 0.f, 0.f});
    // The trigger reaches up to y = 1 and the box's lower edge starts at 2.75. At 9.8 m/s² that
    // fall of 1.75 m takes about 0.6 s, so the form is still hidden one frame after the load.
    finish.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f}, Collider2DDef{.isTrigger = true});
    auto& end = finish.AddComponent<TutorialFinishController>();
    end.driverLicence = form;
    end.mainInputField = field;

    SceneObject& box = s.CreateObject("FallingBox");
    box.SetPosition({0.f, 3.f, 0.f});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
}

void BuildCardMenu(Scene& s) {
    SceneObject& card = s.CreateObject("Card");
    card.AddComponent<DriversLicence>();
    // The order of creation matters, as Line(0) reads the name and Line(1) the date. The dash
    // marks a line the card has not touched, which differs from one filled with an empty value.
    s.CreateObject("NameLine", &card).AddComponent<ui::Text>().SetText("Name: -");
    s.CreateObject("DateLine", &card).AddComponent<ui::Text>().SetText("Date: -");
}

// Holds a game of two scenes, the menu with the card at index 0 and the tutorial at 1, so that
// submitting the form has a menu to go to. Stored values and the clock are set before Load when
// the scene should see them at start-up.
struct Tutorial {
    Tutorial() {
        SceneTable table;
        table.Add("MainMenu", BuildCardMenu);
        table.Add("MapTutorial", BuildTutorial);
        h = std::make_unique<EngineHarness>(std::move(table));
    }
    void Load(int scene = 1) {
        h->engine->LoadSceneNow(scene);
        h->Frames(1);
    }
    Engine& engine() { return *h->engine; }
    Store& store() { return *h->store; }
    // Walks the scene's own object list, so it also finds objects that are switched off, such as
    // the form and the field inside it. The first match wins, and a missing name throws, because a
    // reference cannot be null.
    SceneObject& Obj(const std::string& name) {
        for (const auto& o : engine().activeScene().objects())
            if (o->name == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    TutorialFinishController& finish() {
        return *Obj("Finish").GetComponent<TutorialFinishController>();
    }
    ui::InputField& field() { return *Obj("Name").GetComponent<ui::InputField>(); }
    std::string Line(int child) {
        return Obj("Card").GetChild(child)->GetComponent<ui::Text>()->text();
    }
    std::string SceneName() { return engine().activeScene().name(); }

    std::unique_ptr<EngineHarness> h;
};

TEST(TutorialHints, ShowTheChosenControlScheme) {
    struct Case {
        int controllsType;
        const char* first;
        const char* second;
        float scale;
    };
    // Only type 1 shows the joysticks, at scale 0.2. Type 2 and a store without the key both show
    // the button hints at 0.1.
    for (const Case c :
         {Case{1, "hint/joysticks", "hint/joysticks", 0.2f},
          Case{2, "hint/drive", "hint/tilt", 0.1f}, Case{0, "hint/drive", "hint/tilt", 0.1f}}) {
        Tutorial t;
        // A 0 in the table means that the key is left out of the store, not that 0 is stored.
        if (c.controllsType) t.store().SetInt(keys::kControllsType, c.controllsType);
        t.Load();
        const auto& joy = t.Obj("Tutorial").GetComponent<TutorialController>()->joy;
        ASSERT_EQ(joy.size(), 2u);
        const char* expected[] = {c.first, c.second};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(joy[i]->GetComponent<SpriteRenderer>()->sprite.texture, expected[i])
                << c.controllsType;
            EXPECT_EQ(joy[i]->localScale(), (Vec3{c.scale, c.scale, c.scale})) << c.controllsType;
        }
    }
}

TEST(TutorialHints, RetryReloadsTheTutorial) {
    Tutorial t;
    t.Load();
    // The box is moved sideways because only x can prove the reload: it falls in y anyway, but
    // nothing except a fresh scene brings x back to 0.
    t.Obj("FallingBox").SetPosition({9.f, 9.f, 0.f});
    t.Obj("Tutorial").GetComponent<TutorialController>()->RetryTutorial();
    t.h->Frames(1);
    EXPECT_EQ(t.SceneName(), "MapTutorial");
    EXPECT_EQ(t.Obj("FallingBox").position().x, 0.f);
}

TEST(TutorialFinish, ABodyArrivingShowsTheLicenceForm) {
    Tutorial t;
    t.Load();
    SceneObject& form = t.Obj("LicenceForm");
    EXPECT_FALSE(form.activeSelf());
    // The box has no tag and is not a car, so the finish answers to a plain body entering it.
    t.h->RunFor(1.5);
    EXPECT_TRUE(form.activeSelf());
}

TEST(TutorialFinish, SubmitNeedsANameThatIsNotASingleSpace) {
    struct Case {
        const char* typed;  // nullptr: nothing typed at all
        bool accepted;
    };
    // The refusal covers a missing name, an empty one and exactly one space; two spaces pass. The
    // first two cases differ in that nullptr skips SetPlayerName altogether.
    for (const Case c : {Case{nullptr, false}, Case{"", false}, Case{" ", false}, Case{"  ", true},
                         Case{"Ana Wheeler", true}}) {
        const std::string label = c.typed ? "'" + std::string(c.typed) + "'" : "nothing";
        Tutorial t;
        t.Load();
        if (c.typed) {
            t.field().SetText(c.typed);
            t.finish().SetPlayerName();
        }
        t.finish().SubmitButton();
        // The scene changes only with the next frame. After a refusal the tutorial must still be
        // the active scene and neither key may have been written.
        t.h->Frames(1);
        EXPECT_EQ(t.store().HasKey(keys::kPlayerName), c.accepted) << label;
        EXPECT_EQ(t.store().HasKey(keys::kLicenceDate), c.accepted) << label;
        EXPECT_EQ(t.SceneName(), c.accepted ? "MainMenu" : "MapTutorial") << label;
        if (c.accepted) {
            // The name is stored as typed, without trimming, so the two spaces come back as two
            // spaces.
            EXPECT_EQ(t.store().GetString(keys::kPlayerName), c.typed);
        }
    }
}

TEST(TutorialFinish, TheNameIsTakenFromTheFieldOnlyWhenAskedTo) {
    Tutorial t;
    t.Load();
    t.field().SetText("Ana");
    t.finish().SetPlayerName();
    // If SubmitButton read the field itself, it would find a single space and refuse; the name
    // taken earlier has to be the one that counts.
    t.field().SetText(" ");
    t.finish().SubmitButton();
    t.h->Frames(1);
    EXPECT_EQ(t.store().GetString(keys::kPlayerName), "Ana");
}

TEST(TutorialFinish, TheLicenceDateHasNoLeadingZeros) {
    struct Case {
        DateTime now;
        const char* date;
    };
    // The text is month, day, year. The 25 can only be a day, which settles the order, and 7/4
    // shows that single digits are not padded.
    for (const Case c : {Case{DateTime::FromParts(2024, 7, 4, 23, 59, 59), "7/4/2024"},
                         Case{DateTime::FromParts(2024, 12, 25, 0, 0, 0), "12/25/2024"}}) {
        Tutorial t;
        t.h->clock.Set(c.now);
        t.Load();
        // The name is set directly because without one the submission would be refused and no date
        // written.
        t.finish().name = "Ana";
        t.finish().SubmitButton();
        // No frame has run since the submission, so the date must be in the store as soon as the
        // call returns.
        EXPECT_EQ(t.store().GetString(keys::kLicenceDate), c.date);
        // Left for the menu's start-up to save.
        EXPECT_TRUE(t.store().HasPendingChanges());
    }
}

TEST(DriversLicenceCard, FillsItselfFromTheStoredNameAndDate) {
    struct Case {
        const char* name;  // nullptr: not stored
        const char* date;
        const char* nameLine;
        const char* dateLine;
    };
    // With neither value stored the card leaves its lines alone. As soon as one is there it writes
    // both, and the missing one shows as empty after its label.
    for (const Case c : {Case{nullptr, nullptr, "Name: -", "Date: -"},
                         Case{nullptr, "7/4/2024", "Name: ", "Date: 7/4/2024"},
                         Case{"Ana", nullptr, "Name: Ana", "Date: "},
                         Case{"Ana", "12/25/2024", "Name: Ana", "Date: 12/25/2024"}}) {
        Tutorial t;
        if (c.name) t.store().SetString(keys::kPlayerName, c.name);
        if (c.date) t.store().SetString(keys::kLicenceDate, c.date);
        t.Load(0);
        EXPECT_EQ(t.Line(0), c.nameLine);
        EXPECT_EQ(t.Line(1), c.dateLine);
        // A card that shows already keeps its lines when the store changes.
        t.store().SetString(keys::kPlayerName, "Someone Else");
        t.h->Frames(1);
        EXPECT_EQ(t.Line(0), c.nameLine);
    }
}

}  // namespace
}  // namespace dw::test
