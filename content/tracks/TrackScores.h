#pragma once
// Runs and best scores of the player's own tracks, in tables of their own beside the
// stored settings ("user_track_runs", "user_track_best"), keyed by the track's hash and
// the difficulty: the map high-score keys are never touched.

#include <optional>
#include <string>

#include "content/levels/MapDesign.h"

namespace dw {

class Database;

struct TrackRun {
    float score = 0.f;
    bool finished = false;
};

class TrackScores {
  public:
    /// Creates the tables when missing. `db` must outlive this.
    explicit TrackScores(Database& db);

    /// Records a run; the best score is kept when the run beats it. False on a store error.
    bool Record(const std::string& hash, Difficulty difficulty, const TrackRun& run);
    std::optional<float> Best(const std::string& hash, Difficulty difficulty) const;
    int Runs(const std::string& hash, Difficulty difficulty) const;

  private:
    Database* db_;
    bool ready_ = false;
};

}  // namespace dw
