#pragma once
// The track editor scene's behaviour: turns the controls' clicks and the keyboard into
// edits of the session's design, redraws the profile and the inspector after each, and
// runs test drives, saves and checks.
//
// Keys: Left/Right choose the section, Up/Down its height, W/S its length, A/D its
// parameter, Q its shape, Tab its variant, Return inserts a section, Backspace deletes it,
// Z undoes and Y redoes.

#include <string>
#include <vector>

#include "content/tracks/TrackSession.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui

class TrackEditorController : public Behaviour {
  public:
    /// The session whose editor this is; outlives the scene.
    TrackSession* session = nullptr;
    /// Profile bars, left to right, across the profile's rect.
    std::vector<Ref<ui::Image>> bars;
    float profileHeight = 300.f;
    float profileBottom = 0.f;
    Ref<ui::Text> sectionText, designText, statusText, verdictText, viewText;
    /// One caption per extra, in the bit order of `extras`.
    std::vector<Ref<ui::Text>> extraCaptions;
    Ref<ui::InputField> fileName, title;
    /// The difficulty the profile shows.
    Difficulty shown = Difficulty::Easy;

    void Start() override;
    void Update() override;
    /// A check still running when the editor closes is ended, and its file removed.
    void OnDestroy() override;

    // Bound to the controls.
    /// Runs `edit` on the editor, then redraws.
    template <class F>
    void Apply(F edit) {
        if (!session || !session->editor) return;
        edit(*session->editor);
        Redraw();
    }
    void Scroll(float screens);
    void Zoom(float factor);
    void ToggleShown();
    void TestDrive(Difficulty d);
    void Save(bool asNew);
    void Check();
    void Back();
    /// The profile bar `bar` was clicked: selects the section under it.
    void PickAt(int bar);

    /// Redraws the profile and every text from the session's editor.
    void Redraw();
    /// Keeps the selected section in view.
    void FollowSelection();

  private:
    void Status(const std::string& text);
    /// A status with details (a file, a field) put into the form's "{}" places untranslated.
    void Status(const std::string& form, std::vector<std::string> values);
    std::filesystem::path TracksFolder();
    TrackSession::CheckPoll checking_;
    std::filesystem::path checkFile_;
};

/// A file name of letters, digits, spaces, '-' and '_' (1 to 40), as saves take it; the
/// reason when `name` is not one.
std::optional<std::string> BadTrackFileName(const std::string& name);

}  // namespace dw
