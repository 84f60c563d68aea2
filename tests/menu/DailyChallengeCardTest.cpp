// The daily challenge cards of the home screen, drawn with the game's fonts: every
// challenge's title stays on one line inside its label, clear of the heading above it
// and the free plays line below.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MenuFixture.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

using test::MenuFixture;

bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DailyChallengeCard, EveryTitleFitsOnOneLineBetweenTheHeadingAndThePlays) {
    MenuFixture f;
    f.LoadReturningMenu();
    ui::TtfTextRasterizer fonts;
    // Only the day's card is shown; the others are laid out all the same.
    SceneObject& home = *f.Find("Canvas/Home/DailyChallenge");
    const RectF plays = home.Find("Plays")->GetComponent<ui::UiRect>()->ScreenRect();
    const struct {
        const char* label;
        const char* title;
    } cards[] = {{"dailyBtnTyre/Title", "Tyre Trouble"},
                 {"dailyBtnPlatform/Title", "Sky Platforms"},
                 {"dailyBtnIce/Title", "Ice Rink"},
                 {"dailyBtnSpiner/Title", "Spinner Park"},
                 {"Bonus/Caption", "Bonus"}};
    for (const auto& c : cards) {
        SceneObject* o = home.Find(c.label);
        ASSERT_NE(o, nullptr) << c.label;
        const ui::Text& text = *o->GetComponent<ui::Text>();
        EXPECT_EQ(text.text(), c.title);
        const RectF rect = o->GetComponent<ui::UiRect>()->ScreenRect();
        // Glyph sizes round differently at each window scale.
        for (float scale : {0.5f, 1.f, 1.5f, 2.f}) {
            ui::TextStyle style;
            style.fontSize = text.fontSize();
            style.pixelsPerUnit = scale;
            style.bold = text.bold();
            style.wrap = text.wordWrap();
            style.maxWidth = std::floor(rect.w * scale);
            const ui::RenderedText drawn = fonts.Render(text.text(), style);
            EXPECT_LE(float(drawn.image.height), std::ceil(drawn.lineHeight))
                << c.title << " at " << scale;
            EXPECT_LE(float(drawn.image.width) / scale, rect.w) << c.title << " at " << scale;
            EXPECT_LE(float(drawn.image.height) / scale, rect.h) << c.title << " at " << scale;
        }
        if (o->name == "Title") {
            const SceneObject& heading = *o->parent()->Find("Heading");
            EXPECT_FALSE(Overlap(rect, heading.GetComponent<ui::UiRect>()->ScreenRect()))
                << c.title;
            EXPECT_FALSE(Overlap(rect, plays)) << c.title;
        }
    }
}

}  // namespace
}  // namespace dw
