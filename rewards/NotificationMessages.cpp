#include "rewards/NotificationMessages.h"

namespace dw {

std::vector<std::string> DailyRewardMessages(const std::string& name) {
    return {
        "Hey " + name + "! We want to reward you! Collect what is yours with one click!",
        "It is your last chance to collect the daily reward! Do not lose it!",
        name + ", Come back and take all of your rewards.",
        "Hey " + name + ", your daily reward is ready. Collect it!",
        "Gears and/or oil are waiting for you" + name + ". Just so you know!",
        "Hey " + name + ", we have a gift that you'll surely like! Check it out now!",
        "Your daily oil and gears are ready, collect them and start balancing like a master!",
        "Collect your gears, " + name + ",  and become closer to the biggest rewards",
        "Don’t forget to play game and collect rewards",
        "One click and the daily prize is yours. Who else misses prizes?!",
        "We've prepared a reward for you " + name +
            ", pick it up before it gets lost in this dusty world.",
        "You can’t have everything. Where would you put it? But gears + oil are enough for a good "
        "drive.",
        "We are sorry for interrupting, but your daily reward is waiting for you.",
        "Daily motivation quote ''There is one thing people want more than sex and money – honest "
        "rewarding- take yours!''",
        "Daily motivation quote ''The journey is the reward , but for a good journey you need oil! "
        "Take it!''",
        name + ", If you are looking for some rewards, you are at the right place.",
        "One of the rewards of success is freedom, we give you freedom to drive as much as you "
        "want and super additional oil and gears! Use it now!",
        "Because you are brave enough to hill climb with a broken car, we reward you with more "
        "oil!",
        "If you want rewards, take them, it’s that simple",
    };
}

std::vector<std::string> MiniGameMessages() {
    return {
        "Knock knock, ready to discover which Mini Game is at the menu today ? 🔍",
        "It is almost time for Mini Games! 🚘 😃",
        "🍕 We don’t like pineapple on pizza, but we like our mini games, what about you? Tap to "
        "check! 🍕",
        "Please give your best and win in Monday mini games challenge! 🚘",
        "🍀 Your opportunity to collect more rewards! Discover how, now! 🍀",
        "Next daily game challenge is open. Check it out quickly!",
        "Give the best and collect rewards in mini games!",
        "Are you sure you want to miss daily mini games? Tap to win some rewards.",
        "Think like a proton. Always positive. And win the best price in mini games!",
        "Fun mini games, don’ miss this!",
        "The fun begins where the pavement ends. Enjoy in mini games!",
    };
}

std::vector<std::string> ToolboxMessages() {
    return {
        "📢 Your Toolbox is ready!🧰  Come, Open it and Take what is Yours! 🚗",
        "The Toolbox is ready! Come and Take it! Don' a waste of time!🚗",
        "Don't waste time! Come and take what is yours! 🚗",
        "📢 The Toolbox is ready to be open! Are you ready to continue? 🚗",
        "Check out, you Chest is ready! 🧰",
        "📢It's Your Time! The Toolbox is ready to be open! You can continue your mission! 🚗",
    };
}

std::vector<std::string> FirstTimeMessages(const std::string& name) {
    return {
        "Hi " + name + ", good luck in this off road drive! Use your license good!",
        "For a fresh start we provide enough oil just for you, " + name + "!",
        "Hey " + name + ", did you know every day your reward becomes bigger?!",
        "Your tires are still roiling, " + name + ". Are you ready to come back?",
        "We became addicted to your crazy drives! Come and make us happy!",
        "Dirt is all around us. We noticed you are a really good driver " + name + ".",
        "Broken cars can't stand loneliness. Come back soon.",
    };
}

}  // namespace dw
