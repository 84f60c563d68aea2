#pragma once
// Hands work from SDK threads to the engine's main thread: any thread posts, the main
// thread drains at a fixed point of its frame and runs the work in posting order.

#include <functional>
#include <mutex>
#include <vector>

namespace dw {

class MainThreadQueue {
  public:
    /// Any thread.
    void Post(std::function<void()> work);
    /// Main thread: runs everything posted before the call; work posted while it runs
    /// waits for the next Drain.
    void Drain();
    /// Drops everything waiting.
    void Clear();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace dw
