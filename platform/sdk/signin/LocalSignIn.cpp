/*
 * Answers sign-in requests locally. Authenticate only queues a callback; DeliverPending, called
 * from the input step, later runs it with the configured result, or with false if Initialize has
 * not been called. Platform serves as both the social platform and its one local user.
 */
#include "platform/sdk/signin/LocalSignIn.h"

#include "platform/core/Log.h"

namespace dw {

class LocalSignIn::Platform final : public SocialPlatform, public LocalUser {
  public:
    explicit Platform(LocalSignIn& sdk) : sdk_(sdk) {}
    LocalUser& localUser() override { return *this; }
    void Authenticate(std::function<void(bool)> done) override {
        if (sdk_.debugLogging_) Log::Info("GamesService: authenticating the local user");
        sdk_.Queue([this, done = std::move(done)](bool ok) {
            // Set before the caller's callback runs, so authenticated() already gives the new
            // answer inside it.
            authenticated_ = ok;
            if (done) done(ok);
        });
    }
    bool authenticated() const override { return authenticated_; }

  private:
    LocalSignIn& sdk_;
    bool authenticated_ = false;
};

LocalSignIn::LocalSignIn(SignInSettings settings) : settings_(settings) {}
LocalSignIn::~LocalSignIn() = default;

void LocalSignIn::Initialize(const ClientConfiguration&) {
    initialized_ = true;
}

void LocalSignIn::SetDebugLogging(bool on) {
    debugLogging_ = on;
}

std::shared_ptr<SocialPlatform> LocalSignIn::Activate() {
    // Repeated calls return the same object, so the signed-in state is kept.
    if (!platform_) platform_ = std::make_shared<Platform>(*this);
    return platform_;
}

std::shared_ptr<SocialPlatform> LocalSignIn::activePlatform() const {
    return platform_;
}

void LocalSignIn::Queue(std::function<void(bool)> done) {
    pending_.push_back(std::move(done));
}

void LocalSignIn::OnInput(Engine&) {
    DeliverPending();
}

void LocalSignIn::DeliverPending() {
    // The queue is emptied first: a callback that asks to sign in again adds to pending_ for the
    // next delivery instead of changing the vector being looped over.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& done : batch) {
        if (!initialized_) {
            if (debugLogging_) Log::Info("GamesService: not initialised, sign-in refused");
            done(false);
            continue;
        }
        const bool ok = settings_.succeed;
        if (debugLogging_)
            Log::Info(ok ? "GamesService: signed in" : "GamesService: sign-in failed");
        done(ok);
    }
}

}  // namespace dw
