/*
 * Draws each text twice and compares the two results pixel by pixel. The first time the
 * interface's render pass draws it in trimmed pieces; the second time the rasterizer's whole
 * picture is drawn as one quad. Both use the same device, the same backdrop colour and the same
 * rasterizer, so a difference can come only from how the picture is cut up and placed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "platform/render/Image.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiFactory.h"
#include "support/SoftwareRenderer.h"

namespace dw {
namespace {

// At the interface's reference size, so a unit is a pixel.
class TextPixels : public test::SoftwareRenderer<1280, 720> {
  protected:
    // Must clear to the same colour as the expected picture below, or every pixel without ink
    // would differ.
    struct Backdrop : RenderPass {
        void Draw(Engine&, RenderDevice& d) override { d.Clear(Color::Hex(0x4a90c8)); }
    };

    ui::TtfTextRasterizer fonts;
};

TEST_F(TextPixels, ATrimmedTextShowsWhatItsWholePictureDoes) {
    // The fractional positions make both ways round to whole pixels, and they must round alike.
    const struct {
        std::string text;
        float size;
        RectF rect;
        Color color;
    } cases[] = {
        {"Distance: 12 meters", 28.f, {20.5f, 20.25f, 400.f, 60.f}, Color::White()},
        {"Distance: 148 meters", 26.f, {33.75f, 40.5f, 240.f, 50.f}, Color::White()},  // wraps
        {"Best: 1,234", 30.f, {101.f, 7.5f, 300.f, 50.f}, Color{1.f, 0.8f, 0.2f, 0.6f}},
        {"<color=#ff4040>Oil</color> low\nrefuel!", 24.f, {60.25f, 90.75f, 300.f, 90.f},
         Color::White()},
        // Too tall for the shared pages: a texture of its own.
        {"Well done!\nEvery map\nfinished", 64.f, {40.5f, 300.25f, 700.f, 300.f},
         Color::White()},
    };
    for (const auto& c : cases) {
        test::UiFixture f([&](Scene&, SceneObject& canvas) {
            ui::Text& t = ui::MakeText(canvas, "Label", c.text, c.size,
                                       {{0.f, 0.f}, {c.rect.x, c.rect.y}, {c.rect.w, c.rect.h}},
                                       ui::TextAnchor::UpperLeft);
            t.color = c.color;
        });
        Backdrop backdrop;
        ui::UiRenderPass pass(*f.ui, &fonts);
        RenderPipeline pipeline{*device};
        // The backdrop goes first, since its clear would wipe out a text drawn before it.
        pipeline.AddPass(&backdrop);
        pipeline.AddPass(&pass);
        Image trimmed;
        ASSERT_TRUE(pipeline.Capture(f.engine(), trimmed));

        // The same text's whole picture, as one quad where the text's rect puts it.
        ui::TextStyle style;
        // Size and width must match the label's, or the lines would break in other places and the
        // pictures could not agree.
        style.fontSize = c.size;
        style.maxWidth = c.rect.w;
        const ui::RenderedText r = fonts.Render(c.text, style);
        ASSERT_FALSE(r.image.Empty());
        const TextureId whole = device->CreateTexture(r.image);
        // The picture keeps its own size, one texel to a unit, and starts at the rect's corner
        // without being rounded here.
        const float x = c.rect.x, y = c.rect.y, w = float(r.image.width), h = float(r.image.height);
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        device->Clear(Color::Hex(0x4a90c8));
        // A picture with colour tags already holds its colours, so just the alpha of the text's
        // colour is applied to it; a plain one takes the whole colour.
        device->DrawQuad(whole, {0.f, 0.f, w, h}, corners,
                         r.coloured ? Color{1.f, 1.f, 1.f, c.color.a} : c.color);
        Image expected;
        // Read before presenting, because SDL does not keep the back buffer's contents afterwards.
        ASSERT_TRUE(device->ReadPixels(expected));
        device->Present();
        device->DestroyTexture(whole);

        int differing = 0, inked = 0;
        for (int py = 0; py < expected.height; ++py)
            for (int px = 0; px < expected.width; ++px) {
                // Counts the pixels that differ from the backdrop, so that two blank pictures
                // cannot pass as equal.
                if (!(expected.At(px, py) == Rgba::Hex(0x4a90c8))) ++inked;
                // The count rises for each differing pixel, but only the first three are reported,
                // to keep a failure readable.
                if (!(trimmed.At(px, py) == expected.At(px, py)) && differing++ < 3)
                    ADD_FAILURE() << c.text << ": pixel " << px << ", " << py;
            }
        EXPECT_EQ(differing, 0) << c.text;
        EXPECT_GT(inked, 100) << c.text;
    }
}

}  // namespace
}  // namespace dw
