#pragma once
// A recorded level run: everything that drove it (frame times, every input change, the
// advertisement's effects, the state the level started from) and the car's poses at each
// physics step, with the run's outcome. Re-fed through the input stage on the same build
// it reproduces the run exactly; its poses draw a ghost on any build.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputChange.h"

namespace dw {

/// One body of the car at one physics step: position in metres, rotation in degrees.
struct BodyPose {
    float x = 0.f;
    float y = 0.f;
    float angle = 0.f;
    bool operator==(const BodyPose&) const = default;
};

/// Chassis, then the two wheels.
struct CarPose {
    BodyPose body[3];
    bool operator==(const CarPose&) const = default;
};

/// Something that happened to the run, seen after `frame` frames. The advertisement's
/// effects drive a replay (it has no advertising) where they had not happened already;
/// all are checked by it.
struct RunEvent {
    enum class Kind : std::uint8_t {
        Crash,             ///< the car went off (roof crash or fall)
        PaidContinue,      ///< back on the road from a checkpoint, paid in gears
        RewardedContinue,  ///< back on the road after a rewarded advertisement (replayed)
        Skip,              ///< the continue offer closed into game over (replayed)
        Finish,            ///< the map-finish panel opened
        Watchable,         ///< whether a rewarded advertisement is ready (`value`; replayed)
    };
    std::uint32_t frame = 0;
    Kind kind = Kind::Crash;
    int value = 0;
    bool operator==(const RunEvent&) const = default;
};

/// An input change fed before frame `frame`.
struct RecordedInput {
    std::uint32_t frame = 0;
    InputChange change;
    bool operator==(const RecordedInput&) const = default;
};

/// The window's pixel size the interface routed pointers with, from frame `frame` on.
struct ScreenChange {
    std::uint32_t frame = 0;
    float width = 1280.f;
    float height = 720.f;
    bool operator==(const ScreenChange&) const = default;
};

/// The engine's clocks when the level was loaded (see Engine::ClockState).
struct RecordedClock {
    float timeScale = 1.f, deltaTime = 0.f, unscaledDeltaTime = 0.f, fixedDeltaTime = 0.02f;
    double time = 0.0, realtimeSinceStartup = 0.0, fixedTime = 0.0;
    float fixedAlpha = 0.f;
    std::int64_t frameCount = 0;
    double accumulator = 0.0;
    bool operator==(const RecordedClock&) const = default;
};

struct RunOutcome {
    bool finished = false;
    bool crashed = false;
    /// Frames from the level's load to the end of the run (finish, or the last frame).
    std::uint32_t frames = 0;
    int score = 0;
    float time = 0.f;
    float distance = 0.f;
    CarPose finalPose;
    bool operator==(const RunOutcome&) const = default;
};

struct RunRecord {
    // Which build and which run.
    std::string fingerprint;
    std::string playerName;
    /// "MM/dd/yyyy HH:mm:ss" when the run began.
    std::string date;
    /// The map's key in the run tables: "1".."8" for the game's maps.
    std::string mapKey;
    int map = 1;
    /// 0 easy, 1 hard.
    int difficulty = 0;
    std::string sceneName;
    int car = 0;
    /// The car's workshop levels as stored ("e|t|s|b"); empty in runs recorded before the
    /// workshop, which drove the car as built.
    std::string upgrades;
    int controlsType = 0;
    int startGears = 0;
    int debugConsole = 0;
    std::uint64_t seed = 0;
    RecordedClock clock;
    /// Held keys (one bit per Key: the first 32 here, the others in heldKeysHigh), pad
    /// buttons (one bit per PadButton) and stick when the level loaded.
    std::uint32_t heldKeys = 0;
    float stickX = 0.f, stickY = 0.f;
    std::uint64_t heldKeysHigh = 0;
    std::uint32_t heldPads = 0;
    /// The keys and buttons the run was driven with (Bindings::Encode); empty is the
    /// defaults (and every run recorded before there were bindings).
    std::string bindings;

    /// Real frame time of each frame, from the first frame after the load.
    std::vector<float> frameTimes;
    std::vector<RecordedInput> inputs;
    std::vector<ScreenChange> screens;
    std::vector<RunEvent> events;
    /// The car at the end of every physics step while it was on the road.
    std::vector<CarPose> poses;
    /// Game time (seconds since the lights) of each pose.
    std::vector<float> poseTimes;
    RunOutcome outcome;

    bool operator==(const RunRecord&) const = default;
};

// --- the replay file ---
//
// Bytes, little-endian:
//   0  8  magic "DWREPLAY"
//   8  2  format version (2; version 1, without held pad buttons and bindings, is read)
//  10 16  build fingerprint, ASCII hex
//  26  4  length N of the payload
//  30  4  CRC-32 of the payload
//  34  N  payload: zlib-compressed body (fields in declaration order; poses quantised
//         to 1/1024 m and 1/100 degree, stored as second differences per channel)

inline constexpr char kReplayMagic[] = "DWREPLAY";
inline constexpr int kReplayVersion = 2;

/// The file's bytes for `run`.
std::string EncodeRun(const RunRecord& run);

struct DecodedRun {
    std::optional<RunRecord> run;
    /// Why decoding failed, for the player: "not a replay file", "truncated", ...
    std::string error;
    /// The fingerprint in the header, read even when the body is not.
    std::string fingerprint;
};
/// Reads a file written by EncodeRun; a wrong magic, version, length or checksum, or a
/// body that does not parse, gives an error and no run.
DecodedRun DecodeRun(const std::string& bytes);

/// Index of the pose a ghost shows at run time `time`: the last pose recorded at or
/// before it (0 before the first); -1 when the run has none.
int PoseIndexAt(const RunRecord& run, float time);
/// The car at run time `time`, between the two poses around it; none without poses.
std::optional<CarPose> PoseAt(const RunRecord& run, float time);

/// Poses come back quantised: what a decoded run holds for `pose`.
CarPose QuantisedPose(const CarPose& pose);

}  // namespace dw
