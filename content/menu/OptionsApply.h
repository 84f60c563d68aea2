#pragma once
// Puts the player's options in force at once: the music and effects loudness into the
// audio listener (under the sound switch's global volume), full screen, vsync, frame cap
// and interface scale into the engine's display when the run has one.

#include "state/GameOptions.h"

namespace dw {

class Engine;

void ApplyGameOptions(Engine& engine, const GameOptions& options);
/// The interface scale's factor over the window-fitted size: 1 for auto (0).
float InterfaceScaleFactor(int percent);

}  // namespace dw
