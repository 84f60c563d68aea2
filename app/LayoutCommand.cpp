#include "app/LayoutCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "app/Presentation.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/menu/OptionsApply.h"
#include "level/BackgroundLoop.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/notifications/NotificationBanner.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/store/Store.h"
#include "platform/ui/TtfTextRasterizer.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Display.h"
#include "rewards/NotificationMessages.h"
#include "state/DateText.h"

namespace dw {
namespace {

constexpr float kFrame = 1.f / 60.f;
// Long enough for panels to finish sliding and popping in.
constexpr int kSettleFrames = 90;

// A level's world background, which the interface check does not see: the backdrop
// riding with the camera (its lowest-drawn picture) fills the view, and every row of
// hills reaches both of its sides.
void CheckBackgrounds(const Engine& engine, std::vector<ui::LayoutProblem>& problems) {
    engine.ForEachObject([&](SceneObject& o) {
        const auto* loop = o.GetComponent<BackgroundLoop>();
        const auto* camera = o.GetComponent<Camera>();
        if (!loop || !camera || !o.activeInHierarchy()) return;
        const Bounds view = camera->view().visible();
        // Half a pixel of slack: edges meet on pixel boundaries.
        const float slack = camera->orthographicSize / static_cast<float>(camera->pixelHeight());
        const auto report = [&](const SceneObject& what, const std::string& detail) {
            problems.push_back({ui::LayoutProblem::Kind::Uncovered, what.Path(), {}, detail});
        };
        const SpriteRenderer* backdrop = nullptr;
        for (const SceneObject* child : o.children())
            if (const auto* r = child->GetComponent<SpriteRenderer>();
                r && r->enabled() && child->activeInHierarchy() &&
                (!backdrop || r->sortingOrder < backdrop->sortingOrder))
                backdrop = r;
        if (backdrop) {
            const Bounds b = backdrop->bounds();
            if (b.min().x > view.min().x + slack || b.max().x < view.max().x - slack ||
                b.min().y > view.min().y + slack || b.max().y < view.max().y - slack)
                report(backdrop->gameObject(), "does not fill the view");
        }
        for (const Ref<SceneObject>& layer : loop->layers) {
            if (!layer) continue;
            // The row's copies, left to right, must leave no gap across the view.
            std::vector<std::pair<float, float>> spans;
            for (const SceneObject* copy : layer->children())
                if (const auto* r = copy->GetComponent<SpriteRenderer>(); r && r->enabled())
                    spans.emplace_back(r->bounds().min().x, r->bounds().max().x);
            std::sort(spans.begin(), spans.end());
            float reached = view.min().x + slack, next = view.max().x;
            for (const auto& [from, to] : spans) {
                if (from > reached) {
                    next = std::min(from, view.max().x);
                    break;
                }
                reached = std::max(reached, to);
            }
            const auto share = [&](float x) { return 100.f * (x - view.min().x) / view.size.x; };
            if (reached < view.max().x - slack)
                report(*layer, fmt::format("the row leaves {:.0f} % to {:.0f} % of the view bare",
                                           share(reached - slack), share(next)));
        }
    });
}

}  // namespace

struct LayoutSession::Parts {
    Clock clock;
    SeedSource seeds{clock};
    std::unique_ptr<Store> store = Store::InMemory();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Presentation> presentation;
    ui::TtfTextRasterizer text;
    std::unique_ptr<StoredNotificationScheduler> notifications;
    std::unique_ptr<NotificationBanner> banner;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
            clock.Advance(TimeSpan::FromSeconds(engine->time().unscaledDeltaTime));
        }
    }
};

LayoutSession::LayoutSession(const GameAssets& assets) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.clock.Set(*ParseDateText("06/15/2026 12:00:00"));
    p.seeds.Fix(1);
    p.engine = std::make_unique<Engine>(MakeGameScenes(assets),
                                        EngineServices{p.store.get(), &p.clock, &p.seeds});
    p.presentation = Presentation::Create(*p.engine, assets, true);
    p.engine->SetUrlOpener(&p.presentation->urls());
    p.engine->SetDisplay(&p.presentation->display());
    p.notifications = std::make_unique<StoredNotificationScheduler>(p.store->database());
    p.banner = std::make_unique<NotificationBanner>(*p.notifications);
    p.banner->SetForms(NotificationForms());
    p.engine->AddSystem(p.banner.get());
}

