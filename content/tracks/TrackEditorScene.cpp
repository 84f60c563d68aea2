/*
 * Builds the track editor's screen and wires it to one TrackEditorController on the canvas root.
 * Rows of buttons come from local tables of name, caption and action, and Bind turns a table row
 * into a click listener. An action that changes the design goes through the controller's Apply,
 * which hands it a TrackEditor, while scrolling, zooming, saving, test drives and the check call
 * the controller directly. In return the controller receives references to the texts, input fields
 * and profile bars. The design itself lives in the session's editor, which has to be filled before
 * the widgets that read it are made.
 */
#include "content/tracks/TrackEditorScene.h"

#include <string>

#include "content/menu/MenuKit.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackEditorController.h"
#include "content/tracks/TrackSession.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

constexpr float kW = 1280.f;
// The profile runs from x 40 to 1240, which leaves 40 units either side of the 1280 wide canvas,
// and from y 162 to 452, just above the section text at 458.
constexpr float kProfileX = 40.f, kProfileY = 162.f, kProfileW = 1200.f, kProfileH = 290.f;

// The listener copies the action and holds a Ref in place of a plain reference, testing it before
// the call, so a click does nothing once the Ref has no target. Actions that need a loop index
// must capture it by value, because they run long after the loop has ended.
template <class F>
void Bind(ui::Button& button, TrackEditorController& c, F action) {
    Ref<TrackEditorController> target(c);
    button.onClick.AddListener([target, action] {
        if (target) action(*target);
    });
}

// Fixes the height at 48 and the text size at 18, so a row sets just its position, width and
// colour.
ui::Button& Small(SceneObject& parent, const std::string& name, const std::string& caption,
                  const std::string& colour, float x, float y, float w = 96.f) {
    return menu::TextButton(parent, name, caption, colour, At(x, y, w, 48.f), 18.f);
}

}  // namespace

