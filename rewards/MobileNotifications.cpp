/*
 * Schedules the game's reminders and keeps the scheduler's identifiers in the store so that a
 * later run can find them again. Each reminder passes through Send, which withdraws a still
 * pending one with the same channel and number before placing the new one. Start sets up the
 * repeating series, while OnApplicationQuit hands out the first-time series one text at a time.
 * The two are joined by the counter under kFirstTimeNotification: the daily series begins only
 * when that counter has reached kFirstTimeCount.
 */
#include "rewards/MobileNotifications.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/notifications/NotificationScheduler.h"
#include "platform/store/Store.h"
#include "rewards/NotificationMessages.h"
#include "state/Keys.h"
#include "state/TickCount.h"

namespace dw {
namespace {

struct ChannelText {
    const char* name;
    const char* description;
};

// Indexed by channel id 1..4.
constexpr ChannelText kChannels[] = {
    {"", ""},
    {"Daily Channel", "used for sending daily notifications"},
    {"Mini-Game Channel", "used for reminding players about our mini games"},
    {"Toolbox Channel", "used for reminding players about opening toolboxes"},
    {"First time notification", "used for reminding player about us"},
};

// ChannelId(2) gives "channel-2". Send uses the result both to register the channel and to post to
// it, so the two cannot differ.
std::string ChannelId(int id) {
    return "channel-" + std::to_string(id);
}

}  // namespace

Ref<MobileNotifications> MobileNotifications::instance;

// Looks the scheduler up anew on each call and may return null, which callers have to test. The
// flag keeps the log to one line per object, since a single menu start asks many times.
NotificationScheduler* MobileNotifications::Scheduler() {
    NotificationScheduler* scheduler = engine().notifications();
    if (!scheduler && !missingSchedulerLogged_) {
        missingSchedulerLogged_ = true;
        Log::Error("MobileNotifications: no notification scheduler");
    }
    return scheduler;
}

// With nothing stored, playerName keeps the value it already has. Call this before building
// messages, because the name is written into the texts at that moment.
void MobileNotifications::ReadPlayerName() {
    const std::string stored = engine().store().GetString(keys::kPlayerName);
    if (!stored.empty()) playerName = stored;
}

// Steps before the last one touch only indices 0 to count - 2. With 11 texts, steps 0 to 9 leave
// index 10 alone, and step 10 then swaps it with one of the others. An empty list is returned as
// it is, without a draw.
std::vector<std::string>& MobileNotifications::Shuffle(std::vector<std::string>& list) {
    Random random(engine().seeds().NextSeed());
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // Range's upper bound is exclusive: j runs from 0 to count - 2.
        const int j = random.Range(0, count - 1);
        std::swap(list[i], list[j]);
    }
    return list;
}

void MobileNotifications::SendNotification(int id, int notifId, const std::string& channelName,
                                           const std::string& description, const std::string& title,
                                           const std::string& text, double hours) {
    Send(id, notifId, channelName, description, title, text,
         engine().clock().Today().AddHours(hours));
}

// Without a scheduler this returns before touching the store, so an identifier kept from an
// earlier run stays there for the next attempt.
void MobileNotifications::Send(int id, int notifId, const std::string& channelName,
                               const std::string& description, const std::string& title,
                               const std::string& text, DateTime fireTime) {
    NotificationScheduler* scheduler = Scheduler();
    if (!scheduler) return;
    Store& store = engine().store();
    const std::string channelId = ChannelId(id);
    const std::string key = keys::NotificationId(id, notifId);

    NotificationChannel channel;
    channel.id = channelId;
    channel.name = channelName;
    channel.description = description;
    channel.importance = NotificationImportance::Default;
    // The channel is registered before the notification that names it, since Android needs the
    // channel to exist when a notification is posted to it.
    scheduler->RegisterNotificationChannel(channel);

    // A series is scheduled anew at every menu start; the copy still pending from an
    // earlier start is withdrawn, or the player would get the same reminder once per start.
    if (store.HasKey(key)) {
        const int previous = store.GetInt(key);
        // Only a pending reminder is cancelled. For one already delivered there is nothing to
        // withdraw, and its identifier is simply overwritten below.
        if (scheduler->CheckScheduledNotificationStatus(previous) == NotificationStatus::Scheduled)
            scheduler->CancelScheduledNotification(previous);
    }

    Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTime = fireTime;
    // The new identifier replaces the old one under the same key. The next Send and
    // RenewWhenDelivered both rely on it; if it were lost before being saved, the pending reminder
    // could no longer be found and withdrawn.
    store.SetInt(key, scheduler->SendNotification(notification, channelId));
    store.Save();
}

