#pragma once
// A one-line text entry. A click focuses it; while focused it takes the typed text
// (SDL text input), Backspace deletes the last character, Return submits and ends the
// edit, a pointer going down elsewhere ends the edit. The caret blinks while focused.

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace dw::ui {

class Text;
class Graphic;

class InputField : public Selectable {
  public:
    /// The text that shows what was typed, and the hint shown while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// Most characters (code points) kept; 0 for no limit.
    int characterLimit = 0;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Sets the text, cut to the character limit, and tells onValueChanged if it changed.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends the edit: onEndEdit with the text.
    void DeactivateInputField();

    /// Typing delivered by the UI system each frame while focused: UTF-8 text, then
    /// whether Backspace and Return went down this frame.
    void Type(const std::string& typed, bool backspace, bool submit);

    void OnPointerClick(const PointerInfo& p) override;
    void Submit() override { ActivateInputField(); }
    void OnActivated() override { Show(); }
    void OnDeactivated() override;

  private:
    void Show();
    void Change(std::string text);

    std::string text_;
    bool focused_ = false;
};

/// Number of UTF-8 code points in `s`.
int CodePointCount(const std::string& s);
/// `s` cut to at most `limit` code points.
std::string TruncateCodePoints(const std::string& s, int limit);

}  // namespace dw::ui
