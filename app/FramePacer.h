#pragma once
// The frame cap of the window's loop: frames begin no closer together than 1/cap seconds.
// It only computes the wait from the times it is given, so its arithmetic is tested with
// a made-up clock; the windowed presentation does the waiting. Headless runs, tests and
// benchmarks never pace.

#include <optional>

namespace dw {

class FramePacer {
  public:
    /// Frames per second; 0 (or less) is no cap.
    void SetCap(int framesPerSecond);
    int cap() const { return cap_; }

    /// Seconds to wait at `now` (any steady clock, in seconds) before the next frame may
    /// begin; 0 without a cap or when that moment has passed.
    double WaitAt(double now) const;
    /// The frame began at `now`. A frame that began late by less than a whole period keeps
    /// the schedule (the rate stays exact on average); one later than that starts afresh,
    /// so a stall is not made up with a burst of frames.
    void FrameBegan(double now);

  private:
    int cap_ = 0;
    std::optional<double> next_;
};

}  // namespace dw
