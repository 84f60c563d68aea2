#include "platform/sdk/notifications/NotificationBanner.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Translator.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

constexpr int kSortingOrder = 900;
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

}  // namespace

void NotificationBanner::Build(Engine& engine) {
    ui::Canvas& canvas =
        ui::MakeCanvas(engine.persistentScene(), "NotificationBanner", kSortingOrder, true);
    SceneObject& root = canvas.gameObject();
    ui::CanvasGroup& group = root.AddComponent<ui::CanvasGroup>();
    group.blocksRaycasts = false;
    ui::Image& card =
        ui::MakeImage(root, "Banner", {{0.5f, 0.f}, {0.f, 14.f}, {780.f, 124.f}},
                      {look_.background,
                       look_.background.empty() ? Color{1.f, 0.96f, 0.9f, 0.97f} : Color::White()});
    SceneObject& banner = card.gameObject();
    ui::MakeImage(banner, "Icon", {{0.f, 0.5f}, {18.f, 0.f}, {88.f, 88.f}},
                  {look_.icon, Color::White(), false});
    ui::Text& title =
        ui::MakeText(banner, "Title", "", 28.f, {{0.f, 0.f}, {124.f, 12.f}, {630.f, 36.f}},
                     ui::TextAnchor::MiddleLeft, kInk);
    title.SetBold(true);
    title.SetRichText(false);
    title.SetPictographsLeftOut(true);
    ui::Text& text =
        ui::MakeText(banner, "Text", "", 22.f, {{0.f, 0.f}, {124.f, 48.f}, {630.f, 66.f}},
                     ui::TextAnchor::UpperLeft, kInk);
    text.SetRichText(false);
    text.SetPictographsLeftOut(true);
    root.SetActive(false);
    root_ = Ref<SceneObject>(&root);
    title_ = Ref<ui::Text>(&title);
    text_ = Ref<ui::Text>(&text);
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
    if (!showing_ && !waiting_.empty()) {
        showing_ = std::move(waiting_.front());
        waiting_.pop_front();
        shownAt_ = now;
        Show(&*showing_);
    }
}

}  // namespace dw
