#include "platform/sdk/notifications/NotificationBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Translator.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWalk.h"

namespace dw {
namespace {

constexpr int kSortingOrder = 900;
constexpr float kMargin = 14.f;  // reference units from the window's edges
// The banner's shapes, tried in turn for a place that covers no control: narrower ones
// wrap the text into more lines. The text starts right of the icon, under the title.
constexpr Vec2 kSizes[] = {{780.f, 140.f}, {640.f, 164.f}, {520.f, 200.f}, {400.f, 244.f}};
constexpr float kTextLeft = 124.f, kTextRight = 22.f, kTextTop = 48.f, kTextBottom = 10.f;

// A control wider than half the window on both sides is a "tap anywhere" area: it stays
// in reach around any banner.
bool TapAnywhere(const RectF& control, const RectF& window) {
    return control.w * 2.f > window.w && control.h * 2.f > window.h;
}
constexpr Color kInk = Color::Hex(0x2B2D42);

// The form `text` is written from, the one with the most fixed letters when several fit
// (a name could make a short form fit a longer text).
std::optional<std::pair<std::string, std::vector<std::string>>> FormOf(
    const std::vector<std::string>& forms, const std::string& text) {
    std::optional<std::pair<std::string, std::vector<std::string>>> best;
    std::size_t bestFixed = 0;
    for (const std::string& form : forms) {
        auto values = FormValues(form, text);
        if (!values) continue;
        const std::size_t fixed = form.size() - 2 * values->size();
        if (!best || fixed > bestFixed) {
            best.emplace(form, std::move(*values));
            bestFixed = fixed;
        }
    }
    return best;
}

float Overlap(const RectF& a, const RectF& b) {
    const RectF both = ui::Intersect(a, b);
    return both.w > 0.f && both.h > 0.f ? both.w * both.h : 0.f;
}

// The window's size as the interface last read it: the banner's own canvas is not kept
// up to date while it is hidden.
Vec2 WindowSize(const Engine& engine, const ui::Canvas& own) {
    for (Component* c : engine.Tracked(ui::Canvas::kTracked).items())
        if (c != &own) return static_cast<ui::Canvas*>(c)->screenSize();
    return own.screenSize();
}

}  // namespace

void NotificationBanner::Build(Engine& engine) {
    ui::Canvas& canvas =
        ui::MakeCanvas(engine.persistentScene(), "NotificationBanner", kSortingOrder, true);
    SceneObject& root = canvas.gameObject();
    ui::CanvasGroup& group = root.AddComponent<ui::CanvasGroup>();
    group.blocksRaycasts = false;
    ui::Image& card =
        ui::MakeImage(root, "Banner", {{0.f, 0.f}, {0.f, kMargin}, kSizes[0]},
                      {look_.background,
                       look_.background.empty() ? Color{1.f, 0.96f, 0.9f, 0.97f} : Color::White()});
    SceneObject& banner = card.gameObject();
    ui::MakeImage(banner, "Icon", {{0.f, 0.5f}, {18.f, 0.f}, {88.f, 88.f}},
                  {look_.icon, Color::White(), false});
    ui::Text& title =
        ui::MakeText(banner, "Title", "", 28.f, {{0.f, 0.f}, {kTextLeft, 12.f}, {630.f, 36.f}},
                     ui::TextAnchor::MiddleLeft, kInk);
    title.SetBold(true);
    title.SetRichText(false);
    title.SetPictographsLeftOut(true);
    ui::Text& text =
        ui::MakeText(banner, "Text", "", 20.f, {{0.f, 0.f}, {kTextLeft, kTextTop}, {630.f, 78.f}},
                     ui::TextAnchor::UpperLeft, kInk);
    text.SetRichText(false);
    text.SetPictographsLeftOut(true);
    root.SetActive(false);
    root_ = Ref<SceneObject>(&root);
    title_ = Ref<ui::Text>(&title);
    text_ = Ref<ui::Text>(&text);
}

bool NotificationBanner::Place(Engine& engine) {
    auto* canvas = root_ ? root_->GetComponent<ui::Canvas>() : nullptr;
    SceneObject* card = root_ ? root_->Find("Banner") : nullptr;
    if (!canvas || !card) return false;
    placedFor_ = WindowSize(engine, *canvas);
    canvas->SetScreenSize(placedFor_);
    // The controls of every other canvas, in this canvas's reference units.
    const float scale = canvas->ScaleFactor();
    // A control counts while no window-wide picture that takes the pointer (a modal
    // panel's backdrop) is drawn over it.
    const RectF area = canvas->RootRect();
    std::vector<std::pair<RectF, int>> controls;  // with the backdrops drawn before it
    int backdrops = 0;
    for (ui::Canvas* other : ui::ActiveCanvases(engine, placedFor_)) {
        if (other == canvas) continue;
        ui::WalkCanvas(*other, [&](const ui::UiNode& node) {
            if (node.alpha <= 0.01f || !node.blocksRaycasts) return;
            const RectF seen = ui::ScreenBounds(node);
            const RectF r{seen.x / scale, seen.y / scale, seen.w / scale, seen.h / scale};
            for (const auto& c : node.object->components()) {
                if (auto* target = dynamic_cast<ui::PointerTarget*>(c.get());
                    target && target->AcceptsPointer() && node.interactable) {
                    if (!TapAnywhere(r, area)) controls.emplace_back(r, backdrops);
                    return;
                }
                if (auto* g = dynamic_cast<ui::Graphic*>(c.get());
                    g && g->raycastTarget && g->enabled && TapAnywhere(r, area)) {
                    ++backdrops;
                    return;
                }
            }
        });
    }
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [&](const auto& c) { return c.second < backdrops; }),
                   controls.end());
    // Places beside the controls' edges, the middle and the window's edges; the first that
    // covers nothing from the top, each row from the middle outwards.
    Vec2 best{kMargin, kMargin}, bestSize = kSizes[0];
    float least = -1.f;
    for (const Vec2 size : kSizes) {
        const float right = std::max(kMargin, area.w - size.x - kMargin);
        const float bottom = std::max(kMargin, area.h - size.y - kMargin);
        std::vector<float> xs{kMargin, right, (area.w - size.x) * 0.5f};
        std::vector<float> ys{kMargin, bottom};
        for (const auto& [c, _] : controls) {
            xs.push_back(c.x + c.w + kMargin);
            xs.push_back(c.x - kMargin - size.x);
            ys.push_back(c.y + c.h + kMargin);
            ys.push_back(c.y - kMargin - size.y);
        }
        const auto keep = [](std::vector<float>& v, float lo, float hi) {
            v.erase(std::remove_if(v.begin(), v.end(), [&](float t) { return t < lo || t > hi; }),
                    v.end());
        };
        keep(xs, kMargin, right);
        keep(ys, kMargin, bottom);
        const float middle = (area.w - size.x) * 0.5f;
        std::sort(xs.begin(), xs.end(),
                  [&](float p, float q) { return std::abs(p - middle) < std::abs(q - middle); });
        std::sort(ys.begin(), ys.end());
        for (float y : ys) {
            for (float x : xs) {
                float covered = 0.f;
                for (const auto& c : controls) covered += Overlap({x, y, size.x, size.y}, c.first);
                if (least < 0.f || covered < least) {
                    least = covered;
                    best = {x, y};
                    bestSize = size;
                    if (covered == 0.f) break;
                }
            }
            if (least == 0.f) break;
        }
        if (least == 0.f) break;
    }
    if (auto* rect = card->GetComponent<ui::UiRect>()) {
        rect->anchoredPosition = best;
        rect->sizeDelta = bestSize;
    }
    const float textWidth = bestSize.x - kTextLeft - kTextRight;
    if (title_)
        if (auto* rect = title_->gameObject().GetComponent<ui::UiRect>())
            rect->sizeDelta = {textWidth, 36.f};
    if (text_)
        if (auto* rect = text_->gameObject().GetComponent<ui::UiRect>())
            rect->sizeDelta = {textWidth, bestSize.y - kTextTop - kTextBottom};
    return least == 0.f;
}

