#pragma once
// Delivers the desktop scheduler's notifications while the game runs and shows each
// one for a few seconds as a banner at the top of the window, the way a phone shows a
// notification arriving. Register it with Engine::AddSystem; it reads the engine's
// clock once per frame. The banner is a canvas of its own in the persistent scene, drawn
// over everything and letting pointers through.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"
#include "platform/sdk/notifications/ScheduledNotification.h"

namespace dw {

class StoredNotificationScheduler;
namespace ui {
class Text;
}

class NotificationBanner : public FrameSystem {
  public:
    /// Seconds of real time each banner stays up.
    static constexpr double kShowSeconds = 4.0;
    /// Banners waiting beyond this many are dropped, oldest first: after a long absence
    /// a pile of reminders is worth a glance, not a minute of banners.
    static constexpr size_t kMaxWaiting = 3;
    /// Seconds between looks for a place while a banner waits for room.
    static constexpr double kRetrySeconds = 0.5;

    /// Pictures of the banner (names in the game's picture set; empty: flat colour).
    struct Look {
        std::string background;
        std::string icon;
    };

    /// `scheduler` is not owned and must outlive the system.
    NotificationBanner(StoredNotificationScheduler& scheduler, Look look = {})
        : scheduler_(&scheduler), look_(std::move(look)) {}

    void OnInput(Engine& engine) override;

    /// A notice of the game's own (not from the schedule), shown before anything waiting.
    void Post(Notification notice);

    /// The forms of the game's catalogue its notifications are written from ("Hey {}, ...").
    /// A notification stays English in the schedule and the log; the banner shows one
    /// written from a form by that form in the player's language, the values (a name, a
    /// path) as they are, and any other text translated whole.
    void SetForms(std::vector<std::string> forms) { forms_ = std::move(forms); }

    /// The notification on show now, if any.
    const std::optional<ScheduledNotification>& showing() const { return showing_; }
    /// Whether a banner shows or waits to.
    bool pending() const { return showing_.has_value() || !waiting_.empty(); }
    /// The banner's root object, made at the first frame; empty before.
    SceneObject* root() const { return root_.get(); }

  private:
    void Build(Engine& engine);
    void Show(const ScheduledNotification* n);
    // Moves the banner where it covers no control a player can press, nearest the top
    // centre, and says whether there is such a place.
    bool Place(Engine& engine);

    StoredNotificationScheduler* scheduler_;
    Look look_;
    std::vector<std::string> forms_;
    std::deque<ScheduledNotification> waiting_;
    std::optional<ScheduledNotification> showing_;
    double shownAt_ = 0.0;
    double nextTry_ = 0.0;
    Ref<SceneObject> root_;
    Ref<ui::Text> title_;
    Ref<ui::Text> text_;
    Vec2 placedFor_;  // the window size the banner was placed for
};

}  // namespace dw
