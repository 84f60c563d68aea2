#pragma once
// The two music loops, 16 s each at 120 beats per minute (eight bars of four beats); every
// note's tail wraps round to the start, so the loops join without a seam.

#include "content/sounds/Synth.h"

namespace dw::sounds {

constexpr float kMusicSeconds = 16.f;

synth::Buffer MenuMusic();   ///< gentle: plucked arpeggios, pad and soft bass
synth::Buffer LevelMusic();  ///< upbeat: drums, driving bass, chords and a lead

}  // namespace dw::sounds
