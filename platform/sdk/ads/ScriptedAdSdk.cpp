/*
 * Records what is asked of advertisement objects and raises their events only when told to. Each
 * Create call adds a Record to the shared list and returns a ScriptedAd that writes its calls into
 * that record. Queries find records by unit identifier, and Fire sends an event through the newest
 * match's listener on the worker. The mutex in Shared is not recursive, so methods that call
 * Newest or Make take it themselves only after those have returned.
 */
#include "platform/sdk/ads/ScriptedAdSdk.h"

namespace dw {

// Held by shared_ptr from the SDK, its advertisements and queued events, so whichever goes last
// frees it. The mutex covers the list and the changing fields of each record.
struct ScriptedAdSdk::Shared {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Record>> records;
    int initializeCalls = 0;
    std::function<void()> pendingInit;
};

namespace {

using Record = ScriptedAdSdk::Record;
using Shared = ScriptedAdSdk::Shared;

// Every object kind shares this body; it only writes down what it is asked.
class ScriptedAd final : public InterstitialAd, public RewardedAd, public BannerView {
  public:
    ScriptedAd(std::shared_ptr<Shared> shared, std::shared_ptr<Record> rec)
        : shared_(std::move(shared)), rec_(std::move(rec)) {}
    // The record stays in the list with its counts after the object is gone; clearing live makes
    // an event that has not started yet skip its handlers.
    ~ScriptedAd() override {
        std::lock_guard lock(shared_->mutex);
        rec_->live = false;
    }
    void SetListener(AdListener listener) override {
        std::lock_guard lock(shared_->mutex);
        rec_->listener = std::move(listener);
    }
    // Loading only counts and stores the request. No event follows until Fire is called.
    void LoadAd(const AdRequest& request) override {
        std::lock_guard lock(shared_->mutex);
        ++rec_->loads;
        rec_->requests.push_back(request);
    }
    bool IsLoaded() const override {
        std::lock_guard lock(shared_->mutex);
        // Destroy wins over loaded: after one call this stays false, even if a later Loaded event
        // sets the flag again.
        return rec_->loaded && rec_->destroys == 0;
    }
    void Show() override {
        std::lock_guard lock(shared_->mutex);
        // loaded is left as it is, so the advertisement still counts as loaded after a show until
        // SetLoaded clears it.
        ++rec_->shows;
    }
    void Hide() override {
        std::lock_guard lock(shared_->mutex);
        ++rec_->hides;
    }
    void Destroy() override {
        std::lock_guard lock(shared_->mutex);
        ++rec_->destroys;
    }

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Record> rec_;
};

}  // namespace

ScriptedAdSdk::ScriptedAdSdk() : shared_(std::make_shared<Shared>()) {}
ScriptedAdSdk::~ScriptedAdSdk() = default;

void ScriptedAdSdk::Initialize(std::function<void()> done) {
    std::lock_guard lock(shared_->mutex);
    ++shared_->initializeCalls;
    // The callback waits here for CompleteInitialize. A second Initialize before that replaces the
    // first callback, while the count still goes to 2.
    shared_->pendingInit = std::move(done);
}

// The kind and identifier are filled in before the record joins the list, so a lookup never finds
// one without them.
std::shared_ptr<Record> ScriptedAdSdk::Make(Kind kind, const std::string& adUnitId) {
    auto rec = std::make_shared<Record>();
    rec->kind = kind;
    rec->adUnitId = adUnitId;
    std::lock_guard lock(shared_->mutex);
    shared_->records.push_back(rec);
    return rec;
}

std::unique_ptr<InterstitialAd> ScriptedAdSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<ScriptedAd>(shared_, Make(Kind::Interstitial, adUnitId));
}

std::unique_ptr<RewardedAd> ScriptedAdSdk::CreateRewarded(const std::string& adUnitId) {
    return std::make_unique<ScriptedAd>(shared_, Make(Kind::Rewarded, adUnitId));
}

std::unique_ptr<BannerView> ScriptedAdSdk::CreateBanner(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) {
    auto rec = Make(Kind::Banner, adUnitId);
    {
        // Make has already put the record in the list, so these two fields need the lock.
        std::lock_guard lock(shared_->mutex);
        rec->size = size;
        rec->position = position;
    }
    return std::make_unique<ScriptedAd>(shared_, std::move(rec));
}

