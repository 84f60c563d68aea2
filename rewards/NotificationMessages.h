#pragma once
// The texts of the four reminder series, in the order each list is built. Each text is
// written from a form of the game's catalogue ("Hey {}, ..." with the player's name in its
// place), so the banner can show it in the player's language while the schedule keeps
// the English text.

#include <string>
#include <vector>

namespace dw {

inline constexpr int kDailyRewardMessageCount = 19;
inline constexpr int kMiniGameMessageCount = 11;

/// Nineteen daily-reward reminders; `name` is spliced into some of them.
std::vector<std::string> DailyRewardMessages(const std::string& name);
/// Eleven mini-game reminders.
std::vector<std::string> MiniGameMessages();
/// Six toolbox reminders (the game only ever draws from the first five).
std::vector<std::string> ToolboxMessages();
/// Seven first-time reminders, sent in this order.
std::vector<std::string> FirstTimeMessages(const std::string& name);

/// The forms of all four series, each "{}" a place for the player's name.
std::vector<std::string> NotificationForms();

}  // namespace dw
