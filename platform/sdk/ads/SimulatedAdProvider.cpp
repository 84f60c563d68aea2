/*
 * Runs advertisement objects against a timer queue: requests set timers, and listener handlers run
 * on the queue's worker thread. Each object is a thin wrapper around a shared AdState, which
 * pending timers also hold, so a timer can outlive the wrapper. Core::mutex guards load and
 * display state, while each state's fireMutex guards its listener; handlers run with Core::mutex
 * released, so they may call back into Load or Show. Timers are not cancelled: load and show
 * tokens tell a late one that its moment has passed. A full-screen advertisement goes through
 * Load, FinishLoad, Show, EndCountdown and Close.
 */
#include "platform/sdk/ads/SimulatedAdProvider.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>

#include "platform/sdk/TimerQueue.h"

namespace dw {

struct SimulatedAdProvider::AdState {
    enum class Kind { Interstitial, Rewarded, Banner };
    AdState(Kind k, std::string unit, AdPosition pos)
        : kind(k), unitId(std::move(unit)), position(pos) {}

    const Kind kind;
    const std::string unitId;
    const AdPosition position;

    // Guarded by Core::mutex.
    bool loaded = false;
    bool hidden = false;   // banner: Hide was called after the last Show
    bool visible = false;  // banner: on screen
    // Number of the latest Load; FinishLoad ignores a timer that carries an older one.
    std::uint64_t loadToken = 0;

    // Written under Core::mutex but also read by Fire, which holds just fireMutex, hence atomic.
    std::atomic<bool> destroyed = false;
    // Held while a handler runs; the object's destructor takes it to switch handlers
    // off, so none runs once the destructor has returned.
    std::mutex fireMutex;
    // Guarded by fireMutex, like the listener.
    bool alive = true;
    AdListener listener;

    AdEventArgs args() const { return {unitId}; }
};

struct SimulatedAdProvider::Core {
    using Kind = AdState::Kind;

    explicit Core(AdSettings s) : settings(s), rng(s.seed) {}

    AdSettings settings;
    mutable std::mutex mutex;
    std::mt19937 rng;
    std::shared_ptr<AdState> showing;  // the full-screen advertisement on screen
    std::uint64_t showToken = 0;       // bumped when it leaves: stale timers see it
    // A time on the queue's own clock, comparable with timers.Now().
    double countdownEnd = 0.0;
    bool countdownOver = false;
    // Weak, so the list does not keep a freed banner's state. Creation order decides which visible
    // banner overlay and ClickBanner pick.
    std::vector<std::weak_ptr<AdState>> banners;
    // Last member: the worker is joined before the state it reads goes away.
    TimerQueue timers;

    // Keeps fireMutex for the whole call, so SetListener cannot swap the callbacks under a running
    // handler. The caller must not hold Core::mutex, because a handler may call Load or IsLoaded,
    // which lock it.
    template <class F>
    static void Fire(const std::shared_ptr<AdState>& st, F&& call) {
        std::lock_guard lock(st->fireMutex);
        if (!st->alive || st->destroyed) return;
        call(st->listener);
    }

    // Queues the handler instead of calling it, which is what lets Show raise events while it
    // still holds Core::mutex. Fire checks the object when the entry runs, so an event still
    // queued when the object is retired is dropped.
    template <class F>
    void Post(const std::shared_ptr<AdState>& st, F call) {
        timers.After(0.0, [st, call = std::move(call)]() mutable { Fire(st, call); });
    }

    // Needs Core::mutex held, as it advances rng. With a fillRate of 0.25 a draw of 0.2 fills and
    // 0.3 does not; 1 fills each time and 0 never.
    bool DrawFillLocked() {
        return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < settings.fillRate;
    }

    // A repeated call supersedes the load in progress: the first takes token 1, the second token
    // 2, and the timer carrying 1 then returns without an event. It also gives up an advertisement
    // that was ready, but leaves a visible banner on screen until the new result arrives.
    void Load(const std::shared_ptr<AdState>& st) {
        std::lock_guard lock(mutex);
        if (st->destroyed) return;
        const std::uint64_t token = ++st->loadToken;
        st->loaded = false;
        timers.After(settings.loadDelay, [this, st, token] { FinishLoad(st, token); });
    }

    void FinishLoad(const std::shared_ptr<AdState>& st, std::uint64_t token) {
        bool filled = false;
        {
            std::lock_guard lock(mutex);
            // Checked before the draw, so a stale load does not use up a random number and shift
            // the seeded sequence.
            if (st->destroyed || st->loadToken != token) return;
            filled = DrawFillLocked();
            st->loaded = filled;
            // A banner appears on a successful load without a Show call, unless Hide came last. A
            // failed reload takes it off the screen.
            if (st->kind == Kind::Banner) st->visible = filled && !st->hidden;
        }
        // The lock is released by now, so the handler can start the next load itself.
        if (filled)
            Fire(st, [](AdListener& l) {
                if (l.loaded) l.loaded();
            });
        else
            Fire(st, [](AdListener& l) {
                if (l.failedToLoad) l.failedToLoad("No fill");
            });
    }

