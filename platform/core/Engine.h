#pragma once
// The engine: scenes, the frame loop, timed sequences, deferred destruction and the
// services behaviours reach through their object (store, clock, input, randomness).
//
// One frame, in this order (tests depend on it):
//   1. Input: frame systems route this frame's pointer events to widgets (keys were
//      recorded into Input before the frame began).
//   2. Start of every behaviour that is active, enabled, awake and not yet started.
//   3. Fixed steps: the accumulator gains deltaTime (real × scale); while it holds a whole
//      step (0.02 s): FixedUpdate of all, one physics step, then trigger-enter callbacks.
//      Time scale 0 means no fixed step.
//   4. Update of all.
//   5. Timed sequences: those waiting for the next frame, for game time or for real time
//      that has elapsed resume.
//   6. LateUpdate of all; then component ticks (animators and their events, particles).
//   7. Render (frame systems; nothing headless).
//   8. End-of-frame sequences; deferred destruction; a requested scene switch.
// Input's per-frame edges (keys pressed/released this frame) are cleared after step 8.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneTable.h"
#include "platform/core/SceneTeardown.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/TrackedSet.h"
#include "platform/input/Input.h"

namespace dw {

class Behaviour;
class Store;
class Clock;
class SeedSource;
class Random;
class NotificationScheduler;
class UrlOpener;
class Display;
struct Sdks;

/// A system the frame calls at fixed points: UI routing, rendering, overlays.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(Engine& engine) { (void)engine; }
    virtual void OnRender(Engine& engine) { (void)engine; }
    virtual void OnSceneLoaded(Engine& engine, Scene& scene) {
        (void)engine;
        (void)scene;
    }
};

/// What the engine is given; the application owns all of it and outlives the engine.
struct EngineServices {
    Store* store = nullptr;
    Clock* clock = nullptr;
    SeedSource* seeds = nullptr;
    /// The phone's local notification scheduler (a stand-in on desktop); may be absent.
    NotificationScheduler* notifications = nullptr;
    /// Opens web addresses (the desktop's browser, or only logged when headless).
    UrlOpener* urls = nullptr;
    /// Full screen, vsync, frame cap and interface scale; absent in tests without one.
    Display* display = nullptr;
    /// The phone SDK stand-ins; null (or any member null) when the run has none.
    Sdks* sdks = nullptr;
};

