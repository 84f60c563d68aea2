/*
 * Compile-time strings that the level code compares with object tags or hands to the engine's tag
 * and path lookups. They must match the authored scene exactly, because a mismatch still compiles
 * and only shows up at run time as an object that isn't found.
 */
#pragma once
// Tags, names and paths by which the level's behaviours find each other.

namespace dw::tags {

inline constexpr char kPlayer[] = "Player";
inline constexpr char kGameController[] = "GameController";
inline constexpr char kStartPosition[] = "StartPosition";
inline constexpr char kMap[] = "Map";
inline constexpr char kMainCamera[] = "MainCamera";

// Trigger areas the car enters.
inline constexpr char kEndFlag[] = "EndFlag";
inline constexpr char kCoin[] = "Coin";
inline constexpr char kCheckpoint[] = "Checkpoint";
inline constexpr char kPrizeNode[] = "PrizeNode";
inline constexpr char kSlowdownTime[] = "SlowdownTime";
inline constexpr char kNormalTime[] = "NormalTime";

// Heads-up display.
inline constexpr char kCheckpointText[] = "CheckpointText";
inline constexpr char kBoostSlider[] = "BoostSlider";
inline constexpr char kBoostButton[] = "BoostButton";
inline constexpr char kGasJoy[] = "GasJoy";
inline constexpr char kRotationJoy[] = "RotationJoy";
inline constexpr char kGass[] = "Gass";
inline constexpr char kReverse[] = "Reverse";
inline constexpr char kRotateLeft[] = "RotateLeft";
inline constexpr char kRotateRight[] = "RotateRight";
inline constexpr char kHUDMoneyText[] = "HUDMoneyText";
inline constexpr char kDebugPanel[] = "DebugPanel";

// Paths run from parent to child, so renaming "Canvas HUD" in the scene breaks all three.
// ScoreController::Awake returns early when the progress text is missing, which leaves the
// progress bar off too.
inline constexpr char kProgressTextPath[] = "Canvas HUD/ProgressText";
inline constexpr char kProgressSliderPath[] = "Canvas HUD/ProgressSlider";
inline constexpr char kProgressHandlePath[] = "Canvas HUD/ProgressSlider/Handle Slide Area/Handle";

}  // namespace dw::tags
