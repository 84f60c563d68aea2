#pragma once
// The two toolbox slots of the main menu. A toolbox won on a hard map waits in its slot
// until the player starts opening it; it then opens after a real-time countdown of the
// slot's whole hours, which also runs while the game is closed. Advertisements take an
// hour off, oil skips the rest, and opening pays a random number of gears.
//
// Slot state lives in the stored settings ("Chest"N, "Chest"N"-opening",
// "ContainerUnlocked-"N, "Watch_Ad_"(N-1)) and is rebuilt at every menu start. Each slot
// keeps its own start moment ("Chest"N"-ticks"), so two countdowns never disturb each
// other; "dailyTicks" holds the latest start, and a slot without its own start reads it.
// Everything follows the engine's clock.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class ToolBoxManager : public Behaviour {
  public:
    static constexpr int kMaxSlots = 2;

    int numberOfContainers = 2;
    /// Per slot: an Image (the toolbox picture) and a Button calling ChestButtonClick(N).
    std::vector<Ref<SceneObject>> containers;
    /// Per slot: the status line under it.
    std::vector<Ref<ui::Text>> texts;
    /// Per slot: D, the opening time in whole hours.
    std::vector<int> timestampsPerId;
    /// Per slot: the watch-ad button is enabled while the slot's ad count is at most this.
    std::vector<int> watchAdPerId;
    /// Element N is the picture name of a toolbox in slot N (element 0 unused).
    std::vector<std::string> toolBoxSprites;
    /// Per slot: R, the centre of the gear reward.
    std::vector<int> gearRewards;
    /// The start panel.
    Ref<SceneObject> StartUnlocking;
    /// The opening panel; carries an Animator with "OpeningToolbox" and "FlyingGear".
    Ref<SceneObject> OppeningChest;
    /// Start, open-now and watch-ad buttons (start panel), then the collect button.
    std::array<Ref<SceneObject>, 4> buttons;
    /// The duration text and its label on the start panel.
    std::array<Ref<ui::Text>, 2> timeToOpenTexts;
    Ref<ui::Text> openNowText;
    Ref<ui::Text> rewardText;
    /// The gears counter; its parent object carries an Animator with "GearGathering".
    Ref<ui::Text> gearText;
    Ref<ui::Text> oilText;
    /// Elapsed time of the countdown last looked at.
    TimeSpan timeSpan;
    std::array<bool, kMaxSlots> chestsActiveOnScene{};
    std::array<bool, kMaxSlots> chestIsBeingOpened{};
    std::array<bool, kMaxSlots> chestReadyToOpen{};
    /// The slot (1-based) the start or opening panel was last opened for; 0 before.
    int slotActive = 0;

    /// The menu's toolbox manager; set at every menu start, empty once the menu is gone.
    static Ref<ToolBoxManager> instance;

    static constexpr char kStartOpening[] = "Start Opening!";
    static constexpr char kOpenNow[] = "Open Now!";

    void Start() override;

    void ChestButtonClick(int slotId);
    void StartTheClockForOppening();
    void OpenNow();
    void WatchAd();
    /// The chest advertisement was watched to the end (delivered by the advertising
    /// service's chest-hour reward).
    void OnReward();
    void ConfirmAndClose();
    /// Enables the watch-ad button for slot index `i` (= N − 1) exactly when a chest
    /// advertisement is loaded and the slot's count is within its limit.
    void Validate(int i);
    Sequence PanelTimer(int slotId);
    Sequence CloseOpenedChestPanel();

    /// Elapsed time of slot N's countdown now (never negative), or nullopt when it has no
    /// readable start moment.
    std::optional<TimeSpan> Elapsed(int slotId) const;

  private:
    bool ValidSlot(int slotId) const;
    int Hours(int slotId) const;
    std::optional<int64_t> StartTicks(int slotId) const;
    void OpenChest(int slotId);
    void SetStatus(int slotId, const std::string& text);
    void SetContainerLook(int slotId, bool holdsToolbox);

    std::array<SequenceHandle, kMaxSlots> timers_{};
};

}  // namespace dw
