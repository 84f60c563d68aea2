/*
 * Creates the objects that carry the advertising and sign-in components, and copies the build's
 * advertisement unit identifiers into the former.
 */
#include "content/ServiceObjects.h"

#include "content/BuildSettings.h"
#include "platform/core/Scene.h"
#include "services/Ads.h"
#include "services/GamesAuthentication.h"

namespace dw {

Ads& AddAdsService(Scene& scene) {
    Ads& ads = scene.CreateObject("Ads").AddComponent<Ads>();
    // The identifiers are assigned after AddComponent has returned, so nothing that runs inside
    // that call sees them.
    ads.interID = build::kInterstitialUnitId;
    ads.rewardID = build::kRewardedUnitId;
    ads.rewardChestID = build::kRewardedChestUnitId;
    ads.rewardMiniID = build::kRewardedMiniUnitId;
    ads.bannerID = build::kBannerUnitId;
    return ads;
}

GamesAuthentication& AddGamesAuthentication(Scene& scene) {
    return scene.CreateObject("GamesAuthentication").AddComponent<GamesAuthentication>();
}

}  // namespace dw
