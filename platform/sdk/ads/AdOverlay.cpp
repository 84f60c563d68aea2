/*
 * Builds the advertisement widgets once, then mirrors the provider's state onto them. Build
 * creates both parts hidden and wires the buttons straight to the provider, so a click changes no
 * widget here. LateUpdate polls the provider and sets visibility and countdown text from what it
 * reports, which makes the provider the only owner of that state.
 */
#include "platform/sdk/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

ui::Look Flat(unsigned rgb, float alpha = 1.f) {
    return {.color = Color::Hex(rgb, alpha)};
}

}  // namespace

AdOverlay& AdOverlay::Build(Engine& engine, SimulatedAdProvider& provider) {
    Scene& scene = engine.persistentScene();
    ui::Canvas& canvas = ui::MakeCanvas(scene, "AdOverlay", kSortingOrder, true);
    SceneObject& root = canvas.gameObject();
    AdOverlay& overlay = root.AddComponent<AdOverlay>(provider);

    // The banner first: a full-screen advertisement covers it too.
    ui::Button& strip = ui::MakeButton(root, "Banner", "Advertisement - Gold Gears Garage",
                                       {{0.5f, 1.f}, {0.f, 0.f}, {640.f, 100.f}}, Flat(0xf2a33a),
                                       26.f, Color::Hex(0x1e1204));
    // The handler holds a reference to the provider, not to the overlay, so the provider must live
    // as long as the button can be clicked.
    strip.onClick.AddListener([&provider] { provider.ClickBanner(); });
    // Stays hidden until LateUpdate finds bannerVisible set.
    strip.gameObject().SetActive(false);

    ui::Image& screen = ui::MakePanel(root, "Advertisement", Flat(0x05070c));
    SceneObject& ad = screen.gameObject();
    ui::MakeImage(ad, "Card", {{0.5f, 0.5f}, {0.f, 10.f}, {780.f, 440.f}}, Flat(0xf2a33a));
    // The name must match the one given to MakeImage above, because the result is dereferenced
    // directly.
    SceneObject& card = *ad.Find("Card");
    ui::MakeText(card, "Sponsored", "Sponsored", 22.f, {{0.f, 0.f}, {24.f, 16.f}, {200.f, 30.f}},
                 ui::TextAnchor::UpperLeft, Color::Hex(0x3b2208));
    overlay.headline = ui::MakeText(card, "Headline", "Gold Gears Garage", 56.f,
                                    {{0.5f, 0.5f}, {0.f, -60.f}, {720.f, 80.f}},
                                    ui::TextAnchor::MiddleCenter, Color::Hex(0x1e1204));
    ui::MakeText(card, "Tagline", "Every car shines. Every hill waits.", 30.f,
                 {{0.5f, 0.5f}, {0.f, 20.f}, {720.f, 50.f}}, ui::TextAnchor::MiddleCenter,
                 Color::Hex(0x3b2208));
    ui::Button& install =
        ui::MakeButton(card, "Install", "INSTALL", {{0.5f, 1.f}, {0.f, -30.f}, {260.f, 70.f}},
                       Flat(0x1f7a3a), 32.f);
    install.onClick.AddListener([&provider] { provider.ClickAdvertisement(); });
    overlay.countdown =
        ui::MakeText(ad, "Countdown", "", 28.f, {{1.f, 0.f}, {-110.f, 24.f}, {420.f, 50.f}},
                     ui::TextAnchor::MiddleRight);
    ui::Button& close = ui::MakeButton(ad, "Close", "X", {{1.f, 0.f}, {-24.f, 24.f}, {64.f, 64.f}},
                                       Flat(0x2a2f3a), 36.f);
    close.onClick.AddListener([&provider] { provider.CloseAdvertisement(); });
    ad.SetActive(false);

    // LateUpdate works through these references and skips one that is empty.
    overlay.advertisement = ad;
    overlay.banner = strip.gameObject();
    return overlay;
}

void AdOverlay::LateUpdate() {
    // One copy of the state serves the whole update, so visibility and text describe the same
    // moment.
    const AdOverlayState state = provider_.overlay();
    // SetActive is called only on a change; in a steady state just the comparison runs.
    if (advertisement && advertisement->activeSelf() != state.visible)
        advertisement->SetActive(state.visible);
    if (banner && banner->activeSelf() != state.bannerVisible)
        banner->SetActive(state.bannerVisible);
    // Visibility is settled first, so an advertisement that appears now gets its text in the same
    // update. While it is hidden the old text stays in place.
    if (!state.visible || !countdown) return;
    std::string text;
    // Rounding up keeps the number at 1 or more until the time is out: 4.2 seconds left shows 5,
    // and 0.3 shows 1.
    const int seconds = static_cast<int>(std::ceil(state.secondsLeft));
    if (state.rewarded)
        text = state.countdownOver ? "Reward earned" : "Reward in " + std::to_string(seconds);
    else
        text = state.countdownOver ? "" : "Ad ends in " + std::to_string(seconds);
    // The text changes about once a second while counting, so most frames leave the widget alone.
    if (countdown->text() != text) countdown->SetText(text);
}

}  // namespace dw
