// The garage: nine car cards in car order on one strip, paged by the two pack tabs. A
// locked card shows a lock badge and its price with a buy control; only unlocked cards
// can be chosen. Every card shows how its car drives as five bars.

#include <algorithm>
#include <array>
#include <numbers>
#include <string>

#include "content/GameAssets.h"
#include "content/art/CarArt.h"
#include "content/cars/CarHandling.h"
#include "content/cars/CarTemplates.h"
#include "content/menu/CarPackPager.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

constexpr int kFirstCarOfPack2 = 5;
constexpr float kPage = 980.f;
constexpr float kCardW = 176.f;
constexpr float kCardH = 360.f;
constexpr float kGap = 20.f;

float CardX(int k) {
    const int page = k < kFirstCarOfPack2 ? 0 : 1;
    const int slot = page == 0 ? k : k - kFirstCarOfPack2;
    const int count = page == 0 ? kFirstCarOfPack2 : kCarCount - kFirstCarOfPack2;
    const float row = count * kCardW + (count - 1) * kGap;
    return page * kPage + (kPage - row) / 2.f + slot * (kCardW + kGap);
}

constexpr int kStatCount = 5;
constexpr const char* kStatNames[kStatCount] = {"Speed", "Accel", "Grip", "Jump", "Weight"};

// Top speed and acceleration on the ground (the motor's turn rates times the wheel's
// radius), grip, the speed a jump gives and the car's whole mass, from the handling table.
std::array<float, kStatCount> Stats(const GameAssets* assets, int car) {
    const CarHandling& h = HandlingOf(car);
    const float radius =
        (assets ? assets->art.Car(car).wheelRadius : 0.5f) * kLevelCarScale * std::numbers::pi_v<float> / 180.f;
    const float weight = h.mass + 2.f * h.wheelMass;
    return {h.maxSpeed * radius, h.speed * radius, h.wheelFriction,
            static_cast<float>(h.jumpForce) / weight, weight};
}

// The five bars, each against the best car at it; the shortest bar still shows.
void StatBars(SceneObject& card, const GameAssets* assets, int car) {
    std::array<float, kStatCount> top{};
    for (int k = 0; k < kCarCount; ++k) {
        const auto s = Stats(assets, k);
        for (int i = 0; i < kStatCount; ++i) top[i] = std::max(top[i], s[i]);
    }
    const auto stats = Stats(assets, car);
    SceneObject& area = ui::MakeRectObject(card, "Stats", At(8.f, 172.f, kCardW - 16.f, 62.f));
    constexpr float kRow = 12.4f, kLabelW = 54.f, kBarW = 100.f;
    for (int i = 0; i < kStatCount; ++i) {
        SceneObject& row = ui::MakeRectObject(area, kStatNames[i], At(0.f, i * kRow, kCardW - 16.f, kRow));
        Label(row, "Name", kStatNames[i], 11.f, At(0.f, 0.f, kLabelW, kRow), ui::TextAnchor::MiddleLeft,
              menu::kInkSoft);
        ui::MakeImage(row, "Track", At(kLabelW, 2.f, kBarW, kRow - 4.f), {"", Color::Hex(0xd5d9e2)});
        const float share = std::clamp(stats[i] / top[i], 0.08f, 1.f);
        ui::MakeImage(row, "Bar", At(kLabelW, 2.f, kBarW * share, kRow - 4.f), {"", menu::kGold});
    }
}

}  // namespace

void BuildGarage(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "vehiclesPanel", window);
    window->AddComponent<ui::RectMask>();

    // First child of the window: the strip holding one entry per car, in car order.
    SceneObject& strip = ui::MakeRectObject(*window, "Cars", At(40.f, 200.f, 2.f * kPage, kCardH));
    for (int k = 0; k < kCarCount; ++k) {
        const bool free = k == 0;
        SceneObject& entry = menu::MakeShopEntry(
            strip, b.menu, "Car" + std::to_string(k), At(CardX(k), 0.f, kCardW, kCardH), free,
            free ? 0 : kCarPrices[k - 1], 236.f, [k](MenuManager& m) { m.UnlockCar(k); });
        menu::Picture(entry, "Picture", "car" + std::to_string(k) + "/preview",
                      At(8.f, 56.f, kCardW - 16.f, 84.f));
        Label(entry, "Name", MakeCarInfo(k).title, 26.f, At(0.f, 140.f, kCardW, 32.f))
            .SetBold(true);
        StatBars(entry, b.assets, k);
        menu::OnClick(*entry.GetComponent<ui::Button>(), b.menu, [k](MenuManager& m) {
            m.ClickAudioButton();
            m.OnClickCar(k);
        });
    }

    menu::WindowTitle(*window, "Garage");
    menu::CloseButton(*window);
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.vehiclesPanel.get()); });

    // The pack tabs and the caption of each pack's page.
    struct Tab {
        const char* name;
        const char* caption;
        const char* blurb;
        float x;
    };
    const Tab tabs[2] = {{"Pack1", "Pack 1", "Trail classics", 300.f},
                         {"Pack2", "Pack 2", "Big power", 560.f}};
    for (int t = 0; t < 2; ++t) {
        // Authored as the first pack shows.
        ui::Button& tab =
            ui::MakeButton(*window, tabs[t].name, tabs[t].caption, At(tabs[t].x, 86.f, 200.f, 70.f),
                           {t == 0 ? "ui/tab_on" : "ui/tab_off"}, 30.f);
        ui::Text* caption = tab.gameObject().Find("Text")->GetComponent<ui::Text>();
        caption->color = t == 0 ? Color{108.f / 255.f, 232.f / 255.f, 247.f / 255.f, 1.f}
                                : Color{0.5f, 0.5f, 0.5f, 1.f};
        SceneObject& list =
            Label(*window, std::string(tabs[t].name) + "List", tabs[t].blurb, 26.f,
                  At(0.f, 158.f, 1060.f, 36.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft)
                .gameObject();
        if (t == 0) {
            b.menu.carPack1button = tab;
            b.menu.carPack1text = *caption;
            b.menu.scrollCarPack1 = list;
            menu::OnClick(tab, b.menu, [](MenuManager& m) {
                m.ClickAudioButton();
                m.carPackOne();
            });
        } else {
            b.menu.carPack2button = tab;
            b.menu.carPack2text = *caption;
            b.menu.scrollCarPack2 = list;
            list.SetActive(false);
            menu::OnClick(tab, b.menu, [](MenuManager& m) {
                m.ClickAudioButton();
                m.carPackTwo();
            });
        }
    }
    b.menu.packOnSprite = "ui/tab_on";
    b.menu.packOffSprite = "ui/tab_off";

    auto& pager = window->AddComponent<CarPackPager>();
    pager.strip = strip.GetComponent<ui::UiRect>();
    pager.secondPack = b.menu.scrollCarPack2;
    pager.pageWidth = kPage;
    b.menu.vehiclesPanel = panel;
}

}  // namespace dw
