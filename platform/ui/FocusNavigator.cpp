/*
 * Drives the interface by keys, pad and stick through one focused control. Run reads the input,
 * asks Candidates which controls can be reached now, and then places the focus, submits the
 * focused control or moves on with Toward. Ring separately reports the rectangle to draw around
 * the focus. Run belongs once in each frame, since StickDirection adds that frame's time to its
 * repeat clock.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace dw::ui {
namespace {

// An object counts as within itself, and a null object is within nothing.
bool Within(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

Vec2 Mid(const RectF& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

const FocusNavigator::Candidate* Find(const std::vector<FocusNavigator::Candidate>& all,
                                      const Selectable* s) {
    for (const auto& c : all)
        if (c.control == s) return &c;
    return nullptr;
}

}  // namespace

// Cheap tests come first, then one batched hit test for the controls that remain. The order of
// ui.selectables() is kept, and callers rely on it when they take the first entry as the default.
std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates(Engine& engine,
                                                                  UiSystem& ui,
                                                                  bool firstOnly) {
    (void)engine;
    std::vector<Candidate> out;
    for (Selectable* s : ui.selectables()) {
        if (!s->navigable || !s->IsInteractable() || (firstOnly && !s->focusFirst)) continue;
        if (!s->gameObject().activeInHierarchy()) continue;
        if (const Canvas* canvas = ui.CanvasOf(*s); canvas && !canvas->keyNavigation) continue;
        const UiRect* rect = s->gameObject().GetComponent<UiRect>();
        if (!rect) continue;
        const RectF r = rect->ScreenRect();
        if (r.w <= 1.f || r.h <= 1.f) continue;
        out.push_back({s, r});
    }
    if (out.empty()) return out;
    // Reachable: a pointer at its middle lands on it (or on a control inside it), so what
    // lies under a modal panel is out.
    std::vector<Vec2> middles;
    middles.reserve(out.size());
    for (const Candidate& c : out) middles.push_back(Mid(c.rect));
    const std::vector<Component*> hits = ui.WidgetsUnder(middles);
    size_t kept = 0;
    // hits[i] answers for out[i]. Survivors are packed to the front in place; kept never passes i,
    // so no unread entry is overwritten.
    for (size_t i = 0; i < out.size(); ++i)
        if (hits[i] && Within(&hits[i]->gameObject(), &out[i].control->gameObject()))
            out[kept++] = out[i];
    out.resize(kept);
    return out;
}

// Picks the best control in the direction (dx, dy), measured between middles, or null when none
// lies that way.
Selectable* FocusNavigator::Toward(const std::vector<Candidate>& all, const RectF& from, int dx,
                                   int dy) {
    const Vec2 o = Mid(from);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (const Candidate& c : all) {
        const Vec2 p = Mid(c.rect);
        const float along = (p.x - o.x) * float(dx) + (p.y - o.y) * float(dy);
        const float across = std::fabs((p.x - o.x) * float(dy) - (p.y - o.y) * float(dx));
        // Drops what lies behind or level, including the starting control itself, whose distance
        // is 0.
        if (along <= 1.f) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.5f * across;
        // Going right, a control 100 ahead and 40 to the side scores 100 + 2.5 * 40 = 200, so one
        // straight ahead at 180 wins.
        if (score < bestScore) {
            bestScore = score;
            best = c.control;
        }
    }
    return best;
}

// Returns 1 only in a frame where the stick makes a step. Otherwise dx and dy are left alone, so a
// direction from the keys survives the call.
int FocusNavigator::StickDirection(Engine& engine, int& dx, int& dy) {
    const Vec2 s = engine.input().stick();
    int sx = 0, sy = 0;
    // Only the stronger axis counts, so a diagonal push never steps both ways at once.
    if (std::fabs(s.x) >= std::fabs(s.y)) {
        if (std::fabs(s.x) > kStickStep) sx = s.x > 0.f ? 1 : -1;
    } else if (std::fabs(s.y) > kStickStep) {
        sy = s.y > 0.f ? -1 : 1;  // stick up is screen up
    }
    const float dt = engine.time().unscaledDeltaTime;
    if (sx == 0 && sy == 0) {
        stickDx_ = stickDy_ = 0;
        return 0;
    }
    // A new direction steps at once and restarts the repeat clock; holding it steps again after
    // kRepeatDelay and then every kRepeatEvery.
    if (sx != stickDx_ || sy != stickDy_) {
        stickDx_ = sx;
        stickDy_ = sy;
        stickHeld_ = 0.f;
        nextRepeat_ = kRepeatDelay;
        dx = sx;
        dy = sy;
        return 1;
    }
    stickHeld_ += dt;
    if (stickHeld_ < nextRepeat_) return 0;
    // Moving the threshold on from its old value, not from the time held, keeps the average rate
    // steady when frames are uneven.
    nextRepeat_ += kRepeatEvery;
    dx = sx;
    dy = sy;
    return 1;
}

void FocusNavigator::Run(Engine& engine, UiSystem& ui) {
    Input& in = engine.input();
    // Touching or clicking hides the ring but keeps the focus, so the next key press can show it
    // again in the same place.
    for (const PointerEvent& e : in.pointerEvents())
        if (e.phase == PointerEvent::Phase::Down) showRing_ = false;
    if (ui.focusedField()) return;  // the keys are typing

    int dx = 0, dy = 0;
    const auto down = [&](Key a, Key b) { return in.GetKeyDown(a) || in.GetKeyDown(b); };
    // One direction at most comes from the keys, vertical before horizontal. Screen y grows
    // downward, so up is -1.
    if (down(Key::Up, Key::W)) dy = -1;
    else if (down(Key::Down, Key::S)) dy = 1;
    else if (down(Key::Left, Key::A)) dx = -1;
    else if (down(Key::Right, Key::D)) dx = 1;
    const bool stick = StickDirection(engine, dx, dy) != 0;
    const bool submit =
        in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space) || in.GetPadDown(PadButton::A);
    const bool acted = dx != 0 || dy != 0 || submit;

    Selectable* current = focus_.get();
    const bool valid = current && current->gameObject().activeInHierarchy();
    // After a submit, frames without input look for a control that was not reachable before it,
    // such as one on a panel it opened. A focusFirst control is preferred, and the search ends
    // when one is found or the frames run out.
    if (!acted && watchFrames_ > 0) {
        --watchFrames_;
        const auto all = Candidates(engine, ui);
        const Candidate* pick = nullptr;
        for (const auto& c : all) {
            if (std::find(beforeSubmit_.begin(), beforeSubmit_.end(), c.control) !=
                beforeSubmit_.end())
                continue;
            if (!pick || (c.control->focusFirst && !pick->control->focusFirst)) pick = &c;
        }
        if (pick) {
            focus_ = Ref<Selectable>(*pick->control);
            watchFrames_ = 0;
        }
        return;
    }
    if (!acted) {
        // A screen that names its first control gets it focused as it opens.
        if (!valid) {
            auto first = Candidates(engine, ui, true);
            focus_ = first.empty() ? Ref<Selectable>() : Ref<Selectable>(*first.front().control);
        }
        return;
    }
    const auto all = Candidates(engine, ui);
    if (all.empty()) return;  // nothing to drive: the keys stay the game's
    // Consumed only now that there are controls to drive, so that the same press does not also act
    // elsewhere.
    for (Key k : {Key::Up, Key::W, Key::Down, Key::S, Key::Left, Key::A, Key::Right, Key::D,
                  Key::Return, Key::Space})
        in.ConsumeKeyDown(k);
    in.ConsumePadDown(PadButton::A);
    (void)stick;

    // Null also when the focused control is active but not reachable, for example under a modal
    // panel; the focus is then placed anew.
    const Candidate* at = valid ? Find(all, current) : nullptr;
    if (!at || !showRing_) {
        // The first press shows where the focus is (or puts it on this screen) and does
        // nothing else, except that Enter on a control already focused uses it.
        if (!at) {
            const Candidate* pick = &all.front();
            for (const auto& c : all)
                if (c.control->focusFirst) {
                    pick = &c;
                    break;
                }
            focus_ = Ref<Selectable>(*pick->control);
            showRing_ = true;
            return;
        }
        showRing_ = true;
        if (!submit) return;
    }
    Selectable& f = *focus_;
    if (submit) {
        // The list is taken before Submit, because Submit may change which controls are reachable,
        // and that difference is what the watch looks for.
        beforeSubmit_.clear();
        for (const auto& c : all) beforeSubmit_.push_back(c.control);
        watchFrames_ = 30;
        f.Submit();
        if (auto* field = dynamic_cast<InputField*>(&f); field && field->isFocused())
            ui.TakeTyping(*field);
        return;
    }
    // The focused control gets a sideways press first, and the focus moves only if Step declines
    // it. With nothing in that direction the focus stays.
    if (dx != 0 && f.Step(dx)) return;
    if (Selectable* next = Toward(all, at->rect, dx, dy)) focus_ = Ref<Selectable>(*next);
}

std::optional<RectF> FocusNavigator::Ring(Engine& engine, UiSystem& ui) const {
    Selectable* f = focus_.get();
    if (!showRing_ || !f || !f->gameObject().activeInHierarchy()) return std::nullopt;
    (void)engine;
    const UiRect* rect = f->gameObject().GetComponent<UiRect>();
    if (!rect || !f->IsInteractable()) return std::nullopt;
    const std::optional<RectF> box = rect->ScreenRect();
    // Tested again here because something may have covered the control since it got the focus; the
    // ring then disappears while focus_ stays set.
    Component* hit = ui.WidgetUnder(Mid(*box));
    if (!hit || !Within(&hit->gameObject(), &f->gameObject())) return std::nullopt;
    return box;
}

}  // namespace dw::ui
