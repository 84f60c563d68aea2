/*
 * Keeps the moment the next frame is due and moves it on by one period per frame: at 50 a second,
 * due at 1.00, a frame begun at 1.01 makes the next due at 1.02.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace dw {

void FramePacer::SetCap(int framesPerSecond) {
    cap_ = std::max(0, framesPerSecond);
    // Forgets the old schedule, so the first frame under a new cap does not wait.
    next_.reset();
}

double FramePacer::WaitAt(double now) const {
    if (cap_ <= 0 || !next_) return 0.0;
    return std::max(0.0, *next_ - now);
}

void FramePacer::FrameBegan(double now) {
    if (cap_ <= 0) return;
    const double period = 1.0 / cap_;
    if (next_ && now < *next_ + period)
        *next_ += period;
    else
        next_ = now + period;
}

}  // namespace dw
