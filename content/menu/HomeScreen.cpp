// The home screen: a landscape backdrop, the chosen car on its stage, the chosen map with
// the difficulty switch, the launch control and the side toggles.

#include <string>

#include "content/BuildFingerprint.h"
#include "content/MapWorlds.h"
#include "content/art/CarArt.h"
#include "content/art/ThemeArt.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/ModeButtonLook.h"
#include "content/menu/RunChartView.h"
#include "content/replay/ReplayTheatre.h"
#include "menu/MenuController.h"
#include "menu/MenuManager.h"
#include "menu/RunChart.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/Keys.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;
using menu::Picture;
using ui::Placement;

// Purely decorative: neither the sky nor the hills are raycast targets, so they do not take clicks
// meant for the controls.
void Backdrop(SceneObject& home) {
    ui::MakePanel(home, "Sky", {"world0/sky", Color::White(), false}).raycastTarget = false;
    // The three hill rows, far to near, along the bottom of the screen.
    const float heights[3] = {470.f, 380.f, 290.f};
    for (int row = 0; row < 3; ++row) {
        // The placement given here only serves for creation; the anchors and size set below
        // replace its fixed width of 1300.
        ui::Image& hills = ui::MakeImage(
            home, "Hills" + std::to_string(row), {{0.5f, 1.f}, {0.f, 0.f}, {1300.f, heights[row]}},
            {"world0/hills" + std::to_string(row), Color::White(), false});
        hills.raycastTarget = false;
        // Across the whole width of any window, a little past both edges.
        hills.rect()->anchorMin = {0.f, 1.f};
        hills.rect()->anchorMax = {1.f, 1.f};
        // With the anchors at both sides, the first number is added to the parent's width: a home
        // 1280 wide gets hills 1300 wide. The height is still absolute, because both anchors sit
        // on the bottom edge.
        hills.rect()->sizeDelta = {20.f, heights[row]};
    }
}

// Builds a picture and a name for every car up front, as children of one holder in car order, so a
// child's position is its car's number. The menu receives the holder, not the single cars; keep
// other objects out of it.
void CarStage(MenuBuild& b, SceneObject& home) {
    SceneObject& stage = ui::MakeRectObject(home, "CarStage", menu::Pin({0.5f, 0.5f}, 150.f, 110.f, 640.f, 430.f));
    // The parts are centred by hand on the stage's width of 640: the podium is 95 + 450 + 95, a
    // car's picture 70 + 500 + 70, the garage button 200 + 240 + 200. A new stage width means new
    // offsets for all of them.
    ui::Image& podium = ui::MakeImage(stage, "Podium", At(95.f, 284.f, 450.f, 46.f),
                                      {"ui/panel_dark", Color{1.f, 1.f, 1.f, 0.55f}});
    podium.raycastTarget = false;
    SceneObject& cars = ui::MakeRectObject(stage, "cars", {});
    cars.GetComponent<ui::UiRect>()->Stretch();
    for (int k = 0; k < kCarCount; ++k) {
        SceneObject& car = ui::MakeRectObject(cars, "Car" + std::to_string(k), {});
        car.GetComponent<ui::UiRect>()->Stretch();
        Picture(car, "Picture", "car" + std::to_string(k) + "/preview",
                At(70.f, 60.f, 500.f, 250.f));
        Label(car, "Name", MakeCarInfo(k).title, 38.f, At(120.f, 0.f, 400.f, 50.f),
              ui::TextAnchor::MiddleCenter, Color::White())
            .SetBold(true);
        // Exactly one car is active after the build, the first one; the others exist but stay
        // hidden until they are switched on.
        car.SetActive(k == 0);
    }
    b.menu.cars = cars;
    ui::Button& garage =
        menu::TextButton(stage, "Garage", "Garage", "blue", At(200.f, 346.f, 240.f, 80.f));
    menu::OnClick(garage, b.menu, [](MenuManager& m) { m.Open(m.vehiclesPanel.get()); });
}