void NotificationBanner::Show(const ScheduledNotification* n) {
    if (!root_) return;
    if (n) {
        if (title_) title_->SetText(n->notification.title);
        if (text_) {
            if (auto form = FormOf(forms_, n->notification.text))
                text_->SetText(std::move(form->first), std::move(form->second));
            else
                text_->SetText(n->notification.text);
        }
    }
    root_->SetActive(n != nullptr);
}

void NotificationBanner::Post(Notification notice) {
    ScheduledNotification n;
    n.notification = std::move(notice);
    n.status = NotificationStatus::Delivered;
    waiting_.push_front(std::move(n));
}

void NotificationBanner::OnInput(Engine& engine) {
    if (!root_) Build(engine);
    for (ScheduledNotification& n : scheduler_->DeliverDue(engine.clock().Now())) {
        Log::Info("Notification on " + n.channelId + ": " + n.notification.title + ": " +
                  n.notification.text);
        waiting_.push_back(std::move(n));
        if (waiting_.size() > kMaxWaiting) waiting_.pop_front();
    }
    const double now = engine.time().realtimeSinceStartup;
    if (showing_ && now - shownAt_ >= kShowSeconds) {
        showing_.reset();
        Show(nullptr);
    }
    auto* canvas = root_ ? root_->GetComponent<ui::Canvas>() : nullptr;
    if (showing_ && canvas) {
        // A window resized while the banner shows (full screen, a phone turned).
        const Vec2 window = WindowSize(engine, *canvas);
        if ((window.x != placedFor_.x || window.y != placedFor_.y) && !Place(engine)) {
            waiting_.push_front(std::move(*showing_));
            showing_.reset();
            Show(nullptr);
            nextTry_ = now + kRetrySeconds;
        }
    }
    // A banner waits while every place would cover a control (a crowded panel), and looks
    // for room again now and then rather than every frame.
    if (!showing_ && !waiting_.empty() && now >= nextTry_) {
        if (!Place(engine)) {
            nextTry_ = now + kRetrySeconds;
            return;
        }
        showing_ = std::move(waiting_.front());
        waiting_.pop_front();
        shownAt_ = now;
        Show(&*showing_);
    }
}

}  // namespace dw
