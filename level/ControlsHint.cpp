/*
 * Builds the controls line as a translatable form plus a list of caps, and keeps one text widget
 * showing it. For picks the form by device and fills it through KeysOf or PadOf, which read the
 * bindings. Write puts such a line into a text once, while Update does it on a running object: it
 * remakes the stored line when its inputs change, writes it if needed, then shows or hides the
 * widget. OnEnable restarts the clock that Update compares with showSeconds.
 */
#include "level/ControlsHint.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Translator.h"
#include "platform/ui/Text.h"

namespace dw {
namespace {

// Caps that have a word of their own in other languages; the others (letters, "F5",
// "Esc") read the same everywhere.
constexpr const char* kWordCaps[] = {N_("Up"), N_("Down"), N_("Left"), N_("Right"),
                                     N_("Space")};

// Stands in for an action without a key or pad button, so that its place in the form is not left
// blank.
constexpr char kNone[] = "\u2014";

}  // namespace

std::string ControlsHint::ShownCap(Key key) {
    const std::string cap(KeyCap(key));
    // The cap is compared by text, so a word in kWordCaps must be spelled exactly as KeyCap
    // returns it; otherwise it is shown untranslated.
    const bool word = std::any_of(std::begin(kWordCaps), std::end(kWordCaps),
                                  [&cap](const char* w) { return cap == w; });
    return word ? Translator::Translate(cap) : cap;
}

std::string ControlsHint::KeysOf(const Bindings& bindings, Action action) {
    std::string out;
    for (Key k : bindings.of(action).keys) {
        // Unknown entries are skipped before the separator is added: keys W, Unknown, Up give
        // "W/Up" with no doubled slash.
        if (k == Key::Unknown) continue;
        if (!out.empty()) out += '/';
        out += ShownCap(k);
    }
    return out.empty() ? kNone : out;
}

std::string ControlsHint::PadOf(const Bindings& bindings, Action action) {
    const std::string_view cap = PadButtonCap(bindings.pad(action));
    return cap.empty() ? kNone : std::string(cap);
}

ControlsHint::Line ControlsHint::For(InputDevice device, const Bindings& b) {
    switch (device) {
        case InputDevice::Keyboard:
            // The values fill the placeholders in order, so a change to the form must keep the
            // seven braces and the seven caps below in step. The same holds for the gamepad form.
            return {N_("{} gas  ·  {} reverse  ·  {}, {} tilt\n{} jump  ·  {} boost  ·  {} pause"),
                    {KeysOf(b, Action::Gas), KeysOf(b, Action::Reverse),
                     KeysOf(b, Action::TiltBack), KeysOf(b, Action::TiltForward),
                     KeysOf(b, Action::Jump), KeysOf(b, Action::Boost), KeysOf(b, Action::Pause)}};
        case InputDevice::Gamepad:
            return {N_("RT/LT or {}/{} gas and reverse  ·  stick or {}/{} tilt\n{} jump  ·  "
                       "{} boost  ·  {} pause"),
                    {PadOf(b, Action::Gas), PadOf(b, Action::Reverse), PadOf(b, Action::TiltBack),
                     PadOf(b, Action::TiltForward), PadOf(b, Action::Jump),
                     PadOf(b, Action::Boost), PadOf(b, Action::Pause)}};
        case InputDevice::Pointer:
            break;
    }
    // A pointer gets an empty form, which Update takes as the sign to hide the text.
    return {};
}

void ControlsHint::Write(ui::Text& text, InputDevice device, const Bindings& bindings) {
    Line line = For(device, bindings);
    text.SetText(std::move(line.form), std::move(line.values));
}

void ControlsHint::OnEnable() {
    shown_ = 0.f;
}

void ControlsHint::Update() {
    ui::Text* t = text.get();
    if (!t) return;
    // Unscaled time keeps counting while the time scale is 0, as it is on a paused game.
    shown_ += engine().time().unscaledDeltaTime;
    // Made again only when the device, the bindings or the language changed.
    const Input& input = engine().input();
    bool fresh = false;
    if (!lineMade_ || input.lastDevice() != lineDevice_ || !(input.bindings() == lineBindings_) ||
        Translator::Generation() != lineLanguage_) {
        line_ = For(input.lastDevice(), input.bindings());
        lineDevice_ = input.lastDevice();
        lineBindings_ = input.bindings();
        lineLanguage_ = Translator::Generation();
        lineMade_ = true;
        fresh = true;
    }
    // With showSeconds 5 the line goes once shown_ reaches 5; with 0 or less only an empty form
    // hides it.
    const bool show = !line_.form.empty() && (showSeconds <= 0.f || shown_ < showSeconds);
    // Written again when the line changed or something else changed the text since.
    if (show && (fresh || writtenTo_.get() != t || t->version() != writtenVersion_)) {
        t->SetText(line_.form, line_.values);
        writtenTo_ = t;
        // Read after SetText, so that this write is not taken for a change made by something else
        // in the next frame.
        writtenVersion_ = t->version();
    }
    t->enabled = show;
}

}  // namespace dw
