#pragma once
// A whole bot run of one map: the game's real level scene on a headless engine, played
// by the driving bot (or by a model of a keyboard person) until the finish, the frame
// limit or the crash limit.

#include <optional>
#include <string>

#include "content/levels/MapDesign.h"
#include "state/RunRecord.h"

namespace dw {

class Store;
struct GameAssets;

/// Who plays: the driving bot, a keyboard person (PersonDriver with KeyboardPerson), or a
/// person who holds nothing but Up.
enum class Driver { Bot, Person, HoldUp };

struct AutodriveOptions {
    int map = 1;
    Difficulty difficulty = Difficulty::Easy;
    int car = 0;
    /// Gears put in the store before the run, so every crash after a checkpoint can be
    /// continued.
    int gears = 1000000;
    /// Gives up after this many frames of 1/60 s, or this many crashes.
    long long maxFrames = 60LL * 60 * 15;
    int maxCrashes = 60;
    /// Keeps the run's recording in the result.
    bool record = false;
    /// Gives up once the run has gone this many seconds of game time without getting
    /// further (0: never).
    float maxStall = 0.f;
    /// A track design to drive instead of map `map`, laid in the "UserTrack" scene.
    std::optional<MapDesign> track = std::nullopt;
    Driver driver = Driver::Bot;
};

struct AutodriveResult {
    int map = 1;
    Difficulty difficulty = Difficulty::Easy;
    int car = 0;
    bool finished = false;
    /// The run's clock (game time since the lights), metres driven, final score.
    float time = 0.f;
    float distance = 0.f;
    /// The furthest distance the run reached.
    float furthest = 0.f;
    int score = 0;
    /// Gears collected from coins in the run.
    int coins = 0;
    int crashes = 0;
    long long frames = 0;
    /// What the run left in the gear balance against what it started with: coins, prizes
    /// and the finish's pay, less the continues bought.
    int gears = 0;
    /// The recording, when asked for.
    std::optional<RunRecord> recording;

    /// {"map":N,"difficulty":"easy","car":K,"finished":true,...} on one line.
    std::string Json() const;
};

/// Plays the run. The bot sets up `store` as the menu would (car, difficulty, control
/// scheme) and gives it the gears; `assets` and `store` must outlive the call.
AutodriveResult RunAutodrive(const GameAssets& assets, Store& store,
                             const AutodriveOptions& options);

}  // namespace dw
