#pragma once
// The desktop stand-ins for every phone SDK, owned together by the application. Make
// them before the engine and keep them until the engine is gone: the game's
// advertisement objects must not outlive the provider.

#include "platform/core/Engine.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/SimulatedAdProvider.h"
#include "platform/sdk/screen/ScreenSleep.h"
#include "platform/sdk/signin/LocalSignIn.h"

namespace dw {

class DesktopSdks {
  public:
    DesktopSdks(AdSettings ads, SignInSettings signIn) : ads_(ads), signIn_(signIn) {
        sdks_ = {&ads_, &signIn_, &screenSleep_};
    }
    DesktopSdks(const DesktopSdks&) = delete;
    DesktopSdks& operator=(const DesktopSdks&) = delete;

    /// For EngineServices::sdks.
    Sdks* sdks() { return &sdks_; }
    /// Hooks the stand-ins into the frame (their time and callbacks follow the frames)
    /// and puts the advertisement overlay into the persistent scene. Once per engine.
    void Attach(Engine& engine) {
        engine.AddSystem(&ads_);
        engine.AddSystem(&signIn_);
        AdOverlay::Build(engine, ads_);
    }
    void Detach(Engine& engine) {
        engine.RemoveSystem(&ads_);
        engine.RemoveSystem(&signIn_);
    }

    SimulatedAdProvider& ads() { return ads_; }
    LocalSignIn& signIn() { return signIn_; }
    DesktopScreenSleep& screenSleep() { return screenSleep_; }

  private:
    SimulatedAdProvider ads_;
    LocalSignIn signIn_;
    DesktopScreenSleep screenSleep_;
    Sdks sdks_;
};

}  // namespace dw
