// Cost of one rendered frame of a level-sized scene at 1280 x 720 with SDL's default
// renderer: a 2,000-point textured terrain, the sky and three parallax rows, 60 sprites,
// two dust effects and 25 interface texts. The same window also draws the level's
// background alone and an empty frame (a clear and a present), so one run shows what the
// picture costs over showing any frame at all. Without a display the windowed benchmarks
// skip; the null-device one shows the renderer's own CPU share.
//
// The fill references draw one whole-window quad, untextured or textured, the unit in which
// this renderer's cost for the level's picture is best read: BM_LevelToTexturedQuad draws
// a level frame and a textured-quad frame in turn and reports the ratio of their median
// times as `ratio_level_to_textured_quad` (target: at most 1.3).
//
// Every windowed case draws into one window and its scenes are built once, and all time
// the wall clock: a software renderer fills pixels on threads of its own and the X server
// shows them, none of it on the benchmark's thread. Two cores, the X server included:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench_render_bench
// With DW_RENDER_SHOT=FILE.png set, the level's frame is written there too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/ArtSprites.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/WorldRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/SdlWindow.h"

namespace {

using namespace dw;

// Only the pictures the scenes draw are painted.
const ArtLibrary& Art() {
    static const ArtLibrary art = ArtLibrary::Lazy();
    return art;
}

// What the benchmark scene holds.
enum class Content { Level, Background, Empty };
Content content = Content::Level;
// Objects added to the level that change nothing on screen.
enum class Extra { None, Static, OffScreen };
Extra extra = Extra::None;
constexpr int kExtraObjects = 8000;

void BuildLevel(Scene& scene) {
    const ArtLibrary& art = Art();
    const ThemeInfo& theme = art.Theme(0);
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.SetLocalPosition({300.f, 2.f, -10.f});
    camera.AddComponent<Camera>().orthographicSize = 5.f;
    if (content == Content::Empty) return;

    SceneObject& sky = scene.CreateObject("Sky", &camera);
    sky.SetLocalPosition({0.f, 0.f, 20.f});
    sky.SetLocalScale({240.f, 4.f, 1.f});
    sky.AddComponent<SpriteRenderer>(ArtSprite(art, theme.sky), -10);
    // Three rows of four copies each, as the background loop lays them out.
    for (int row = 0; row < 3; ++row)
        for (int copy = 0; copy < 4; ++copy) {
            SceneObject& hills = scene.CreateObject("Hills" + std::to_string(row), &camera);
            hills.SetLocalPosition({-24.f + copy * 15.9f, -3.5f - row * 0.8f, 10.f - row});
            hills.AddComponent<SpriteRenderer>(ArtSprite(art, theme.hillLayers[row]), -9 + row);
        }

    SceneObject& ground = scene.CreateObject("Ground");
    TerrainRenderer& terrain = ground.AddComponent<TerrainRenderer>();
    std::vector<Vec2> surface;
    for (int i = 0; i < 2000; ++i) {
        const float x = i * 0.5f;
        surface.push_back({x, 1.5f * std::sin(x * 0.15f) + 0.4f * std::sin(x * 0.9f)});
    }
    terrain.SetSurface(std::move(surface), -30.f);
    terrain.fillTexture = theme.ground;
    terrain.fillColor = Color::White();
    terrain.fillTileSize = {2.56f, 2.56f};
    terrain.edgeTexture = theme.edge;
    terrain.edgeColor = Color::White();
    terrain.edgeWidth = 0.45f;
    terrain.edgeTileLength = 2.4f;

    if (content == Content::Background) return;
    const char* track[] = {"coin", "crate", "boost", "rock1", "prize_node", "checkpoint"};
    for (int i = 0; i < 56; ++i) {
        const float x = 288.f + i * 0.45f;
        SceneObject& o = scene.CreateObject("Track" + std::to_string(i));
        o.SetLocalPosition({x, 1.5f + 0.8f * std::sin(i * 0.7f), 0.f});
        o.AddComponent<SpriteRenderer>(ArtSprite(art, track[i % 6]), 1);
    }
    const CarArtInfo& car = art.Car(0);
    SceneObject& body = scene.CreateObject("Car");
    body.SetLocalPosition({300.f, 2.f, 0.f});
    body.SetLocalScale({0.3f, 0.3f, 1.f});
    body.AddComponent<SpriteRenderer>(ArtSprite(art, car.body), 5);
    for (const std::string* part : {&car.roof, &car.wheel, &car.wheel})
        scene.CreateObject(*part, &body).AddComponent<SpriteRenderer>(ArtSprite(art, *part), 6);
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = scene.CreateObject("Dust", &body);
        o.SetLocalPosition({-1.f + 2.f * i, -0.8f, 0.f});
        ParticleEffect& fx = o.AddComponent<ParticleEffect>();
        fx.texture = "fx/dust";
        fx.rate = 30.f;
        fx.sortingOrder = 7;
    }

