#pragma once
// The timed sequences of the engine's behaviours: started on a behaviour, resumed by the
// frame when what they wait for has come (frame step 5, and end-of-frame waits in step 8),
// ended when they finish, are stopped, or their behaviour's object is switched off or
// destroyed. Owned by the engine; nothing else calls it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Sequence.h"

namespace dw {

class Behaviour;
struct Time;

class SequenceScheduler {
  public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Runs `sequence` at once up to its first wait; an empty handle when it ended there.
    SequenceHandle Start(Behaviour& owner, Sequence sequence, const Time& time);
    /// Ends one sequence; a sequence that stops itself ends when it next suspends.
    void Stop(SequenceHandle handle);
    /// Ends every sequence running on `owner` (costs nothing for owners with none).
    void StopAllOf(const Behaviour& owner);
    /// Resumes the sequences whose wait is over: the frame's waits, or with `endOfFrame`
    /// those waiting for the end of the frame.
    void Resume(bool endOfFrame, const Time& time);
    int running() const;
    /// Frees every sequence (the engine is going).
    void Clear();
    /// Drops the entries of ended sequences.
    void Compact();

  private:
    struct Entry;
    void Kill(Entry& e);
    void Settle(Entry& e, const Time& time);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Behaviour*, int> liveByOwner_;
    std::uint64_t nextId_ = 1;
};

}  // namespace dw
