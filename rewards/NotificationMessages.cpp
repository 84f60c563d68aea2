/*
 * Holds the English forms of the reminders in constant tables and turns them into finished texts.
 * The four message functions pass their table through Written, which fills in the player's name
 * and returns a new vector, so a caller can shuffle its list without disturbing the tables.
 * NotificationForms returns the unfilled forms instead. N_ follows the gettext custom of marking a
 * string for translation where it is defined, without translating it there.
 */
#include "rewards/NotificationMessages.h"

#include "platform/core/Translator.h"

namespace dw {
namespace {

// "{}" is the player's name.
constexpr const char* kDailyRewardForms[] = {
    N_("Hey {}! We want to reward you! Collect what is yours with one click!"),
    N_("It is your last chance to collect the daily reward! Do not lose it!"),
    N_("{}, Come back and take all of your rewards."),
    N_("Hey {}, your daily reward is ready. Collect it!"),
    N_("Gears and/or oil are waiting for you{}. Just so you know!"),
    N_("Hey {}, we have a gift that you'll surely like! Check it out now!"),
    N_("Your daily oil and gears are ready, collect them and start balancing like a master!"),
    N_("Collect your gears, {},  and become closer to the biggest rewards"),
    N_("Don’t forget to play game and collect rewards"),
    N_("One click and the daily prize is yours. Who else misses prizes?!"),
    N_("We've prepared a reward for you {}, pick it up before it gets lost in this dusty world."),
    N_("You can’t have everything. Where would you put it? But gears + oil are enough for a good "
       "drive."),
    N_("We are sorry for interrupting, but your daily reward is waiting for you."),
    N_("Daily motivation quote ''There is one thing people want more than sex and money – honest "
       "rewarding- take yours!''"),
    N_("Daily motivation quote ''The journey is the reward , but for a good journey you need oil! "
       "Take it!''"),
    N_("{}, If you are looking for some rewards, you are at the right place."),
    N_("One of the rewards of success is freedom, we give you freedom to drive as much as you "
       "want and super additional oil and gears! Use it now!"),
    N_("Because you are brave enough to hill climb with a broken car, we reward you with more "
       "oil!"),
    N_("If you want rewards, take them, it’s that simple"),
};

// The number of entries has to equal kMiniGameMessageCount, now 11. MobileNotifications::Start
// uses that constant to find the last reminder of the series, so a differing count would make it
// look at the wrong one. The daily table is tied to kDailyRewardMessageCount in the same way.
constexpr const char* kMiniGameForms[] = {
    N_("Knock knock, ready to discover which Mini Game is at the menu today ? 🔍"),
    N_("It is almost time for Mini Games! 🚘 😃"),
    N_("🍕 We don’t like pineapple on pizza, but we like our mini games, what about you? Tap to "
       "check! 🍕"),
    N_("Please give your best and win in Monday mini games challenge! 🚘"),
    N_("🍀 Your opportunity to collect more rewards! Discover how, now! 🍀"),
    N_("Next daily game challenge is open. Check it out quickly!"),
    N_("Give the best and collect rewards in mini games!"),
    N_("Are you sure you want to miss daily mini games? Tap to win some rewards."),
    N_("Think like a proton. Always positive. And win the best price in mini games!"),
    N_("Fun mini games, don’ miss this!"),
    N_("The fun begins where the pavement ends. Enjoy in mini games!"),
};

// Position matters here: SetChestNotifications draws an index from 0 to size - 2, so with six
// entries the last one is not drawn. Appending a seventh would bring the sixth into the draw.
constexpr const char* kToolboxForms[] = {
    N_("📢 Your Toolbox is ready!🧰  Come, Open it and Take what is Yours! 🚗"),
    N_("The Toolbox is ready! Come and Take it! Don' a waste of time!🚗"),
    N_("Don't waste time! Come and take what is yours! 🚗"),
    N_("📢 The Toolbox is ready to be open! Are you ready to continue? 🚗"),
    N_("Check out, you Chest is ready! 🧰"),
    N_("📢It's Your Time! The Toolbox is ready to be open! You can continue your mission! 🚗"),
};

// The index of an entry is the progress stored under kFirstTimeNotification, so reordering shifts
// what players midway through the series get next. The length must match kFirstTimeCount: with
// only six entries the counter would stop at 6 and the daily series would not begin.
constexpr const char* kFirstTimeForms[] = {
    N_("Hi {}, good luck in this off road drive! Use your license good!"),
    N_("For a fresh start we provide enough oil just for you, {}!"),
    N_("Hey {}, did you know every day your reward becomes bigger?!"),
    N_("Your tires are still roiling, {}. Are you ready to come back?"),
    N_("We became addicted to your crazy drives! Come and make us happy!"),
    N_("Dirt is all around us. We noticed you are a really good driver {}."),
    N_("Broken cars can't stand loneliness. Come back soon."),
};

// Taking the table by reference to an array lets the compiler deduce N, so a table can grow
// without a length being passed along.
template <std::size_t N>
std::vector<std::string> Written(const char* const (&forms)[N], const std::string& name) {
    std::vector<std::string> out;
    out.reserve(N);
    // Table order is kept, so out[k] comes from forms[k]; the first-time series depends on this
    // when it picks a text by its counter.
    for (const char* form : forms) out.push_back(FillForm(form, {name}));
    return out;
}

}  // namespace

// The name is fixed in the texts when they are built. A name changed later shows only after the
// series has been built and scheduled again.
std::vector<std::string> DailyRewardMessages(const std::string& name) {
    return Written(kDailyRewardForms, name);
}

// No form in this table has a "{}", so an empty name is enough. The same holds for the toolbox
// table.
std::vector<std::string> MiniGameMessages() {
    return Written(kMiniGameForms, "");
}

std::vector<std::string> ToolboxMessages() {
    return Written(kToolboxForms, "");
}

std::vector<std::string> FirstTimeMessages(const std::string& name) {
    return Written(kFirstTimeForms, name);
}

// Joins the tables in the order daily, mini-game, toolbox, first-time: 19 + 11 + 6 + 7 = 43 forms.
// Any "{}" is still in place, so these are not ready to be shown.
std::vector<std::string> NotificationForms() {
    std::vector<std::string> out;
    out.insert(out.end(), std::begin(kDailyRewardForms), std::end(kDailyRewardForms));
    out.insert(out.end(), std::begin(kMiniGameForms), std::end(kMiniGameForms));
    out.insert(out.end(), std::begin(kToolboxForms), std::end(kToolboxForms));
    out.insert(out.end(), std::begin(kFirstTimeForms), std::end(kFirstTimeForms));
    return out;
}

}  // namespace dw
