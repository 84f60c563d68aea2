// Cost of the interface per frame on a busy screen (a menu of 120 buttons with captions,
// 40 texts, sliders and two joysticks): routing a frame's pointers, drawing with every
// text texture cached, and drawing when every text changes (the cost the cache saves).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace dw;

// Builds one crowded menu in an engine with a null render device and measures input routing and
// drawing on it separately. The constructor loads the scene, collects its texts and draws once, so
// each benchmark starts with a laid-out screen and a filled text cache. The loops call the UI
// system or the render pass directly and do not run engine frames. The members depend on each
// other in order: the UI needs the engine, and the pass needs the UI and the fonts, so the pass is
// declared after them and destroyed before them.
struct BusyScreen {
    BusyScreen() {
        SceneTable table;
        table.Add("Menu", [](Scene& s) {
            ui::Canvas& c = ui::MakeCanvas(s, "Canvas");
            SceneObject& root = c.gameObject();
            // Twelve columns and ten rows with gaps of 5 units: button 119 sits in column 11, row
            // 9, at 1155, 540.
            for (int i = 0; i < 120; ++i)
                ui::MakeButton(
                    root, "B" + std::to_string(i), "Button " + std::to_string(i),
                    {{0.f, 0.f}, {float(i % 12) * 105.f, float(i / 12) * 60.f}, {100, 55}},
                    {"", Color::Hex(0x3366cc)}, 20.f);
            // Eight columns and five rows starting at 620, just past the sliders, which span 600
            // to 620.
            for (int i = 0; i < 40; ++i)
                ui::MakeText(
                    root, "T" + std::to_string(i), "Score: 0", 22.f,
                    {{0.f, 0.f}, {float(i % 8) * 160.f, 620.f + float(i / 8) * 20.f}, {150, 20}});
            for (int i = 0; i < 4; ++i)
                ui::MakeSlider(root, "S" + std::to_string(i),
                               {{0.f, 0.f}, {20.f + 300.f * i, 600}, {280, 20}},
                               {"", Color::Black()}, {"", Color::White()}, {"", Color::White()});
            ui::MakeJoystick(root, "J1", {{0.f, 1.f}, {20, -20}, {200, 200}}, {}, {}, 80);
            ui::MakeJoystick(root, "J2", {{1.f, 1.f}, {-20, -20}, {200, 200}}, {}, {}, 80);
        });
        engine =
            std::make_unique<Engine>(std::move(table), EngineServices{store.get(), &clock, &seeds});
        ui = std::make_unique<ui::UiSystem>(*engine);
        pass = std::make_unique<ui::UiRenderPass>(*ui, &fonts);
        engine->LoadSceneNow(0);
        // Only direct children of the first root are visited, so a text nested deeper is not
        // collected. The pointers hold only while this scene stays loaded.
        for (SceneObject* o : engine->activeScene().roots()[0]->children())
            if (auto* t = o->GetComponent<ui::Text>()) texts.push_back(t);
        // Without this draw the first timed iteration would also pay for creating the text
        // textures.
        pass->Draw(*engine, device);
    }
    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Engine> engine;
    NullRenderDevice device;
    ui::TtfTextRasterizer fonts;
    std::unique_ptr<ui::UiSystem> ui;
    std::unique_ptr<ui::UiRenderPass> pass;
    std::vector<ui::Text*> texts;
};

void BM_RouteTwoFingers(benchmark::State& state) {
    BusyScreen s;
    float x = 0.f;
    for (auto _ : state) {
        Input& in = s.engine->input();
        // Finger 1 only moves, without a press, while finger 2 presses and releases at one point
        // within the same frame.
        in.PushPointer({1, PointerEvent::Phase::Move, 120.f + x, 600.f});
        in.PushPointer({2, PointerEvent::Phase::Down, 300.f, 100.f});
        in.PushPointer({2, PointerEvent::Phase::Up, 300.f, 100.f});
        s.ui->OnInput(*s.engine);
        // No engine frame runs here, so the input frame is closed by hand before the next events
        // are pushed.
        in.EndFrame();
        // Runs from 0 to 51 and starts again, so the finger is at a new position in each
        // iteration.
        x = x > 50.f ? 0.f : x + 1.f;
    }
}
BENCHMARK(BM_RouteTwoFingers)->Unit(benchmark::kMicrosecond);

void BM_DrawCached(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) {
        s.device.Clear(Color::Black());
        s.pass->Draw(*s.engine, s.device);
    }
}
BENCHMARK(BM_DrawCached)->Unit(benchmark::kMicrosecond);

void BM_DrawEveryTextChanged(benchmark::State& state) {
    BusyScreen s;
    int n = 0;
    for (auto _ : state) {
        // Raised before use, so the first iteration already writes "Score: 1" over the initial
        // "Score: 0" and no text repeats its previous value.
        ++n;
        for (ui::Text* t : s.texts) t->SetText("Score: " + std::to_string(n));
        s.device.Clear(Color::Black());
        s.pass->Draw(*s.engine, s.device);
    }
}
BENCHMARK(BM_DrawEveryTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
