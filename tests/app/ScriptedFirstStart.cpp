/*
 * Runs a script against a complete game: `Step` lets the runner act, runs one frame, then moves
 * the clock on by that frame's unscaled time. A parse error leaves no runner, so `Step` returns
 * false at once. `Quit` may be called again, as the destructor does.
 */
#include "app/ScriptedFirstStart.h"

#include "app/Script.h"
#include "content/GameScenes.h"
#include "menu/MenuFixture.h"
#include "state/DateText.h"

namespace dw::test {

namespace {
constexpr float kFrame = 1.f / 60.f;
}

ScriptedFirstStart::ScriptedFirstStart(std::string_view script) : store_(Store::Open(dir_.path())) {
    clock_.Set(*ParseDateText("12/23/2026 10:00:00"));
    seeds_.Fix(3);
    const GameAssets& assets = MenuFixture::Assets();
    engine_ = std::make_unique<Engine>(MakeGameScenes(assets),
                                       EngineServices{store_.get(), &clock_, &seeds_});
    presentation_ = Presentation::Create(*engine_, assets, true);
    engine_->SetUrlOpener(&presentation_->urls());
    auto parsed = ParseScript(std::string(script));
    error_ = parsed.error;
    if (error_.empty()) runner_.emplace(parsed.commands, presentation_->ScriptHooks());
    engine_->LoadSceneNow(scenes::kMainMenu);
}

ScriptedFirstStart::~ScriptedFirstStart() { Quit(); }

bool ScriptedFirstStart::Step() {
    if (!runner_ || !engine_) return false;
    const auto step = runner_->BeforeFrame(*engine_, clock_, kFrame);
    if (step == ScriptRunner::Step::Error) error_ = runner_->error();
    if (step != ScriptRunner::Step::RunFrame) return false;
    engine_->Frame(kFrame);
    clock_.Advance(TimeSpan::FromSeconds(engine_->time().unscaledDeltaTime));
    return true;
}

void ScriptedFirstStart::Quit() {
    if (!engine_) return;
    runner_.reset();
    engine_->Shutdown();
    // The opener lives in the presentation, so the engine lets go of it before the presentation is
    // destroyed; the store, which the engine points to, is closed last.
    engine_->SetUrlOpener(nullptr);
    presentation_.reset();
    engine_.reset();
    store_.reset();
}

}  // namespace dw::test
