#pragma once
// A reward of gears (`coins`) and oil: one day of the daily calendar, or a spinner prize.

namespace dw {

struct DailyRewardItem {
    int coins = 0;
    int oil = 0;

    constexpr DailyRewardItem() = default;
    constexpr DailyRewardItem(int coins, int oil) : coins(coins), oil(oil) {}
    bool operator==(const DailyRewardItem&) const = default;
};

}  // namespace dw
