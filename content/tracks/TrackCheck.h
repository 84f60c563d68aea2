#pragma once
// Whether a track can be finished: the driving bot drives it in easy and in hard, on the
// game's real level scene, headless. (The bot is the only driver there is.)

#include <string>

#include "content/autodrive/Autodrive.h"
#include "content/levels/MapDesign.h"

namespace dw {

struct GameAssets;

struct TrackVerdict {
    /// Easy, then hard.
    AutodriveResult runs[2];

    bool finishable() const { return runs[0].finished && runs[1].finished; }
    /// "Finishable: easy ✓ hard ✗ at 412 m": a failed difficulty names how far the bot got.
    std::string Caption() const;
    /// {"easy":{"bot":{...}},"hard":{"bot":{...}}} members for the check's JSON line.
    std::string DriversJson() const;
};

/// Drives `design` in both difficulties. A run gives up when the bot gets no further for
/// `maxStall` seconds, and after a time that grows with the track's length.
TrackVerdict CheckTrack(const GameAssets& assets, const MapDesign& design, float maxStall = 20.f);

}  // namespace dw
