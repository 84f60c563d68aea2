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

struct Engine::SequenceEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Sequence::Handle handle;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    long long frame = 0;
    bool running = false;
    bool killed = false;

    bool live() const { return static_cast<bool>(handle); }
    void Free() {
        if (handle) handle.destroy();
        handle = {};
    }
};

Engine::Engine(SceneTable scenes, EngineServices services)
    : table_(std::move(scenes)), services_(services) {
    random_ = std::make_unique<Random>(services_.seeds ? services_.seeds->NextSeed() : 1u);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    for (auto* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        for (SceneObject* root : scene->roots()) DestroyTree(*root);
    }
    for (auto& s : sequences_) s->Free();
    sequences_.clear();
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

void Engine::SetTimeScale(float scale) { time_.timeScale = scale < 0.f ? 0.f : scale; }

void Engine::AddSystem(FrameSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::LoadSceneNow(int buildIndex) { SwitchScene(buildIndex); }

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= table_.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build");
        return;
    }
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
    if (&object.scene() == persistent_.get()) return;
    std::vector<SceneObject*> tree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        tree.push_back(&o);
        for (SceneObject* c : o.children()) collect(*c);
    };
    collect(object);
    Scene& from = object.scene();
    for (SceneObject* o : tree) persistent_->Adopt(from.Take(o));
}

void Engine::SwitchScene(int buildIndex) {
    pendingScene_.reset();
    asyncScene_.reset();
    if (active_) {
        for (SceneObject* root : active_->roots()) DestroyTree(*root);
        active_.reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    active_ = std::make_unique<Scene>(*this, table_.NameOf(buildIndex), buildIndex);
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
        if (o.woken_ || o.destroyPending_ || !o.activeInHierarchy()) continue;
        o.woken_ = true;
        for (size_t c = 0; c < o.components_.size(); ++c) o.WakeComponent(*o.components_[c]);
    }
    for (auto& [id, cb] : std::vector(sceneLoaded_)) cb(*active_);
    for (FrameSystem* s : std::vector(systems_)) s->OnSceneLoaded(*this, *active_);
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::Instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                                 SceneObject* parent) {
    ++wakeSuspended_;
    SceneObject& root = tmpl.build(*active_);
    if (parent) root.SetParent(parent, false);
    root.SetLocalPosition(position);
    root.SetLocalRotation(rotation);
    --wakeSuspended_;
    if (!wakeSuspended_ && root.activeInHierarchy()) Wake(root);
    return root;
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), time_.time + delay});
        return;
    }
    if (object->destroyPending_) return;
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.destroyPending_ = true;
        for (SceneObject* c : o.children()) mark(*c);
    };
    mark(*object);
    pendingDestroy_.push_back(object);
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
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
            SceneObject* hit =
                slash == std::string_view::npos ? o.get() : o->Find(path.substr(slash + 1));
            if (hit && hit->activeInHierarchy()) return hit;
        }
    }
    return nullptr;
}

void Engine::AddTicker(Component* component) { tickers_.push_back(component); }

void Engine::RemoveTicker(Component* component) {
    std::replace(tickers_.begin(), tickers_.end(), component, static_cast<Component*>(nullptr));
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterBehaviour(Behaviour* behaviour) { behaviours_.push_back(behaviour); }

void Engine::UnregisterBehaviour(Behaviour* behaviour) {
    std::replace(behaviours_.begin(), behaviours_.end(), behaviour,
                 static_cast<Behaviour*>(nullptr));
}

void Engine::Wake(SceneObject& object) {
    if (!object.activeSelf_ || object.destroyPending_) return;
    object.woken_ = true;
    for (size_t c = 0; c < object.components_.size(); ++c) {
        object.WakeComponent(*object.components_[c]);
        if (!object.activeInHierarchy()) return;  // an Awake switched its own object off
    }
    for (size_t i = 0; i < object.children_.size(); ++i) Wake(*object.children_[i]);
}

void Engine::Deactivate(SceneObject& object) { DeactivateTree(object, true); }

void Engine::ComponentActivated(Component& component) {
    if (component.trackKind_) tracked_[component.trackKind_].Add(component);
    component.OnActivated();
}

void Engine::ComponentDeactivated(Component& component) {
    if (component.trackKind_) tracked_[component.trackKind_].Remove(component);
    component.OnDeactivated();
}

const TrackedSet& Engine::Tracked(const TrackKind& kind) const { return tracked_[&kind]; }

bool Engine::VisitsBefore(const SceneObject& a, const SceneObject& b) const {
    const bool aLater = &a.scene() != active_.get();
    const bool bLater = &b.scene() != active_.get();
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
            StopSequencesOf(*b);
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                b->OnDisable();
            }
        } else {
            ComponentDeactivated(comp);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DeactivateTree(*object.children_[i], false);
}

void Engine::DestroyTree(SceneObject& object) {
    if (!object.alive()) return;
    if (object.activeInHierarchy()) Deactivate(object);
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    std::vector<SceneObject*> tree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        tree.push_back(&o);
        o.destroyPending_ = true;
        for (SceneObject* c : o.children_) collect(*c);
    };
    collect(object);
    for (SceneObject* o : tree) {
        for (auto& comp : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
                StopSequencesOf(*b);
                if (b->awoken_) b->OnDestroy();
                UnregisterBehaviour(b);
            } else {
                if (comp->trackKind_) tracked_[comp->trackKind_].Remove(*comp);
                comp->OnComponentDestroyed();
            }
            RemoveTicker(comp.get());
        }
    }
    for (SceneObject* o : tree) {
        for (auto& comp : o->components_) comp->Invalidate();
        o->Invalidate();
    }
}

