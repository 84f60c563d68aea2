/*
 * Judges a design by having the bot drive it once per difficulty, each run with its own in-memory
 * store, so nothing stored in one reaches the other. CheckTrack puts easy in runs[0] and hard in
 * runs[1], and both text builders name the runs by that order.
 */
#include "content/tracks/TrackCheck.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/store/Store.h"

namespace dw {

std::string TrackVerdict::Caption() const {
    std::string out = "Finishable:";
    const char* names[2] = {"easy", "hard"};
    for (int k = 0; k < 2; ++k) {
        out += fmt::format(" {} {}", names[k], runs[k].finished ? "\u2713" : "\u2717");
        if (!runs[k].finished) out += fmt::format(" at {:.0f} m", runs[k].furthest);
    }
    return out;
}

std::string TrackVerdict::DriversJson() const {
    std::string out;
    const char* names[2] = {"easy", "hard"};
    for (int k = 0; k < 2; ++k) {
        const AutodriveResult& r = runs[k];
        // Produces bare members with no outer braces, which the caller has to supply; the comma
        // comes only before the second.
        out += fmt::format(
            "{}\"{}\":{{\"bot\":{{\"finished\":{},\"time\":{:.2f},\"crashes\":{},"
            "\"distance\":{:.1f},\"furthest\":{:.1f}}}}}",
            k ? "," : "", names[k], r.finished ? "true" : "false", r.time, r.crashes, r.distance,
            r.furthest);
    }
    return out;
}

TrackVerdict CheckTrack(const GameAssets& assets, const MapDesign& design, float maxStall) {
    TrackVerdict v;
    for (Difficulty d : {Difficulty::Easy, Difficulty::Hard}) {
        auto store = Store::InMemory();
        const float length = SectionsLength(design, d);
        // The frame limit for a length of 180 m is 60 * (90 + 360) = 27000.
        AutodriveOptions o{.difficulty = d,
                           .maxFrames = static_cast<long long>(60.f * (90.f + 2.f * length)),
                           .maxStall = maxStall,
                           .track = design};
        v.runs[d == Difficulty::Hard ? 1 : 0] = RunAutodrive(assets, *store, o);
    }
    return v;
}

}  // namespace dw
