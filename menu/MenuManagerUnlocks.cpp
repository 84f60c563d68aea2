// MenuManager: buying cars and maps, showing what is unlocked, choosing the car and the
// map, the car pack tabs and the world panels.

#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/RateUsController.h"
#include "state/Keys.h"
#include "state/UnlockList.h"

namespace dw {
namespace {

// Valid car indices run from 0 to 8, and the stored car list is fitted to this length. An added
// car needs this count raised as well as a price, or Unlock turns it away.
constexpr int kCarCount = 9;
constexpr int kMapCount = 8;
constexpr Color kPackOnCaption{108.f / 255.f, 232.f / 255.f, 247.f / 255.f, 1.f};
constexpr Color kPackOffCaption{0.5f, 0.5f, 0.5f, 1.f};

// An entry that became unlocked: its locked look goes, its button works.
void ShowUnlocked(SceneObject* entry) {
    if (!entry) return;
    // The first two children of an entry make up its locked look, so their position under the
    // entry matters. A missing child is skipped.
    for (int k = 0; k < 2; ++k)
        if (SceneObject* look = entry->GetChild(k)) look->SetActive(false);
    if (auto* button = entry->GetComponent<ui::Button>()) button->interactable = true;
}

// Unlocks entry i of a list of `items` entries (fitted first, should it not be one yet).
void SetEntry(std::vector<std::string>& list, int i, int items) {
    if (static_cast<int>(list.size()) != items) list = FitUnlockList(std::move(list), items);
    // The entry becomes exactly "1", the text SysUnlock looks for when it restores the list.
    if (i >= 0 && i < items) list[i].assign(1, '1');
}

void ShowPicture(const Ref<ui::Button>& button, const std::string& picture) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<ui::Image>()) image->sprite = picture;
}

