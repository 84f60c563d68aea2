#pragma once
// The service objects the menu scene carries: the advertising service with the build's
// unit identifiers, and the games-service sign-in.

namespace dw {

class Scene;
class Ads;
class GamesAuthentication;

/// A root object "Ads" carrying the advertising service.
Ads& AddAdsService(Scene& scene);
/// A root object "GamesAuthentication" carrying the sign-in.
GamesAuthentication& AddGamesAuthentication(Scene& scene);

}  // namespace dw
