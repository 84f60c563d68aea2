#pragma once
// What the advertising service hands out, as typed events. `Ads` publishes them from its
// Update, on the main thread; the classes that give the rewards (the level, the menu, the
// toolboxes) subscribe, so the service never needs to know them.
//
// A receiver is tied to a weak handle of the object that subscribed and is dropped once
// that object is gone. Its handler says whether it took the event: a reward nobody takes
// stays pending in `Ads` and is offered again at the next frame, so a level or a menu
// loaded later still receives it.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace dw {

namespace ad {

/// The continue advertisement was watched to the end: back to the last checkpoint.
struct ContinueRewarded {};
/// The continue advertisement was closed without its reward: the level skips on.
struct ContinueSkipped {};
/// The chest advertisement was watched to the end: an hour off the opening toolbox.
struct ChestHourRewarded {};
/// The mini-game advertisement was watched to the end: that mini-game is played.
struct MiniGamePlayRewarded {
    int miniGame = 0;
};
/// A continue advertisement became ready to show, or stopped being ready.
struct WatchableChanged {
    bool watchable = false;
};

}  // namespace ad

template <class Event>
class AdChannel {
  public:
    /// Returns true when it took the event.
    using Handler = std::function<bool(const Event&)>;

    void Subscribe(Object& owner, Handler handler) {
        Prune();
        receivers_.push_back({Ref<Object>(owner), std::move(handler)});
    }

    /// Offers the event to the receivers in the order they subscribed until one takes
    /// it, so it is delivered at most once. True if one did.
    bool Publish(const Event& event) {
        Prune();
        // A handler may subscribe or load a scene; walk a copy.
        const std::vector<Receiver> receivers = receivers_;
        for (const Receiver& r : receivers)
            if (r.owner && r.handler(event)) return true;
        return false;
    }

  private:
    struct Receiver {
        Ref<Object> owner;
        Handler handler;
    };
    void Prune() {
        std::erase_if(receivers_, [](const Receiver& r) { return !r.owner; });
    }
    std::vector<Receiver> receivers_;
};

/// The advertising service's channels, one per kind of reward.
struct AdRewards {
    static AdChannel<ad::ContinueRewarded> continueRewarded;
    static AdChannel<ad::ContinueSkipped> continueSkipped;
    static AdChannel<ad::ChestHourRewarded> chestHour;
    static AdChannel<ad::MiniGamePlayRewarded> miniGamePlay;
    static AdChannel<ad::WatchableChanged> watchable;
};

}  // namespace dw