    // Static scenery with no picture, or with pictures far behind the start.
    for (int i = 0; extra != Extra::None && i < kExtraObjects; ++i) {
        SceneObject& o = scene.CreateObject("Extra" + std::to_string(i));
        o.SetLocalPosition({-500.f - (i % 100) * 2.f, float(i / 100), 0.f});
        if (extra == Extra::OffScreen)
            o.AddComponent<SpriteRenderer>(ArtSprite(art, track[i % 6]), 1);
    }

    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas HUD");
    for (int i = 0; i < 25; ++i) {
        const ui::Placement at{
            {0.f, 0.f}, {20.f + (i % 5) * 250.f, 20.f + (i / 5) * 60.f}, {240.f, 50.f}};
        ui::MakeText(canvas.gameObject(), "Text" + std::to_string(i),
                     "Distance: " + std::to_string(i * 37) + " meters", 26.f, at);
    }
}

// The game's services and engine with the level loaded, drawing through `device`.
struct Level {
    explicit Level(RenderDevice& device)
        : engine(MakeTable(), EngineServices{store.get(), &clock, &seeds}),
          textures(device, ArtImageSource(Art())),
          world(textures),
          pipeline(device),
          ui(engine),
          uiPass(ui, &fonts) {
        seeds.Fix(1);
        uiPass.SetPictures([](std::string_view name) {
            const ArtEntry* e = Art().Find(name);
            ui::UiPicture picture;
            if (e) picture.image = &e->image;
            return picture;
        });
        pipeline.AddPass(&world);
        pipeline.AddPass(&uiPass);
        engine.AddSystem(&pipeline);
        engine.LoadSceneNow(0);
        for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);  // uploads, text pictures, dust
    }
    ~Level() { engine.RemoveSystem(&pipeline); }
    static SceneTable MakeTable() {
        SceneTable t;
        t.Add("Level", BuildLevel);
        return t;
    }

    std::unique_ptr<Store> store = Store::InMemory();
    Clock clock;
    SeedSource seeds{clock};
    Engine engine;
    TextureLibrary textures;
    WorldRenderer world;
    RenderPipeline pipeline;
    ui::TtfTextRasterizer fonts;
    ui::UiSystem ui;
    ui::UiRenderPass uiPass;
};

// One window without vsync for every windowed case, and each content's level built once
// in it; no window (the cases skip) without a display.
struct Windowed {
    static Windowed& Get() {
        static Windowed w;
        return w;
    }
    Level* LevelOf(Content kind) {
        auto& level = levels[static_cast<int>(kind)];
        if (!level && window) {
            content = kind;
            level = std::make_unique<Level>(window->device());
        }
        return level.get();
    }
    /// Draws one frame of the level.
    void Frame(Level& level) {
        window->PumpEvents(level.engine);
        level.pipeline.OnRender(level.engine);
    }

    Input input;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Level> levels[3];  // gone before the window

  private:
    Windowed() {
        Log::SetConsole(false);
        WindowOptions options;
        options.vsync = false;
        window = SdlWindow::Open(options, input);
    }
};