LayoutSession::~LayoutSession() {
    Parts& p = *parts_;
    p.engine->RemoveSystem(p.banner.get());
    p.engine->Shutdown();
    p.engine->SetUrlOpener(nullptr);
    p.engine->SetDisplay(nullptr);
    p.presentation.reset();
    p.engine.reset();
}

std::string LayoutSession::Open(const std::string& scene, const std::vector<std::string>& clicks) {
    Parts& p = *parts_;
    auto index = p.engine->sceneTable().Resolve(scene);
    if (!index) return "no scene " + scene;
    // The first start of the menu sends a new player to the tutorial; what is checked is
    // the game a returning player sees.
    if (!p.store->HasKey("FirstLaunch")) {
        p.engine->LoadSceneNow(scenes::kMainMenu);
        p.Frames(1);
    }
    p.engine->LoadSceneNow(*index);
    p.Frames(kSettleFrames);
    for (const std::string& path : clicks) {
        if (!p.presentation->ui().ClickAt(path)) return "no active widget at " + path;
        p.Frames(kSettleFrames);
    }
    return {};
}

ui::LayoutReport LayoutSession::Check(Vec2 pixels) {
    Parts& p = *parts_;
    p.presentation->SetScreenSize(pixels);
    p.Frames(1);
    ui::LayoutReport report = ui::CheckLayout(*p.engine, p.presentation->ui(), &p.text);
    CheckBackgrounds(*p.engine, report.problems);
    return report;
}

bool LayoutSession::Show(const std::string& path) {
    Parts& p = *parts_;
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : p.engine->activeScene().roots()) {
        if (root->name != rootName) continue;
        SceneObject* o = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        if (!o) continue;
        o->SetActive(true);
        p.Frames(kSettleFrames);
        return true;
    }
    return false;
}

void LayoutSession::SetInterfaceScale(float factor) {
    parts_->presentation->display().SetInterfaceScale(factor);
}

void LayoutSession::Notify(const std::string& text) {
    // One banner at a time: a banner still showing stays until its seconds are up.
    if (!parts_->banner->pending()) parts_->banner->Post({"Dunewhirl", text});
    parts_->Frames(1);
}

Engine& LayoutSession::engine() {
    return *parts_->engine;
}

bool ParseSize(const std::string& text, Vec2& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [pw, ew] = std::from_chars(b, b + x, w);
    auto [ph, eh] = std::from_chars(b + x + 1, e, h);
    if (ew != std::errc() || pw != b + x || eh != std::errc() || ph != e) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    out = {float(w), float(h)};
    return true;
}

int RunLayoutCommand(const LayoutArgs& args, std::ostream& out, std::ostream& err) {
    Vec2 size;
    if (!ParseSize(args.size, size)) {
        err << "--size takes WxH, not \"" << args.size << "\"\n";
        return 2;
    }
    if (!(args.density >= 0.5f && args.density <= 4.f)) {
        err << "--density takes 0.5 to 4\n";
        return 2;
    }
    if (args.scale != 0 && (args.scale < 75 || args.scale > 150)) {
        err << "--scale takes 75 to 150, or 0 for auto\n";
        return 2;
    }
    Log::SetConsole(false);
    const GameAssets assets = GameAssets::Generate();
    LayoutSession session(assets);
    const std::string failed = session.Open(args.scene, args.open);
    if (!failed.empty()) {
        err << failed << "\n";
        return 2;
    }
    // The clicks land where the player sees the widgets at the fitted size; the scale the
    // player chose applies to what is checked.
    session.SetInterfaceScale(InterfaceScaleFactor(args.scale));
    const ui::LayoutReport report = session.Check({size.x * args.density, size.y * args.density});
    for (const ui::WidgetBox& w : report.widgets)
        out << w.path << '\t' << int(std::lround(w.rect.x)) << '\t' << int(std::lround(w.rect.y))
            << '\t' << int(std::lround(w.rect.w)) << '\t' << int(std::lround(w.rect.h)) << '\n';
    for (const ui::LayoutProblem& problem : report.problems)
        out << "problem\t" << problem.Line() << '\n';
    return report.problems.empty() ? 0 : 1;
}

}  // namespace dw
