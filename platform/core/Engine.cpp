/*
 * Runs the game loop over an active scene and a persistent one that outlives scene loads.
 * Behaviours are called from lists sorted by registration serial. One that stops qualifying is
 * only marked, and CompactLists drops it later, so a walk in progress is not disturbed.
 * Destruction and scene requests made during a frame are likewise held back until its end, where
 * the lists are compacted before the objects they point at are freed. Building a scene or template
 * suspends waking, so the Awakes run on finished objects.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Store.h"

namespace dw {

Engine::Engine(SceneTable scenes, EngineServices services)
    : table_(std::move(scenes)), services_(services) {
    // Without a seed source the generator starts from the fixed seed 1.
    random_ = std::make_unique<Random>(services_.seeds ? services_.seeds->NextSeed() : 1u);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Both scenes are torn down and the sequences cleared before either scene is freed.
    for (auto* scene : {active_.get(), persistent_.get()})
        if (scene) teardown_.DestroyScene(*scene);
    sequences_.Clear();
    active_.reset();
    persistent_.reset();
}

Store& Engine::store() const {
    assert(services_.store);
    return *services_.store;
}
Clock& Engine::clock() const {
    assert(services_.clock);
    return *services_.clock;
}
SeedSource& Engine::seeds() const {
    assert(services_.seeds);
    return *services_.seeds;
}
Random& Engine::random() { return *random_; }

// A negative scale becomes 0, at which game time stands still and RunFixedSteps does no steps.
void Engine::SetTimeScale(float scale) { time_.timeScale = scale < 0.f ? 0.f : scale; }

void Engine::AddSystem(FrameSystem* system) { systems_.push_back(system); }
// A system removed during a pass is still in that pass's copy and may yet be called, so it must
// stay alive until the pass ends.
void Engine::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::LoadSceneNow(int buildIndex) { SwitchScene(buildIndex); }

void Engine::LoadScene(int buildIndex) {
    // The index is checked when the load is asked for, because SwitchScene uses it at the end of
    // the frame without checking again.
    if (buildIndex < 0 || buildIndex >= table_.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build");
        return;
    }
    // A second request in the same frame replaces the first, so the last one wins.
    pendingScene_ = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
    if (auto index = table_.IndexOf(name)) {
        LoadScene(*index);
    } else {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build");
    }
}

void Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= table_.size()) {
        LoadScene(buildIndex);  // logs the error
        return;
    }
    // Asked during frame 10, the load waits out that frame's end and switches at the end of frame
    // 11. Asked between frames 10 and 11, it counts as asked in 11 and switches at the end of 12.
    asyncScene_ = buildIndex;
    // Asked between frames, the coming frame counts as the asking one.
    asyncRequestedFrame_ = inFrame_ ? time_.frameCount : time_.frameCount + 1;
}

void Engine::LoadSceneAsync(std::string_view name) {
    if (auto index = table_.IndexOf(name)) {
        LoadSceneAsync(*index);
    } else {
        LoadScene(name);  // logs the error
    }
}

int Engine::AddSceneLoaded(std::function<void(Scene&)> callback) {
    sceneLoaded_.emplace_back(nextSceneLoadedId_, std::move(callback));
    return nextSceneLoadedId_++;
}

void Engine::RemoveSceneLoaded(int id) {
    std::erase_if(sceneLoaded_, [id](const auto& e) { return e.first == id; });
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    if (object.parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects: " + object.Path());
        return;
    }
    // An object already kept across loads needs no move, so asking again is harmless.
    if (&object.scene() == persistent_.get()) return;
    std::vector<SceneObject*> tree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        tree.push_back(&o);
        for (SceneObject* c : o.children()) collect(*c);
    };
    collect(object);
    Scene& from = object.scene();
    // Ownership changes one object at a time, parents before children, after the whole subtree has
    // been listed.
    for (SceneObject* o : tree) persistent_->Adopt(from.Take(o));
}

void Engine::SwitchScene(int buildIndex) {
    // Requests are cleared before anything else runs, so a load asked for by the old scene's
    // teardown or by an Awake of the new scene survives and is served at the end of a later frame.
    pendingScene_.reset();
    asyncScene_.reset();
    if (active_) teardown_.DestroyScene(*active_);
    // Loads may follow each other with no frame between: what the old scene left in the
    // engine's lists goes now, so a load costs the same the hundredth time as the first.
    teardown_.ForgetGone();
    // Has to come before the old scene is freed: compacting reads the flags of the behaviours
    // being dropped.
    CompactLists();
    sequences_.Compact();
    active_.reset();
    active_ = std::make_unique<Scene>(*this, table_.NameOf(buildIndex), buildIndex);
    // While this is above 0, Instantiate leaves its copies asleep, so no Awake sees a half-built
    // scene. It is a count because a builder may instantiate templates, which raise it again.
    ++wakeSuspended_;
    if (const auto& build = table_.BuilderOf(buildIndex)) build(*active_);
    --wakeSuspended_;
    // Every Awake of the scene in creation order, before any Start (next frame). The
    // order is taken first: an Awake that keeps its object across loads moves it out of
    // the scene's list, which must not make the walk skip the object after it.
    std::vector<SceneObject*> order;
    for (const auto& p : active_->objects_) order.push_back(p.get());
    for (SceneObject* each : order) {
        SceneObject& o = *each;
        // Objects already woken, due for destruction or inactive are passed over. The tests are
        // made as each object is reached, since an earlier Awake may have changed any of them.
        if (o.woken_ || o.destroyPending_ || !o.activeInHierarchy()) continue;
        o.woken_ = true;
        for (size_t c = 0; c < o.components_.size(); ++c) o.WakeComponent(*o.components_[c]);
    }
    // Both lists are walked as copies, so a callback may add or remove entries. One added
    // meanwhile is first called at the next load.
    for (auto& [id, cb] : std::vector(sceneLoaded_)) cb(*active_);
    for (FrameSystem* s : std::vector(systems_)) s->OnSceneLoaded(*this, *active_);
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                                 SceneObject* parent) {
    // Parent, position and rotation are set before the copy wakes, so its Awakes already find it
    // in its place.
    ++wakeSuspended_;
    SceneObject& root = tmpl.build(*active_);
    if (parent) root.SetParent(parent, false);
    root.SetLocalPosition(position);
    root.SetLocalRotation(rotation);
    --wakeSuspended_;
    // Inside another build the count is still above 0 and waking is left to whoever started the
    // outer one.
    if (!wakeSuspended_ && root.activeInHierarchy()) Wake(root);
    return root;
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0.f) {
        // The delay runs on game time: asked at 10 s with a delay of 2, the object is due at 12 s,
        // and a time scale of 0 brings it no nearer.
        teardown_.RequestAt(*object, time_.time + delay);
        return;
    }
    if (object->destroyPending_) return;
    teardown_.Request(*object);
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        // The size is read again on each turn and objects are reached by index, so an object that
        // the callback adds to the list is visited too.
        for (size_t i = 0; i < scene->objects_.size(); ++i) fn(*scene->objects_[i]);
    }
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        for (const auto& o : scene->objects_)
            if (o->tag == tag && o->activeInHierarchy()) return o.get();
    }
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

SceneObject* Engine::Find(std::string_view name) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        for (const auto& o : scene->objects_)
            if (o->name == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

SceneObject* Engine::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        for (const auto& o : scene->objects_) {
            if (o->parent() || o->name != rootName || !o->activeSelf()) continue;
            // For "A/B/C" the root name is "A" and the root looks up "B/C". A root without that
            // child does not end the search, as another root may share its name.
            SceneObject* hit =
                slash == std::string_view::npos ? o.get() : o->Find(path.substr(slash + 1));
            if (hit && hit->activeInHierarchy()) return hit;
        }
    }
    return nullptr;
}

void Engine::AddTicker(Component* component) {
    // The stored index makes a second add do nothing and lets RemoveTicker find the place without
    // a search.
    if (component->tickerIndex_ >= 0) return;
    component->tickerIndex_ = static_cast<int>(tickers_.size());
    tickers_.push_back(component);
}

void Engine::RemoveTicker(Component* component) {
    const int i = component->tickerIndex_;
    if (i < 0) return;
    // The place is emptied rather than erased, because the frame may be walking this list by
    // index.
    tickers_[i] = nullptr;
    component->tickerIndex_ = -1;
    listsHaveHoles_ = true;
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->registered_ = true;
    // Serials only grow, so comparing them gives registration order, by which the behaviour lists
    // are sorted.
    behaviour->serial_ = nextBehaviourSerial_++;
}

void Engine::UnregisterBehaviour(Behaviour* behaviour) {
    if (!behaviour->registered_) return;
    behaviour->registered_ = false;
    if (behaviour->live_) {
        behaviour->live_ = false;
        // The lists still hold the pointer after this, so the behaviour must not be freed before
        // CompactLists has run.
        listsHaveHoles_ = true;
    }
}

void Engine::BehaviourStateChanged(Behaviour& b) {
    const bool live = b.registered_ && b.enabled_ && b.awoken_ &&
                      b.gameObject().activeInHierarchy();
    if (live == b.live_) return;
    b.live_ = live;
    if (!live) {
        listsHaveHoles_ = true;
        return;
    }
    // Set even when the behaviour still has its old place, since it may have been switched off
    // before its Start ran.
    if (!b.started_) startsPending_ = true;
    if (b.inLive_) return;  // its marked places are still there
    b.inLive_ = true;
    bool moved = InsertBySerial(live_, b);
    // Bit h of the hooks stands for list h: 0 is FixedUpdate, 1 is Update, 2 is LateUpdate.
    for (int h = 0; h < 3; ++h)
        if (b.hooks_ & (1 << h)) moved |= InsertBySerial(hooked_[h], b);
    if (moved) ++liveMoves_;
}

bool Engine::InsertBySerial(std::vector<Behaviour*>& list, Behaviour& b) {
    if (list.empty() || list.back()->serial_ < b.serial_) {
        list.push_back(&b);  // the usual case: the newest behaviour
        return false;
    }
    // An older behaviour switched on late goes between its neighbours: serial 7 entering 2, 5, 9
    // lands before 9, and the true result tells running walks that their index may be stale.
    const auto at = std::upper_bound(list.begin(), list.end(), b.serial_,
                                     [](std::uint64_t s, const Behaviour* e) { return s < e->serial_; });
    list.insert(at, &b);
    return true;
}

void Engine::ActivityChanged(SceneObject& object) {
    // The order of this walk does not matter to the frame, as each behaviour is put in its place
    // by serial.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) BehaviourStateChanged(*b);
        // Below an object switched off by itself nothing changes.
        for (SceneObject* child : o->children_)
            if (child->activeSelf_) stack.push_back(child);
    }
}

void Engine::CompactLists() {
    if (!listsHaveHoles_) return;
    listsHaveHoles_ = false;
    const size_t before = live_.size();
    std::erase_if(live_, [](Behaviour* b) {
        if (b->live_) return false;
        // Lets a later activation insert the behaviour afresh. Left set, it would be taken as
        // still listed and never called again.
        b->inLive_ = false;
        return true;
    });
    for (std::vector<Behaviour*>& list : hooked_)
        std::erase_if(list, [](const Behaviour* b) { return !b->live_; });
    if (live_.size() != before) ++liveMoves_;
    std::erase(tickers_, nullptr);
    // Erasing the empty places shifts later tickers down, so each stored index is renewed or
    // RemoveTicker would empty the wrong place.
    for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]->tickerIndex_ = static_cast<int>(i);
}

void Engine::Wake(SceneObject& object) {
    // Only the object's own switch is tested here. The parents are the caller's concern, and the
    // recursion goes down only from objects that are active.
    if (!object.activeSelf_ || object.destroyPending_) return;
    object.woken_ = true;
    for (size_t c = 0; c < object.components_.size(); ++c) {
        object.WakeComponent(*object.components_[c]);
        if (!object.activeInHierarchy()) return;  // an Awake switched its own object off
    }
    for (size_t i = 0; i < object.children_.size(); ++i) Wake(*object.children_[i]);
}

void Engine::Deactivate(SceneObject& object) { DeactivateTree(object, true); }

void Engine::ComponentAttached(Component& component) {
    // Kinds marked as attached are tracked from the moment they are added to an object, active or
    // not. The others are tracked only between activation and deactivation.
    if (component.trackKind_ && component.trackAttached_)
        tracked_[component.trackKind_].Add(component);
}

void Engine::ComponentActivated(Component& component) {
    if (component.trackKind_ && !component.trackAttached_)
        tracked_[component.trackKind_].Add(component);
    component.OnActivated();
}

void Engine::ComponentDeactivated(Component& component) {
    // Leaves the set before its callback runs, as activation joins the set first, so either
    // callback finds the set already up to date.
    if (!component.trackAttached_) Untrack(component);
    component.OnDeactivated();
}

void Engine::Untrack(Component& component) {
    if (component.trackKind_ && component.trackIndex_ >= 0)
        tracked_[component.trackKind_].Remove(component);
}

// Kinds are told apart by address. One not seen before gets an empty set here, which is why the
// map is mutable.
const TrackedSet& Engine::Tracked(const TrackKind& kind) const { return tracked_[&kind]; }

bool Engine::VisitsBefore(const SceneObject& a, const SceneObject& b) const {
    const bool aLater = &a.scene() != active_.get();
    const bool bLater = &b.scene() != active_.get();
    // Objects of the active scene come first. Within one scene the scene order decides.
    if (aLater != bLater) return bLater;
    return a.sceneOrder() < b.sceneOrder();
}

void Engine::DeactivateTree(SceneObject& object, bool root) {
    // The root may already carry its new inactive flag; below it, objects that were
    // switched off themselves were not active before either.
    if ((!root && !object.activeSelf_) || !object.woken_) return;
    for (size_t c = 0; c < object.components_.size(); ++c) {
        Component& comp = *object.components_[c];
        if (auto* b = dynamic_cast<Behaviour*>(&comp)) {
            // Sequences stop before OnDisable, whether or not OnDisable is due.
            sequences_.StopAllOf(*b);
            if (b->enableCalled_) {
                // Cleared before the call, so an OnDisable that leads back here is not run a
                // second time.
                b->enableCalled_ = false;
                b->OnDisable();
            }
        } else {
            ComponentDeactivated(comp);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DeactivateTree(*object.children_[i], false);
}

// ---------------------------------------------------------------- sequences

SequenceHandle Engine::StartSequence(Behaviour& owner, Sequence sequence) {
    // An empty sequence gives an empty handle without an error, unlike an inactive owner.
    if (!sequence) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyPending()) {
        Log::Error("Sequence couldn't be started because the object '" + owner.gameObject().name +
                   "' is inactive");
        return {};
    }
    return sequences_.Start(owner, std::move(sequence), time_);
}

void Engine::StopSequence(SequenceHandle handle) { sequences_.Stop(handle); }

void Engine::StopSequencesOf(const Behaviour& owner) { sequences_.StopAllOf(owner); }

int Engine::runningSequenceCount() const { return sequences_.running(); }

// ---------------------------------------------------------------- the frame

template <class Fn>
void Engine::ForBehaviours(std::vector<Behaviour*>& list, Fn fn, bool startedOnly) {
    // Serials from here on belong to behaviours registered during the walk. The list is sorted by
    // serial, so the first such one ends it.
    const std::uint64_t registeredBefore = nextBehaviourSerial_;
    for (size_t i = 0; i < list.size();) {
        Behaviour* b = list[i];
        if (b->serial_ >= registeredBefore) break;
        if (!b->live_ || (startedOnly && !b->started_)) {
            ++i;
            continue;
        }
        const std::uint64_t moves = liveMoves_;
        fn(*b);
        // An append does not count as a move: the index stays right even if the list grew.
        if (moves == liveMoves_) {
            ++i;
        } else {  // places shifted: go on after this one
            // With serials 2, 5, 9 and 5 being called, switching on 3 makes the list 2, 3, 5, 9.
            // Stepping to index 2 would call 5 again, while the search past 5 goes on with 9.
            const std::uint64_t serial = b->serial_;
            i = std::upper_bound(list.begin(), list.end(), serial,
                                 [](std::uint64_t s, const Behaviour* e) { return s < e->serial_; }) -
                list.begin();
        }
    }
}

void Engine::RunStarts() {
    // Every live behaviour has started since the last pass, unless one became live since.
    if (!startsPending_) return;
    // Cleared before the walk, so a behaviour that becomes live during a Start sets it again. If
    // its place was already passed it starts next frame, and until then the other walks skip it as
    // not started.
    startsPending_ = false;
    ForBehaviours(
        live_,
        [](Behaviour& b) {
            if (b.started_) return;
            b.started_ = true;
            b.Start();
        },
        false);
}

void Engine::RunFixedSteps() {
    // The accumulator and the blend factor fixedAlpha keep their values while time is frozen.
    if (time_.timeScale <= 0.f) return;
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    // The small tolerance lets a sum that rounding left just short of a step still count as one. A
    // delta of 0.05 s with a step of 0.02 s runs two steps and leaves 0.01 s, so fixedAlpha
    // becomes 0.5.
    while (accumulator_ + 1e-9 >= step) {
        time_.inFixedStep = true;
        // FixedUpdate and trigger callbacks see the step length as deltaTime. The frame's own
        // value is put back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        ForBehaviours(hooked_[0], [](Behaviour& b) { b.FixedUpdate(); });
        if (active_ && active_->hasPhysics()) {
            const auto t0 = std::chrono::steady_clock::now();
            active_->physics().Step(time_.fixedDeltaTime);
            physicsSeconds_ +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            active_->physics().DispatchTriggers();
        }
        time_.fixedTime += step;
        accumulator_ -= step;
        time_.inFixedStep = false;
        if (time_.timeScale <= 0.f) {  // a trigger froze the game mid-frame
            // Steps still owed are dropped, so they do not run when time starts again.
            accumulator_ = 0.0;
            break;
        }
    }
    time_.deltaTime = frameDelta;
    time_.fixedAlpha = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
}

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    // A hitch of 0.5 s counts as 0.1 s, in the unscaled and real-time clocks as well, which bounds
    // the fixed steps the frame must catch up on.
    const float real = std::clamp(realDelta, 0.f, kMaxFrameTime);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += real;
    ++time_.frameCount;

    passSystems_.assign(systems_.begin(), systems_.end());
    for (FrameSystem* s : passSystems_) s->OnInput(*this);                      // 1
    RunStarts();                                                                 // 2
    RunFixedSteps();                                                             // 3
    ForBehaviours(hooked_[1], [](Behaviour& b) { b.Update(); });                 // 4
    sequences_.Resume(false, time_);                                             // 5
    ForBehaviours(hooked_[2], [](Behaviour& b) { b.LateUpdate(); });             // 6
    // The count is taken once, so a ticker added during the pass waits for the next frame. One
    // removed leaves an empty place, which is skipped.
    for (size_t i = 0, n = tickers_.size(); i < n; ++i) {
        Component* c = tickers_[i];
        if (c && c->alive() && c->gameObject().activeInHierarchy()) c->Tick(time_);
    }
    // Taken afresh, so a system added since the input pass already renders in this frame.
    passSystems_.assign(systems_.begin(), systems_.end());
    for (FrameSystem* s : passSystems_) s->OnRender(*this);                     // 7
    sequences_.Resume(true, time_);                                              // 8
    const std::vector<SceneObject*> destroyed = teardown_.Flush(time_.time);
    CompactLists();  // before the destroyed are freed: the lists still point at them
    if (!destroyed.empty()) {
        // Each one is sorted to its scene before any is freed: a freed object can no
        // longer say which scene held it.
        std::vector<SceneObject*> inActive, inPersistent;
        for (SceneObject* o : destroyed) {
            if (active_ && o->scene_ == active_.get())
                inActive.push_back(o);
            else if (o->scene_ == persistent_.get())
                inPersistent.push_back(o);
        }
        if (!inActive.empty()) active_->RemoveDestroyed(inActive);
        if (!inPersistent.empty()) persistent_->RemoveDestroyed(inPersistent);
    }
    // A plain request goes before an asynchronous one, which SwitchScene then drops.
    if (pendingScene_) {
        SwitchScene(*pendingScene_);
    } else if (asyncScene_ && time_.frameCount > asyncRequestedFrame_) {
        SwitchScene(*asyncScene_);
    }
    input_.EndFrame();
    // Still set during the switch above, so an asynchronous load asked for by the new scene's
    // Awake counts this frame as the asking one.
    inFrame_ = false;
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Behaviours that have not started yet are told as well.
    ForBehaviours(live_, [paused](Behaviour& b) { b.OnApplicationPause(paused); }, false);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks, so a call from inside one of them returns at once.
    shutDown_ = true;
    ForBehaviours(live_, [](Behaviour& b) { b.OnApplicationQuit(); }, false);
    // Saving comes last so that what the quit callbacks wrote to the store is kept. A run without
    // a store skips it.
    if (services_.store) services_.store->Save();
}

}  // namespace dw
