/*
 * Connects the scene's controls and keys to the TrackEditor held by the session, and draws that
 * editor's state back into bars and texts. Handlers change the editor or the view range and then
 * call Redraw, which recomputes the picture from the plan for the shown difficulty. The view, the
 * last verdict and the design to test drive live in the session, so they outlast this scene. A
 * check runs alongside: Check writes the design to a temporary file and starts it, and Update
 * polls until a JSON line arrives and becomes the verdict.
 */
#include "content/tracks/TrackEditorController.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "content/art/ThemeArt.h"
#include "content/levels/TrackFile.h"
#include "content/levels/TrackPlan.h"
#include "content/tracks/TrackHash.h"
#include "content/tracks/UserTrackList.h"
#include "platform/core/Engine.h"
#include "platform/core/Translator.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

// Indexed by the number of the Shape, as kVariantNames is by that of the Variant, so the order has
// to follow the enums.
constexpr const char* kShapeNames[] = {"flat",   "hill",   "climb", "rolling",
                                       "valley", "kicker", "steps"};
constexpr const char* kVariantNames[] = {"easy and hard", "easy only", "hard only"};
// Entry k names bit k of a section's extras.
constexpr const char* kExtraNames[] = {"coins", "air coins", "boost",    "crates",
                                       "prize", "slow-mo",   "rockfall", "end prize"};

constexpr Color kGround = Color::Hex(0x7a5a3a);
constexpr Color kGroundHard = Color::Hex(0x5a4030);
constexpr Color kPicked = Color::Hex(0xf4b728);
constexpr Color kPad = Color::Hex(0x9aa0ae);

// The Show helpers skip an unset reference, so a scene may leave out any of these texts.
void Show(const Ref<ui::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

void Show(const Ref<ui::Text>& t, const std::string& form, std::vector<std::string> values) {
    if (t) t->SetText(form, std::move(values));
}

void Show(const Ref<ui::Text>& t, const TrackSession::Verdict& v) {
    if (t) t->SetText(v.form, v.values, v.translated);
}

// A fault of the design, "Not a valid track: sections[2].length: the easy track passes
// 2000 m here": the field as it is, the reason in the player's language. The forms take
// the field and the reason, or the reason alone.
TrackSession::Verdict Fault(const char* withField, const char* withoutField,
                            const std::string& field, const std::string& reason) {
    // The flags run parallel to the values and say which are translated: the reason is, the field
    // name is kept as written in the track file.
    if (field.empty()) return {withoutField, {reason}, {true}};
    return {withField, {field, reason}, {false, true}};
}

TrackSession::Verdict Invalid(const std::string& field, const std::string& reason) {
    return Fault(N_("Not a valid track: {}: {}"), N_("Not a valid track: {}"), field, reason);
}

// "Finishable: easy ✓ hard ✗ at 412 m" from a check's JSON line.
TrackSession::Verdict VerdictOf(const std::string& line) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw, so a
    // check that died halfway still ends in a message.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {"The check could not run.", {}, {}};
    // A missing "valid" counts as false. A line with "reason" blames a field of the design;
    // otherwise the "error" text is shown untranslated.
    if (!j.value("valid", false)) {
        if (j.contains("reason"))
            return Invalid(j.value("field", std::string()), j.value("reason", std::string()));
        return {N_("Not a valid track: {}"), {j.value("error", std::string())}, {false}};
    }
    TrackSession::Verdict out{N_("Finishable: easy {} hard {}"), {}, {}};
    for (const char* d : {"easy", "hard"}) {
        // Reads the same "bot", "finished" and "furthest" names that TrackVerdict::DriversJson
        // writes. A run that stopped at 412.3 m becomes "✗ at 412 m".
        const auto& bot = j[d]["bot"];
        if (bot.value("finished", false))
            out.values.push_back("\u2713");
        else
            out.values.push_back(fmt::format("\u2717 at {:.0f} m", bot.value("furthest", 0.0)));
        out.translated.push_back(true);
    }
    return out;
}

}  // namespace

std::optional<std::string> BadTrackFileName(const std::string& name) {
    // Neither a dot nor a slash passes, so the name stays a single entry in the tracks folder and
    // Save alone decides the extension. The empty test has to come first, because front() on an
    // empty string is undefined.
    const bool ok =
        !name.empty() && name.size() <= 40 && name.front() != ' ' &&
        std::all_of(name.begin(), name.end(), [](char c) {
            // The cast matters: isalnum is undefined for negative values, which plain char can
            // give for bytes outside ASCII.
            return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
        });
    if (ok) return std::nullopt;
    return "A file name takes 1 to 40 letters, digits, spaces, - and _.";
}