// Puts one text on each coming day: n = 1 fires 24 hours after the start of today, which is the
// start of tomorrow, and n = 19 fires after 456 hours. Numbers follow the shuffled position and
// not the text, so every call reuses keys 1 to 19 and replaces the earlier series entry by entry.
void MobileNotifications::SetDailyNotifications() {
    ReadPlayerName();
    startDailyG = DailyRewardMessages(playerName);
    currentList = &Shuffle(startDailyG);
    const ChannelText& c = kChannels[kDailyChannel];
    for (int n = 1; n <= static_cast<int>(currentList->size()); ++n)
        SendNotification(kDailyChannel, n, c.name, c.description, kTitle, (*currentList)[n - 1],
                         24.0 * n);
}

// The first text fires 9 hours after the start of today and the rest follow every second day: n =
// 2 gives 57 hours, n = 11 gives 489.
void MobileNotifications::SetMiniNotifications() {
    startMiniG = MiniGameMessages();
    currentList = &Shuffle(startMiniG);
    const ChannelText& c = kChannels[kMiniGameChannel];
    for (int n = 1; n <= static_cast<int>(currentList->size()); ++n)
        SendNotification(kMiniGameChannel, n, c.name, c.description, kTitle, (*currentList)[n - 1],
                         9.0 + 48.0 * (n - 1));
}

// Calls Send directly because the time counts from now, whereas SendNotification counts from the
// start of today. The slot number serves as the notification number, so a slot has at most one
// pending toolbox reminder.
void MobileNotifications::SetChestNotifications(int chestId, double hours) {
    chestNotification = ToolboxMessages();
    Random random(engine().seeds().NextSeed());
    const int index = random.Range(0, static_cast<int>(chestNotification.size()) - 1);
    const ChannelText& c = kChannels[kToolboxChannel];
    Send(kToolboxChannel, chestId, c.name, c.description, kTitle, chestNotification[index],
         engine().clock().Now().AddHours(hours));
}

// Sends one text per call. The stored counter k is the index of the next text: k = 2 sends the
// third text as number 3 and stores 3. Once k is 7 the index is out of range and nothing more is
// sent.
void MobileNotifications::Set7DaysNotification() {
    ReadPlayerName();
    startNotificiation = FirstTimeMessages(playerName);
    Store& store = engine().store();
    const int k = store.GetInt(keys::kFirstTimeNotification);
    if (k < 0 || k >= static_cast<int>(startNotificiation.size())) return;
    const ChannelText& c = kChannels[kFirstTimeChannel];
    SendNotification(kFirstTimeChannel, k + 1, c.name, c.description, kTitle, startNotificiation[k],
                     12.0);
    store.SetInt(keys::kFirstTimeNotification, k + 1);
}

// Fire times grow with the number, so delivery of the last number means the whole series has gone
// out. A series that was never scheduled has no key and is left alone.
void MobileNotifications::RenewWhenDelivered(int channel, int lastNumber,
                                             void (MobileNotifications::*renew)()) {
    NotificationScheduler* scheduler = Scheduler();
    const std::string key = keys::NotificationId(channel, lastNumber);
    if (!scheduler || !engine().store().HasKey(key)) return;
    if (scheduler->CheckScheduledNotificationStatus(engine().store().GetInt(key)) ==
        NotificationStatus::Delivered)
        (this->*renew)();
}

void MobileNotifications::Start() {
    if (NotificationScheduler* scheduler = Scheduler())
        scheduler->CancelAllDisplayedNotifications();
    Store& store = engine().store();
    // A counter of 7 means that all first-time texts have been handed out; until then the daily
    // series is not started here.
    if (store.GetInt(keys::kFirstTimeNotification) >= kFirstTimeCount) SetDailyNotifications();
    SetMiniNotifications();
    // A series whose last reminder has already gone out is scheduled once more.
    RenewWhenDelivered(kMiniGameChannel, kMiniGameMessageCount,
                       &MobileNotifications::SetMiniNotifications);
    RenewWhenDelivered(kDailyChannel, kDailyRewardMessageCount,
                       &MobileNotifications::SetDailyNotifications);
    // ToolBoxManager tests this reference before asking for a toolbox reminder.
    instance = this;
}

// The first quit sends a text and sets the gate one day ahead; quits before the gate send nothing,
// and quits after it send the next text. With the counter at 6 the seventh text can still go out,
// at 7 the method returns at once.
void MobileNotifications::OnApplicationQuit() {
    Store& store = engine().store();
    if (store.GetInt(keys::kFirstTimeNotification) > kFirstTimeCount - 1) return;
    const DateTime now = engine().clock().Now();
    if (store.HasKey(keys::kSevenDayProcess)) {
        if (auto gate = ParseTickCount(store.GetString(keys::kSevenDayProcess))) {
            // Compares moments, not calendar days: a first quit at 18:00 opens the gate at 18:00
            // the next day.
            if (now.ticks >= *gate) Set7DaysNotification();
            return;
        }
        // Only the game writes this key; a value it cannot read would stop the series
        // for good, so the gate is set again as on the first quit.
        Log::Error("MobileNotifications: unreadable \"sevenDayProcess\"");
    }
    Set7DaysNotification();
    store.SetString(keys::kSevenDayProcess, FormatTickCount(now.AddDays(1).ticks));
}

}  // namespace dw
