#include "app/Presentation.h"

#include <cmath>

#include <SDL.h>

#include "app/FramePacer.h"
#include "content/GameAssets.h"
#include "content/art/ArtSprites.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SdlMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualPad.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiRenderPass.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/Display.h"
#include "platform/window/UrlOpener.h"

namespace dw {
namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

// Widgets name the art's pictures; nine-slice borders come with the entry.
ui::PictureLookup ArtPictureLookup(const ArtLibrary& art) {
    return [&art](std::string_view name) {
        ui::UiPicture picture;
        if (const ArtEntry* e = art.Find(name)) {
            picture.image = &e->image;
            picture.border = {float(e->border.left), float(e->border.top), float(e->border.right),
                              float(e->border.bottom)};
        }
        return picture;
    };
}

double NowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Display options reach the window when there is one; headless keeps them and applies the
// interface scale alone.
class GameDisplay : public Display {
public:
    GameDisplay(SdlWindow* window, ui::UiSystem& ui, FramePacer& pacer)
        : window_(window), ui_(ui), pacer_(pacer) {
        if (window_) {
            fullscreen_ = window_->fullscreen();
            vsync_ = window_->vsync();
        }
    }
    void SetFullscreen(bool on) override {
        if (window_ && window_->fullscreen() != on) window_->SetFullscreen(on);
        fullscreen_ = window_ ? window_->fullscreen() : on;
    }
    bool fullscreen() const override { return window_ ? window_->fullscreen() : fullscreen_; }
    void SetVsync(bool on) override {
        if (window_) window_->SetVsync(on);
        vsync_ = window_ ? window_->vsync() : on;
    }
    bool vsync() const override { return vsync_; }
    void SetFrameCap(int framesPerSecond) override { pacer_.SetCap(framesPerSecond); }
    int frameCap() const override { return pacer_.cap(); }
    void SetInterfaceScale(float factor) override { ui_.SetInterfaceScale(factor); }
    float interfaceScale() const override { return ui_.interfaceScale(); }

private:
    SdlWindow* window_;
    ui::UiSystem& ui_;
    FramePacer& pacer_;
    bool fullscreen_ = false;
    bool vsync_ = true;
};

class GamePresentation : public Presentation {
public:
    GamePresentation(Engine& engine, const GameAssets& assets, std::unique_ptr<SdlWindow> window)
        : engine_(engine), window_(std::move(window)) {
        if (window_) {
            device_ = &window_->device();
            urls_ = std::make_unique<SdlUrlOpener>();
            mixer_ = SdlMixer::Open();
        } else {
            nullDevice_ = std::make_unique<NullRenderDevice>();
            device_ = nullDevice_.get();
            urls_ = std::make_unique<LoggingUrlOpener>();
        }
        if (!mixer_) mixer_ = std::make_unique<NullMixer>();
        AudioListener::SetMixer(mixer_.get());

        textures_ = std::make_unique<TextureLibrary>(*device_, ArtImageSource(assets.art));
        world_ = std::make_unique<WorldRenderer>(*textures_);
        pipeline_ = std::make_unique<RenderPipeline>(*device_);
        // The pipeline lays the interface out (step 1) before the UI routes pointers.
        engine_.AddSystem(pipeline_.get());
        ui_ = std::make_unique<ui::UiSystem>(engine_);
        if (window_) {
            text_ = std::make_unique<ui::TtfTextRasterizer>();
            SdlWindow* w = window_.get();
            ui_->SetTextInputHandler([w](bool on) {
                if (on)
                    w->StartTextInput();
                else
                    w->StopTextInput();
            });
        }
        uiPass_ = std::make_unique<ui::UiRenderPass>(*ui_, text_.get());
        uiPass_->SetPictures(ArtPictureLookup(assets.art));
        pipeline_->AddPass(world_.get());
        pipeline_->AddPass(uiPass_.get());
        display_ = std::make_unique<GameDisplay>(window_.get(), *ui_, pacer_);
        last_ = SDL_GetPerformanceCounter();
    }

    ~GamePresentation() override {
        engine_.RemoveSystem(pipeline_.get());
        AudioListener::SetMixer(nullptr);
    }

