// The map chooser's "My tracks" page: the player's own track files from the data
// folder's tracks/ folder, five a page, each with its title, world, length and best
// scores, played free in easy or hard; a file that does not load says why.

#include <fmt/format.h>

#include <string>

#include "content/GameScenes.h"
#include "content/art/ThemeArt.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MyTracksPage.h"
#include "content/tracks/StarterTrack.h"
#include "content/tracks/TrackScores.h"
#include "content/tracks/TrackSession.h"
#include "content/tracks/UserTrackList.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

constexpr float kBodyW = 1060.f;
constexpr int kRowsPerPage = 5;
constexpr Color kWrong = Color::Hex(0xb3261e);

// Formats the best score for this hash and difficulty without decimals, or gives "-" when there is
// none.
std::string Best(const TrackScores& scores, const std::string& hash, Difficulty d) {
    const auto best = scores.Best(hash, d);
    return best ? fmt::format("{:.0f}", *best) : "-";
}

// Copies the track into the session before asking for the scene, which is how the choice gets out
// of the menu. The entry must have a design; Row adds play buttons only to entries that do. Scene
// 0, set as the return scene, is this main menu.
void Play(MenuManager& m, TrackSession& session, const UserTrackEntry& e, Difficulty d) {
    m.ClickAudioButton();
    session.design = *e.design;
    session.hash = e.hash;
    session.difficulty = d;
    session.returnScene = 0;
    Engine& engine = m.engine();
    // If the scene table has no such scene, the menu stays open, with the session already filled.
    if (auto index = engine.sceneTable().IndexOf(scenes::kUserTrack)) engine.LoadScene(*index);
}

// Opens the editor in one of two ways. Given an editor, it replaces the one in the session; given
// none, it resumes the session's editor, or starts from the starter track if there isn't one.
void OpenEditor(MenuManager& m, TrackSession& session, std::optional<TrackEditor> editor) {
    m.ClickAudioButton();
    if (editor) {
        session.editor = std::move(editor);
        // The view position and the verdict belong to the track edited before, so they are reset
        // with the new editor. Resuming keeps them.
        session.viewLeft = 0.f;
        session.verdict = {};
    }
    if (!session.editor) session.editor.emplace(StarterTrack());
    Engine& engine = m.engine();
    if (auto index = engine.sceneTable().IndexOf(scenes::kTrackEditor)) engine.LoadScene(*index);
}

// The slot is the place on the page and the index the place in the whole list. The eighth track
// has index 7 and slot 2: it is named "Track8" and sits at y = 92 + 2 * 90 = 272 on the second
// page.
void Row(MenuBuild& b, SceneObject& page, TrackSession& session, const TrackScores& scores,
         const UserTrackEntry& e, int slot, int index) {
    const float w = kBodyW - 80.f, h = 82.f;
    SceneObject& row = ui::MakeImage(page, "Track" + std::to_string(index + 1),
                                     At(40.f, 92.f + slot * (h + 8.f), w, h), {"ui/panel_inset"})
                           .gameObject();
    // A file without a design gets only its name and error. Returning here keeps the code below,
    // and the buttons' actions, from dereferencing an empty design.
    if (!e.design) {
        Label(row, "Title", e.path.filename().string(), 24.f, At(16.f, 4.f, w - 32.f, 34.f),
              ui::TextAnchor::MiddleLeft)
            .SetBold(true);
        // Drops the path in front of the message. The search starts after the path's length, so a
        // colon within the path, as in a drive letter, isn't taken for the separator:
        // "tracks/a.txt: bad width" is cut after position 12. If no colon is found, npos + 1 wraps
        // to 0 and the whole text is shown.
        Label(row, "Error", e.error.substr(e.error.find(':', e.path.string().size()) + 1), 18.f,
              At(16.f, 40.f, w - 32.f, 36.f), ui::TextAnchor::MiddleLeft, kWrong);
        return;
    }
    const MapDesign& d = *e.design;
    Label(row, "Title", d.title, 26.f, At(16.f, 4.f, 300.f, 38.f), ui::TextAnchor::MiddleLeft)
        .SetBold(true);
    // The length shown is the one for hard, whichever difficulty is then played.
    Label(row, "Info",
          fmt::format("{}  ·  {:.0f} m", MakeThemeInfo(d.world).title,
                      SectionsLength(d, Difficulty::Hard)),
          20.f, At(16.f, 44.f, 300.f, 32.f), ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    Label(row, "Best",
          fmt::format("Best  easy {}  ·  hard {}", Best(scores, e.hash, Difficulty::Easy),
                      Best(scores, e.hash, Difficulty::Hard)),
          19.f, At(326.f, 0.f, 274.f, h), ui::TextAnchor::MiddleLeft);
    // With w = 980 the buttons start at 610 (edit), 730 and 850, each 114 wide with gaps of 6. The
    // best scores end at 600, just before them.
    const struct {
        const char* name;
        const char* caption;
        const char* colour;
        Difficulty difficulty;
        float x;
    } buttons[] = {{"Easy", "EASY", "green", Difficulty::Easy, w - 250.f},
                   {"Hard", "HARD", "orange", Difficulty::Hard, w - 130.f}};
    for (const auto& k : buttons) {
        ui::Button& play = menu::TextButton(row, k.name, k.caption, k.colour,
                                            At(k.x, 12.f, 114.f, 58.f), 26.f);
        // The entry is copied into the action because the list it comes from is local to
        // BuildMyTracks. The session is held by reference and must still exist at the click.
        menu::OnClick(play, b.menu, [&session, e, d = k.difficulty](MenuManager& m) {
            Play(m, session, e, d);
        });
    }
    ui::Button& edit =
        menu::TextButton(row, "Edit", "EDIT", "blue", At(w - 370.f, 12.f, 114.f, 58.f), 26.f);
    // The editor is made at the click, from the design as it was loaded when the menu was built.
    menu::OnClick(edit, b.menu, [&session, e](MenuManager& m) {
        OpenEditor(m, session, TrackEditor(*e.design, e.path));
    });
}

}  // namespace

