#pragma once
// The texts of the four reminder series, in the order each list is built.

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

}  // namespace dw
