// The daily challenge on the home screen: one card per challenge of the rotation (the
// menu shows the day's one), the bonus challenge beside it, the line about free plays,
// and the offer of a play for an advertisement once the free plays are used.

#include <string>

#include "content/menu/DailyChallengeClock.h"
#include "content/menu/DailyPlaysText.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuSections.h"
#include "menu/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using menu::At;
using menu::Label;

struct Challenge {
    const char* button;  // the menu's field name, also the object's name
    Ref<SceneObject> MenuManager::*field;
    int miniGame;
    const char* title;
    const char* badge;
    const char* colour;
};

const Challenge kChallenges[] = {
    {"dailyBtnTyre", &MenuManager::dailyBtnTyre, 1, "Tyre Trouble", "daily/tyre", "orange"},
    {"dailyBtnPlatform", &MenuManager::dailyBtnPlatform, 2, "Sky Platforms", "daily/platform",
     "green"},
    {"dailyBtnIce", &MenuManager::dailyBtnIce, 3, "Ice Rink", "daily/ice", "blue"},
    {"dailyBtnSpiner", &MenuManager::dailyBtnSpiner, 4, "Spinner Park", "daily/spinner", "purple"},
};
// Open every day beside the rotation: the moon's low gravity.
constexpr int kBonusMiniGame = 5;

void ChallengeCard(MenuBuild& b, SceneObject& home, const Challenge& c) {
    ui::Button& card = menu::TextButton(home, c.button, "", c.colour, At(0.f, 0.f, 300.f, 110.f));
    SceneObject& o = card.gameObject();
    menu::Picture(o, "Badge", c.badge, At(8.f, 8.f, 86.f, 86.f));
    Label(o, "Heading", "DAILY CHALLENGE", 16.f, At(102.f, 12.f, 190.f, 22.f),
          ui::TextAnchor::MiddleLeft, Color{1.f, 1.f, 1.f, 0.85f})
        .SetBold(true);
    // One line at a size that fits the longest title ("Sky Platforms") at every window
    // scale: two lines would run into the heading and the free plays line.
    ui::Text& title = Label(o, "Title", c.title, 23.f, At(102.f, 34.f, 196.f, 34.f),
                            ui::TextAnchor::MiddleLeft, Color::White());
    title.SetBold(true);
    title.SetWordWrap(false);
    menu::OnClick(card, b.menu, [n = c.miniGame](MenuManager& m) {
        m.ClickAudioButton();
        m.PlayMiniGame(n);
    });
    b.menu.*c.field = o;
    o.SetActive(false);
}

void BonusCard(MenuBuild& b, SceneObject& home) {
    ui::Button& bonus = menu::TextButton(home, "Bonus", "", "teal", At(310.f, 0.f, 90.f, 110.f));
    menu::Picture(bonus.gameObject(), "Badge", "daily/moon", At(16.f, 10.f, 58.f, 58.f));
    Label(bonus.gameObject(), "Caption", "Bonus", 19.f, At(0.f, 70.f, 90.f, 24.f),
          ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    menu::OnClick(bonus, b.menu, [](MenuManager& m) {
        m.ClickAudioButton();
        m.PlayMiniGame(kBonusMiniGame);
    });
}

void WatchAdOffer(MenuBuild& b) {
    SceneObject* window = nullptr;
    SceneObject& panel = menu::MakePanelRoot(b.overlay, "watchAdPanel", window,
                                             {{0.5f, 0.5f}, {0.f, 0.f}, {660.f, 420.f}});
    menu::WindowTitle(*window, "Out of free plays");
    menu::Picture(*window, "Video", "button/video", At(60.f, 110.f, 130.f, 130.f));
    Label(*window, "Text",
          "Today's three free plays are used. Watch a short video for one more run.", 28.f,
          At(210.f, 96.f, 400.f, 160.f), ui::TextAnchor::MiddleLeft, menu::kInkSoft);
    ui::Button& watch = menu::TextButton(*window, "Watch", "Watch video", "green",
                                         At(180.f, 284.f, 300.f, 96.f), 32.f);
    menu::OnClick(watch, b.menu, [](MenuManager& m) {
        m.ClickAudioButton();
        m.WatchMiniGameAd();
    });
    menu::OnClick(menu::CloseButton(*window), b.menu,
                  [](MenuManager& m) { m.OnClickBack2(m.watchAdPanel.get()); });
    b.menu.watchAdPanel = panel;
}

}  // namespace

void BuildDailyChallenge(MenuBuild& b) {
    SceneObject& home = *b.canvas.Find("Home/DailyChallenge");
    for (const Challenge& c : kChallenges) ChallengeCard(b, home, c);
    BonusCard(b, home);
    ui::Text& plays = Label(home, "Plays", "", 19.f, At(102.f, 68.f, 194.f, 26.f),
                            ui::TextAnchor::MiddleLeft, Color::White());
    plays.raycastTarget = false;
    plays.gameObject().AddComponent<DailyPlaysText>();
    home.AddComponent<DailyChallengeClock>().menu = b.menu;
    WatchAdOffer(b);
}

}  // namespace dw
