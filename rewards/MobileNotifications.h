#pragma once
// The game's local reminders on four channels: daily rewards (1), mini-games (2),
// toolboxes (3) and the first-time series (4). Lives on the menu object tagged
// "NotificationObject" and publishes itself in `instance` when the menu starts.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"

namespace dw {

class NotificationScheduler;

class MobileNotifications : public Behaviour {
  public:
    std::vector<std::string> startMiniG;
    std::vector<std::string> startDailyG;
    std::vector<std::string> startNotificiation;
    std::vector<std::string> chestNotification;
    /// The list being scheduled: points at `startMiniG` or `startDailyG`.
    std::vector<std::string>* currentList = nullptr;
    /// Spliced into messages; the name entered in the tutorial replaces it when stored.
    std::string playerName;

    /// The menu's scheduler of reminders; set at every menu start, empty once it is gone.
    static Ref<MobileNotifications> instance;

    static constexpr char kTitle[] = "Dunewhirl";
    static constexpr char kSmallIcon[] = "icon_0";
    static constexpr char kLargeIcon[] = "icon_1";
    static constexpr int kDailyChannel = 1;
    static constexpr int kMiniGameChannel = 2;
    static constexpr int kToolboxChannel = 3;
    static constexpr int kFirstTimeChannel = 4;
    static constexpr int kFirstTimeCount = 7;

    void SetDailyNotifications();
    void SetMiniNotifications();
    /// One toolbox reminder for slot `chestId`, firing `hours` from now: when a countdown
    /// started at this moment would end.
    void SetChestNotifications(int chestId, double hours);
    void Set7DaysNotification();
    /// Reorders `list` in place and returns it. The last index is never drawn, so the
    /// element built last never stays last (for more than one element).
    std::vector<std::string>& Shuffle(std::vector<std::string>& list);
    /// Registers channel "channel-" + id and schedules `text` at the start of today plus
    /// `hours`; the scheduler's identifier is stored under "channel-" + id +
    /// "_notification-" + notifId and saved at once.
    void SendNotification(int id, int notifId, const std::string& channelName,
                          const std::string& description, const std::string& title,
                          const std::string& text, double hours);

    void Start() override;
    void OnApplicationQuit() override;

  private:
    void Send(int id, int notifId, const std::string& channelName, const std::string& description,
              const std::string& title, const std::string& text, DateTime fireTime);
    void RenewWhenDelivered(int channel, int lastNumber, void (MobileNotifications::*renew)());
    void ReadPlayerName();
    NotificationScheduler* Scheduler();

    bool missingSchedulerLogged_ = false;
};

}  // namespace dw
