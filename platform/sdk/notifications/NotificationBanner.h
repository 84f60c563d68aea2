#pragma once
// Delivers the desktop scheduler's notifications while the game runs and shows each
// one for a few seconds as a banner at the top of the window, the way a phone shows a
// notification arriving. Register it with Engine::AddSystem; it reads the engine's
// clock once per frame.

#include <deque>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/sdk/notifications/ScheduledNotification.h"

namespace dw {

class StoredNotificationScheduler;

class NotificationBanner : public FrameSystem {
  public:
    /// Seconds of real time each banner stays up.
    static constexpr double kShowSeconds = 4.0;
    /// Banners waiting beyond this many are dropped, oldest first: after a long absence
    /// a pile of reminders is worth a glance, not a minute of banners.
    static constexpr size_t kMaxWaiting = 3;

    /// `scheduler` is not owned and must outlive the system.
    explicit NotificationBanner(StoredNotificationScheduler& scheduler) : scheduler_(&scheduler) {}

    void OnInput(Engine& engine) override;
    void OnRender(Engine& engine) override;

    /// The notification on show now, if any.
    const std::optional<ScheduledNotification>& showing() const { return showing_; }

  private:
    StoredNotificationScheduler* scheduler_;
    std::deque<ScheduledNotification> waiting_;
    std::optional<ScheduledNotification> showing_;
    double shownAt_ = 0.0;
};

}  // namespace dw
