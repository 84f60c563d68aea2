#pragma once
// The phone SDK stand-ins the engine hands to the game (EngineServices::sdks). Any of
// them may be missing (tests, tools): the game then does without that service.

namespace dw {

class AdsSdk;
class GamesServiceSdk;
class ScreenSleep;

struct Sdks {
    AdsSdk* ads = nullptr;
    GamesServiceSdk* gamesService = nullptr;
    ScreenSleep* screenSleep = nullptr;
};

}  // namespace dw
