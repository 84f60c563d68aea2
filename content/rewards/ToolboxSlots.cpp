/*
 * Builds the two toolbox slots and their start and opening panels, and connects them to one
 * ToolBoxManager. A click on a slot first puts that slot's toolbox pictures on both panels and
 * then passes the slot number to the manager; the panels' buttons call the manager directly. Slots
 * are numbered from 1, while the manager's lists of containers and texts start at 0, so the slots
 * must be built in order. The builders also fill fixed places in the manager's button array.
 */
#include "content/rewards/ToolboxSlots.h"

#include "content/rewards/RewardLooks.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/ToolBoxManager.h"

namespace dw {
namespace {

using rewardlook::kInk;
using rewardlook::kInkSoft;

// An empty slot shows a faint silhouette of a toolbox.
constexpr Color kEmptySlot{0.16f, 0.17f, 0.26f, 0.35f};

// Finds the object by its path below `root` and changes its sprite. If the root, the object or its
// Image is absent, nothing happens.
void SetPicture(const Ref<SceneObject>& root, const char* path, const std::string& sprite) {
    if (SceneObject* o = root ? root->Find(path) : nullptr)
        if (auto* image = o->GetComponent<ui::Image>()) image->sprite = sprite;
}

// Both panels show the toolbox of the slot they were opened for ("toolboxK/closed" and
// its "toolboxK/open").
void ShowSlotToolbox(ToolBoxManager& manager, int n) {
    // The cast turns a negative number into a huge one, so this single test rejects numbers on
    // both sides of the list.
    if (static_cast<size_t>(n) >= manager.toolBoxSprites.size()) return;
    const std::string closed = manager.toolBoxSprites[n];
    // Keeps everything up to the last slash and adds the other state: "toolbox1/closed" becomes
    // "toolbox1/" and then "toolbox1/open". The sprite names must therefore come in such pairs.
    const std::string open = closed.substr(0, closed.rfind('/') + 1) + "open";
    SetPicture(manager.StartUnlocking, "Card/Toolbox", closed);
    SetPicture(manager.OppeningChest, "Card/Box/Closed", closed);
    SetPicture(manager.OppeningChest, "Card/Box/Open", open);
}

// Slot n fills its half of `slots`: a dark card, the toolbox picture, the status line.
void BuildSlot(ToolBoxManager& manager, SceneObject& slots, int n) {
    SceneObject& cell = slots.scene().CreateObject("Slot" + std::to_string(n), &slots);
    ui::UiRect& rect = cell.AddComponent<ui::UiRect>();
    // Slot 1 takes the left half and any other number the right half.
    rect.anchorMin = {n == 1 ? 0.f : 0.5f, 0.f};
    rect.anchorMax = {n == 1 ? 0.5f : 1.f, 1.f};
    // Makes each cell 10 units narrower than its half, which leaves a gap between the cards. With
    // `slots` 260 wide, a cell is 120 wide.
    rect.sizeDelta = {-10.f, 0.f};
    ui::MakePanel(cell, "Card", {"ui/panel_dark", Color::White()});
    ui::Image& picture = ui::MakePanel(cell, "Toolbox", {"toolbox1/closed", kEmptySlot, false});
    picture.rect()->anchorMin = {0.f, 0.f};
    // The picture's share of the height overlaps the status line's, which starts at 0.56, but the
    // insets shrink both. In a cell 140 high the picture is 72.8 high and the text 49.6.
    picture.rect()->anchorMax = {1.f, 0.62f};
    picture.rect()->sizeDelta = {-20.f, -14.f};
    picture.rect()->anchoredPosition = {0.f, 4.f};
    picture.preserveAspect = true;
    ui::Button& button = picture.gameObject().AddComponent<ui::Button>();
    // The button tints this picture, so the tint colours set below act on the toolbox itself.
    button.targetGraphic = Ref<ui::Graphic>(&picture);
    // The slot starts out empty, so it takes no clicks until it is enabled.
    button.interactable = false;
    // The toolbox picture keeps its own colours; only presses darken it.
    button.disabledColor = Color::White();
    Ref<ToolBoxManager> target(&manager);
    // The slot number is captured by value, because the listener runs long after this function has
    // returned. The pictures are set before the manager hears of the click, so a panel it opens
    // already shows the right toolbox.
    button.onClick.AddListener([target, n] {
        if (!target) return;
        ShowSlotToolbox(*target, n);
        target->ChestButtonClick(n);
    });
    // Two short lines fit inside the card: "Start Opening!" wraps, countdowns do not.
    ui::Text& status = ui::MakeText(cell, "Status", ToolBoxManager::kStartOpening, 18.f, {},
                                    ui::TextAnchor::MiddleCenter, rewardlook::kGold);
    status.rect()->anchorMin = {0.f, 0.56f};
    status.rect()->anchorMax = {1.f, 1.f};
    status.rect()->sizeDelta = {-12.f, -12.f};
    status.SetBold(true);
    status.gameObject().SetActive(false);
    // Both lists grow together, which puts slot n at index n - 1 in each. Building slot 2 before
    // slot 1 would swap them.
    manager.containers.push_back(Ref<SceneObject>(&picture.gameObject()));
    manager.texts.push_back(Ref<ui::Text>(&status));
}

void BuildStartPanel(ToolBoxManager& manager, SceneObject& overlay) {
    SceneObject& card = rewardlook::MakeModal(overlay, "ToolboxStartPanel", {640.f, 470.f});
    // The manager gets the backdrop and not the card, since the backdrop is what was made inactive
    // and what the close button hides.
    SceneObject& panel = *card.parent();
    manager.StartUnlocking = Ref<SceneObject>(&panel);
    rewardlook::MakeTitle(card, "Toolbox");
    rewardlook::MakeCloseButton(card, panel);
    ui::Image& picture = ui::MakeImage(card, "Toolbox", {{0.5f, 0.f}, {0.f, 84.f}, {200.f, 160.f}},
                                       {"toolbox1/closed", Color::White(), false});
    picture.preserveAspect = true;

    ui::Text& label = ui::MakeText(card, "OpenTimeLabel", "Open time:", 30.f,
                                   {{0.5f, 0.f}, {-120.f, 262.f}, {220.f, 48.f}},
                                   ui::TextAnchor::MiddleRight, kInkSoft);
    ui::Text& duration = ui::MakeText(card, "OpenTime", "3:00:00", 36.f,
                                      {{0.5f, 0.f}, {100.f, 262.f}, {180.f, 48.f}},
                                      ui::TextAnchor::MiddleLeft, kInk);
    duration.SetBold(true);
    // The order matters to whoever indexes the list: the time itself is first, its label second.
    manager.timeToOpenTexts = {Ref<ui::Text>(&duration), Ref<ui::Text>(&label)};

    Ref<ToolBoxManager> target(&manager);
    // All three buttons share the bottom row. On the 640-wide card Start spans 180 to 460, "Open
    // now" 40 to 350 and the advertisement button 380 to 600, so there is room for either Start
    // alone or the other two.
    ui::Button& start = rewardlook::MakeColourButton(
        card, "StartButton", "Start", {{0.5f, 1.f}, {0.f, -52.f}, {280.f, 96.f}}, "green", 36.f);
    start.onClick.AddListener([target] {
        if (target) target->StartTheClockForOppening();
    });
    ui::Button& openNow =
        rewardlook::MakeColourButton(card, "OpenNowButton", "Open now for 18 oil",
                                     {{0.f, 1.f}, {40.f, -52.f}, {310.f, 96.f}}, "orange", 24.f);
    openNow.onClick.AddListener([target] {
        if (target) target->OpenNow();
    });
    manager.openNowText =
        Ref<ui::Text>(openNow.gameObject().Find("Text")->GetComponent<ui::Text>());
    ui::Button& watchAd =
        rewardlook::MakeColourButton(card, "WatchAdButton", "Ad: 1 hour off",
                                     {{1.f, 1.f}, {-40.f, -52.f}, {220.f, 96.f}}, "blue", 24.f);
    watchAd.onClick.AddListener([target] {
        if (target) target->WatchAd();
    });
    // The positions are fixed: 0 is Start, 1 is "Open now", 2 is the advertisement button, and
    // BuildOpeningPanel puts Collect at 3.
    manager.buttons[0] = Ref<SceneObject>(&start.gameObject());
    manager.buttons[1] = Ref<SceneObject>(&openNow.gameObject());
    manager.buttons[2] = Ref<SceneObject>(&watchAd.gameObject());
}

// Adds two clips whose paths start at the animator's object, so the animator must sit on the
// backdrop. Renaming "Card", "Box", "Closed", "Open", "Reward" or "Gear" would break the tracks.
void AddOpeningAnimations(Animator& animator) {
    // The card pops up during the first 0.3 seconds and the box shakes until 0.8. At 0.85 the
    // closed picture gives way to the open one, while the box swells and the reward text starts to
    // grow from nothing, reaching full size at 1.05.
    animator.AddState(
        AnimationClip("OpeningToolbox", 1.2f)
            .Scale("Card", {{0.f, {0.6f, 0.6f}}, {0.18f, {1.05f, 1.05f}}, {0.3f, {1.f, 1.f}}})
            .Rotation(
                "Card/Box",
                {{0.3f, 0.f}, {0.4f, -9.f}, {0.5f, 9.f}, {0.6f, -7.f}, {0.7f, 7.f}, {0.8f, 0.f}})
            .Active("Card/Box/Closed", {{0.f, true}, {0.85f, false}})
            .Active("Card/Box/Open", {{0.f, false}, {0.85f, true}})
            .Scale("Card/Box", {{0.85f, {1.f, 1.f}}, {0.97f, {1.2f, 1.2f}}, {1.1f, {1.f, 1.f}}})
            .Scale("Card/Reward", {{0.f, {0.f, 0.f}}, {0.85f, {0.f, 0.f}}, {1.05f, {1.f, 1.f}}}));
    // The gear grows from 0.4 to 2.2 times its size while turning 300 degrees. The last key hides
    // it just as the clip ends, so it does not stay on the card.
    animator.AddState(AnimationClip("FlyingGear", 0.9f)
                          .Active("Card/Gear", {{0.f, true}, {0.9f, false}})
                          .Scale("Card/Gear", {{0.f, {0.4f, 0.4f}}, {0.9f, {2.2f, 2.2f}}})
                          .Rotation("Card/Gear", {{0.f, 0.f}, {0.9f, -300.f}}));
}

void BuildOpeningPanel(ToolBoxManager& manager, SceneObject& overlay) {
    SceneObject& card = rewardlook::MakeModal(overlay, "ToolboxOpeningPanel", {640.f, 480.f});
    SceneObject& panel = *card.parent();
    manager.OppeningChest = Ref<SceneObject>(&panel);
    rewardlook::MakeTitle(card, "Your toolbox");

    // Both pictures hang under one box, so shaking or scaling the box moves them together and a
    // clip only has to switch which one is active.
    SceneObject& box = ui::MakeRectObject(card, "Box", {{0.5f, 0.f}, {0.f, 84.f}, {200.f, 170.f}});
    for (const char* state : {"Closed", "Open"}) {
        // These sprites are only the starting ones: ShowSlotToolbox replaces them through the
        // paths "Card/Box/Closed" and "Card/Box/Open" when a slot is clicked.
        ui::Image& img =
            ui::MakeImage(box, state, {{0.5f, 0.5f}, {}, {200.f, 170.f}},
                          {std::string("toolbox2/") + (state[0] == 'C' ? "closed" : "open"),
                           Color::White(), false});
        img.preserveAspect = true;
    }
    box.Find("Open")->SetActive(false);

    ui::Text& reward = ui::MakeText(card, "Reward", "You got 1000 gear!", 38.f,
                                    {{0.5f, 0.f}, {0.f, 262.f}, {580.f, 56.f}},
                                    ui::TextAnchor::MiddleCenter, kInk);
    reward.SetBold(true);
    manager.rewardText = Ref<ui::Text>(&reward);

    ui::Button& collect =
        rewardlook::MakeColourButton(card, "CollectButton", "Collect",
                                     {{0.5f, 1.f}, {0.f, -52.f}, {280.f, 90.f}}, "green", 36.f);
    // Starts disabled, so a click cannot collect before the button is enabled.
    collect.interactable = false;
    Ref<ToolBoxManager> target(&manager);
    collect.onClick.AddListener([target] {
        if (target) target->ConfirmAndClose();
    });
    manager.buttons[3] = Ref<SceneObject>(&collect.gameObject());

    ui::Image& gear = ui::MakeImage(card, "Gear", {{0.5f, 0.f}, {0.f, 140.f}, {90.f, 90.f}},
                                    {"gear_icon", Color::White(), false});
    // The gear is drawn over the card, and without this it would catch clicks meant for what lies
    // beneath it.
    gear.raycastTarget = false;
    gear.gameObject().SetActive(false);

    AddOpeningAnimations(rewardlook::AddIdleAnimator(panel));
}

}  // namespace

ToolBoxManager& BuildToolboxSlots(Scene& scene, SceneObject& slots, SceneObject& overlay,
                                  ui::Text* gearText, ui::Text* oilText,
                                  const ToolboxSettings& settings) {
    ToolBoxManager& manager = scene.CreateObject("ToolBoxManager").AddComponent<ToolBoxManager>();
    manager.numberOfContainers = 2;
    // The settings arrays count from 0, so slot 1 uses entry 0 of each list.
    manager.timestampsPerId = {settings.hours[0], settings.hours[1]};
    manager.watchAdPerId = {settings.adLimit[0], settings.adLimit[1]};
    manager.gearRewards = {settings.gearReward[0], settings.gearReward[1]};
    // This list is read with the slot number itself, so its first entry only fills index 0 and
    // slot 1 finds "toolbox1/closed" at index 1.
    manager.toolBoxSprites = {"", "toolbox1/closed", "toolbox2/closed"};
    BuildSlot(manager, slots, 1);
    BuildSlot(manager, slots, 2);
    BuildStartPanel(manager, overlay);
    BuildOpeningPanel(manager, overlay);
    if (gearText) {
        manager.gearText = Ref<ui::Text>(gearText);
        // The pulse goes on the text's parent, so everything grouped with the number grows with
        // it.
        SceneObject* holder = gearText->gameObject().parent();
        // An animator already on the parent is left as it is, which also keeps a second call from
        // adding another.
        if (holder && !holder->GetComponent<Animator>())
            rewardlook::AddIdleAnimator(*holder).AddState(
                AnimationClip("GearGathering", 0.5f)
                    .Scale("", {{0.f, {1.f, 1.f}}, {0.2f, {1.3f, 1.3f}}, {0.5f, {1.f, 1.f}}}));
    }
    if (oilText) manager.oilText = Ref<ui::Text>(oilText);
    return manager;
}

}  // namespace dw
