#pragma once
// The short sounds: pickups, crash, start beeps, clicks, suspension thumps, engine loop.

#include "content/sounds/Synth.h"

namespace dw::sounds {

synth::Buffer Engine();  ///< seamless 2 s loop
synth::Buffer Coin();
synth::Buffer Checkpoint();
synth::Buffer Crash();
synth::Buffer StartBeep(bool high);
synth::Buffer Click();
synth::Buffer Shock(int variant);  ///< variants 0..3
synth::Buffer StartLevel();

}  // namespace dw::sounds
