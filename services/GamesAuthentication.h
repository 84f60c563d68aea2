#pragma once
// Signs the player in to the games service when its scene starts. The outcome only goes
// to the log; the game plays the same signed in or not.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/sdk/signin/GamesServiceSdk.h"

namespace dw {

class GamesAuthentication : public Behaviour {
  public:
    /// The games service made the active social platform by the first sign-in of the
    /// run. Weak, so it reads unset again once that SDK is gone.
    static std::weak_ptr<SocialPlatform> platform;

    void Start() override;

  private:
    /// The completion callback: one function for every sign-in of the run.
    static void OnAuthenticated(bool success);
};

}  // namespace dw
