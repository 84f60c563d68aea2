/*
 * Assembles widgets from scene objects: the builders create an object under a parent, give it a
 * UiRect, add components and children, and then connect these through references. A canvas is made
 * without a parent and starts a tree of its own. The larger builders are made of the smaller ones,
 * so a button or an input field starts as an image and its caption or hint is a text. The main
 * component is returned for further setup.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace dw::ui {
namespace {

void Dress(Image& img, const Look& look) {
    img.sprite = look.sprite;
    img.color = look.color;
    // Slicing needs a picture, so a look without a sprite name is drawn simple even when it asks
    // for slicing.
    img.type = look.sliced && !look.sprite.empty() ? ImageType::Sliced : ImageType::Simple;
}

SceneObject& Child(SceneObject& parent, std::string name) {
    return parent.scene().CreateObject(std::move(name), &parent);
}

}  // namespace

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder, bool fit) {
    SceneObject& o = scene.CreateObject(std::move(name));
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.shrinkToFit = fit;
    return c;
}

SceneObject& MakeRectObject(SceneObject& parent, std::string name, const Placement& at) {
    SceneObject& o = Child(parent, std::move(name));
    o.AddComponent<UiRect>().Place(at.anchor, at.pos, at.size);
    return o;
}

Image& MakePanel(SceneObject& parent, std::string name, const Look& look, float inset) {
    SceneObject& o = Child(parent, std::move(name));
    o.AddComponent<UiRect>().Stretch(inset);
    Image& img = o.AddComponent<Image>();
    Dress(img, look);
    return img;
}

Image& MakeImage(SceneObject& parent, std::string name, const Placement& at, const Look& look) {
    Image& img = MakeRectObject(parent, std::move(name), at).AddComponent<Image>();
    Dress(img, look);
    return img;
}

Text& MakeText(SceneObject& parent, std::string name, std::string text, float fontSize,
               const Placement& at, TextAnchor align, Color color) {
    Text& t = MakeRectObject(parent, std::move(name), at).AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(fontSize);
    t.SetAlignment(align);
    t.color = color;
    return t;
}

Button& MakeButton(SceneObject& parent, std::string name, std::string caption, const Placement& at,
                   const Look& look, float fontSize, Color captionColor) {
    Image& img = MakeImage(parent, std::move(name), at, look);
    SceneObject& o = img.gameObject();
    Button& b = o.AddComponent<Button>();
    b.targetGraphic = Ref<Graphic>(&img);
    b.pressedSprite = look.pressedSprite;
    b.disabledSprite = look.disabledSprite;
    if (!caption.empty()) {
        Text& t = MakeText(o, "Text", std::move(caption), fontSize, {}, TextAnchor::MiddleCenter,
                           captionColor);
        // Replaces the empty placement passed to MakeText, so the caption follows the button's
        // size.
        t.rect()->Stretch(4.f);
        t.SetBold(true);
    }
    return b;
}

Slider& MakeSlider(SceneObject& parent, std::string name, const Placement& at,
                   const Look& background, const Look& fill, const Look& handle) {
    SceneObject& o = MakeRectObject(parent, std::move(name), at);
    Slider& s = o.AddComponent<Slider>();
    MakePanel(o, "Background", background);
    SceneObject& fillArea = Child(o, "Fill Area");
    fillArea.AddComponent<UiRect>().Stretch();
    Image& f = MakePanel(fillArea, "Fill", fill);
    s.fillRect = Ref<UiRect>(f.rect());
    // No sprite name and a fully clear colour mean no handle; the fill then serves as the target
    // graphic.
    if (!handle.sprite.empty() || handle.color.a > 0.f) {
        SceneObject& area = Child(o, "Handle Slide Area");
        UiRect& ar = area.AddComponent<UiRect>();
        ar.Stretch();
        // The handle centres on the value, so the area is narrowed by one handle on each side
        // to keep it inside the bar at both ends.
        const float hw = at.size.y;
        ar.sizeDelta = {-hw, 0.f};
        Image& h = MakeImage(area, "Handle", {{0.5f, 0.5f}, {}, {hw, 0.f}}, handle);
        h.rect()->sizeDelta = {hw * 1.4f, hw * 0.4f};
        s.handleRect = Ref<UiRect>(h.rect());
        s.targetGraphic = Ref<Graphic>(&h);
    } else {
        s.targetGraphic = Ref<Graphic>(&f);
    }
    // The value stays the same; the call comes last, when fillRect and any handleRect are already
    // assigned.
    s.SetValueWithoutNotify(s.value());
    return s;
}

Toggle& MakeToggle(SceneObject& parent, std::string name, std::string label, const Placement& at,
                   const Look& box, const Look& check, float fontSize) {
    SceneObject& o = MakeRectObject(parent, std::move(name), at);
    Toggle& t = o.AddComponent<Toggle>();
    // The box is a square as high as the whole row, and both the check mark's margin and the
    // label's offset are derived from this side.
    const float side = at.size.y;
    Image& bg = MakeImage(o, "Background", {{0.f, 0.5f}, {0.f, 0.f}, {side, side}}, box);
    Image& mark = MakeImage(bg.gameObject(), "Checkmark", {}, check);
    mark.rect()->Stretch(side * 0.12f);
    // Overrides what Dress chose, so the mark is not sliced even if its look asks for it.
    mark.type = ImageType::Simple;
    mark.preserveAspect = true;
    t.targetGraphic = Ref<Graphic>(&bg);
    t.graphic = Ref<Graphic>(&mark);
    if (!label.empty()) {
        Text& l = MakeText(o, "Label", std::move(label), fontSize, {}, TextAnchor::MiddleLeft);
        UiRect* r = l.rect();
        // The label spans the row less the box and a gap of 14: with a box of 40 it is 54 narrower
        // and starts 54 from the left, so it still ends at the row's right edge.
        r->anchorMin = {0.f, 0.f};
        r->anchorMax = {1.f, 1.f};
        r->pivot = {0.f, 0.5f};
        r->sizeDelta = {-(side + 14.f), 0.f};
        r->anchoredPosition = {side + 14.f, 0.f};
        // Clicks on the label flip the toggle too.
        l.raycastTarget = true;
    }
    // Has to follow the assignment of graphic: the state is off already, but this call is what
    // disables the check mark.
    t.SetIsOnWithoutNotify(false);
    return t;
}

InputField& MakeInputField(SceneObject& parent, std::string name, std::string placeholder,
                           const Placement& at, const Look& look, float fontSize, Color textColor) {
    Image& bg = MakeImage(parent, std::move(name), at, look);
    SceneObject& o = bg.gameObject();
    InputField& f = o.AddComponent<InputField>();
    f.targetGraphic = Ref<Graphic>(&bg);
    Text& hint =
        MakeText(o, "Placeholder", std::move(placeholder), fontSize, {}, TextAnchor::MiddleLeft,
                 Color{textColor.r, textColor.g, textColor.b, 0.45f});
    // The same inset as the typed text below, so the hint stands where the typing will appear.
    hint.rect()->Stretch(14.f);
    hint.SetWordWrap(false);
    Text& text = MakeText(o, "Text", "", fontSize, {}, TextAnchor::MiddleLeft, textColor);
    text.rect()->Stretch(14.f);
    text.SetWordWrap(false);
    // What the user types is shown as it is; with rich text on, tags in it would be parsed.
    text.SetRichText(false);
    f.textComponent = Ref<Text>(&text);
    f.placeholder = Ref<Graphic>(&hint);
    return f;
}

Joystick& MakeJoystick(SceneObject& parent, std::string name, const Placement& at, const Look& base,
                       const Look& knob, float knobSize) {
    Image& b = MakeImage(parent, std::move(name), at, base);
    // The base and the knob are not sliced here, whatever their looks ask for.
    b.type = ImageType::Simple;
    SceneObject& o = b.gameObject();
    Joystick& j = o.AddComponent<Joystick>();
    Image& k = MakeImage(o, "Knob", {{0.5f, 0.5f}, {}, {knobSize, knobSize}}, knob);
    k.type = ImageType::Simple;
    // The knob lies over the base, whose object holds the Joystick; leaving the knob out of hit
    // tests lets the base get the press.
    k.raycastTarget = false;
    j.knob = Ref<UiRect>(k.rect());
    return j;
}

}  // namespace dw::ui