class Engine {
  public:
    Engine(SceneTable scenes, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services ---
    Store& store() const;
    /// Puts another store in the live one's place (a replay being watched plays on a copy,
    /// so it credits nothing). Between frames only; `store` must outlive its use.
    void SetStore(Store* store) { services_.store = store; }
    Clock& clock() const;
    SeedSource& seeds() const;
    /// Null when the application runs without a notification scheduler.
    NotificationScheduler* notifications() const { return services_.notifications; }
    /// May be absent (tests): then addresses are only logged.
    UrlOpener* urls() const { return services_.urls; }
    /// The opener comes with the window, which is made after the engine.
    void SetUrlOpener(UrlOpener* urls) { services_.urls = urls; }
    /// May be absent (tests, tools): then display options are only stored.
    Display* display() const { return services_.display; }
    /// The display comes with the window, which is made after the engine.
    void SetDisplay(Display* display) { services_.display = display; }
    /// The engine's shared generator, seeded from the seed source at start.
    Random& random();
    /// May be null: tests and tools often run without SDKs.
    Sdks* sdks() const { return services_.sdks; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale);
    float timeScale() const { return time_.timeScale; }
    /// Real seconds spent stepping the active scene's physics world since the engine
    /// began, for profiles that set the rest of the frame against the physics.
    double physicsSeconds() const { return physicsSeconds_; }
    /// The frame clocks and the fixed-step accumulator: what a recorded run needs to start
    /// its replay on the same step phase and the same game time.
    struct ClockState {
        Time time;
        double accumulator = 0.0;
    };
    ClockState clockState() const { return {time_, accumulator_}; }
    /// Puts the clocks back to a recorded state. Outside a frame only.
    void RestoreClockState(const ClockState& state) {
        time_ = state.time;
        accumulator_ = state.accumulator;
    }
    /// Longest real frame the loop accepts; longer frames are clamped to it.
    static constexpr float kMaxFrameTime = 0.1f;

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // --- scenes ---
    const SceneTable& sceneTable() const { return table_; }
    /// Loads at once (outside a frame): used to start the game and by tests.
    void LoadSceneNow(int buildIndex);
    /// Switches at the end of this frame.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    /// Switches at the end of the next frame.
    void LoadSceneAsync(int buildIndex);
    void LoadSceneAsync(std::string_view name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const Scene& persistentScene() const { return *persistent_; }
    bool hasActiveScene() const { return active_ != nullptr; }
    /// Called after a scene is built and awake. Returns an id for RemoveSceneLoaded.
    int AddSceneLoaded(std::function<void(Scene&)> callback);
    void RemoveSceneLoaded(int id);
    /// Moves a root object (with its subtree) into the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);

    // --- objects ---
    /// Builds a copy of the template in the active scene at `position` with `rotation`
    /// degrees, under `parent` when given; then wakes it. Returns its root.
    SceneObject& Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation = 0.f,
                             SceneObject* parent = nullptr);
    /// Destroyed at the end of this frame, or after `delay` seconds of game time.
    void Destroy(SceneObject* object, float delay = 0.f);
    /// First active object with the tag (active scene, then persistent), or nullptr.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// First active object with the name.
    SceneObject* Find(std::string_view name) const;
    /// "Root/Child/Leaf": an active root by name, then children by name; must be active.
    SceneObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindComponent() const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& o) {
            if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
        });
        return found;
    }
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
    /// The components of `kind` active in the hierarchy now (see TrackedSet).
    const TrackedSet& Tracked(const TrackKind& kind) const;
    /// Whether `a` comes before `b` in the order ForEachObject visits them.
    bool VisitsBefore(const SceneObject& a, const SceneObject& b) const;

    // --- components that tick after LateUpdate ---
    void AddTicker(Component* component);
    void RemoveTicker(Component* component);

    // --- the frame ---
    /// Runs one frame of `realDelta` seconds (clamped to kMaxFrameTime).
    void Frame(float realDelta);
    /// Application paused or resumed: OnApplicationPause of every behaviour.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Asks the loop to end after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// OnApplicationQuit of every behaviour, then the store is saved. Call once, last.
    void Shutdown();

    /// Called by an object-activation to wake behaviours and components (internal).
    bool wakeSuspended() const { return wakeSuspended_ > 0; }

    // Sequences (used by Behaviour).
    SequenceHandle StartSequence(Behaviour& owner, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequencesOf(const Behaviour& owner);
    int runningSequenceCount() const;

    // Behaviour bookkeeping (used by SceneObject).
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void Wake(SceneObject& object);
    void Deactivate(SceneObject& object);
    /// Whether a behaviour is enabled, awake and active in the hierarchy may have changed:
    /// for one behaviour, or for every behaviour of an object's subtree.
    void BehaviourStateChanged(Behaviour& behaviour);
    void ActivityChanged(SceneObject& object);
    /// A component was added to an object (before it wakes).
    void ComponentAttached(Component& component);
    /// A component that is not a behaviour became active, or stopped being active.
    void ComponentActivated(Component& component);
    void ComponentDeactivated(Component& component);

  private:
    friend class SceneTeardown;
    void RunStarts();
    void RunFixedSteps();
    /// Calls `fn` on every behaviour that is enabled, awake and active (and started, when
    /// `startedOnly`), in registration order, as each one is reached: a behaviour switched
    /// on during the walk is called if its place comes later, one registered during the
    /// walk waits for the next.
    template <class Fn>
    void ForBehaviours(std::vector<Behaviour*>& list, Fn fn, bool startedOnly = true);
    // Gives `b` its place in `list` by registration order; true when places shifted.
    static bool InsertBySerial(std::vector<Behaviour*>& list, Behaviour& b);
    void SwitchScene(int buildIndex);
    void DeactivateTree(SceneObject& object, bool root);
    void Untrack(Component& component);
    /// Drops the places of removed behaviours and tickers (never inside a walk of them).
    void CompactLists();

    SceneTable table_;
    EngineServices services_;
    std::unique_ptr<Random> random_;
    Input input_;
    Time time_;
    double accumulator_ = 0.0;
    double physicsSeconds_ = 0.0;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<FrameSystem*> systems_;
    // The systems as a frame's pass over them began (one added or removed meanwhile waits
    // for the next pass), kept between frames so that a frame allocates nothing for it.
    std::vector<FrameSystem*> passSystems_;
    // The behaviours the frame calls (enabled, awake, active), in registration order, so
    // behaviours of inactive objects cost a frame nothing. One that stops qualifying keeps
    // its place, marked, until CompactLists; `liveMoves_` grows when places shift.
    std::vector<Behaviour*> live_;
    // The live behaviours whose class has a FixedUpdate, an Update, a LateUpdate (in that
    // order), kept exactly as `live_` is.
    std::vector<Behaviour*> hooked_[3];
    // Some live behaviour may not have started: the start pass has work.
    bool startsPending_ = false;
    std::uint64_t liveMoves_ = 0;
    std::uint64_t nextBehaviourSerial_ = 0;
    // In registration order; a removed one leaves an empty place until CompactLists.
    std::vector<Component*> tickers_;
    bool listsHaveHoles_ = false;
    mutable std::unordered_map<const TrackKind*, TrackedSet> tracked_;
    SequenceScheduler sequences_;
    SceneTeardown teardown_{*this};
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded_;
    int nextSceneLoadedId_ = 1;
    std::optional<int> pendingScene_;
    std::optional<int> asyncScene_;
    long long asyncRequestedFrame_ = -1;
    int wakeSuspended_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

}  // namespace dw
