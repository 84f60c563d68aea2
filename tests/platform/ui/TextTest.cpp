/*
 * Follows texts from their tags to the quads on screen. The tag tests call the parser directly;
 * the others put labels on a canvas, run frames and look at what the device recorded: draws,
 * textures and the order of uploads. The count of text renders runs on through a test, so each
 * expected number includes the renders before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderPipeline.h"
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
    // Tags that are unknown, malformed or closed without being opened stay in the text, while a
    // known tag left open still disappears. Six or eight hex digits make a colour here, five do
    // not.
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

    // Each change of style starts a new run: a, then bold b, then bold red c, then d at size 10.
    // The end of the nested colour and bold adds no empty run.
    const auto runs = ui::ParseRichText("a<b>b<color=red>c</color></b><size=10>d</size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold && !runs[1].color);
    EXPECT_TRUE(runs[2].bold && runs[2].color == Color::Hex(0xff0000));
    EXPECT_EQ(runs[3].size, 10.f);
}

TEST(RichText, ManyOpenTagsAndStrayBracketsKeepTheirMeaning) {
    // Open colours nest: the innermost one colours what follows, to the end.
    std::string nested;
    // Even steps open blue and odd ones red. The last, 1999, is red and colours the x; closing it
    // brings back the blue of step 1998 for the y.
    for (int k = 0; k < 2000; ++k) nested += k % 2 ? "<color=red>" : "<color=#0000ff>";
    const auto runs = ui::ParseRichText(nested + "x</color>y");
    // The 2000 tags before the first letter leave no empty runs behind.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "x");
    EXPECT_EQ(runs[0].color, Color::Hex(0xff0000));
    EXPECT_EQ(runs[1].text, "y");
    EXPECT_EQ(runs[1].color, Color::Hex(0x0000ff));

    // Just the last of the 3000 brackets begins a tag, so 2999 remain. In the third case the first
    // bracket begins no tag, yet the one inside it is still found and removed.
    const struct {
        std::string in;
        std::string plain;
    } cases[] = {
        {std::string(3000, '<') + "b>x", std::string(2999, '<') + "x"},
        {"<<b>a<</b>", "<a<"},
        {"<b <i>x</i>>", "<b x>"},
        {"x<b", "x<b"},
        {"</color><color=red>", "</color>"},
    };
    // The input is cut to 20 characters in the message, as one of them is thousands long.
    for (const auto& c : cases) EXPECT_EQ(ui::StripRichText(c.in), c.plain) << c.in.substr(0, 20);
}

class TextRendering : public ::testing::Test {
  protected:
    TextRendering()
        : f([](Scene&, SceneObject& canvas) {
              ui::MakeText(canvas, "Label", "Distance: 12 meters", 28.f,
                           {{0.f, 0.f}, {20, 20}, {400, 60}}, ui::TextAnchor::UpperLeft);
          }) {
        // The fixture has built its canvas by the time this body runs, so the label exists.
        label = f.Find("Canvas/Label")->GetComponent<ui::Text>();
    }
    int Renders() { return draw.pass.context()->textRenders(); }
    const std::vector<NullRenderDevice::Draw>& draws() { return draw.device.draws(); }

    // The drawing takes the fixture and a pointer to these fonts, so both are declared before it
    // and outlive it.
    ui::TtfTextRasterizer fonts;
    test::UiFixture f;
    test::UiDrawing draw{f, &fonts};
    NullRenderDevice& device = draw.device;
    ui::Text* label = nullptr;
};

TEST_F(TextRendering, MadeOnceAndRemadeOnlyWhenTextStyleOrScaleChange) {
    f.harness->Frames(5);
    // Five frames share one render.
    EXPECT_EQ(Renders(), 1);
    // One picture, drawn where its glyphs are.
    ASSERT_FALSE(draws().empty());
    EXPECT_TRUE(draws()[0].texture);
    // The pieces of one text all come from the same texture.
    for (const auto& d : draws()) EXPECT_EQ(d.texture, draws()[0].texture);

    label->SetText("Distance: 12 meters");  // same string: nothing to do
    label->color = Color::Hex(0xff0000);    // plain text is tinted, not redrawn
    f.harness->Frames(3);
    EXPECT_EQ(Renders(), 1);

    // One changed character costs one render, however many frames follow.
    label->SetText("Distance: 13 meters");
    f.harness->Frames(3);
    EXPECT_EQ(Renders(), 2);
    label->SetBold(true);
    f.Frame();
    EXPECT_EQ(Renders(), 3);

    // The output grows by half, so the old glyphs would have to be stretched.
    device.SetOutputSize({1920, 1080});  // glyphs are drawn for the new pixel size
    f.harness->Frames(2);
    EXPECT_EQ(Renders(), 4);

    // Colour tags bake colours into the picture, so then a colour change redraws it.
    label->SetText("<color=#00ff00>Go!</color> now");
    f.Frame();
    label->color = Color::Hex(0x0000ff);
    f.Frame();
    f.Frame();
    // The tagged text is the fifth render and its new colour the sixth; the last frame adds none.
    EXPECT_EQ(Renders(), 6);
    EXPECT_EQ(device.textureCount(), 1);  // the old pictures were freed
}

TEST(TextPlacement, PiecesLandOnWholePixelsTexelForPixel) {
    ui::TtfTextRasterizer fonts;
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeText(canvas, "Label", "Distance: 12 meters", 28.f,
                     {{0.f, 0.f}, {20.5f, 20.25f}, {400, 60}}, ui::TextAnchor::UpperLeft);
    });
    test::UiDrawing draw{f, &fonts};
    f.Frame();
    const auto& draws = draw.device.draws();
    ASSERT_FALSE(draws.empty());
    // The picture's top-left texel goes to the nearest whole pixel, less its (whole) place
    // on the page.
    const Vec2 origin{draws[0].positions[0].x - draws[0].src.x,
                      draws[0].positions[0].y - draws[0].src.y};
    // The label sits at 20.5, 20.25, so a whole origin shows that the position was rounded.
    EXPECT_FLOAT_EQ(origin.x - std::floor(origin.x), 0.f);
    EXPECT_FLOAT_EQ(origin.y - std::floor(origin.y), 0.f);
    float y0 = 1e30f, y1 = -1e30f;
    for (const auto& d : draws) {
        const RectF b = test::UiDrawing::Bounds(d);
        // Gathers the top and bottom of all pieces for the height check after the loop.
        y0 = std::min(y0, b.y), y1 = std::max(y1, b.y + b.h);
        // Each piece: as many pixels as texels, where the whole picture puts them.
        EXPECT_FLOAT_EQ(d.positions[2].x - d.positions[0].x, d.src.w);
        EXPECT_FLOAT_EQ(d.positions[2].y - d.positions[0].y, d.src.h);
        // All pieces share one origin, so the gaps between them are those of the whole picture.
        EXPECT_FLOAT_EQ(d.positions[0].x - d.src.x, origin.x);
        EXPECT_FLOAT_EQ(d.positions[0].y - d.src.y, origin.y);
        EXPECT_FLOAT_EQ(d.positions[0].x, std::round(d.positions[0].x));
    }
    // Trimmed to the ink: the room above the letters and below the baseline is left out.
    const ui::Text& label = *f.Find("Canvas/Label")->GetComponent<ui::Text>();
    // The line height includes the empty room above and below the letters, so the ink must be
    // shorter.
    EXPECT_LT(y1 - y0, draw.pass.context()->LineHeightOf(label));
}

TEST(TextPlacement, ATurnedTextDrawsATexelAroundItsInk) {
    ui::TtfTextRasterizer fonts;
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        ui::MakeText(canvas, "Label", "Prize", 28.f, {{0.f, 0.f}, {300.f, 200.f}, {200, 60}});
    });
    test::UiDrawing draw{f, &fonts};
    f.Frame();
    // A copy, not a reference: the next frame replaces the device's list, and both are compared
    // below.
    const std::vector<NullRenderDevice::Draw> upright = draw.device.draws();
    f.Find("Canvas/Label")->SetLocalRotation(30.f);
    f.Frame();
    const auto& turned = draw.device.draws();
    // Turning must not change how the text is cut, since the pieces are compared one to one.
    ASSERT_EQ(turned.size(), upright.size());
    ASSERT_FALSE(turned.empty());
    // Filtered sampling of a turned picture reads past the ink's edge texels.
    for (size_t i = 0; i < turned.size(); ++i) {
        // One texel more on each side: the start moves back by 1 and the size grows by 2.
        EXPECT_EQ(turned[i].src.x, upright[i].src.x - 1.f);
        EXPECT_EQ(turned[i].src.y, upright[i].src.y - 1.f);
        EXPECT_EQ(turned[i].src.w, upright[i].src.w + 2.f);
        EXPECT_EQ(turned[i].src.h, upright[i].src.h + 2.f);
    }
}

// Records the order in which pictures change and draws arrive.
struct OrderDevice : NullRenderDevice {
    // One letter for each call, u for an upload and d for a quad, in the order they arrive.
    std::string events;
    void UpdateTextureRegion(TextureId t, int x, int y, const Image& image) override {
        events += 'u';
        // Passed on to the base class, so that its own records stay complete.
        NullRenderDevice::UpdateTextureRegion(t, x, y, image);
    }
    void DrawQuad(TextureId t, RectF src, const Vec2 (&c)[4], Color tint,
                  Coverage coverage = Coverage::Blended) override {
        events += 'd';
        NullRenderDevice::DrawQuad(t, src, c, tint, coverage);
    }
};

TEST(TextPlacement, TextsShareAPageThatChangesBeforeTheFrameDraws) {
    ui::TtfTextRasterizer fonts;
    test::UiFixture f([](Scene&, SceneObject& canvas) {
        for (int i = 0; i < 3; ++i)
            ui::MakeText(canvas, "T" + std::to_string(i), "Score: " + std::to_string(i), 28.f,
                         {{0.f, 0.f}, {20.f, 20.f + 60.f * i}, {300, 50}});
    });
    OrderDevice device;
    RenderPipeline pipeline{device};
    ui::UiRenderPass pass(*f.ui, &fonts);
    pipeline.AddPass(&pass);
    // The engine keeps a pointer to the pipeline from here on and runs it with each frame.
    f.engine().AddSystem(&pipeline);
    f.Frame();
    ASSERT_FALSE(device.draws().empty());
    for (const auto& d : device.draws()) EXPECT_EQ(d.texture, device.draws()[0].texture);

    // The first frame uploaded all three texts; only the second one's events matter.
    device.events.clear();
    // T1 between them stays unchanged, so uploads made while drawing would show up as letters
    // mixed with its draws.
    for (const char* name : {"Canvas/T0", "Canvas/T2"})
        f.Find(name)->GetComponent<ui::Text>()->SetText("Score: 100");
    f.Frame();
    // Two changed texts give two uploads, both before the first draw, and no further upload
    // follows.
    EXPECT_EQ(device.events.substr(0, 2), "uu");
    EXPECT_EQ(device.events.find('u', 2), std::string::npos) << device.events;
    // The fixture was declared first and so outlives the pipeline; without this the engine would
    // be left with a dangling pointer.
    f.engine().RemoveSystem(&pipeline);
}

TEST_F(TextRendering, WrapsInsideItsRectAndHiddenTextsDrawNothing) {
    // The size of what is drawn: the pieces of the text's picture together.
    auto drawn = [&] {
        // Starts inside out, so the first piece sets all sides.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& d : draws()) {
            const RectF b = test::UiDrawing::Bounds(d);
            x0 = std::min(x0, b.x);
            y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.w);
            y1 = std::max(y1, b.y + b.h);
        }
        return Vec2{x1 - x0, y1 - y0};
    };
    f.Frame();
    // The height of one line's ink, as the measure for the wrapped text.
    const float oneLine = drawn().y;
    label->SetText("A long line of words that cannot fit into four hundred units of width");
    f.Frame();
    const Vec2 wrapped = drawn();
    EXPECT_LE(wrapped.x, 400.f);
    // A text that broke into lines is at least twice as high as a single one.
    EXPECT_GE(wrapped.y, 2.f * oneLine);

    label->SetWordWrap(false);
    f.Frame();
    // Without wrapping the line runs on past the 400 units of its rect.
    EXPECT_GT(drawn().x, 400.f);

    label->gameObject().SetActive(false);
    f.Frame();
    EXPECT_TRUE(draws().empty());
    // The object is shown again first, so the next check depends on the component's own flag
    // alone.
    label->gameObject().SetActive(true);
    label->enabled = false;
    f.Frame();
    EXPECT_TRUE(draws().empty());
}

TEST_F(TextRendering, DestroyedTextsFreeTheirTextures) {
    f.Frame();
    EXPECT_EQ(device.textureCount(), 1);
    // The label pointer must not be used after this.
    f.engine().Destroy(&label->gameObject());
    f.harness->Frames(2);
    // The page goes with its last text, and this was the only one.
    EXPECT_EQ(device.textureCount(), 0);
}

}  // namespace
}  // namespace dw
