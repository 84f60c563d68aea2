/*
 * Runs callbacks on one worker, ordered by moment and then by id. AdvanceTo raises target_, the
 * worker takes the timers up to it, and idle_ wakes the caller when none is left. mutex_ guards
 * this state and is released while a callback runs, so a callback can call After.
 */
#include "platform/sdk/TimerQueue.h"

#include <algorithm>

namespace dw {

TimerQueue::TimerQueue() : worker_([this](std::stop_token stop) { Run(stop); }) {}

TimerQueue::~TimerQueue() {
    worker_.request_stop();
    worker_.join();
}

void TimerQueue::After(double delay, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    // A negative delay counts as 0, so no timer lands before now_.
    timers_.emplace(std::make_pair(now_ + std::max(0.0, delay), nextId_++), std::move(fn));
    wake_.notify_one();
}

double TimerQueue::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool TimerQueue::DueLocked() const {
    return !timers_.empty() && timers_.begin()->first.first <= target_;
}

void TimerQueue::AdvanceTo(double moment) {
    std::unique_lock lock(mutex_);
    target_ = std::max(target_, moment);
    wake_.notify_one();
    idle_.wait(lock, [this] { return !running_ && !DueLocked(); });
    now_ = std::max(now_, target_);
}

void TimerQueue::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // After a stop request this still returns true while a timer is due, so due timers run
        // before the worker leaves.
        if (!wake_.wait(lock, stop, [this] { return DueLocked(); })) return;
        auto first = timers_.begin();
        now_ = std::max(now_, first->first.first);
        std::function<void()> fn = std::move(first->second);
        timers_.erase(first);
        // The timer has already left the map, so this flag is what keeps AdvanceTo waiting for it.
        running_ = true;
        lock.unlock();
        fn();
        lock.lock();
        running_ = false;
        if (!DueLocked()) idle_.notify_all();
    }
}

}  // namespace dw
