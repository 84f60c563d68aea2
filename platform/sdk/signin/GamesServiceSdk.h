#pragma once
// The games service as the game sees it: configure and initialise the SDK once, make it
// the application's social platform, then ask the platform's local user to sign in.
// Main thread only; the completion callback also runs on the main thread, later.

#include <functional>
#include <memory>

namespace dw {

/// Client options of the games service; the game leaves every one at its default.
struct ClientConfiguration {
    bool requestEmail = false;
    bool requestServerAuthCode = false;
};

class LocalUser {
  public:
    virtual ~LocalUser() = default;
    /// Asks the player to sign in; `done(success)` runs on a later frame.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool authenticated() const = 0;
};

class SocialPlatform {
  public:
    virtual ~SocialPlatform() = default;
    virtual LocalUser& localUser() = 0;
};

class GamesServiceSdk {
  public:
    virtual ~GamesServiceSdk() = default;
    virtual void Initialize(const ClientConfiguration& configuration) = 0;
    virtual void SetDebugLogging(bool on) = 0;
    /// Makes the SDK the active social platform and returns it. The SDK owns it; callers
    /// keep a weak reference, which expires with the SDK.
    virtual std::shared_ptr<SocialPlatform> Activate() = 0;
    /// The active social platform; null before Activate.
    virtual std::shared_ptr<SocialPlatform> activePlatform() const = 0;
};

}  // namespace dw