void TrackEditorController::Start() {
    FollowSelection();
    Redraw();
    // The session outlives the scene, so an earlier verdict is shown again when the editor is
    // reopened.
    if (session && !session->verdict.form.empty()) Show(verdictText, session->verdict);
}

void TrackEditorController::OnDestroy() {
    checking_ = nullptr;
    if (!checkFile_.empty()) {
        // The error_code form does not throw, and a file that Update already removed is no error.
        std::error_code ec;
        std::filesystem::remove(checkFile_, ec);
    }
}

void TrackEditorController::Update() {
    // Polled ahead of the focus test below, so a result is picked up even while the player types.
    // An empty answer means the check is still running.
    if (checking_) {
        if (auto line = checking_()) {
            checking_ = nullptr;
            std::error_code ec;
            std::filesystem::remove(checkFile_, ec);
            session->verdict = VerdictOf(*line);
            Show(verdictText, session->verdict);
        }
    }
    if (!session || !session->editor) return;
    // Typing in a text field is not an edit of the track.
    if ((fileName && fileName->isFocused()) || (title && title->isFocused())) return;
    const Input& in = engine().input();
    TrackEditor& e = *session->editor;
    // At most one key acts per frame, the first pressed in the order of this chain. The redraw
    // follows even when the edit hit a limit and changed nothing.
    bool changed = true;
    if (in.GetKeyDown(Key::Left))
        e.Select(e.selected() - 1);
    else if (in.GetKeyDown(Key::Right))
        e.Select(e.selected() + 1);
    else if (in.GetKeyDown(Key::Up))
        e.HeightBy(0.5f);
    else if (in.GetKeyDown(Key::Down))
        e.HeightBy(-0.5f);
    else if (in.GetKeyDown(Key::W))
        e.LengthBy(5.f);
    else if (in.GetKeyDown(Key::S))
        e.LengthBy(-5.f);
    else if (in.GetKeyDown(Key::D))
        e.ParamBy(1.f);
    else if (in.GetKeyDown(Key::A))
        e.ParamBy(-1.f);
    else if (in.GetKeyDown(Key::Q))
        e.ShapeBy(1);
    else if (in.GetKeyDown(Key::Tab))
        e.VariantBy(1);
    else if (in.GetKeyDown(Key::Return))
        e.Insert();
    else if (in.GetKeyDown(Key::Backspace))
        e.Delete();
    else if (in.GetKeyDown(Key::Z))
        e.Undo();
    else if (in.GetKeyDown(Key::Y))
        e.Redo();
    else
        changed = false;
    if (changed) {
        FollowSelection();
        Redraw();
    }
}

void TrackEditorController::Scroll(float screens) {
    if (!session) return;
    // Measured in view widths, so a step looks the same at every zoom: half a screen is 50 m in a
    // 100 m view.
    session->viewLeft += screens * session->viewWidth;
    Redraw();
}

void TrackEditorController::Zoom(float factor) {
    if (!session) return;
    // Zooms about the middle of the view. From 100 m with a width of 200 m, a factor of 0.5 keeps
    // the middle at 200 m and gives 150 to 250 m. The left edge uses the clamped width, so the
    // view stays put at the zoom limits.
    const float middle = session->viewLeft + session->viewWidth / 2.f;
    session->viewWidth = std::clamp(session->viewWidth * factor, 25.f, 6400.f);
    session->viewLeft = middle - session->viewWidth / 2.f;
    Redraw();
}

void TrackEditorController::ToggleShown() {
    shown = shown == Difficulty::Easy ? Difficulty::Hard : Difficulty::Easy;
    Redraw();
}

// Moves the view only when part of the selected section lies outside it, and does not draw, so
// callers run it before Redraw. A section not laid in the shown difficulty matches no start and
// leaves the view alone.
void TrackEditorController::FollowSelection() {
    if (!session || !session->editor) return;
    const TrackEditor& e = *session->editor;
    for (const auto& [start, index] : e.SectionStarts(shown)) {
        if (index != e.selected()) continue;
        const float end = start + e.design().sections[index].length;
        // Puts the start a fifth of the way in: with 0 to 100 m in view, a section from 90 to 130
        // m moves the left edge to 70 m.
        if (start < session->viewLeft || end > session->viewLeft + session->viewWidth)
            session->viewLeft = start - session->viewWidth * 0.2f;
    }
}

