#include "services/Ads.h"

namespace dw {

Ref<Ads> Ads::_instance;

void Ads::UserChoseToWatchAd() {}
void Ads::showInter() {}
void Ads::HideBanner() {}
bool Ads::IsRewardedAdLoaded() const {
    return false;
}
void Ads::WatchChestAd() {}
bool Ads::IsChestAdLoaded() const {
    return false;
}

}  // namespace dw