void SetColor(const Ref<ui::Text>& text, Color color) {
    if (text) text->color = color;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Walks from the vehicles panel through its first child and that child's first child to entry k.
// The path depends on the order of children in the scene; a missing step gives null, which
// ShowUnlocked accepts.
SceneObject* MenuManager::CarEntry(int k) const {
    SceneObject* list = vehiclesPanel ? vehiclesPanel->GetChild(0) : nullptr;
    list = list ? list->GetChild(0) : nullptr;
    return list ? list->GetChild(k) : nullptr;
}

// Same idea as CarEntry but one level shallower: the entries sit directly under the first child of
// scrollWorld1.
SceneObject* MenuManager::MapEntry(int k) const {
    SceneObject* list = scrollWorld1 ? scrollWorld1->GetChild(0) : nullptr;
    return list ? list->GetChild(k) : nullptr;
}

// Rebuilds the unlocked state from the store by sending each stored "1" through the same path as a
// purchase. The two SYS_UNLOCK flags must still be true on entry, because they are what tells
// Unlock not to charge for these items.
void MenuManager::SysUnlock() {
    const Store& store = engine().store();
    // A short, long or absent stored list (never written so by the game) is fitted to the
    // items, so what is stored again has one entry per car and per map.
    unlockedCars = FitUnlockList(SplitUnlockList(store.GetString(keys::kUnlockedCars)), kCarCount);
    // Both lists are filled before either is walked, because each UnlockCar ends in SaveUnlocks,
    // which writes the map list too.
    unlockedMaps = FitUnlockList(SplitUnlockList(store.GetString(keys::kUnlockedMaps)), kMapCount);
    // Copies: each unlock rewrites its list while we walk it.
    const std::vector<std::string> carList = unlockedCars;
    for (int k = 0; k < static_cast<int>(carList.size()); ++k)
        if (carList[k] == "1") UnlockCar(k);
    // From here on UnlockCar is a purchase and takes money.
    SYS_UNLOCK_CARS = false;
    const std::vector<std::string> mapList = unlockedMaps;
    for (int k = 0; k < static_cast<int>(mapList.size()); ++k)
        if (mapList[k] == "1") UnlockMap(k);
    SYS_UNLOCK_MAPS = false;
}

// Buys car i, or only restores it while SYS_UNLOCK_CARS is true.
void MenuManager::UnlockCar(int i) {
    Unlock(i, kCarCount, carPrices, SYS_UNLOCK_CARS, &MenuManager::VehicleUnlockHandler);
}

// The map counterpart of UnlockCar, with its own flag, prices and handler.
void MenuManager::UnlockMap(int i) {
    Unlock(i, kMapCount, mapPrices, SYS_UNLOCK_MAPS, &MenuManager::MapUnlockHandler);
}

// Shared path for cars and maps: check the index, take the price unless restoring, then let the
// handler mark the item and show it as unlocked. Each way out ends in SaveUnlocks, so the lists
// are written even when nothing was bought.
void MenuManager::Unlock(int i, int count, const std::vector<int>& prices, bool restoring,
                         void (MenuManager::*handler)(int)) {
    // Item 0 is free; an index past the authored prices cannot be bought.
    if (i < 1 || i >= count || i > static_cast<int>(prices.size())) {
        SaveUnlocks();
        return;
    }
    Store& store = engine().store();
    // Prices start at item 1, so they are shifted by one: item 3 costs prices[2]. The check above
    // keeps i - 1 inside the list.
    const int price = prices[i - 1];
    const int balance = store.GetInt(keys::kCurrentMoney);
    if (!restoring) {
        // A balance equal to the price is enough: 5000 buys an item costing 5000 and leaves 0. A
        // refused purchase leaves the money as it was and only plays the animation.
        if (balance < price) {
            PlayNotEnoughAnimation();
            SaveUnlocks();
            return;
        }
        store.SetInt(keys::kCurrentMoney, balance - price);
        store.Save();
        if (money) money->SetText(std::to_string(balance - price));
    }
    (this->*handler)(i);
    SaveUnlocks();
}

// Marks car i as unlocked on screen and in the list. It runs for restored cars as well as bought
// ones, and leaves payment and saving to Unlock.
void MenuManager::VehicleUnlockHandler(int i) {
    ShowUnlocked(CarEntry(i));
    SetEntry(unlockedCars, i, kCarCount);
    if (auto* rate = gameObject().GetComponent<RateUsController>()) rate->OpenCar();
}

// Does for maps what VehicleUnlockHandler does for cars.
void MenuManager::MapUnlockHandler(int i) {
    ShowUnlocked(MapEntry(i));
    SetEntry(unlockedMaps, i, kMapCount);
    if (auto* rate = gameObject().GetComponent<RateUsController>()) rate->OpenMap();
}

// Writes both lists and saves the store, which also makes durable any other values set since the
// last save. An empty joined string is not written, so it cannot replace a stored list with
// nothing.
void MenuManager::SaveUnlocks() {
    Store& store = engine().store();
    if (const std::string cars = JoinUnlockList(unlockedCars); !cars.empty())
        store.SetString(keys::kUnlockedCars, cars);
    if (const std::string maps = JoinUnlockList(unlockedMaps); !maps.empty())
        store.SetString(keys::kUnlockedMaps, maps);
    store.Save();
}

void MenuManager::PlayNotEnoughAnimation() {
    if (!infoPanel) return;
    if (auto* animator = infoPanel->GetComponent<Animator>()) animator->Play("NotEnoughAnimation");
}

// Shows the first car pack and hides the second, setting button pictures, captions and lists
// together so that they agree, then saves the choice as 1.
void MenuManager::carPackOne() {
    ShowPicture(carPack1button, packOnSprite);
    ShowPicture(carPack2button, packOffSprite);
    SetColor(carPack1text, kPackOnCaption);
    SetColor(carPack2text, kPackOffCaption);
    SetActive(scrollCarPack1, true);
    SetActive(scrollCarPack2, false);
    engine().store().SetInt(keys::kPackSelected, 1);
    engine().store().Save();
}

// Mirror of carPackOne, saved as 2.
void MenuManager::carPackTwo() {
    ShowPicture(carPack2button, packOnSprite);
    ShowPicture(carPack1button, packOffSprite);
    SetColor(carPack2text, kPackOnCaption);
    SetColor(carPack1text, kPackOffCaption);
    SetActive(scrollCarPack2, true);
    SetActive(scrollCarPack1, false);
    engine().store().SetInt(keys::kPackSelected, 2);
    engine().store().Save();
}

// Swaps the displayed car for car i, records the choice, saves and closes the vehicles panel.
void MenuManager::OnClickCar(int i) {
    Store& store = engine().store();
    store.SetInt(keys::kCarIndex, i);
    if (cars) {
        // kCurrentCarIndex still names the car on display here, so it must not be overwritten
        // until this lookup is done. Hiding comes before showing, so choosing the same car again
        // leaves it visible.
        if (SceneObject* shown = cars->GetChild(store.GetInt(keys::kCurrentCarIndex))) {
            shown->SetActive(false);
            shown->SetPosition({0.f, 0.f, 0.f});
        }
        if (SceneObject* chosen = cars->GetChild(i)) chosen->SetActive(true);
    }
    store.SetInt(keys::kCurrentCarIndex, i);
    store.Save();
    SaveUnlocks();
    SetActive(vehiclesPanel, false);
}

// Swaps the displayed map for map i, saves the choice and closes the map panels, leaving the world
// list switched on.
void MenuManager::ChooseMap(int i) {
    Store& store = engine().store();
    const int current = store.GetInt(keys::kCurrentSelectedMap);
    // The swap below shows the new map before hiding the old one, so with equal indices the map
    // would end up hidden. Returning here also leaves the panels open.
    if (i == current) return;
    if (maps) {
        if (SceneObject* chosen = maps->GetChild(i)) chosen->SetActive(true);
        if (SceneObject* shown = maps->GetChild(current)) shown->SetActive(false);
    }
    store.SetInt(keys::kCurrentSelectedMap, i);
    store.Save();
    SetActive(scrollWorld1, false);
    SetActive(mapsPanel, false);
    SetActive(scrollWorlds, true);
}

// World indices count from 0 while the panels count from 1, so index 1 gives scrollWorld2. Index 0
// and anything out of range give scrollWorld1.
SceneObject* MenuManager::WorldPanel(int i) const {
    switch (i) {
        case 1:
            return scrollWorld2.get();
        case 2:
            return scrollWorld3.get();
        case 3:
            return scrollWorld4.get();
        case 4:
            return scrollWorld5.get();
        default:
            return scrollWorld1.get();
    }
}

// Opens the panel of world i in place of the world list. The stored index later picks the loading
// wheel in StartLastMap; it is not saved here.
void MenuManager::OnClickWorld(int i) {
    engine().store().SetInt(keys::kWorldIndex, i);
    if (SceneObject* panel = WorldPanel(i)) panel->SetActive(true);
    SetActive(scrollWorlds, false);
}

// Undoes OnClickWorld and needs the same index, or a different panel is hidden and the open one
// stays.
void MenuManager::OnClickBack(int i) {
    if (SceneObject* panel = WorldPanel(i)) panel->SetActive(false);
    SetActive(scrollWorlds, true);
    ClickAudioButton();
}

// Back button that is handed its panel directly instead of a world index, and also saves the
// unlock lists.
void MenuManager::onClickBack3(SceneObject* g) {
    ClickAudioButton();
    if (g) g->SetActive(false);
    SetActive(scrollWorlds, true);
    SaveUnlocks();
}

}  // namespace dw