void BuildTrackEditorScene(Scene& scene, const GameAssets&, TrackSession& session) {
    // An editor already in the session is kept with its selection and history, as after a test
    // drive. This has to come first, since the file name field below dereferences session.editor.
    if (!session.editor) session.editor.emplace(StarterTrack());
    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas", 0, true);
    canvas.keyNavigation = false;  // the arrows and WASD edit the track
    SceneObject& root = canvas.gameObject();
    ui::MakeImage(root, "Backdrop", At(0.f, 0.f, kW, 720.f), {"", Color::Hex(0xdfe6ee)});
    auto& c = root.AddComponent<TrackEditorController>();
    // The controller gets a pointer, not a copy, so what it changes through it is the session's
    // own state.
    c.session = &session;

    // The design: title, file name, world, gravity and grip; the scene's commands.
    Label(root, "Heading", "Track editor", 30.f, At(40.f, 8.f, 240.f, 44.f), ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    ui::InputField& title = ui::MakeInputField(root, "Title", "Title", At(290.f, 2.f, 300.f, 56.f),
                                               {"ui/panel_inset"}, 20.f, menu::kInk);
    title.characterLimit = 40;
    Ref<TrackEditorController> self(c);
    // The title is taken when editing ends, not at each key press, and an empty field is ignored,
    // so clearing it does not wipe the design's title.
    title.onEndEdit.AddListener([self](const std::string& text) {
        if (self && !text.empty()) self->Apply([&](TrackEditor& e) { e.SetTitle(text); });
    });
    c.title = title;
    ui::InputField& name = ui::MakeInputField(root, "FileName", "file name", At(600.f, 2.f, 220.f, 56.f),
                                              {"ui/panel_inset"}, 20.f, menu::kInk);
    name.characterLimit = 40;
    // A design without a file yet is offered "my-track"; one loaded from tracks/hill.json shows
    // "hill", without folder or extension.
    name.SetText(session.editor->file().empty() ? "my-track" : session.editor->file().stem().string());
    c.fileName = name;
    Bind(Small(root, "Save", "Save", "green", 830.f, 6.f, 90.f), c, [](auto& e) { e.Save(false); });
    Bind(Small(root, "SaveAs", "Save as", "teal", 926.f, 6.f, 110.f), c, [](auto& e) { e.Save(true); });
    Bind(Small(root, "Back", "Menu", "blue", 1144.f, 6.f, 96.f), c, [](auto& e) { e.Back(); });

    c.designText = Label(root, "Design", "", 22.f, At(40.f, 66.f, 560.f, 36.f), ui::TextAnchor::MiddleLeft);
    // The lambdas capture nothing, so they convert to the plain function pointers the table holds.
    // Paired buttons pass the same step with opposite signs, such as -0.5 and 0.5 for gravity.
    const struct {
        const char* name;
        const char* caption;
        void (*act)(TrackEditorController&);
    } design[] = {
        {"WorldBack", "World <", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.WorldBy(-1); }); }},
        {"WorldOn", "World >", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.WorldBy(1); }); }},
        {"GravityLess", "Grav -", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.GravityBy(-0.5f); }); }},
        {"GravityMore", "Grav +", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.GravityBy(0.5f); }); }},
        {"GripLess", "Grip -", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.FrictionBy(-0.05f); }); }},
        {"GripMore", "Grip +", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.FrictionBy(0.05f); }); }},
    };
    // The count must match the table's rows. Buttons are 96 wide at a pitch of 104, so the gaps
    // are 8 and the sixth ends at 610 + 520 + 96 = 1226.
    for (int i = 0; i < 6; ++i)
        Bind(Small(root, design[i].name, design[i].caption, "purple", 610.f + i * 104.f, 60.f), c,
             design[i].act);

    // The profile: one bar per slice of the view, each picking the section under it.
    c.viewText = Label(root, "View", "", 20.f, At(40.f, 116.f, 600.f, 36.f), ui::TextAnchor::MiddleLeft,
                       menu::kInkSoft);
    // These act on the view, not the design, so they bypass Apply. The zoom arguments 2 and 0.5
    // are reciprocals of each other.
    const struct {
        const char* name;
        const char* caption;
        void (*act)(TrackEditorController&);
    } view[] = {
        {"ScrollBack", "<<", [](TrackEditorController& e) { e.Scroll(-0.5f); }},
        {"ScrollOn", ">>", [](TrackEditorController& e) { e.Scroll(0.5f); }},
        {"ZoomOut", "Zoom -", [](TrackEditorController& e) { e.Zoom(2.f); }},
        {"ZoomIn", "Zoom +", [](TrackEditorController& e) { e.Zoom(0.5f); }},
        {"Shown", "Easy/Hard", [](TrackEditorController& e) { e.ToggleShown(); }},
    };
    for (int i = 0; i < 5; ++i)
        Bind(Small(root, view[i].name, view[i].caption, "blue", 660.f + i * 116.f, 110.f, 108.f), c,
             view[i].act);
    // The bars are children of this image and are placed in its coordinates, which is why their x
    // starts at 0 and not at kProfileX.
    SceneObject& profile = ui::MakeImage(root, "Profile", At(kProfileX, kProfileY, kProfileW, kProfileH),
                                         {"", Color::Hex(0xb8d8f0)})
                               .gameObject();
    // 1200 units over 240 bars makes each bar 5 wide; changing kProfileBars changes the width and
    // the row still fills the image.
    const float barW = kProfileW / kProfileBars;
    for (int i = 0; i < kProfileBars; ++i) {
        // A bar starts as a 2 unit strip on the lower edge, from 288 to 290. It is a button so
        // that a click on it can pick a section.
        ui::Button& bar = ui::MakeButton(profile, "Bar" + std::to_string(i), "",
                                         At(i * barW, kProfileH - 2.f, barW, 2.f), {"", Color::White()});
        // Pushed in index order, so bars[i] is the bar whose click calls PickAt(i).
        c.bars.push_back(Ref<ui::Image>(*bar.gameObject().GetComponent<ui::Image>()));
        Bind(bar, c, [i](TrackEditorController& e) { e.PickAt(i); });
    }
    // The height is 280, 10 less than the image's own 290, and the bottom is 290, the lower edge
    // the bars were laid on.
    c.profileHeight = kProfileH - 10.f;
    c.profileBottom = kProfileH;

    // The chosen section.
    c.sectionText = Label(root, "Section", "", 22.f, At(40.f, 458.f, 1200.f, 36.f), ui::TextAnchor::MiddleLeft);
    // Previous and Next call FollowSelection after Apply, so it sees the new selection, and Redraw
    // comes last to draw the view that results. The other rows edit the section already chosen and
    // need just Apply.
    const struct {
        const char* name;
        const char* caption;
        const char* colour;
        void (*act)(TrackEditorController&);
    } section[] = {
        {"Previous", "<", "blue", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Select(t.selected() - 1); }); e.FollowSelection(); e.Redraw(); }},
        {"Next", ">", "blue", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Select(t.selected() + 1); }); e.FollowSelection(); e.Redraw(); }},
        {"Shape", "Shape", "purple", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.ShapeBy(1); }); }},
        {"Shorter", "Len -", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.LengthBy(-5.f); }); }},
        {"Longer", "Len +", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.LengthBy(5.f); }); }},
        {"Lower", "Hgt -", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.HeightBy(-0.5f); }); }},
        {"Higher", "Hgt +", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.HeightBy(0.5f); }); }},
        {"ParamLess", "Prm -", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.ParamBy(-1.f); }); }},
        {"ParamMore", "Prm +", "orange", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.ParamBy(1.f); }); }},
        {"Variant", "Variant", "purple", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.VariantBy(1); }); }},
    };
    // Ten buttons, 112 wide at a pitch of 120, end at 40 + 1080 + 112 = 1232.
    for (int i = 0; i < 10; ++i)
        Bind(Small(root, section[i].name, section[i].caption, section[i].colour, 40.f + i * 120.f, 500.f, 112.f), c,
             section[i].act);
    // One toggle per bit of the extras mask: button k passes 1u << k, so Extra3 toggles the value
    // 8.
    for (int k = 0; k < 8; ++k) {
        ui::Button& toggle = Small(root, "Extra" + std::to_string(k), "extra", "teal", 40.f + k * 150.f, 556.f, 142.f);
        // Keeps the caption's Text, found in the button's children, so that "extra" can be
        // replaced later. The order follows the bits: extraCaptions[k] belongs to the button that
        // toggles bit k.
        c.extraCaptions.push_back(Ref<ui::Text>(*toggle.gameObject().GetComponentInChildren<ui::Text>(true)));
        Bind(toggle, c, [k](TrackEditorController& e) { e.Apply([k](TrackEditor& t) { t.ToggleExtra(1u << k); }); });
    }
    // Add, Insert and the two moves are followed by FollowSelection and Redraw, in that order, as
    // in the section row. Delete, Undo and Redo stop at Apply.
    const struct {
        const char* name;
        const char* caption;
        const char* colour;
        void (*act)(TrackEditorController&);
    } edits[] = {
        {"Add", "Add", "green", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Add(); }); e.FollowSelection(); e.Redraw(); }},
        {"Insert", "Insert", "green", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Insert(); }); e.FollowSelection(); e.Redraw(); }},
        {"Delete", "Delete", "red", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Delete(); }); }},
        {"MoveBack", "Move <", "blue", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.MoveBy(-1); }); e.FollowSelection(); e.Redraw(); }},
        {"MoveOn", "Move >", "blue", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.MoveBy(1); }); e.FollowSelection(); e.Redraw(); }},
        {"Undo", "Undo", "purple", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Undo(); }); }},
        {"Redo", "Redo", "purple", [](TrackEditorController& e) { e.Apply([](TrackEditor& t) { t.Redo(); }); }},
        {"TestEasy", "Test easy", "green", [](TrackEditorController& e) { e.TestDrive(Difficulty::Easy); }},
        {"TestHard", "Test hard", "orange", [](TrackEditorController& e) { e.TestDrive(Difficulty::Hard); }},
        {"Check", "Check", "teal", [](TrackEditorController& e) { e.Check(); }},
    };
    // Uses the same pitch and width as the section row, so the two rows line up in columns.
    for (int i = 0; i < 10; ++i)
        Bind(Small(root, edits[i].name, edits[i].caption, edits[i].colour, 40.f + i * 120.f, 612.f, 112.f), c,
             edits[i].act);
    // Status and verdict share the bottom line: this one is left-aligned up to x 640, the verdict
    // right-aligned from 660, so their boxes do not overlap.
    c.statusText = Label(root, "Status", "", 20.f, At(40.f, 668.f, 600.f, 40.f), ui::TextAnchor::MiddleLeft,
                         menu::kInkSoft);
    c.verdictText = Label(root, "Verdict", "", 22.f, At(660.f, 668.f, 580.f, 40.f), ui::TextAnchor::MiddleRight);
}

}  // namespace dw
