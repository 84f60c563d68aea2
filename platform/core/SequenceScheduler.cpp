/*
 * Runs coroutines for behaviours and decides in which pass each one continues. Start runs a
 * sequence up to its first wait, Settle records that wait, and Resume continues those that are
 * due. Stopped or finished entries lose their handle at once but keep their place in the list
 * until Compact, so stopping a sequence from inside another does not disturb the loop in Resume.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace dw {

struct SequenceScheduler::Entry {
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    Sequence::Handle handle;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    long long frame = 0;
    // Set while the coroutine is executing. Its frame must not be destroyed then, so a stop
    // request only sets killed, and Settle frees it at the next suspension.
    bool running = false;
    bool killed = false;

    bool live() const { return static_cast<bool>(handle); }
};

SequenceScheduler::SequenceScheduler() = default;

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Kill(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    if (auto it = liveByOwner_.find(e.owner); it != liveByOwner_.end() && --it->second <= 0)
        liveByOwner_.erase(it);
}

// After a resume: ended, or waiting for something new.
void SequenceScheduler::Settle(Entry& e, const Time& time) {
    e.running = false;
    // A finished coroutine stays suspended at its end, so its frame has to be destroyed
    // explicitly.
    if (e.handle.done() || e.killed) {
        Kill(e);
        return;
    }
    auto& p = e.handle.promise();
    e.wait = p.wait;
    e.frame = time.frameCount;
    // A 0.5 second wait begun at game time 10 is due at 10.5.
    e.until = p.wait == WaitKind::RealSeconds ? time.realtimeSinceStartup + p.seconds
                                              : time.time + p.seconds;
}

SequenceHandle SequenceScheduler::Start(Behaviour& owner, Sequence sequence, const Time& time) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = sequence.Release();
    const SequenceHandle handle{entry->id};
    // This pointer survives growth of entries_ when the coroutine starts further sequences,
    // because the list holds pointers to entries.
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    ++liveByOwner_[&owner];
    e->running = true;
    e->handle.resume();
    Settle(*e, time);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e->id != handle.id || !e->live()) continue;
        if (e->running)
            e->killed = true;
        else
            Kill(*e);
        return;
    }
}

void SequenceScheduler::StopAllOf(const Behaviour& owner) {
    if (!liveByOwner_.contains(&owner)) return;
    for (auto& e : entries_) {
        if (e->owner != &owner || !e->live()) continue;
        if (e->running)
            e->killed = true;
        else
            Kill(*e);
    }
}

int SequenceScheduler::running() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->live(); }));
}

void SequenceScheduler::Resume(bool endOfFrame, const Time& time) {
    // Sequences started during this pass are left for a later one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (!e->live()) continue;
        bool due = false;
        if (endOfFrame) {
            due = e->wait == WaitKind::EndOfFrame;
        } else if (time.frameCount > e->frame) {
            switch (e->wait) {
                case WaitKind::NextFrame:
                case WaitKind::None: due = true; break;
                case WaitKind::GameSeconds: due = time.time >= e->until; break;
                case WaitKind::RealSeconds: due = time.realtimeSinceStartup >= e->until; break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (!due) continue;
        e->running = true;
        e->handle.resume();
        Settle(*entries_[i], time);  // the list may have grown while it ran
    }
    Compact();
}

void SequenceScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return !e->live(); });
}

void SequenceScheduler::Clear() {
    for (auto& e : entries_) Kill(*e);
    entries_.clear();
    liveByOwner_.clear();
}

}  // namespace dw