// A picture with every alpha from half to whole, stretched over the window.
struct FillQuad {
    explicit FillQuad(RenderDevice& device, bool textured) : device(device) {
        Image picture(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                picture.Set(x, y, {uint8_t(x), uint8_t(y), 200, uint8_t(128 + (x ^ y) / 2)});
        if (textured) texture = device.CreateTexture(picture);
    }
    ~FillQuad() {
        if (texture) device.DestroyTexture(texture);
    }
    void Frame() {
        const Vec2 size = device.OutputSize();
        const Vec2 corners[4] = {{0.f, 0.f}, {size.x, 0.f}, size, {0.f, size.y}};
        device.Clear(Color::Black());
        device.DrawQuad(texture, {0.f, 0.f, 256.f, 256.f}, corners, {0.3f, 0.6f, 0.9f, 1.f});
        device.Present();
    }
    RenderDevice& device;
    TextureId texture;
};

void WallClock(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}

void BM_RenderLevelFrame(benchmark::State& state) {
    Windowed& w = Windowed::Get();
    Level* level = w.LevelOf(static_cast<Content>(state.range(0)));
    if (!level) return state.SkipWithError("no display");
    for (auto _ : state) w.Frame(*level);
    state.counters["drawCalls"] = level->world.lastRendererCount();
    // Pixels filled, in whole windows.
    const DrawQueue::Fill fill =
        DrawQueue::Measure(w.window->sdlDevice().lastFlush(), w.window->device().OutputSize());
    state.counters["fill_blended"] = fill.blended;
    state.counters["fill_opaque"] = fill.opaque;
    state.SetLabel(w.window->sdlDevice().driverName());
}
BENCHMARK(BM_RenderLevelFrame)
    ->ArgName("content")  // 0 the level, 1 its background alone, 2 an empty frame
    ->DenseRange(0, 2)
    ->Apply(WallClock);

// One quad over the whole window after the clear: 0 a flat colour, 1 a blended picture
// stretched over it.
void BM_FillReference(benchmark::State& state) {
    Windowed& w = Windowed::Get();
    if (!w.window) return state.SkipWithError("no display");
    FillQuad quad(w.window->device(), state.range(0) == 1);
    for (auto _ : state) quad.Frame();
}
BENCHMARK(BM_FillReference)->ArgName("textured")->DenseRange(0, 1)->Apply(WallClock);

// The level's frame and the textured quad's, in turn, so both see the same machine.
void BM_LevelToTexturedQuad(benchmark::State& state) {
    Windowed& w = Windowed::Get();
    Level* level = w.LevelOf(Content::Level);
    if (!level) return state.SkipWithError("no display");
    FillQuad quad(w.window->device(), true);
    using Clock = std::chrono::steady_clock;
    std::vector<double> levelMs, quadMs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.Frame(*level);
        const auto t1 = Clock::now();
        quad.Frame();
        const auto t2 = Clock::now();
        levelMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        quadMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double levelMedian = median(levelMs), quadMedian = median(quadMs);
    state.counters["level_ms"] = levelMedian;
    state.counters["textured_quad_ms"] = quadMedian;
    state.counters["ratio_level_to_textured_quad"] = levelMedian / quadMedian;
    state.SetLabel(w.window->sdlDevice().driverName());
    // The level's frame as drawn (the scene does not move between frames), for comparing
    // pictures between builds.
    if (const char* shot = std::getenv("DW_RENDER_SHOT"))
        level->pipeline.Screenshot(level->engine, shot);
}
BENCHMARK(BM_LevelToTexturedQuad)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_RenderLevelNullDevice(benchmark::State& state) {
    Log::SetConsole(false);
    content = Content::Level;
    NullRenderDevice device;
    Level level(device);
    for (auto _ : state) level.pipeline.OnRender(level.engine);
    state.counters["drawCalls"] = device.lastFrameDrawCalls();
}
BENCHMARK(BM_RenderLevelNullDevice)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The level's rendered frame on the null device with 8,000 more objects that show nothing,
// over the frame without them, in turn in one run: `ratio_static_objects` for objects with
// no renderer, `ratio_offscreen_renderers` for objects whose sprites are off screen.
void BM_StaticObjects(benchmark::State& state) {
    Log::SetConsole(false);
    content = Content::Level;
    NullRenderDevice devices[3];
    std::unique_ptr<Level> levels[3];
    for (int i = 0; i < 3; ++i) {
        extra = static_cast<Extra>(i);
        levels[i] = std::make_unique<Level>(devices[i]);
    }
    extra = Extra::None;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms[3];
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            const auto t0 = Clock::now();
            levels[i]->pipeline.OnRender(levels[i]->engine);
            ms[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double none = median(ms[0]), bare = median(ms[1]), offScreen = median(ms[2]);
    state.counters["level_ms"] = none;
    state.counters["ratio_static_objects"] = bare / none;
    state.counters["ratio_offscreen_renderers"] = offScreen / none;
}
BENCHMARK(BM_StaticObjects)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