    void PumpEvents() override {
        if (window_) {
            window_->PumpEvents(engine_);
        } else if (padInput_) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) padInput_->Handle(e, {1.f, 1.f}, ui_->screenSize());
        }
    }

    void Redraw() override {
        pipeline_->OnInput(engine_);
        pipeline_->OnRender(engine_);
    }

    void PaceFrame() override {
        if (!window_ || pacer_.cap() <= 0) return;
        const double wait = pacer_.WaitAt(NowSeconds());
        if (wait > 0.0) {
            // SDL_Delay sleeps whole milliseconds (or a little more): sleep most of the
            // wait, then watch the counter for the rest.
            const double until = NowSeconds() + wait;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
            while (NowSeconds() < until) {
            }
        }
        pacer_.FrameBegan(NowSeconds());
    }

    float NextFrameTime() override {
        if (!window_) return kHeadlessFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = double(now - last_) / double(SDL_GetPerformanceFrequency());
        last_ = now;
        // Whole microseconds: a recorded run keeps each frame's time in a few bits.
        return static_cast<float>(std::round(dt * 1e6) / 1e6);
    }

    ScriptRunner::Hooks ScriptHooks() override {
        ScriptRunner::Hooks h;
        ui::UiSystem* ui = ui_.get();
        h.press = [ui](const std::string& p) { return ui->PressAt(p); };
        h.release = [ui](const std::string& p) { return ui->ReleaseAt(p); };
        h.click = [ui](const std::string& p) { return ui->ClickAt(p); };
        h.tap = [ui](float x, float y) { ui->Tap(x, y); };
        h.size = [this](float w, float hgt) { SetScreenSize({w, hgt}); };
        h.padButton = [this](int button, bool down) {
            VirtualPad* pad = ScriptPad();
            if (!pad || !pad->SetButton(button, down)) return false;
            DeliverPad();
            return true;
        };
        h.padAxis = [this](int axis, float value) {
            VirtualPad* pad = ScriptPad();
            if (!pad || !pad->SetAxis(axis, value)) return false;
            DeliverPad();
            return true;
        };
        RenderPipeline* pipeline = pipeline_.get();
        Engine* engine = &engine_;
        const bool windowed = window_ != nullptr;
        h.shot = [pipeline, engine, windowed](const std::string& file) {
            if (windowed)
                pipeline->Screenshot(*engine, file);
            else
                Log::Info("shot " + file + ": headless, nothing written");
        };
        return h;
    }

    UrlOpener& urls() override { return *urls_; }
    void SetScreenSize(Vec2 pixels) override {
        if (window_) {
            SDL_SetWindowSize(window_->handle(), int(pixels.x), int(pixels.y));
        } else {
            nullDevice_->SetOutputSize(pixels);
        }
        ui_->SetScreenSize(pixels);
    }
    ui::UiSystem& ui() override { return *ui_; }
    Display& display() override { return *display_; }
    void SetFullscreenListener(std::function<void(bool)> listener) override {
        if (window_) window_->SetFullscreenListener(std::move(listener));
    }

private:
    // The script's pad is plugged in at its first use. Headless there is no window to
    // pump SDL's events: its own SdlInput takes them.
    VirtualPad* ScriptPad() {
        if (pad_) return pad_.get();
        pad_ = VirtualPad::Plug("Script pad");
        if (!pad_) return nullptr;
        if (!window_) padInput_ = std::make_unique<SdlInput>(engine_.input());
        DeliverPad();
        return pad_.get();
    }

    // The pad's change reaches the game's input before the coming frame, as a real pad's
    // does between frames.
    void DeliverPad() {
        SDL_PumpEvents();
        PumpEvents();
    }

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<NullRenderDevice> nullDevice_;
    RenderDevice* device_ = nullptr;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<RenderPipeline> pipeline_;
    std::unique_ptr<ui::UiSystem> ui_;
    std::unique_ptr<ui::TtfTextRasterizer> text_;
    std::unique_ptr<ui::UiRenderPass> uiPass_;
    FramePacer pacer_;
    std::unique_ptr<GameDisplay> display_;
    Uint64 last_ = 0;
    std::unique_ptr<VirtualPad> pad_;
    std::unique_ptr<SdlInput> padInput_;  // headless only; closed before the pad goes
};

}  // namespace

std::unique_ptr<Presentation> Presentation::Create(Engine& engine, const GameAssets& assets,
                                                   bool headless, bool vsync, bool fullscreen) {
    std::unique_ptr<SdlWindow> window;
    if (!headless) {
        WindowOptions options;
        options.vsync = vsync;
        options.fullscreen = fullscreen;
        window = SdlWindow::Open(options, engine.input());
        if (!window) return nullptr;
    }
    return std::make_unique<GamePresentation>(engine, assets, std::move(window));
}

}  // namespace dw
