/*
 * Runs the simulated advertisement provider, its overlay and the interface pass in a hidden
 * window, then captures frames and compares single pixels with expected colours. Three moments are
 * checked: before anything is loaded, with a rewarded advertisement over a banner, and after the
 * advertisement is closed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineHarness.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/SdlWindow.h"

namespace dw {
namespace {

// Stands in for the game's world: a flat blue sky.
struct Sky : RenderPass {
    // Clears the whole target, so this pass must be added before the interface pass or it would
    // wipe the overlay.
    void Draw(Engine&, RenderDevice& device) override { device.Clear(Color::Hex(0x3a7bd5)); }
};

// The tolerance applies to each colour channel separately and is inclusive; alpha is ignored.
bool Near(Rgba a, Rgba b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The overlay as the player sees it in the window, drawn by the real interface pass.
TEST(AdOverlayDraw, CoversTheGameWithTheAdvertisementAndShowsTheBanner) {
    // The final 0 keeps a driver already chosen in the environment. This must come before the
    // window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    test::EngineHarness h;
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    auto window = SdlWindow::Open(o, h.engine->input());
    if (!window) GTEST_SKIP() << "no video driver";
    // The advertisement must still be up a second after Show; the test closes it itself.
    SimulatedAdProvider provider(AdSettings{.autoCloseDelay = -1.0});
    h.engine->AddSystem(&provider);
    RenderPipeline pipeline(window->device());
    h.engine->AddSystem(&pipeline);
    ui::UiSystem ui(*h.engine);
    ui::TtfTextRasterizer text;
    ui::UiRenderPass uiPass(ui, &text);
    Sky sky;
    pipeline.AddPass(&sky);
    pipeline.AddPass(&uiPass);
    AdOverlay::Build(*h.engine, provider);

    h.Frames(1);
    Image frame;
    ASSERT_TRUE(pipeline.Capture(*h.engine, frame));
    EXPECT_TRUE(Near(frame.At(640, 360), Rgba::Hex(0x3a7bd5)));  // nothing over the game

    auto ad = provider.CreateRewarded("reward");
    auto banner = provider.CreateBanner("banner", AdSize::Banner, AdPosition::Bottom);
    ad->LoadAd({});
    banner->LoadAd({});
    // Gives both loads simulated time to finish before Show.
    h.RunFor(1.0);
    ad->Show();
    h.RunFor(1.0);
    ASSERT_TRUE(pipeline.Capture(*h.engine, frame));
    EXPECT_EQ(frame.width, 1280);
    EXPECT_TRUE(Near(frame.At(20, 300), Rgba::Hex(0x05070c)));       // backdrop
    EXPECT_TRUE(Near(frame.At(300, 200), Rgba::Hex(0xf2a33a)));      // the card
    EXPECT_TRUE(Near(frame.At(1224, 80), Rgba::Hex(0x2a2f3a), 40));  // close control
    // The same pixel shows the banner's colour once the advertisement closes, which proves the
    // banner was there to be covered.
    EXPECT_TRUE(Near(frame.At(420, 700), Rgba::Hex(0x05070c), 4));   // covers the banner too

    provider.CloseAdvertisement();
    h.Frames(2);
    ASSERT_TRUE(pipeline.Capture(*h.engine, frame));
    EXPECT_TRUE(Near(frame.At(640, 360), Rgba::Hex(0x3a7bd5)));
    EXPECT_TRUE(Near(frame.At(420, 700), Rgba::Hex(0xf2a33a)));  // the banner

    ad.reset();
    banner.reset();
    pipeline.RemovePass(&uiPass);
    // Both systems are locals declared after the harness and so destroyed before it; the engine
    // must let go of them first.
    h.engine->RemoveSystem(&pipeline);
    h.engine->RemoveSystem(&provider);
}

}  // namespace
}  // namespace dw