void TrackEditorController::PickAt(int bar) {
    if (!session || !session->editor || bars.empty()) return;
    // The middle of the bar, as in Redraw, so a click picks by the spot the bar was drawn for.
    // With 100 bars over 200 m from 0, bar 10 stands for 21 m.
    const float x = session->viewLeft + (bar + 0.5f) * session->viewWidth / bars.size();
    const int index = session->editor->SectionAt(x, shown);
    if (index >= 0) session->editor->Select(index);
    Redraw();
}

void TrackEditorController::Redraw() {
    if (!session || !session->editor) return;
    const TrackEditor& e = *session->editor;
    const MapDesign& d = e.design();
    const TrackPlan plan = PlanTrack(d, shown);

    // Heights fitted to the whole track, so scrolling does not rescale the view.
    float lo = plan.surface.front().y, hi = lo;
    for (const Vec2& p : plan.surface) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // The margin also keeps hi - lo at 4 m or more, so a level track does not divide by zero
    // below; its bars stand at half height.
    lo -= 2.f;
    hi += 2.f;
    std::vector<std::pair<float, int>> starts;
    for (const TrackPlan::Laid& l : plan.sections) starts.push_back({l.x0, l.index});
    // Stays -1 when the selected section is not laid in the shown difficulty, and then no bar is
    // highlighted.
    int selectedStart = -1;
    float selFrom = 0.f, selTo = 0.f;
    for (const auto& [start, index] : starts)
        if (index == e.selected()) {
            selectedStart = index;
            selFrom = start;
            selTo = start + d.sections[index].length;
        }
    const float barWidth = session->viewWidth / static_cast<float>(bars.size());
    // The section of each bar, walked along the starts once.
    std::size_t next = 0;
    // An index into the design's sections, -1 before the first start. The walk only goes forward,
    // which works because x grows with i.
    int current = -1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ui::Image* bar = bars[i].get();
        if (!bar) continue;
        const float x = session->viewLeft + (i + 0.5f) * barWidth;
        while (next < starts.size() && starts[next].first <= x) current = starts[next++].second;
        const float h = (plan.SurfaceY(x) - lo) / (hi - lo) * profileHeight;
        ui::UiRect* rect = bar->rect();
        if (rect) {
            // Only the height and the y position change; x and width stay as the scene laid them
            // out. The position is profileBottom less the height, so the two always add up to
            // profileBottom. Two units is the least height, which keeps the lowest bars visible.
            const Vec2 size{rect->sizeDelta.x, std::max(2.f, h)};
            rect->Place({0.f, 0.f}, {rect->anchoredPosition.x, profileBottom - size.y}, size);
        }
        // Bars before the first section or past the end of the last take the pad colour. A
        // checkpoint pad between sections keeps the colour of the section before it, while the
        // highlight covers exactly the selected section's length.
        const bool onSections = current >= 0 && x < (starts.empty() ? 0.f : plan.finishX - 8.f);
        bar->color = selectedStart >= 0 && x >= selFrom && x < selTo ? kPicked
                     : !onSections                                   ? kPad
                     : d.sections[current].only == Variant::Both     ? kGround
                                                                     : kGroundHard;
    }

    if (const Section* s = e.Selected()) {
        Show(sectionText,
             fmt::format("Section {} of {}: {}  ·  {:g} m  ·  height {:g} m  ·  param {:g}  ·  {}",
                         e.selected() + 1, d.sections.size(),
                         kShapeNames[static_cast<int>(s->shape)], s->length, s->height, s->param,
                         kVariantNames[static_cast<int>(s->only)]));
        // Caption k shows bit k, filled when set, so there must be no more captions than
        // kExtraNames has entries.
        for (std::size_t k = 0; k < extraCaptions.size(); ++k)
            Show(extraCaptions[k],
                 fmt::format("{} {}", s->extras & (1u << k) ? "\u25cf" : "\u25cb", kExtraNames[k]));
    } else {
        Show(sectionText, "No sections: add one.");
    }
    Show(designText, fmt::format("{}  ·  gravity {:g}  ·  grip {:g}", MakeThemeInfo(d.world).title,
                                 d.gravity, d.groundFriction));
    Show(viewText,
         fmt::format("{}: {:.0f} m  ·  showing {:.0f} to {:.0f} m",
                     shown == Difficulty::Hard ? "Hard" : "Easy", SectionsLength(d, shown),
                     session->viewLeft, session->viewLeft + session->viewWidth));
    // Brings undone or redone titles into the field, but not while the player is typing there,
    // which would overwrite the text. Equal text is left untouched.
    if (title && !title->isFocused() && title->text() != d.title) title->SetText(d.title);
}

