/*
 * Activates the games service if no earlier scene has done so, then signs the local user in at
 * each start and logs the result.
 */
#include "services/GamesAuthentication.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"

namespace dw {

std::weak_ptr<SocialPlatform> GamesAuthentication::platform;

void GamesAuthentication::Start() {
    Sdks* sdks = engine().sdks();
    GamesServiceSdk* sdk = sdks ? sdks->gamesService : nullptr;
    if (!sdk) {
        Log::Info("No games service in this run: no sign-in");
        return;
    }
    // A live platform means the SDK was already initialised and activated, so only the sign-in is
    // repeated.
    if (platform.expired()) {
        sdk->Initialize(ClientConfiguration{});
        sdk->SetDebugLogging(true);
        platform = sdk->Activate();
    }
    if (auto active = sdk->activePlatform()) active->localUser().Authenticate(&OnAuthenticated);
}

void GamesAuthentication::OnAuthenticated(bool success) {
    Log::Info(success ? "Logged in successfully" : "Failed to login");
}

}  // namespace dw
