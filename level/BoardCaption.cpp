/*
 * Decides each frame whether the board shows its own sprite or a text plate on the HUD. The line
 * for the last used device is kept together with what it was built from, and an empty form means
 * that the sprite shows and the plate is hidden. Otherwise the board's world point goes through
 * the camera into canvas units, the plate is centred there, and it is active only when it fits.
 */
#include "level/BoardCaption.h"

#include "level/ControlsHint.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

// The order of the pair matters: only Gas followed by Reverse gets the drive wording, every other
// pair gets the tilt wording.
const char* Form(Action a, Action b) {
    if (a == Action::Gas && b == Action::Reverse) return N_("{} gas\n{} reverse");
    return N_("{} tilt back\n{} tilt forward");
}

}  // namespace

BoardCaption::Line BoardCaption::For(InputDevice device, const Bindings& bindings) const {
    switch (device) {
        case InputDevice::Keyboard:
            return {Form(first, second),
                    {ControlsHint::KeysOf(bindings, first), ControlsHint::KeysOf(bindings, second)}};
        case InputDevice::Gamepad:
            return {Form(first, second),
                    {ControlsHint::PadOf(bindings, first), ControlsHint::PadOf(bindings, second)}};
        case InputDevice::Pointer:
            break;
    }
    // The empty form is the signal LateUpdate tests to bring the picture back.
    return {};
}

void BoardCaption::LateUpdate() {
    SceneObject* b = board.get();
    SceneObject* p = plate.get();
    if (!b || !p) return;
    const Input& input = engine().input();
    bool fresh = false;
    if (!lineMade_ || input.lastDevice() != lineDevice_ || !(input.bindings() == lineBindings_) ||
        first != lineFirst_ || second != lineSecond_ || Translator::Generation() != lineLanguage_) {
        line_ = For(input.lastDevice(), input.bindings());
        lineDevice_ = input.lastDevice();
        lineBindings_ = input.bindings();
        lineFirst_ = first;
        lineSecond_ = second;
        lineLanguage_ = Translator::Generation();
        lineMade_ = true;
        fresh = true;
    }
    const Line& line = line_;
    auto* picture = b->GetComponent<SpriteRenderer>();
    if (picture) picture->SetEnabled(line.form.empty());

    bool show = false;
    auto* rect = p->GetComponent<ui::UiRect>();
    if (!camera_) camera_ = Camera::main(engine());
    const Camera* camera = camera_.get();
    const ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!line.form.empty() && camera && canvas && camera->pixelWidth() > 0 &&
        camera->pixelHeight() > 0) {
        const Vec3 at = b->position();
        const Vec3 s = camera->WorldToScreenPoint({at.x, at.y + lift, 0.f});
        const RectF root = canvas->RootRect();
        // View pixels become canvas units with y flipped: on a 1280 x 720 view and a 1920 x 1080
        // canvas, (320, 540) becomes (480, 270).
        const Vec2 middle{s.x / camera->pixelWidth() * root.w,
                          (1.f - s.y / camera->pixelHeight()) * root.h};
        rect->anchorMin = rect->anchorMax = {0.f, 0.f};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = middle;
        // Only wholly in the window: a plate half off the edge reads as nothing.
        const Vec2 half = rect->sizeDelta * 0.5f;
        show = middle.x - half.x >= 0.f && middle.x + half.x <= root.w &&
               middle.y - half.y >= 0.f && middle.y + half.y <= root.h;
    }
    ui::Text* t = text.get();
    // Written again when the line changed or something else changed the text since.
    if (show && t && (fresh || writtenTo_.get() != t || t->version() != writtenVersion_)) {
        t->SetText(line.form, line.values);
        writtenTo_ = t;
        // Taken after SetText, so that the caption's own write is not mistaken for an outside
        // change next frame.
        writtenVersion_ = t->version();
    }
    if (p->activeSelf() != show) p->SetActive(show);
}

}  // namespace dw