void TrackEditorController::Status(const std::string& text) {
    Show(statusText, text);
}

void TrackEditorController::Status(const std::string& form, std::vector<std::string> values) {
    Show(statusText, form, std::move(values));
}

std::filesystem::path TrackEditorController::TracksFolder() {
    return UserTracksFolder(engine().store().database());
}

void TrackEditorController::TestDrive(Difficulty d) {
    if (!session || !session->editor) return;
    const MapDesign& design = session->editor->design();
    if (auto error = trackfile::Check(design, "track")) {
        Show(statusText, Fault(N_("Cannot drive it: {}: {}"), N_("Cannot drive it: {}"),
                               error->field, error->what));
        return;
    }
    // The track scene gets its own copy of the design. The hash is taken over the same text that
    // saving would write, so unsaved edits count in it.
    session->design = design;
    session->hash = TrackHash(trackfile::Write(design));
    session->difficulty = d;
    // Both scenes are looked up before loading, so the drive starts only when there is also a
    // scene to return to.
    const auto editorScene = engine().sceneTable().IndexOf(scenes::kTrackEditor);
    const auto trackScene = engine().sceneTable().IndexOf(scenes::kUserTrack);
    if (!editorScene || !trackScene) return;
    session->returnScene = *editorScene;
    engine().LoadScene(*trackScene);
}

void TrackEditorController::Save(bool asNew) {
    if (!session || !session->editor) return;
    TrackEditor& e = *session->editor;
    // A design that already has a file is saved back to it, and the name field is read only for a
    // new one: "dunes 2" becomes "dunes 2.json" in the tracks folder.
    std::filesystem::path file = e.file();
    if (asNew || file.empty()) {
        const std::string name = fileName ? fileName->text() : "";
        if (auto bad = BadTrackFileName(name)) {
            Status(*bad);
            return;
        }
        const auto folder = TracksFolder();
        if (folder.empty()) {
            Status("No data folder to save into.");
            return;
        }
        std::error_code ec;
        // The result is not tested here: if the folder could not be made, the write in e.Save
        // fails and reports it.
        std::filesystem::create_directories(folder, ec);
        file = folder / (name + ".json");
    }
    // TrackEditor::Save runs this check too, but joins field and reason into one string; here they
    // are still apart, so the reason can be translated and the field left as it is.
    if (auto error = trackfile::Check(e.design(), file.filename().string())) {
        Show(statusText,
             Fault(N_("Not saved: {}: {}"), N_("Not saved: {}"), error->field, error->what));
        return;
    }
    if (auto why = e.Save(file)) {
        Status("Not saved: {}", {*why});
        return;
    }
    Status("Saved {}", {file.filename().string()});
}

void TrackEditorController::Check() {
    // One check at a time: a second would write over the file the first was given.
    if (!session || !session->editor || checking_) return;
    if (!session->startCheck) {
        Status("The check runs from the command line here: dunewhirl track check FILE");
        return;
    }
    if (auto error = trackfile::Check(session->editor->design(), "track")) {
        session->verdict = Invalid(error->field, error->what);
        Show(verdictText, session->verdict);
        return;
    }
    // The process id keeps two running games from sharing a file.
    checkFile_ = std::filesystem::temp_directory_path() /
                 fmt::format("dunewhirl-check-{}.json", static_cast<long>(getpid()));
    {
        // Closed by the end of the block, so the whole text is on disk before the check gets the
        // path. The check sees the design as it is now, unsaved edits included, and later edits do
        // not reach it.
        std::ofstream out(checkFile_, std::ios::binary | std::ios::trunc);
        out << trackfile::Write(session->editor->design());
    }
    checking_ = session->startCheck(checkFile_);
    session->verdict = {"Checking: the driving bot drives easy and hard...", {}, {}};
    Show(verdictText, session->verdict);
}

void TrackEditorController::Back() {
    engine().LoadScene(scenes::kMainMenu);
}

}  // namespace dw
