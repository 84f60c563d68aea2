#pragma once
// Builders for the usual widget trees, so scenes lay out interfaces in a few lines. Each
// makes the objects (named as below, under `parent`), their rects, graphics and wiring.
// Positions: `anchor` is both the anchor and the pivot (e.g. {0.5, 1} bottom-centre),
// `pos` the offset from it and `size` the size, in reference units.

#include <string>

#include "platform/core/Vec.h"
#include "platform/ui/Text.h"

namespace dw {
class Scene;
class SceneObject;
}  // namespace dw

namespace dw::ui {

class Button;
class Canvas;
class Image;
class InputField;
class Joystick;
class Slider;
class Toggle;

struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pos{};
    Vec2 size{100.f, 100.f};
};

/// Pictures and colours of a widget; an empty picture name draws flat colour.
struct Look {
    std::string sprite{};
    Color color = Color::White();
    /// Nine-sliced when the picture has borders (panels, bars); false stretches it whole.
    bool sliced = true;
    /// Pictures a widget shows while held and while not interactable (else tinted).
    std::string pressedSprite{};
    std::string disabledSprite{};
};

/// A root object with a Canvas; `fit` sets its shrinkToFit.
Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0, bool fit = false);
/// An object with a rect under `parent`.
SceneObject& MakeRectObject(SceneObject& parent, std::string name, const Placement& at);
/// A panel filling its parent (inset by `inset`), drawn with `look`.
Image& MakePanel(SceneObject& parent, std::string name, const Look& look, float inset = 0.f);
Image& MakeImage(SceneObject& parent, std::string name, const Placement& at, const Look& look);
Text& MakeText(SceneObject& parent, std::string name, std::string text, float fontSize,
               const Placement& at, TextAnchor align = TextAnchor::MiddleCenter,
               Color color = Color::White());
/// Image background with a centred child "Text" caption (empty caption: no child).
Button& MakeButton(SceneObject& parent, std::string name, std::string caption, const Placement& at,
                   const Look& look, float fontSize = 30.f, Color captionColor = Color::White());
/// "Background", "Fill Area/Fill" and "Handle Slide Area/Handle" children, as the
/// progress bar's paths expect. An empty handle look makes no handle.
Slider& MakeSlider(SceneObject& parent, std::string name, const Placement& at,
                   const Look& background, const Look& fill, const Look& handle);
/// "Background" box with a "Checkmark", and a "Label" text to its right.
Toggle& MakeToggle(SceneObject& parent, std::string name, std::string label, const Placement& at,
                   const Look& box, const Look& check, float fontSize = 28.f);
/// Background with "Placeholder" and "Text" children inset from its edges.
InputField& MakeInputField(SceneObject& parent, std::string name, std::string placeholder,
                           const Placement& at, const Look& look, float fontSize = 30.f,
                           Color textColor = Color::Black());
/// Round base with a "Knob" child of `knobSize`.
Joystick& MakeJoystick(SceneObject& parent, std::string name, const Placement& at, const Look& base,
                       const Look& knob, float knobSize);

}  // namespace dw::ui
