/*
 * Gives local time from a fixed moment or from the system time plus an offset; fixed_ decides
 * which one Now reads and Advance moves.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace dw {

DateTime Clock::Now() const {
    return fixed_ ? moment_ : SystemNow() + offset_;
}

void Clock::Set(DateTime moment) {
    fixed_ = true;
    moment_ = moment;
    // Cleared so that advances made while following the system do not return later.
    offset_ = {};
}

void Clock::Advance(TimeSpan span) {
    if (fixed_)
        moment_ = moment_ + span;
    else
        offset_ += span;
}

void Clock::FollowSystem() {
    fixed_ = false;
    moment_ = {};
    offset_ = {};
}

DateTime Clock::SystemNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const DateTime whole = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1,
                                               local.tm_mday, local.tm_hour, local.tm_min,
                                               // A leap second reads as the last second.
                                               local.tm_sec > 59 ? 59 : local.tm_sec);
    // The span is in units of 100 ns: 123456789 ns become 1234567, the remainder dropped.
    return whole + TimeSpan{now.tv_nsec / 100};
}

}  // namespace dw
