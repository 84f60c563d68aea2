#pragma once
// The seven-day reward calendar. The next day may be claimed once a day: a claim unlocks
// the following day strictly later than 24 hours after it, and that day must be claimed
// before 48 hours have passed, or the calendar starts again at day 1. After day 7 it
// begins again at day 1. Evaluated once, when the menu starts. A claim pays the day's
// gears and oil at once.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "rewards/DailyRewardItem.h"

namespace dw {

class SceneObject;
class MobileNotifications;
namespace ui {
class Text;
}

class DailyRewardController : public Behaviour {
  public:
    static constexpr int kDays = 7;
    /// Gears and oil of days 1 to 7, as PopulateList puts them into `items`.
    static constexpr std::array<DailyRewardItem, kDays> kRewardTable = {
        DailyRewardItem(500, 0),  DailyRewardItem(1000, 0),  DailyRewardItem(1500, 0),
        DailyRewardItem(2000, 5), DailyRewardItem(2000, 10), DailyRewardItem(2000, 15),
        DailyRewardItem(2000, 20)};

    /// The calendar; its first seven children are the day panels of days 1 to 7, each with
    /// a Button (its claim button) and, as child 2, the mark shown once it is taken.
    Ref<SceneObject> panel;
    std::array<Ref<SceneObject>, kDays> itemPanels;
    std::array<DailyRewardItem, kDays> items;
    /// Index of the next day to claim, 0 to 6.
    int currentDay = 0;
    /// From this moment the next day may be claimed.
    DateTime newTime;
    bool canUserGetGift = false;
    Ref<MobileNotifications> notification;
    /// The menu's balance texts, refreshed by a claim (either may be empty).
    Ref<ui::Text> gearText;
    Ref<ui::Text> oilText;

    void Start() override;

    void OnClick(int day);
    void OnBack();
    void ClickAudioButton();
    void Validation();
    void PopulateList();
    void SelectCurrent();
    void Save();
};

}  // namespace dw