    void Show(const std::shared_ptr<AdState>& st) {
        std::lock_guard lock(mutex);
        if (st->destroyed) return;
        const char* refusal = nullptr;
        if (showing)
            refusal = "Another advertisement is on screen";
        else if (!st->loaded)
            refusal = "The advertisement is not ready";
        // A refusal changes no state: an advertisement that was loaded stays loaded and can be
        // shown later.
        if (refusal) {
            Post(st, [msg = std::string(refusal)](AdListener& l) {
                if (l.failedToShow) l.failedToShow(msg);
            });
            return;
        }
        // A shown advertisement is used up; the object needs a new load to show again.
        st->loaded = false;
        showing = st;
        // Names this showing. The first gets 1 and closing it moves the counter to 2, so its
        // countdown timer, still carrying 1, finds a mismatch and grants no reward.
        const std::uint64_t token = ++showToken;
        countdownEnd = timers.Now() + settings.showDuration;
        countdownOver = false;
        Post(st, [args = st->args()](AdListener& l) {
            if (l.opening) l.opening(args);
        });
        timers.After(settings.showDuration, [this, token] { EndCountdown(token); });
    }

    void EndCountdown(std::uint64_t token) {
        std::shared_ptr<AdState> st;
        {
            std::lock_guard lock(mutex);
            if (token != showToken || !showing) return;
            countdownOver = true;
            st = showing;
            // A negative delay turns automatic closing off; the advertisement then stays until
            // CloseAdvertisement or Retire ends it.
            if (settings.autoCloseDelay >= 0.0)
                timers.After(settings.autoCloseDelay, [this, token] { Close(token); });
        }
        if (st->kind == Kind::Rewarded)
            Fire(st, [](AdListener& l) {
                if (l.earnedReward) l.earnedReward(Reward{});
            });
    }

    /// Closes the advertisement on screen when `token` still names its showing.
    void Close(std::uint64_t token) {
        std::shared_ptr<AdState> st;
        {
            // Checking and clearing under one lock lets a single caller win when the player's
            // close and the automatic one meet, so closed is posted once per showing.
            std::lock_guard lock(mutex);
            if (token != showToken || !showing) return;
            st = std::move(showing);
            showing.reset();
            ++showToken;  // a countdown still pending now grants nothing
        }
        Post(st, [args = st->args()](AdListener& l) {
            if (l.closed) l.closed(args);
        });
        // Called after the lock is released, since Load takes the same non-recursive mutex.
        if (settings.refillAfterShow) Load(st);
    }

    std::uint64_t CurrentShowToken() const {
        std::lock_guard lock(mutex);
        return showToken;
    }

    /// Called by an advertisement object's destructor or Destroy.
    void Retire(const std::shared_ptr<AdState>& st) {
        std::lock_guard lock(mutex);
        st->destroyed = true;
        st->loaded = false;
        st->visible = false;
        // Frees the screen for other advertisements without raising closed. A second call, as when
        // Destroy is followed by the destructor, finds nothing showing and leaves the token alone.
        if (showing == st) {
            showing.reset();
            ++showToken;
        }
    }
};

namespace {

using AdState = SimulatedAdProvider::AdState;
using Core = SimulatedAdProvider::Core;

// The parts every kind of advertisement object shares.
class SimAd {
  public:
    SimAd(Core& core, std::shared_ptr<AdState> st) : core_(core), st_(std::move(st)) {}
    ~SimAd() {
        {
            // Waits for a handler in progress. The lock is dropped before Retire takes
            // Core::mutex, so the two are not held together here.
            std::lock_guard lock(st_->fireMutex);
            st_->alive = false;
        }
        core_.Retire(st_);
    }
    void SetListener(AdListener listener) {
        std::lock_guard lock(st_->fireMutex);
        st_->listener = std::move(listener);
    }
    bool IsLoaded() const {
        std::lock_guard lock(core_.mutex);
        return st_->loaded;
    }

