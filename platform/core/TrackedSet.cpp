/*
 * Keeps an unordered list with constant-time removal, each component storing its own index in it.
 */
#include "platform/core/TrackedSet.h"

#include "platform/core/Component.h"

namespace dw {

void TrackedSet::Add(Component& c) {
    if (c.trackIndex_ >= 0) return;
    c.trackIndex_ = static_cast<int>(items_.size());
    items_.push_back(&c);
    ++version_;
}

void TrackedSet::Remove(Component& c) {
    const int i = c.trackIndex_;
    if (i < 0) return;
    items_[i] = items_.back();
    items_[i]->trackIndex_ = i;
    items_.pop_back();
    // Comes last, because removing the final item rewrites its own index above.
    c.trackIndex_ = -1;
    ++version_;
}

}  // namespace dw
