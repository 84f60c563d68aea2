/*
 * Routes pointer events to widgets, feeds typed text to the focused field and keeps the list of
 * selectables that looks and navigation rely on. Each input step first drops presses whose widget
 * is gone, then updates looks, routes the queued events, and finally either types into the focused
 * field or runs the navigator. held_ ties each pointer to the component it pressed, so later moves
 * and the lift go there wherever the pointer is. Refresh rebuilds the shared entries only after a
 * tracked set changes or a selectable moves.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/SceneObject.h"
#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWalk.h"

namespace dw::ui {
namespace {

// A null component gives null, so the content of an emptied Ref can be passed straight in.
PointerTarget* TargetOf(Component* c) {
    return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

// The nearest component up from `o` (itself included) that takes pointers.
Component* HandlerFrom(SceneObject* o) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<PointerTarget*>(c.get())) return c.get();
        // The canvas object itself is still searched, but a graphic inside a nested canvas does
        // not pass its pointer to a widget outside it.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      selectablesSet_(engine.Tracked(Selectable::kTracked)),
      groupsSet_(engine.Tracked(CanvasGroup::kTracked)),
      canvasesSet_(engine.Tracked(Canvas::kTracked)) {
    engine_.AddSystem(this);
}

UiSystem::~UiSystem() {
    engine_.RemoveSystem(this);
}

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

Component* UiSystem::WidgetUnder(Vec2 pixel) const {
    return WidgetsUnder({pixel}).front();
}

// One walk of the canvases answers every point: each node's graphics are looked at once.
std::vector<Component*> UiSystem::WidgetsUnder(const std::vector<Vec2>& pixels) const {
    // Holds the object hit last for each pixel. The walk runs in drawing order, so a later hit
    // lies on top and overwrites an earlier one.
    std::vector<SceneObject*> top(pixels.size(), nullptr);
    if (!pixels.empty())
        for (Canvas* canvas : ActiveCanvases(engine_, screenSize())) {
            WalkCanvas(*canvas, [&](const UiNode& node) {
                if (!node.blocksRaycasts) return;
                std::optional<Affine> toLocal;
                for (const auto& c : node.object->components()) {
                    const auto* g = dynamic_cast<const Graphic*>(c.get());
                    if (!g || !g->enabled || !g->raycastTarget) continue;
                    // Inverted only when a node has a graphic that takes raycasts, then shared by
                    // all its graphics and pixels.
                    if (!toLocal) toLocal = node.toScreen.Inverse();
                    for (size_t i = 0; i < pixels.size(); ++i) {
                        if (top[i] == node.object) continue;
                        if (node.clip && !node.clip->Contains(pixels[i])) continue;
                        const Pt p = toLocal->Apply({pixels[i].x, pixels[i].y});
                        if (g->Hit(node.rect, {p.x, p.y})) top[i] = node.object;
                    }
                }
            });
        }
    std::vector<Component*> out(pixels.size(), nullptr);
    // Handlers are looked up only after the walk, so a plain image on top with no widget above it
    // yields null and still blocks what lies below.
    for (size_t i = 0; i < pixels.size(); ++i)
        if (top[i]) out[i] = HandlerFrom(top[i]);
    return out;
}

void UiSystem::Refresh() {
    const TrackedSet& selectables = selectablesSet_;
    const std::array<std::uint64_t, 3> versions{selectables.version(), groupsSet_.version(),
                                                canvasesSet_.version()};
    // The seen versions start at the largest value, so the first call finds a difference and
    // builds the entries.
    bool stale = versions != seenVersions_;
    for (Component* c : selectables.items())
        if (static_cast<Selectable*>(c)->TakeMoved()) stale = true;
    if (!stale) return;
    seenVersions_ = versions;
    ++registryVersion_;
    orderedStale_ = true;
    looks_.clear();
    for (Component* c : selectables.items()) {
        LookEntry entry{static_cast<Selectable*>(c), nullptr, {}};
        size_t kept = 0;
        for (SceneObject* o = &c->gameObject(); o; o = o->parent()) {
            if (auto* group = o->GetComponent<CanvasGroup>()) entry.groups.push_back(group);
            if (auto* canvas = o->GetComponent<Canvas>()) {
                // The climb goes on to the root, so with nested canvases the outermost wins.
                // Groups are collected before the canvas check, so one on the canvas object
                // counts. With two groups up to that canvas and a third above it, kept is 2 and
                // the third is cut off below.
                entry.canvas = canvas;
                kept = entry.groups.size();
            }
        }
        if (!entry.canvas) continue;  // not laid out in a canvas: no look to keep
        entry.groups.resize(kept);
        looks_.push_back(std::move(entry));
    }
}

void UiSystem::UpdateLooks() {
    // Layouts read the window size from their canvas.
    for (Component* c : canvasesSet_.items()) {
        static_cast<Canvas*>(c)->SetScreenSize(screenSize_);
        static_cast<Canvas*>(c)->SetInterfaceScale(interfaceScale_);
    }
    Refresh();
    for (const LookEntry& e : looks_) {
        bool allows = true;
        // A single group that is not interactable disables the widget; with no groups it stays
        // allowed.
        for (const CanvasGroup* g : e.groups) allows = allows && g->interactable;
        e.selectable->ApplyLook(allows);
    }
}

std::vector<Canvas*> UiSystem::canvases() const { return ActiveCanvases(engine_, screenSize()); }

const std::vector<Selectable*>& UiSystem::selectables() {
    Refresh();
    // Refresh sets this flag when it rebuilds the entries, so sorting is repeated only after a
    // change.
    if (!orderedStale_) return ordered_;
    orderedStale_ = false;
    const std::vector<Canvas*> order = canvases();
    std::vector<std::pair<std::pair<size_t, std::vector<std::uint64_t>>, Selectable*>> keyed;
    for (const LookEntry& e : looks_) {
        // The position in the bottom-first list is the main sort key. A canvas missing from that
        // list gets order.size() and sorts last.
        const size_t rank = std::find(order.begin(), order.end(), e.canvas) - order.begin();
        keyed.push_back({{rank, HierarchyKey(engine_, e.selectable->gameObject())}, e.selectable});
    }
    // Keys compare as rank first, then the hierarchy key element by element, where a key that is
    // the start of a longer one comes first.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    ordered_.clear();
    for (auto& [key, s] : keyed) ordered_.push_back(s);
    return ordered_;
}

// Searches the entries of the last Refresh without bringing them up to date, so call selectables()
// first.
Canvas* UiSystem::CanvasOf(const Selectable& selectable) const {
    for (const LookEntry& e : looks_)
        if (e.selectable == &selectable) return e.canvas;
    return nullptr;
}

std::uint64_t UiSystem::registryVersion() {
    Refresh();
    return registryVersion_;
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Stored before the old field is deactivated, so code run by that call already sees the new
    // focus. Moving from one field to another calls the handler once, with true.
    focused_ = field;
    if (old) old->DeactivateInputField();
    if (textInput_) textInput_(field != nullptr);
}

void UiSystem::Route(const PointerEvent& e) {
    const PointerInfo info{e.pointerId, {e.x, e.y}};
    auto held = held_.find(e.pointerId);
    switch (e.phase) {
        case PointerEvent::Phase::Down: {
            if (held != held_.end()) {  // a lost up: let the old press go first
                if (auto* t = TargetOf(held->second.get())) t->OnPointerCancel();
                held_.erase(held);
            }
            Component* c = WidgetUnder(info.position);
            PointerTarget* t = TargetOf(c);
            // A press anywhere but on the focused field ends the edit, even when it lands on
            // nothing or on a widget that refuses it; hence the place before the AcceptsPointer
            // test.
            if (focused_ && c != focused_.get()) Focus(nullptr);
            if (!t || !t->AcceptsPointer()) return;
            // Kept as a Ref because the widget may be destroyed before the pointer is lifted.
            held_[e.pointerId] = Ref<Component>(c);
            t->OnPointerDown(info);
            return;
        }
        case PointerEvent::Phase::Move:
            // Moves of a pointer that holds nothing are ignored.
            if (held != held_.end())
                if (auto* t = TargetOf(held->second.get())) t->OnPointerDrag(info);
            return;
        case PointerEvent::Phase::Up: {
            if (held == held_.end()) return;
            Component* c = held->second.get();
            // Erased before the callbacks, so they run with this pointer no longer counted as
            // held.
            held_.erase(held);
            PointerTarget* t = TargetOf(c);
            if (!t) return;
            t->OnPointerUp(info);
            // The hit is tested again after OnPointerUp: a pointer dragged off the widget, or a
            // widget no longer on top, gets the up but no click.
            if (WidgetUnder(info.position) != c) return;
            t->OnPointerClick(info);
            // The field counts as focused here only if it reports so itself after the click.
            if (auto* field = dynamic_cast<InputField*>(c); field && field->isFocused())
                Focus(field);
            return;
        }
    }
}

void UiSystem::OnInput(Engine& engine) {
    // Presses on widgets that were destroyed or hidden since the last frame end here.
    for (auto it = held_.begin(); it != held_.end();) {
        Component* c = it->second.get();
        // A destroyed widget has nothing left to tell, so its entry is just dropped; a hidden one
        // is cancelled first.
        if (!c) {
            it = held_.erase(it);
        } else if (!c->gameObject().activeInHierarchy()) {
            if (auto* t = TargetOf(c)) t->OnPointerCancel();
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    UpdateLooks();
    for (const PointerEvent& e : engine.input().pointerEvents()) Route(e);

    InputField* field = focused_.get();
    // The events just routed may have ended the edit or hidden the field, so this is checked
    // before typing.
    if (field && (!field->isFocused() || !field->gameObject().activeInHierarchy())) {
        Focus(nullptr);
        field = nullptr;
    }
    if (field) {
        const Input& in = engine.input();
        // A pad has no Enter: its A ends the edit.
        const bool padA = in.GetPadDown(PadButton::A);
        // Reads the keys before they are consumed below; in the other order Backspace and Return
        // would not reach the field.
        field->Type(in.text(), in.GetKeyDown(Key::Backspace), in.GetKeyDown(Key::Return) || padA);
        // The field's keys: Backspace deleted, Return ended the edit.
        engine.input().ConsumeKeyDown(Key::Backspace);
        engine.input().ConsumeKeyDown(Key::Return);
        engine.input().ConsumePadDown(PadButton::A);
        if (!field->isFocused()) Focus(nullptr);
        return;
    }
    // Reached only when no field has focus. A frame that typed has already returned, even if it
    // ended the edit, so one Return cannot both finish the text and press a widget.
    navigator_.Run(engine, *this);
}

SceneObject* UiSystem::WidgetAt(std::string_view path) const {
    SceneObject* o = engine_.FindPath(path);
    if (!o || !o->GetComponent<UiRect>()) return nullptr;
    for (SceneObject* p = o; p; p = p->parent())
        if (p->GetComponent<Canvas>()) {
            ActiveCanvases(engine_, screenSize());  // current window size for the centre
            return o;
        }
    return nullptr;
}

bool UiSystem::PressAt(std::string_view path) {
    SceneObject* o = WidgetAt(path);
    if (!o) return false;
    const Vec2 c = o->GetComponent<UiRect>()->ScreenCenter();
    const int id = NextScriptPointer();
    // Remembered by path so that ReleaseAt lifts this same pointer; script ids count up from 1000,
    // and the first press gets 1000.
    scriptPresses_[std::string(path)] = id;
    engine_.input().PushPointer({id, PointerEvent::Phase::Down, c.x, c.y});
    return true;
}

bool UiSystem::ReleaseAt(std::string_view path) {
    SceneObject* o = WidgetAt(path);
    if (!o) return false;
    const Vec2 c = o->GetComponent<UiRect>()->ScreenCenter();
    int id = 0;
    if (auto it = scriptPresses_.find(path); it != scriptPresses_.end()) {
        id = it->second;
        // Forgotten once used, so a second release of the same path without a new press falls back
        // to pointer 0.
        scriptPresses_.erase(it);
    }
    engine_.input().PushPointer({id, PointerEvent::Phase::Up, c.x, c.y});
    return true;
}

bool UiSystem::ClickAt(std::string_view path) {
    SceneObject* o = WidgetAt(path);
    if (!o) return false;
    const Vec2 c = o->GetComponent<UiRect>()->ScreenCenter();
    // One id for both events, since the up must find the entry its down made in held_ to count as
    // a click.
    const int id = NextScriptPointer();
    engine_.input().PushPointer({id, PointerEvent::Phase::Down, c.x, c.y});
    engine_.input().PushPointer({id, PointerEvent::Phase::Up, c.x, c.y});
    return true;
}

void UiSystem::Tap(float x, float y) {
    // Pointer events are in window pixels: at a fit scale of 1.5, a tap at (100, 50) is pushed as
    // (150, 75).
    const float s = Canvas::FitScaleFor(screenSize(), {1280.f, 720.f});
    const int id = NextScriptPointer();
    engine_.input().PushPointer({id, PointerEvent::Phase::Down, x * s, y * s});
    engine_.input().PushPointer({id, PointerEvent::Phase::Up, x * s, y * s});
}

}  // namespace dw::ui
