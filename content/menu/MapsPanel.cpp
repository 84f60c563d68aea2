// The map chooser: five world cards; world 0 opens the list of all eight maps (prices,
// locked looks, buy controls), worlds 1 to 4 open a page about the world and its maps.

#include <string>

#include "content/MapWorlds.h"
#include "content/art/ThemeArt.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "content/menu/MyTracksPage.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

// Each map loop in this file runs from 0 to 7 and shows the number k + 1, so k = 0 appears as "Map
// 1". The price table has one entry fewer than this, because the first map has no price.
constexpr int kMaps = 8;
constexpr float kBodyW = 1060.f;
constexpr float kBodyH = 590.f;

// Gives the sprite key of a world's picture: 3 becomes "world3/thumb".
std::string Thumb(int world) {
    return "world" + std::to_string(world) + "/thumb";
}

// Makes one page of the window. All pages share the same full-size rect, equal to the default
// window size in kWindow, so they lie on top of each other and only the active one should be
// visible.
SceneObject& Body(SceneObject& window, const std::string& name) {
    SceneObject& body = ui::MakeRectObject(window, name, At(0.f, 0.f, kBodyW, kBodyH));
    return body;
}

// Fills the page that shows first when the panel opens: unlike the other pages here, it isn't
// deactivated after it is built.
void WorldChooser(MenuBuild& b, SceneObject& window) {
    SceneObject& chooser = Body(window, "scrollWorlds");
    menu::WindowTitle(chooser, "Choose a world");
    const float w = 188.f, gap = 14.f;
    // Centres the row of cards: five cards of 188 and four gaps of 14 take 996, which leaves 32 on
    // either side of the 1060 wide body.
    const float left = (kBodyW - (5 * w + 4 * gap)) / 2.f;
    for (int world = 0; world < 5; ++world) {
        ui::Button& card =
            ui::MakeButton(chooser, "World" + std::to_string(world), "",
                           At(left + world * (w + gap), 120.f, w, 300.f), {"ui/panel_inset"});
        SceneObject& c = card.gameObject();
        // The picture keeps a 16:9 shape, 172 by 96.75, so it ends above the name at 120. It takes
        // no raycasts, so a click on it reaches the card beneath.
        ui::MakeImage(c, "Thumb", At(8.f, 10.f, w - 16.f, (w - 16.f) * 9.f / 16.f),
                      {Thumb(world), Color::White(), false})
            .raycastTarget = false;
        // Adds one for each map whose world matches; the comparison counts as 0 or 1. World 0
        // shows a fixed text instead of its count.
        int count = 0;
        for (int k = 0; k < kMaps; ++k) count += WorldOfMap(k) == world;
        Label(c, "Name", world == 0 ? "All maps" : MakeThemeInfo(world).title, 26.f,
              At(4.f, 120.f, w - 8.f, 70.f))
            .SetBold(true);
        Label(
            c, "Count",
            world == 0 ? "Buy and choose" : std::to_string(count) + (count == 1 ? " map" : " maps"),
            20.f, At(4.f, 196.f, w - 8.f, 40.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);
        menu::Picture(c, "Go", world == 0 ? "button/map" : "button/info",
                      At(w / 2.f - 30.f, 236.f, 60.f, 60.f));
        // The world number is captured by value, because the click comes long after the loop has
        // ended.
        menu::OnClick(card, b.menu, [world](MenuManager& m) {
            m.ClickAudioButton();
            m.OnClickWorld(world);
        });
    }
    Label(chooser, "Hint", "Every map is bought and chosen in the list of all maps.", 26.f,
          At(0.f, 450.f, kBodyW, 40.f), ui::TextAnchor::MiddleCenter, menu::kInkSoft);
    // Must be set before the "My tracks" pages are built, since BuildMaps dereferences it to get
    // their chooser.
    b.menu.scrollWorlds = chooser;
}

// World 0's list: its first child holds one entry per map, in map order.
void AllMaps(MenuBuild& b, SceneObject& window) {
    // Page names and menu fields run one ahead of the world number: world 0 is "scrollWorld1".
    SceneObject& page = Body(window, "scrollWorld1");
    // Created before the title and the back button so that it stays the page's first child.
    SceneObject& list = ui::MakeRectObject(page, "Maps", At(0.f, 0.f, kBodyW, kBodyH));
    const float w = 232.f, h = 232.f, gap = 16.f;
    const float left = (kBodyW - (4 * w + 3 * gap)) / 2.f;
    for (int k = 0; k < kMaps; ++k) {
        const bool free = k == 0;
        // Four cards to a row: k = 5 falls in column 1 of row 1, at x = 42 + 248 = 290 and y = 78
        // + 240 = 318. The second row ends at 550, inside the 590 high body.
        const float x = left + (k % 4) * (w + gap), y = 78.f + (k / 4) * (h + 8.f);
        // Map k costs kMapPrices[k - 1], so the last map, k = 7, takes index 6. The test for the
        // free map also keeps the index from becoming -1.
        SceneObject& entry = menu::MakeShopEntry(list, b.menu, "Map" + std::to_string(k + 1),
                                                 At(x, y, w, h), free, free ? 0 : kMapPrices[k - 1],
                                                 144.f, [k](MenuManager& m) { m.UnlockMap(k); });
        // The badge sits beside the name, clear of the picture drawn over the card.
        entry.GetChild(0)->GetComponent<ui::UiRect>()->Place({0.f, 0.f}, {w - 58.f, 104.f},
                                                             {44.f, 44.f});
        // Child 1 is the price area that MakeShopEntry adds at y = 144. At its default place the
        // button would end at 144 + 106 = 250, below the 232 high card; placed at 40 with height
        // 46 it ends at 230.
        SceneObject* button = entry.GetChild(1)->Find("BuyButton");
        button->GetComponent<ui::UiRect>()->Place({0.f, 0.f}, {w / 2.f - 65.f, 40.f},
                                                  {130.f, 46.f});
        const float thumbH = 100.f, thumbW = thumbH * 16.f / 9.f;
        ui::MakeImage(entry, "Thumb", At((w - thumbW) / 2.f, 8.f, thumbW, thumbH),
                      {Thumb(WorldOfMap(k)), Color::White(), false})
            .raycastTarget = false;
        Label(entry, "Name", "Map " + std::to_string(k + 1), 26.f, At(0.f, 110.f, w, 32.f))
            .SetBold(true);
        menu::OnClick(*entry.GetComponent<ui::Button>(), b.menu, [k](MenuManager& m) {
            m.ClickAudioButton();
            m.ChooseMap(k);
        });
    }
    menu::WindowTitle(page, "All maps");
    ui::Button& back =
        menu::TextButton(page, "BackToWorlds", "Worlds", "blue", At(24.f, 16.f, 170.f, 62.f), 26.f);
    // The page is read from the menu at click time, since the field is filled only after this
    // listener is added.
    menu::OnClick(back, b.menu, [](MenuManager& m) { m.onClickBack3(m.scrollWorld1.get()); });
    page.SetActive(false);
    b.menu.scrollWorld1 = page;
}

// Worlds 1 to 4: the world's picture and which maps take place there.
void WorldPage(MenuBuild& b, SceneObject& window, int world) {
    SceneObject& page = Body(window, "scrollWorld" + std::to_string(world + 1));
    const ThemeInfo theme = MakeThemeInfo(world);
    menu::WindowTitle(page, theme.title);
    ui::MakeImage(page, "Picture", At(60.f, 100.f, 560.f, 315.f),
                  {Thumb(world), Color::White(), false})
        .raycastTarget = false;
    // Joins the names with line breaks, none before the first. A world without maps leaves the
    // text blank.
    std::string list;
    for (int k = 0; k < kMaps; ++k)
        if (WorldOfMap(k) == world)
            list += (list.empty() ? "" : "\n") + ("Map " + std::to_string(k + 1));
    Label(page, "MapsHeading", "Maps in this world", 28.f, At(660.f, 110.f, 340.f, 40.f),
          ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    Label(page, "Maps", list, 40.f, At(660.f, 160.f, 340.f, 120.f), ui::TextAnchor::UpperLeft)
        .SetBold(true);
    Label(page, "Hint", "Buy and choose every map in the list of all maps.", 24.f,
          At(660.f, 300.f, 340.f, 110.f), ui::TextAnchor::UpperLeft, menu::kInkSoft);
    ui::Button& back =
        menu::TextButton(page, "BackToWorlds", "Worlds", "blue", At(24.f, 16.f, 170.f, 62.f), 26.f);
    menu::OnClick(back, b.menu, [world](MenuManager& m) { m.OnClickBack(world); });
    page.SetActive(false);
    Ref<SceneObject> ref(page);
    // The same shift by one as in the page name: world 1 belongs in scrollWorld2.
    if (world == 1) b.menu.scrollWorld2 = ref;
    if (world == 2) b.menu.scrollWorld3 = ref;
    if (world == 3) b.menu.scrollWorld4 = ref;
    if (world == 4) b.menu.scrollWorld5 = ref;
}

}  // namespace

// Builds the panel from back to front. The chooser comes first because the "My tracks" pages need
// it, and the close control comes last so that it is drawn above the pages that cover the window.
void BuildMaps(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.canvas, "mapsPanel", window);
    WorldChooser(b, *window);
    if (b.tracks) BuildMyTracks(b, *window, *b.menu.scrollWorlds.get(), *b.tracks);
    AllMaps(b, *window);
    for (int world = 1; world < 5; ++world) WorldPage(b, *window, world);
    menu::CloseButton(*window);
    menu::OnClick(*window->Find("Back")->GetComponent<ui::Button>(), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.mapsPanel.get()); });
    b.menu.mapsPanel = panel;
}

}  // namespace dw
