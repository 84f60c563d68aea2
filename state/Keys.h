#pragma once
// Every stored-settings key of the game, spelled exactly as stored (case and the
// irregular spellings are part of the keys: "totaloil", "controllsType",
// "FirstTimeChallange"). Keys composed from numbers are built by the functions below.

#include <string>
#include <string_view>

namespace dw::keys {

// Balances.
inline constexpr char kCurrentMoney[] = "currentMoney";
inline constexpr char kTotalOil[] = "totaloil";

// Statistics.
inline constexpr char kTotalScoreAccumulated[] = "totalScoreAccumulated";
inline constexpr char kTotalDistanceDriven[] = "totalDistanceDriven";
inline constexpr char kTotalMoneyCollected[] = "totalMoneyCollected";
inline constexpr char kTotalTime[] = "totalTime";
inline constexpr char kTripsAroundTheWorld[] = "tripsAroundTheWorld";
inline constexpr char kFlipsOnRoof[] = "flipsOnRoof";

// Unlocks and selections.
inline constexpr char kFirstLaunch[] = "FirstLaunch";
inline constexpr char kUnlockedCars[] = "UnlockedCars";
inline constexpr char kUnlockedMaps[] = "UnlockedMaps";
inline constexpr char kPackSelected[] = "packSelected";
inline constexpr char kCarIndex[] = "CarIndex";
inline constexpr char kCurrentCarIndex[] = "CurrentCarIndex";
inline constexpr char kCurrentSelectedMap[] = "CurrentSelectedMap";
inline constexpr char kWorldIndex[] = "WorldIndex";
inline constexpr char kDifficultyMode[] = "DifficultyMode";

// Settings.
inline constexpr char kSoundSettings[] = "soundSettings";
inline constexpr char kControllsType[] = "controllsType";
inline constexpr char kDebugConsole[] = "DEBUG_CONSOLE";

// Tutorial and driver's licence.
inline constexpr char kPlayerName[] = "PlayerName";
inline constexpr char kLicenceDate[] = "LicenceDate";

// Daily mini-games.
inline constexpr char kDailyGameDate[] = "DailyGameDate";
inline constexpr char kDailyIndex[] = "DailyIndex";
inline constexpr char kDailyList[] = "DailyList";
inline constexpr char kMiniGameCount[] = "MiniGameCount";

// Rate-us prompt.
inline constexpr char kFirstTimeBuyCar[] = "FirstTimeBuyCar";
inline constexpr char kFirstTimeBuyMap[] = "FirstTimeBuyMap";
inline constexpr char kFirstTimeMapFinish[] = "FirstTimeMapFinish";
inline constexpr char kFirstTimeChallange[] = "FirstTimeChallange";
inline constexpr char kRateUsCheck[] = "RateUsCheck";
inline constexpr char kLastCheck[] = "LastCheck";
inline constexpr char kLastCheckDate[] = "LastCheckDate";

// Toolbox chests: one countdown start for all slots.
inline constexpr char kDailyTicks[] = "dailyTicks";

// Daily reward calendar.
inline constexpr char kCurrentDay[] = "currentDay";
inline constexpr char kNewTime[] = "newTime";

// Spinner wheel.
inline constexpr char kSpinWheelButton[] = "spinWheelButton";

// Local notifications. The two "chanel" keys are read at menu start but never written.
inline constexpr char kFirstTimeNotification[] = "FirstTimeNotification";
inline constexpr char kSevenDayProcess[] = "sevenDayProcess";
inline constexpr char kMiniChanel11[] = "mini_chanel_11";
inline constexpr char kDailyChanel19[] = "daily_chanel_19";

// Ghosts: 1 (the default) shows the best run's ghost beside the player's car, 0 hides it.
inline constexpr char kGhostOn[] = "GhostOn";

// Options of the desktop game.
/// The language chosen in the settings ("en", "de"); absent or empty follows the system.
inline constexpr char kLanguage[] = "Language";
/// Music and effects loudness in percent, 0..100 (100 when absent), under the sound switch.
inline constexpr char kMusicVolume[] = "MusicVolume";
inline constexpr char kEffectsVolume[] = "EffectsVolume";
/// "window" (the default) or "fullscreen" (the desktop's size, as F11 switches it).
inline constexpr char kDisplayMode[] = "DisplayMode";
/// 1 (the default) waits for the screen's refresh before showing a frame, 0 does not.
inline constexpr char kVsync[] = "Vsync";
/// Frames per second the window's loop keeps to: 0 (off, the default), 30, 60, 120, 144.
inline constexpr char kFrameCap[] = "FrameCap";
/// Interface size in percent of the window-fitted size, 75..150; 0 (the default) is auto.
inline constexpr char kInterfaceScale[] = "InterfaceScale";

// Driving bindings, one key per action ("Gas", "Reverse", "TiltBack", "TiltForward",
// "Jump", "Boost", "Pause"); absent reads as the default layout.
/// "KeyBindingGas": the action's keys by SDL key name, joined by '|' ("Up|W"; "" none).
std::string KeyBinding(std::string_view action);
/// "PadBindingGas": the action's game-controller button by SDL's name ("dpup"; "" none).
std::string PadBinding(std::string_view action);

/// "mapHard3HighScore" / "mapEasy3HighScore"; `map` is the map number 1..8.
std::string MapHighScore(bool hard, int map);
/// "Chest1": toolbox type held in slot `slot` (slots start at 1).
std::string Chest(int slot);
/// "Chest1-opening": the slot's countdown has started.
std::string ChestOpening(int slot);
/// "ContainerUnlocked-1": the slot's toolbox can be opened.
std::string ContainerUnlocked(int slot);
/// "Chest1-ticks": start moment of slot 1's countdown as a tick count. Each slot keeps its
/// own, so two countdowns run independently; "dailyTicks" is read for a slot without one.
std::string ChestTicks(int slot);
/// "Watch_Ad_0" for slot 1: the stored number is the slot number minus one.
std::string WatchAd(int slot);
/// "CarUpgrades3": the workshop levels of car 3 (index from 0), as "e|t|s|b".
std::string CarUpgrades(int car);
/// "channel-2_notification-11": identifier of notification `n` of channel `channel`.
std::string NotificationId(int channel, int n);

}  // namespace dw::keys
