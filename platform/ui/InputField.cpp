/*
 * Holds a line of UTF-8 text and the focus that lets it be typed into. Typing and SetText both go
 * through Change, which cuts to the limit, stores, refreshes the display and then notifies. Show
 * copies the text and focus to the text component and placeholder, so it must follow each change
 * of either.
 */
#include "platform/ui/InputField.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace dw::ui {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

int CodePointCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string TruncateCodePoints(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The count rises only at the first byte of a code point. With a limit of 2 the cut falls
        // at the start of the third, so no character is split.
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == limit)
            return s.substr(0, i);
    }
    return s;
}

void InputField::Show() {
    if (Text* t = textComponent.get()) {
        // What the player typed is theirs: shown as typed in every language.
        t->SetTranslatable(false);
        t->SetText(text_);
        t->showCaret = focused_;
    }
    if (Graphic* p = placeholder.get()) p->enabled = text_.empty();
}

void InputField::Change(std::string text) {
    text = TruncateCodePoints(text, characterLimit);
    // Unchanged text raises no event, so a listener that sets the same text again does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) {
    Change(std::move(text));
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again does nothing.
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& typed, bool backspace, bool submit) {
    if (!focused_) return;
    std::string next = text_;
    if (backspace && !next.empty()) {
        // Steps back over continuation bytes to erase a whole code point: a two-byte letter goes
        // in one press.
        size_t cut = next.size() - 1;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(next[cut]))) --cut;
        next.erase(cut);
    }
    for (char c : typed)
        if (c != '\n' && c != '\r' && c != '\t') next += c;
    Change(std::move(next));
    if (submit) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerInfo&) {
    ActivateInputField();
}

void InputField::OnDeactivated() {
    // A hidden field keeps its text but ends the edit quietly, as if the form went away.
    focused_ = false;
    Show();
}

}  // namespace dw::ui
