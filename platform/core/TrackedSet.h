#pragma once
// Components of one kind that are active in the hierarchy right now, kept by the engine as
// they are activated, deactivated and destroyed, so the systems that serve them (canvases,
// widgets, renderers, cameras) read a short list instead of searching every object of the
// scene each frame.
//
// A component joins by naming its kind in its constructor (Component::TrackAs, or
// TrackWhileAttached for the few kept from their addition to their destruction). The list
// is unordered; a reader that needs an order sorts what it reads and may cache that until
// `version()` changes.

#include <cstdint>
#include <vector>

namespace dw {

class Component;

/// The identity of a tracked kind is the address of one constant of this type.
struct TrackKind {
    const char* name;
};

class TrackedSet {
  public:
    const std::vector<Component*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    /// Grows at every addition and removal.
    std::uint64_t version() const { return version_; }

  private:
    friend class Engine;
    void Add(Component& c);
    void Remove(Component& c);

    std::vector<Component*> items_;
    std::uint64_t version_ = 0;
};

}  // namespace dw
