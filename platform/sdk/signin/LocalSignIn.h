#pragma once
// The desktop games service: a local sign-in that succeeds unless its setting says it
// fails. Completion callbacks are handed out at the input step of the next frame, on
// the main thread, so sign-in stays asynchronous as on a phone. Attach it with
// Engine::AddSystem; without frames no callback ever runs.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/signin/GamesServiceSdk.h"

namespace dw {

struct SignInSettings {
    /// False makes every sign-in fail.
    bool succeed = true;
};

class LocalSignIn final : public GamesServiceSdk, public FrameSystem {
  public:
    explicit LocalSignIn(SignInSettings settings = {});
    ~LocalSignIn() override;

    void Initialize(const ClientConfiguration& configuration) override;
    void SetDebugLogging(bool on) override;
    std::shared_ptr<SocialPlatform> Activate() override;
    std::shared_ptr<SocialPlatform> activePlatform() const override;

    /// Frame step 1: runs the callbacks of sign-ins asked for before this frame.
    void OnInput(Engine& engine) override;
    /// Same, without an engine (tools and tests).
    void DeliverPending();

    bool initialized() const { return initialized_; }
    bool debugLogging() const { return debugLogging_; }
    SignInSettings& settings() { return settings_; }

    class Platform;

  private:
    friend class Platform;
    void Queue(std::function<void(bool)> done);

    SignInSettings settings_;
    bool initialized_ = false;
    bool debugLogging_ = false;
    std::shared_ptr<Platform> platform_;
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace dw