// Builds the card from top to bottom: the chosen map, the two difficulty buttons, the map change,
// then the best run with its chart. The widgets whose state changes later are handed to the menu
// or to the chart.
void MapCard(MenuBuild& b, SceneObject& home) {
    ui::Image& card = ui::MakeImage(home, "MapCard", menu::Pin({1.f, 0.5f}, 850.f, 110.f, 400.f, 460.f), {"ui/panel"});
    SceneObject& c = card.gameObject();
    Label(c, "Heading", "Next run", 26.f, {{0.5f, 0.f}, {0.f, 14.f}, {360.f, 34.f}},
          ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    SceneObject& maps = ui::MakeRectObject(c, "maps", At(24.f, 46.f, 352.f, 172.f));
    for (int k = 0; k < 8; ++k) {
        // Maps count from 0 in code but from 1 in object names and captions: k = 0 makes "Map1",
        // captioned "Map 1 - " and its world's title.
        SceneObject& map = ui::MakeRectObject(maps, "Map" + std::to_string(k + 1), {});
        map.GetComponent<ui::UiRect>()->Stretch();
        // The picture and title belong to the world, not to the map, so maps of the same world
        // differ only in their number.
        const int world = WorldOfMap(k);
        ui::MakeImage(map, "Thumb", {{0.5f, 0.f}, {}, {236.f, 133.f}},
                      {"world" + std::to_string(world) + "/thumb", Color::White(), false})
            .raycastTarget = false;
        Label(map, "Name", "Map " + std::to_string(k + 1) + " - " + MakeThemeInfo(world).title,
              26.f, {{0.5f, 1.f}, {0.f, 0.f}, {352.f, 38.f}})
            .SetBold(true);
        map.SetActive(k == 0);
    }
    b.menu.maps = maps;

    ui::Button& easy =
        menu::TextButton(c, "Easy", "Easy", "green", At(20.f, 222.f, 176.f, 60.f), 28.f);
    ui::Button& hard =
        menu::TextButton(c, "Hard", "Hard", "red", At(204.f, 222.f, 176.f, 60.f), 28.f);
    // The chosen difficulty shows in colour, the other one greyed out.
    for (ui::Button* mode : {&easy, &hard}) {
        // The greyed look comes from the off sprites set below, so the button keeps no disabled
        // sprite of its own.
        mode->disabledSprite.clear();
        auto& look = mode->gameObject().AddComponent<ModeButtonLook>();
        look.caption = mode->gameObject().Find("Text")->GetComponent<ui::Text>();
        look.offSprite = "ui/button_disabled";
    }
    b.menu.easyModeButton = easy;
    b.menu.hardModeButton = hard;
    b.menu.easyOnSprite = "ui/button_green";
    b.menu.hardOnSprite = "ui/button_red";
    // The same picture as the look's offSprite above; change both together, or the two ways of
    // showing the off state will differ.
    b.menu.easyOffSprite = b.menu.hardOffSprite = "ui/button_disabled";
    menu::OnClick(easy, b.menu, [](MenuManager& m) {
        m.ClickAudioButton();
        m.easyModeOn();
    });
    menu::OnClick(hard, b.menu, [](MenuManager& m) {
        m.ClickAudioButton();
        m.hardModeOn();
    });
    ui::Button& change = menu::TextButton(c, "ChangeMap", "Change map", "orange",
                                          At(70.f, 290.f, 260.f, 56.f), 26.f);
    menu::OnClick(change, b.menu, [](MenuManager& m) { m.Open(m.mapsPanel.get()); });

    // The chosen map's best run at the chosen difficulty, and its last twenty runs.
    ui::Text& best = Label(c, "BestRun", "", 17.f, At(20.f, 350.f, 214.f, 28.f),
                           ui::TextAnchor::MiddleLeft);
    best.SetBold(true);
    ui::Button& watch = menu::TextButton(c, "WatchBest", "Watch best run", "purple",
                                         At(236.f, 347.f, 146.f, 34.f), 14.f);
    // Everything is looked up at the click, so the replay follows the map and difficulty stored at
    // that moment. Without a "ReplayTheatre" object, its WatchDesk or a watch function, the click
    // only makes its sound.
    menu::OnClick(watch, b.menu, [](MenuManager& m) {
        m.ClickAudioButton();
        Store& store = m.engine().store();
        SceneObject* theatre = m.engine().Find("ReplayTheatre");
        auto* desk = theatre ? theatre->GetComponent<WatchDesk>() : nullptr;
        // The stored map counts from 0 and the desk is given a number from 1, so a stored 0 asks
        // for map 1. A difficulty other than "hard", including one never stored, is passed as 0.
        if (desk && desk->watch)
            desk->watch(store.GetInt(keys::kCurrentSelectedMap) + 1,
                        store.GetString(keys::kDifficultyMode) == "hard" ? 1 : 0);
    });
    RunChart& chart = BuildRunChart(c, "RunChart", At(24.f, 382.f, 352.f, 56.f), 20, true);
    // The line and the button are built here for their place on the card but handed to the chart;
    // the line stays empty until something gives it a text.
    chart.bestLine = best;
    chart.watchButton = watch;
    chart.buildFingerprint = BuildFingerprint();
}

void Launch(MenuBuild& b, SceneObject& home) {
    ui::Button& drive =
        menu::TextButton(home, "Drive", "DRIVE", "yellow", menu::Pin({0.5f, 1.f}, 300.f, 574.f, 340.f, 116.f), 50.f);
    // What a launch costs, beside the control.
    ui::Image& cost = ui::MakeImage(home, "Cost", menu::Pin({0.5f, 1.f}, 652.f, 604.f, 118.f, 54.f), {"ui/panel_dark"});
    cost.raycastTarget = false;
    Picture(cost.gameObject(), "Icon", "oil_icon", At(6.f, 3.f, 48.f, 48.f));
    // A fixed text: it has to be changed by hand if the launch handler below takes a different
    // amount of oil.
    Label(cost.gameObject(), "Text", "-1", 28.f, At(56.f, 0.f, 54.f, 54.f),
          ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    drive.focusFirst = true;  // Enter starts a run
    // The oil is taken before the start is requested, and this handler does not look at any result
    // of the first call.
    menu::OnClick(drive, b.menu, [](MenuManager& m) {
        m.Remove1Oil();
        m.StartLastMap();
    });
}

// Stacks three buttons that call the side panels' controller and a fourth that opens a panel of
// the menu manager. The first three come from a table of member functions, so another toggle is
// one more row.
void SideToggles(MenuBuild& b, SceneObject& home) {
    SceneObject& side = ui::MakeRectObject(home, "Side", menu::Pin({0.f, 0.5f}, 22.f, 130.f, 88.f, 380.f));
    struct Toggle {
        const char* name;
        const char* glyph;
        void (MenuController::*action)();
    };
    const Toggle toggles[] = {{"Calendar", "calendar", &MenuController::ShowHideDailyPanel},
                              {"Spinner", "wheel", &MenuController::ShowHideSpinWheel},
                              {"Fortune", "gift", &MenuController::ShowHideRoulette}};
    // Each button is 84 high and the step is 96, so the tops lie at 0, 96, 192 and, for the bonus,
    // 288. The last one ends at 372, within the column's 380; a fifth would not fit.
    float y = 0.f;
    Ref<MenuController> controller(b.sidePanels);
    for (const Toggle& t : toggles) {
        ui::Button& button =
            menu::IconButton(side, t.name, t.glyph, {{0.5f, 0.f}, {0.f, y}, {84.f, 84.f}});
        // Both captures are copies, since the table and the loop variable are gone when a click
        // comes. The reference is tested first, so a click without a controller does nothing.
        button.onClick.AddListener([controller, action = t.action] {
            if (controller) ((*controller).*action)();
        });
        y += 96.f;
    }
    ui::Button& bonus =
        menu::IconButton(side, "Bonus", "star", {{0.5f, 0.f}, {0.f, y}, {84.f, 84.f}});
    menu::OnClick(bonus, b.menu, [](MenuManager& m) { m.Open(m.upgradesPanel.get()); });
}

}  // namespace

// Creates the "Home" object and fills it. It has to run before the sections that look for their
// places under "Home".
void BuildHome(MenuBuild& b) {
    SceneObject& home = ui::MakeRectObject(b.canvas, "Home", {});
    home.GetComponent<ui::UiRect>()->Stretch();
    Backdrop(home);
    CarStage(b, home);
    MapCard(b, home);
    Launch(b, home);
    SideToggles(b, home);
    // Homes of the toolbox slots and of the daily challenge, filled by their features.
    ui::MakeRectObject(home, "ToolboxSlots", menu::Pin({0.f, 1.f}, 22.f, 560.f, 260.f, 140.f));
    // BuildDailyChallenge finds this object by the path "Home/DailyChallenge" and uses it without
    // a test, so the name must stay. The width of 400 holds its card of 300, a gap of 10 and the
    // bonus card of 90.
    ui::MakeRectObject(home, "DailyChallenge", menu::Pin({1.f, 1.f}, 850.f, 590.f, 400.f, 110.f));
}

}  // namespace dw
