#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

TEST(RichText, TagsTheGameUsesAreStrippedAndOthersKept) {
    struct Case {
        const char* in;
        const char* plain;
    };
    const Case cases[] = {
        {"Progress: <b>42.00</b> %", "Progress: 42.00 %"},
        {"<color=#FF8800>Name:</color> Ann", "Name: Ann"},
        {"<size=40><b>Big</b></size> small", "Big small"},
        {"<color=\"#00ff00cc\">x</color>", "x"},
        {"a < b and <unknown>tag</unknown>", "a < b and <unknown>tag</unknown>"},
        {"stray </b> close", "stray </b> close"},
        {"<color=#12345>bad colour</color>", "<color=#12345>bad colour</color>"},
        {"<b>left open", "left open"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::StripRichText(c.in), c.plain) << c.in;

    const auto runs = ui::ParseRichText("a<b>b<color=red>c</color></b><size=10>d</size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold && !runs[1].color);
    EXPECT_TRUE(runs[2].bold && runs[2].color == Color::Hex(0xff0000));
    EXPECT_EQ(runs[3].size, 10.f);
}

class TextRendering : public ::testing::Test {
  protected:
    TextRendering()
        : f([](Scene&, SceneObject& canvas) {
              ui::MakeText(canvas, "Label", "Distance: 12 meters", 28.f,
                           {{0.f, 0.f}, {20, 20}, {400, 60}}, ui::TextAnchor::UpperLeft);
          }) {
        label = f.Find("Canvas/Label")->GetComponent<ui::Text>();
    }
    int Renders() { return draw.pass.context()->textRenders(); }
    const std::vector<NullRenderDevice::Draw>& draws() { return draw.device.draws(); }

    ui::TtfTextRasterizer fonts;
    test::UiFixture f;
    test::UiDrawing draw{f, &fonts};
    NullRenderDevice& device = draw.device;
    ui::Text* label = nullptr;
};

TEST_F(TextRendering, MadeOnceAndRemadeOnlyWhenTextStyleOrScaleChange) {
    f.harness->Frames(5);
    EXPECT_EQ(Renders(), 1);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_TRUE(draws()[0].texture);

    label->SetText("Distance: 12 meters");  // same string: nothing to do
    label->color = Color::Hex(0xff0000);    // plain text is tinted, not redrawn
    f.harness->Frames(3);
    EXPECT_EQ(Renders(), 1);

    label->SetText("Distance: 13 meters");
    f.harness->Frames(3);
    EXPECT_EQ(Renders(), 2);
    label->SetBold(true);
    f.Frame();
    EXPECT_EQ(Renders(), 3);

    device.SetOutputSize({1920, 1080});  // glyphs are drawn for the new pixel size
    f.harness->Frames(2);
    EXPECT_EQ(Renders(), 4);

    // Colour tags bake colours into the picture, so then a colour change redraws it.
    label->SetText("<color=#00ff00>Go!</color> now");
    f.Frame();
    label->color = Color::Hex(0x0000ff);
    f.Frame();
    f.Frame();
    EXPECT_EQ(Renders(), 6);
    EXPECT_EQ(device.textureCount(), 1);  // the old pictures were freed
}

TEST_F(TextRendering, WrapsInsideItsRectAndHiddenTextsDrawNothing) {
    f.Frame();
    const float oneLine = device.TextureSize(draws().at(0).texture).y;
    label->SetText("A long line of words that cannot fit into four hundred units of width");
    f.Frame();
    const Vec2 wrapped = device.TextureSize(draws().at(0).texture);
    EXPECT_LE(wrapped.x, 400.f);
    EXPECT_GE(wrapped.y, 2.f * oneLine);

    label->SetWordWrap(false);
    f.Frame();
    EXPECT_GT(device.TextureSize(draws().at(0).texture).x, 400.f);

    label->gameObject().SetActive(false);
    f.Frame();
    EXPECT_TRUE(draws().empty());
    label->gameObject().SetActive(true);
    label->enabled = false;
    f.Frame();
    EXPECT_TRUE(draws().empty());
}

TEST_F(TextRendering, DestroyedTextsFreeTheirTextures) {
    f.Frame();
    EXPECT_EQ(device.textureCount(), 1);
    f.engine().Destroy(&label->gameObject());
    f.harness->Frames(2);
    EXPECT_EQ(device.textureCount(), 0);
}

}  // namespace
}  // namespace dw
