/*
 * Holds posted work under a mutex until Drain takes the whole batch.
 */
#include "platform/sdk/MainThreadQueue.h"

namespace dw {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The batch runs after the lock is released, so work may call Post without deadlocking.
        batch.swap(items_);
    }
    for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
}

}  // namespace dw
