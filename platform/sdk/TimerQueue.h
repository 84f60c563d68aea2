#pragma once
// A worker thread that runs callbacks at moments of its own timeline. Phone SDKs raise
// their events on threads of their own; the stand-ins do the same through this queue.
// The timeline only moves when its owner says so (the frame loop, or a test), so every
// run is repeatable and nothing ever waits on the wall clock.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace dw {

class TimerQueue {
  public:
    TimerQueue();
    /// Stops the worker; timers still pending are dropped without running.
    ~TimerQueue();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    /// Any thread. Runs `fn` on the worker once the timeline reaches Now() + `delay`.
    /// Timers due at the same moment run in the order they were scheduled. Called from
    /// inside a timer, Now() is that timer's moment, so chains keep exact spacing.
    void After(double delay, std::function<void()> fn);

    /// The present moment of the timeline, in seconds.
    double Now() const;

    /// Moves the timeline forward to `moment` (never back) and returns once every timer
    /// due by then has run, including timers those timers scheduled. Never call it from
    /// a timer; call it from one thread only.
    void AdvanceTo(double moment);
    void Advance(double seconds) { AdvanceTo(Now() + seconds); }

    std::thread::id workerId() const { return worker_.get_id(); }

  private:
    bool DueLocked() const;
    void Run(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> timers_;
    std::uint64_t nextId_ = 0;
    double now_ = 0.0;
    double target_ = 0.0;
    bool running_ = false;
    // Last member: the worker starts once the state above exists and is joined first.
    std::jthread worker_;
};

}  // namespace dw