int ScriptedAdSdk::initializeCalls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->initializeCalls;
}

std::vector<std::string> ScriptedAdSdk::created() const {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> out;
    // Identifiers appear in creation order and repeat when several objects share one; destroyed
    // objects are included.
    for (const auto& r : shared_->records) out.push_back(r->adUnitId);
    return out;
}

std::shared_ptr<Record> ScriptedAdSdk::Newest(const std::string& adUnitId) const {
    std::lock_guard lock(shared_->mutex);
    // Records are appended, so searching from the back finds the latest. If "a", "b", "a" were
    // created, "a" gives the third record.
    for (auto it = shared_->records.rbegin(); it != shared_->records.rend(); ++it)
        if ((*it)->adUnitId == adUnitId) return *it;
    return nullptr;
}

Record ScriptedAdSdk::record(const std::string& adUnitId) const {
    auto rec = Newest(adUnitId);
    // An unknown identifier gives a default Record, so its counts can be read without a null
    // check.
    if (!rec) return {};
    std::lock_guard lock(shared_->mutex);
    return *rec;
}

int ScriptedAdSdk::objectCount(const std::string& adUnitId) const {
    std::lock_guard lock(shared_->mutex);
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Records are not removed, so this counts
    // objects ever made.
    for (const auto& r : shared_->records) n += r->adUnitId == adUnitId;
    return n;
}

void ScriptedAdSdk::SetLoaded(const std::string& adUnitId, bool loaded) {
    // Changes the flag on the newest object without raising an event; an unknown identifier is
    // ignored.
    if (auto rec = Newest(adUnitId)) {
        std::lock_guard lock(shared_->mutex);
        rec->loaded = loaded;
    }
}

void ScriptedAdSdk::Fire(const std::string& adUnitId, AdEvent event, const std::string& message) {
    auto rec = Newest(adUnitId);
    if (!rec) return;
    // The lambda owns its shared pointers, so the state and the record last until the event has
    // run.
    worker_.After(0.0, [shared = shared_, rec, event, message] {
        AdListener l;
        {
            std::lock_guard lock(shared->mutex);
            if (!rec->live) return;
            // Set before the handler is called, so IsLoaded() can already be true inside loaded.
            if (event == AdEvent::Loaded) rec->loaded = true;
            // The listener is copied and called without the lock, so a handler may call back into
            // the advertisement, which takes the same mutex.
            l = rec->listener;
        }
        // The identifier is written only in Make, so it is read here without the lock.
        const AdEventArgs args{rec->adUnitId};
        switch (event) {
            case AdEvent::Loaded:
                if (l.loaded) l.loaded();
                break;
            case AdEvent::FailedToLoad:
                if (l.failedToLoad) l.failedToLoad(message);
                break;
            case AdEvent::Opening:
                if (l.opening) l.opening(args);
                break;
            case AdEvent::FailedToShow:
                if (l.failedToShow) l.failedToShow(message);
                break;
            case AdEvent::EarnedReward:
                if (l.earnedReward) l.earnedReward(Reward{});
                break;
            case AdEvent::Closed:
                if (l.closed) l.closed(args);
                break;
            case AdEvent::LeavingApplication:
                if (l.leavingApplication) l.leavingApplication(args);
                break;
        }
    });
    // Time does not move, but the call waits until the event queued with delay 0 has run. A test
    // can check the results as soon as Fire returns, and a handler on the worker must not call
    // Fire.
    worker_.AdvanceTo(worker_.Now());
}

void ScriptedAdSdk::CompleteInitialize() {
    std::function<void()> done;
    {
        std::lock_guard lock(shared_->mutex);
        done = std::move(shared_->pendingInit);
        // A moved-from std::function has an unspecified value; clearing it makes a second call
        // find nothing to run.
        shared_->pendingInit = nullptr;
    }
    if (!done) return;
    worker_.After(0.0, std::move(done));
    // Returns once the callback has finished on the worker.
    worker_.AdvanceTo(worker_.Now());
}

}  // namespace dw