  protected:
    Core& core_;
    std::shared_ptr<AdState> st_;
};

class SimInterstitial final : public InterstitialAd, SimAd {
  public:
    using SimAd::SimAd;
    void SetListener(AdListener l) override { SimAd::SetListener(std::move(l)); }
    void LoadAd(const AdRequest&) override { core_.Load(st_); }
    bool IsLoaded() const override { return SimAd::IsLoaded(); }
    void Show() override { core_.Show(st_); }
    // Ends the object while the wrapper lives on: later Load and Show calls return silently and
    // queued events are dropped. Unlike the destructor, it does not wait for a running handler.
    void Destroy() override { core_.Retire(st_); }
};

class SimRewarded final : public RewardedAd, SimAd {
  public:
    using SimAd::SimAd;
    void SetListener(AdListener l) override { SimAd::SetListener(std::move(l)); }
    void LoadAd(const AdRequest&) override { core_.Load(st_); }
    bool IsLoaded() const override { return SimAd::IsLoaded(); }
    void Show() override { core_.Show(st_); }
};

class SimBanner final : public BannerView, SimAd {
  public:
    using SimAd::SimAd;
    void SetListener(AdListener l) override { SimAd::SetListener(std::move(l)); }
    void LoadAd(const AdRequest&) override { core_.Load(st_); }
    void Show() override {
        std::lock_guard lock(core_.mutex);
        st_->hidden = false;
        // Before a load has filled, this just clears hidden, and FinishLoad makes the banner
        // visible.
        st_->visible = st_->loaded;
    }
    void Hide() override {
        std::lock_guard lock(core_.mutex);
        st_->hidden = true;
        st_->visible = false;
    }
};

}  // namespace

SimulatedAdProvider::SimulatedAdProvider(AdSettings settings)
    : core_(std::make_unique<Core>(settings)) {}

// Defined here because destroying the unique_ptr needs the complete Core type.
SimulatedAdProvider::~SimulatedAdProvider() = default;

void SimulatedAdProvider::Initialize(std::function<void()> done) {
    // Goes through the queue so that the callback arrives on the worker, like the other events.
    core_->timers.After(0.0, [done = std::move(done)] {
        if (done) done();
    });
}

std::unique_ptr<InterstitialAd> SimulatedAdProvider::CreateInterstitial(
    const std::string& adUnitId) {
    return std::make_unique<SimInterstitial>(
        *core_,
        std::make_shared<AdState>(AdState::Kind::Interstitial, adUnitId, AdPosition::Bottom));
}

std::unique_ptr<RewardedAd> SimulatedAdProvider::CreateRewarded(const std::string& adUnitId) {
    return std::make_unique<SimRewarded>(
        *core_, std::make_shared<AdState>(AdState::Kind::Rewarded, adUnitId, AdPosition::Bottom));
}

std::unique_ptr<BannerView> SimulatedAdProvider::CreateBanner(const std::string& adUnitId, AdSize,
                                                              AdPosition position) {
    auto st = std::make_shared<AdState>(AdState::Kind::Banner, adUnitId, position);
    {
        // Expired entries are dropped at each creation, which keeps the list from growing as
        // banners come and go.
        std::lock_guard lock(core_->mutex);
        std::erase_if(core_->banners, [](const auto& b) { return b.expired(); });
        core_->banners.push_back(st);
    }
    return std::make_unique<SimBanner>(*core_, std::move(st));
}

void SimulatedAdProvider::Advance(double seconds) {
    core_->timers.Advance(seconds);
}

void SimulatedAdProvider::OnInput(Engine& engine) {
    Advance(engine.time().unscaledDeltaTime);
}

AdOverlayState SimulatedAdProvider::overlay() const {
    const double now = core_->timers.Now();
    std::lock_guard lock(core_->mutex);
    AdOverlayState s;
    if (const auto& st = core_->showing) {
        s.visible = true;
        s.rewarded = st->kind == AdState::Kind::Rewarded;
        s.adUnitId = st->unitId;
        s.countdownOver = core_->countdownOver;
        // With a showing begun at 10 and a duration of 5, a call at 12 gives 3. The clamp covers a
        // moment past the end at which EndCountdown has not run yet.
        s.secondsLeft = core_->countdownOver ? 0.0 : std::max(0.0, core_->countdownEnd - now);
    }
    for (const auto& weak : core_->banners) {
        auto b = weak.lock();
        // A pending timer can keep a freed banner's state alive, so a successful lock alone does
        // not prove that the banner still exists.
        if (!b || !b->visible || b->destroyed) continue;
        s.bannerVisible = true;
        s.bannerUnitId = b->unitId;
        s.bannerPosition = b->position;
        break;
    }
    return s;
}

void SimulatedAdProvider::CloseAdvertisement() {
    // With nothing on screen, Close returns at its own check.
    core_->Close(core_->CurrentShowToken());
}

void SimulatedAdProvider::ClickAdvertisement() {
    std::shared_ptr<AdState> st;
    {
        std::lock_guard lock(core_->mutex);
        st = core_->showing;
    }
    if (!st) return;
    core_->Post(st, [args = st->args()](AdListener& l) {
        if (l.leavingApplication) l.leavingApplication(args);
    });
}

void SimulatedAdProvider::ClickBanner() {
    std::shared_ptr<AdState> st;
    {
        std::lock_guard lock(core_->mutex);
        // Picks by the same rule as overlay, so the tap reaches the banner the overlay reports.
        for (const auto& weak : core_->banners) {
            auto b = weak.lock();
            if (b && b->visible && !b->destroyed) {
                st = b;
                break;
            }
        }
    }
    if (!st) return;
    const AdEventArgs args = st->args();
    // Three separate entries due at once: the listener sees opening, leaving, closed only if the
    // queue keeps the order of posting. The banner itself stays visible.
    core_->Post(st, [args](AdListener& l) {
        if (l.opening) l.opening(args);
    });
    core_->Post(st, [args](AdListener& l) {
        if (l.leavingApplication) l.leavingApplication(args);
    });
    core_->Post(st, [args](AdListener& l) {
        if (l.closed) l.closed(args);
    });
}

std::thread::id SimulatedAdProvider::workerId() const {
    return core_->timers.workerId();
}

}  // namespace dw