void Engine::FlushDestroyed() {
    for (auto& d : delayedDestroys_)
        if (d.object && time_.time >= d.at) {
            Destroy(d.object.get());
            d.object.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    bool any = false;
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (SceneObject* o : batch) {
            DestroyTree(*o);
            any = true;
        }
    }
    if (any) {
        if (active_) active_->RemoveDestroyed();
        persistent_->RemoveDestroyed();
    }
    std::erase(behaviours_, nullptr);
    std::erase(tickers_, nullptr);
}

// ---------------------------------------------------------------- sequences

SequenceHandle Engine::StartSequence(Behaviour& owner, Sequence sequence) {
    if (!sequence) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyPending()) {
        Log::Error("Sequence couldn't be started because the object '" + owner.gameObject().name +
                   "' is inactive");
        return {};
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = nextSequenceId_++;
    entry->owner = &owner;
    entry->handle = sequence.Release();
    const SequenceHandle handle{entry->id};
    SequenceEntry* e = entry.get();
    sequences_.push_back(std::move(entry));
    // Runs at once up to its first wait.
    e->running = true;
    e->handle.resume();
    e->running = false;
    if (e->handle.done() || e->killed) {
        e->Free();
    } else {
        auto& p = e->handle.promise();
        e->wait = p.wait;
        e->frame = time_.frameCount;
        e->until = p.wait == WaitKind::RealSeconds ? time_.realtimeSinceStartup + p.seconds
                                                   : time_.time + p.seconds;
    }
    return handle;
}

void Engine::StopSequence(SequenceHandle handle) {
    if (!handle) return;
    for (auto& e : sequences_) {
        if (e->id != handle.id || !e->live()) continue;
        if (e->running)
            e->killed = true;
        else
            e->Free();
        return;
    }
}

void Engine::StopSequencesOf(const Behaviour& owner) {
    for (auto& e : sequences_) {
        if (e->owner != &owner || !e->live()) continue;
        if (e->running)
            e->killed = true;
        else
            e->Free();
    }
}

int Engine::runningSequenceCount() const {
    return static_cast<int>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) { return e->live(); }));
}

void Engine::ResumeSequences(bool endOfFrame) {
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry* e = sequences_[i].get();
        if (!e->live()) continue;
        bool due = false;
        if (endOfFrame) {
            due = e->wait == WaitKind::EndOfFrame;
        } else if (time_.frameCount > e->frame) {
            switch (e->wait) {
                case WaitKind::NextFrame:
                case WaitKind::None: due = true; break;
                case WaitKind::GameSeconds: due = time_.time >= e->until; break;
                case WaitKind::RealSeconds: due = time_.realtimeSinceStartup >= e->until; break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (!due) continue;
        e->running = true;
        e->handle.resume();
        e = sequences_[i].get();
        e->running = false;
        if (e->handle.done() || e->killed) {
            e->Free();
            continue;
        }
        auto& p = e->handle.promise();
        e->wait = p.wait;
        e->frame = time_.frameCount;
        e->until = p.wait == WaitKind::RealSeconds ? time_.realtimeSinceStartup + p.seconds
                                                   : time_.time + p.seconds;
    }
    std::erase_if(sequences_, [](const auto& e) { return !e->live(); });
}

// ---------------------------------------------------------------- the frame

void Engine::ForBehaviours(const std::function<void(Behaviour&)>& fn, bool startedOnly) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->enabled_ || !b->awoken_) continue;
        if (startedOnly && !b->started_) continue;
        if (!b->gameObject().activeInHierarchy()) continue;
        fn(*b);
    }
}

void Engine::RunStarts() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->enabled_ || !b->awoken_) continue;
        if (!b->gameObject().activeInHierarchy()) continue;
        b->started_ = true;
        b->Start();
    }
}

void Engine::RunFixedSteps() {
    if (time_.timeScale <= 0.f) return;
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    while (accumulator_ + 1e-9 >= step) {
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        ForBehaviours([](Behaviour& b) { b.FixedUpdate(); });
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
            accumulator_ = 0.0;
            break;
        }
    }
    time_.deltaTime = frameDelta;
    time_.fixedAlpha = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
}

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    const float real = std::clamp(realDelta, 0.f, kMaxFrameTime);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup += real;
    ++time_.frameCount;

    for (FrameSystem* s : std::vector(systems_)) s->OnInput(*this);            // 1
    RunStarts();                                                                 // 2
    RunFixedSteps();                                                             // 3
    ForBehaviours([](Behaviour& b) { b.Update(); });                             // 4
    ResumeSequences(false);                                                      // 5
    ForBehaviours([](Behaviour& b) { b.LateUpdate(); });                         // 6
    for (size_t i = 0, n = tickers_.size(); i < n; ++i) {
        Component* c = tickers_[i];
        if (c && c->alive() && c->gameObject().activeInHierarchy()) c->Tick(time_);
    }
    for (FrameSystem* s : std::vector(systems_)) s->OnRender(*this);           // 7
    ResumeSequences(true);                                                       // 8
    FlushDestroyed();
    if (pendingScene_) {
        SwitchScene(*pendingScene_);
    } else if (asyncScene_ && time_.frameCount > asyncRequestedFrame_) {
        SwitchScene(*asyncScene_);
    }
    input_.EndFrame();
    inFrame_ = false;
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ForBehaviours([paused](Behaviour& b) { b.OnApplicationPause(paused); }, false);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    ForBehaviours([](Behaviour& b) { b.OnApplicationQuit(); }, false);
    if (services_.store) services_.store->Save();
}

}  // namespace dw