// Reads the folder and the scores once, while the menu is being built; the pages don't follow
// later changes until the menu is built again.
void BuildMyTracks(MenuBuild& b, SceneObject& window, SceneObject& chooser, TrackSession& session) {
    const auto folder = UserTracksFolder(b.scene.engine().store().database());
    const std::vector<UserTrackEntry> tracks = ListUserTracks(folder);
    const TrackScores scores(b.scene.engine().store().database());
    // Rounds up: 11 tracks give 15 / 5 = 3 pages. With no tracks the division gives 0 and the
    // maximum makes it 1, so there is a page for the "No tracks yet" text and pageRefs[0] exists.
    const int pages = std::max(1, (static_cast<int>(tracks.size()) + kRowsPerPage - 1) / kRowsPerPage);

    std::vector<Ref<SceneObject>> pageRefs;
    for (int p = 0; p < pages; ++p) {
        SceneObject& page = ui::MakeRectObject(window, pages == 1 ? "scrollMyTracks"
                                                                  : fmt::format("scrollMyTracks{}", p + 1),
                                               At(0.f, 0.f, kBodyW, 590.f));
        menu::WindowTitle(page, pages == 1 ? "My tracks" : fmt::format("My tracks {}/{}", p + 1, pages));
        // With 7 tracks the second page takes indices 5 and 6 in slots 0 and 1; the minimum stops
        // a partly filled page at the end of the list.
        for (int i = p * kRowsPerPage; i < std::min<int>(tracks.size(), (p + 1) * kRowsPerPage); ++i)
            Row(b, page, session, scores, tracks[i], i - p * kRowsPerPage, i);
        if (tracks.empty())
            Label(page, "Empty",
                  "No tracks yet. Make one in the track editor, or put track files in\n" +
                      (folder.empty() ? std::string("the data folder's tracks/ folder") : folder.string()),
                  24.f, At(40.f, 200.f, kBodyW - 80.f, 120.f), ui::TextAnchor::MiddleCenter,
                  menu::kInkSoft);
        ui::Button& back = menu::TextButton(page, "BackToWorlds", "Worlds", "blue",
                                            At(24.f, 16.f, 170.f, 62.f), 26.f);
        const Ref<SceneObject> self(page), worlds(chooser);
        menu::OnClick(back, b.menu, [self, worlds](MenuManager& m) {
            m.ClickAudioButton();
            if (self) self->SetActive(false);
            if (worlds) worlds->SetActive(true);
        });
        page.SetActive(false);
        pageRefs.push_back(self);
    }
    // Pages turn with buttons at the bottom corners.
    for (int p = 0; p < pages; ++p) {
        // Runs after all pages exist, since a button needs references to both its own page and its
        // neighbour. The first page gets no "Previous" and the last no "Next".
        for (int step : {-1, 1}) {
            const int to = p + step;
            if (to < 0 || to >= pages) continue;
            // A full page's last row ends at 92 + 4 * 90 + 82 = 534, so the buttons at 546 stay
            // clear of it.
            ui::Button& turn = menu::TextButton(
                *pageRefs[p], step < 0 ? "Previous" : "Next", step < 0 ? "<" : ">", "blue",
                At(step < 0 ? 40.f : kBodyW - 120.f, 546.f, 80.f, 40.f), 26.f);
            menu::OnClick(turn, b.menu, [from = pageRefs[p], dest = pageRefs[to]](MenuManager& m) {
                m.ClickAudioButton();
                if (from) from->SetActive(false);
                if (dest) dest->SetActive(true);
            });
        }
    }
    // Passes no editor, so unfinished work in the session is picked up again. This button and the
    // next stand 10 to either side of the centre.
    ui::Button& editor = menu::TextButton(chooser, "TrackEditor", "Track editor", "teal",
                                          At(kBodyW / 2.f + 10.f, 506.f, 220.f, 62.f), 26.f);
    menu::OnClick(editor, b.menu,
                  [&session](MenuManager& m) { OpenEditor(m, session, std::nullopt); });
    ui::Button& open = menu::TextButton(chooser, "MyTracks", "My tracks", "purple",
                                        At(kBodyW / 2.f - 230.f, 506.f, 220.f, 62.f), 26.f);
    // Opens on the first page each time, whichever page was left last.
    menu::OnClick(open, b.menu, [first = pageRefs[0], worlds = Ref<SceneObject>(chooser)](MenuManager& m) {
        m.ClickAudioButton();
        if (worlds) worlds->SetActive(false);
        if (first) first->SetActive(true);
    });
}

}  // namespace dw
