// Cost of one physics step of a level: a car (chassis with a roof fixture, two wheels on
// motor joints) driving over a 2,000-segment terrain past 300 coin triggers. The same
// layout is stepped through the engine (components in a scene, PhysicsWorld::Step and
// DispatchTriggers) and through Box2D alone, the two worlds alike to the last bit (the
// same frictions, and each anchor, axis and offset worked out as the engine works them
// out), so the car takes the same path in both. Target: engine ≤ 1.1 × raw Box2D.
// BM_EngineVsRawBox2D checks the path and reports both and the ratio in one run.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/store/Store.h"

namespace {

using namespace dw;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kStepsPerDrive = 500;  // 10 s of driving
constexpr int kSegments = 2000;
constexpr int kCoins = 300;
constexpr float kMotorSpeed = -720.f;  // degrees per second: forward
constexpr float kMotorTorque = 60.f;
// What a collider gets when its definition names no friction.
constexpr float kTerrainFriction = Collider2DDef{}.friction;

// ---------------------------------------------------------------- the shared layout

float Height(float x) {
    return 1.5f * std::sin(0.07f * x) + 0.5f * std::sin(0.23f * x);
}

// Surface left to right, closed underneath: the way a level author draws it.
std::vector<Vec2> TerrainOutline() {
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSegments; ++i) {
        const float x = -20.f + 0.5f * i;
        pts.push_back({x, Height(x)});
    }
    pts.push_back({pts.back().x, -10.f});
    pts.push_back({-20.f, -10.f});
    return pts;
}

Vec2 CoinAt(int i) {
    const float x = 3.f + 3.f * i;
    return {x, Height(x) + 1.2f};
}

const Vec2 kCarStart{0.f, Height(0.f) + 1.3f};
const Vec2 kWheelOffset[2] = {{-0.7f, -0.45f}, {0.7f, -0.45f}};
const Vec2 kRoofOffset{0.f, 0.45f};

// ---------------------------------------------------------------- through the engine

struct CoinCounter : Behaviour {
    void OnTriggerEnter2D(Collider2D& other) override {
        (void)other;
        ++coins;
    }
    int coins = 0;
};

class EngineLevel {
  public:
    EngineLevel() {
        SceneTable table;
        table.Add("Bench", [](Scene&) {});
        clock_.Set(DateTime::FromParts(2026, 1, 1, 0, 0, 0));
        seeds_.Fix(1);
        engine_ = std::make_unique<Engine>(std::move(table),
                                           EngineServices{store_.get(), &clock_, &seeds_});
    }

    void Build() {
        engine_->LoadSceneNow(0);
        Scene& s = engine_->activeScene();
        s.CreateObject("Ground").AddComponent<PolygonCollider2D>(TerrainOutline());
        for (int i = 0; i < kCoins; ++i) {
            SceneObject& coin = s.CreateObject("Coin");
            coin.SetPosition(CoinAt(i));
            coin.AddComponent<CircleCollider2D>(0.3f, Collider2DDef{.isTrigger = true});
        }
        SceneObject& car = s.CreateObject("Car");
        car.SetPosition(kCarStart);
        car.AddComponent<Rigidbody2D>();
        car.AddComponent<BoxCollider2D>(Vec2{2.f, 0.5f}, Collider2DDef{.density = 5.f});
        counter = &car.AddComponent<CoinCounter>();
        SceneObject& roof = s.CreateObject("Roof", &car);
        roof.SetLocalPosition({kRoofOffset.x, kRoofOffset.y, 0.f});
        roof.AddComponent<BoxCollider2D>(Vec2{1.f, 0.4f}, Collider2DDef{.density = 5.f});
        for (Vec2 at : kWheelOffset) {
            SceneObject& w = s.CreateObject("Wheel", &car);
            w.SetLocalPosition(at);
            auto& rb = w.AddComponent<Rigidbody2D>();
            w.AddComponent<CircleCollider2D>(0.35f, Collider2DDef{.friction = 0.9f});
            car.AddComponent<WheelJoint2D>(WheelJoint2DDef{.connectedBody = &rb,
                                                           .anchor = at,
                                                           .useMotor = true,
                                                           .motor = {kMotorSpeed, kMotorTorque}});
        }
        carObject = &car;
    }

    void Step() {
        PhysicsWorld& p = engine_->activeScene().physics();
        p.Step(kStep);
        p.DispatchTriggers();
    }

    SceneObject* carObject = nullptr;
    CoinCounter* counter = nullptr;

  private:
    std::unique_ptr<Store> store_ = Store::InMemory();
    dw::Clock clock_;
    SeedSource seeds_{clock_};
    std::unique_ptr<Engine> engine_;
};

// ---------------------------------------------------------------- Box2D alone

struct SensorCounter : b2ContactListener {
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++coins;
    }
    int coins = 0;
};

class RawLevel {
  public:
    void Build() {
        world_ = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
        listener_ = SensorCounter{};
        world_->SetContactListener(&listener_);
        b2BodyDef sd;
        b2Body* ground = world_->CreateBody(&sd);
        // The same layout as the engine builds: one static body with the terrain as a
        // counter-clockwise chain loop and every coin as a sensor fixture.
        std::vector<Vec2> outline = TerrainOutline();
        std::vector<b2Vec2> loop;
        for (auto it = outline.rbegin(); it != outline.rend(); ++it)
            loop.emplace_back(it->x, it->y);
        b2ChainShape chain;
        chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
        AddFixture(ground, chain, 0.f, kTerrainFriction);
        for (int i = 0; i < kCoins; ++i) {
            b2CircleShape coin;
            coin.m_p.Set(CoinAt(i).x, CoinAt(i).y);
            coin.m_radius = 0.3f;
            b2FixtureDef fd;
            fd.shape = &coin;
            fd.isSensor = true;
            ground->CreateFixture(&fd);
        }

        b2BodyDef cd;
        cd.type = b2_dynamicBody;
        cd.position.Set(kCarStart.x, kCarStart.y);
        cd.angularDamping = 0.05f;
        car_ = world_->CreateBody(&cd);
        b2PolygonShape chassis;
        chassis.SetAsBox(1.f, 0.25f);
        AddFixture(car_, chassis, 5.f, 0.4f);
        b2PolygonShape roof;
        const Vec2 roofAt = (kCarStart + kRoofOffset) - kCarStart;  // body frame, as the engine has it
        roof.SetAsBox(0.5f, 0.2f, {roofAt.x, roofAt.y}, 0.f);
        AddFixture(car_, roof, 5.f, 0.4f);
        // As the engine does: the wheels' bodies first, the joints once both exist, each
        // anchor and axis worked out the way the engine works them out.
        b2Body* wheels[2];
        for (int i = 0; i < 2; ++i) {
            const Vec2 at = kWheelOffset[i];
            b2BodyDef wd = cd;
            wd.position.Set(kCarStart.x + at.x, kCarStart.y + at.y);
            wheels[i] = world_->CreateBody(&wd);
            b2CircleShape tyre;
            tyre.m_radius = 0.35f;
            AddFixture(wheels[i], tyre, 1.f, 0.9f);
        }
        const float axis = WheelJoint2DDef{}.suspension.angle * kDegToRad;
        for (int i = 0; i < 2; ++i) {
            const Vec2 anchor = (kCarStart + kWheelOffset[i]) - kCarStart;
            b2WheelJointDef jd;
            jd.bodyA = car_;
            jd.bodyB = wheels[i];
            jd.localAnchorA.Set(anchor.x, anchor.y);
            jd.localAxisA.Set(std::cos(axis), std::sin(axis));
            jd.enableMotor = true;
            jd.motorSpeed = kMotorSpeed * kDegToRad;
            jd.maxMotorTorque = kMotorTorque;
            b2LinearStiffness(jd.stiffness, jd.damping, 4.f, 0.7f, car_, wheels[i]);
            world_->CreateJoint(&jd);
        }
    }

    void Step() { world_->Step(kStep, 8, 3); }

    Vec2 carPosition() const { return {car_->GetPosition().x, car_->GetPosition().y}; }
    b2Body* car() const { return car_; }
    int coins() const { return listener_.coins; }

  private:
    static void AddFixture(b2Body* body, const b2Shape& shape, float density, float friction) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = friction;
        body->CreateFixture(&fd);
    }

    std::unique_ptr<b2World> world_;
    SensorCounter listener_;
    b2Body* car_ = nullptr;
};

// ---------------------------------------------------------------- benchmarks

template <class Level>
double TimeDrive(Level& level) {
    level.Build();
    const auto t0 = Clock::now();
    for (int i = 0; i < kStepsPerDrive; ++i) level.Step();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// An iteration is one drive of kStepsPerDrive steps from a fresh level (building it is
// not timed); us_per_step is the figure.
void BM_EngineStep(benchmark::State& state) {
    EngineLevel level;
    double total = 0.0;
    for (auto _ : state) {
        const double t = TimeDrive(level);
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["us_per_step"] = total / (state.iterations() * kStepsPerDrive) * 1e6;
    state.counters["car_x"] = level.carObject->position().x;
    state.counters["coins"] = level.counter->coins;
}
BENCHMARK(BM_EngineStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RawBox2DStep(benchmark::State& state) {
    RawLevel level;
    double total = 0.0;
    for (auto _ : state) {
        const double t = TimeDrive(level);
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["us_per_step"] = total / (state.iterations() * kStepsPerDrive) * 1e6;
    state.counters["car_x"] = level.car()->GetPosition().x;
    state.counters["coins"] = level.coins();
}
BENCHMARK(BM_RawBox2DStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turns, so drift of the machine hits both alike; the ratio is the figure. Before
// timing, one drive of each is stepped side by side: the two must be the same world, the
// car on the same path to 1e-4 m at every step (max_path_gap_m), or the figure means
// nothing and the benchmark fails.
void BM_EngineVsRawBox2D(benchmark::State& state) {
    EngineLevel engine;
    RawLevel raw;
    engine.Build();
    raw.Build();
    double gap = 0.0;
    for (int i = 0; i < kStepsPerDrive; ++i) {
        engine.Step();
        raw.Step();
        const Vec2 a = engine.carObject->position().xy(), b = raw.carPosition();
        gap = std::max<double>(gap, std::hypot(a.x - b.x, a.y - b.y));
    }
    state.counters["max_path_gap_m"] = gap;
    if (gap > 1e-4) state.SkipWithError("the raw world is not the engine's world");
    double engineTime = 0.0, rawTime = 0.0;
    int drives = 0;
    for (auto _ : state) {
        const bool engineFirst = drives % 2 == 0;
        const double a = engineFirst ? TimeDrive(engine) : TimeDrive(raw);
        const double b = engineFirst ? TimeDrive(raw) : TimeDrive(engine);
        engineTime += engineFirst ? a : b;
        rawTime += engineFirst ? b : a;
        ++drives;
        state.SetIterationTime(a + b);
    }
    const double steps = static_cast<double>(drives) * kStepsPerDrive;
    state.counters["engine_us"] = engineTime / steps * 1e6;
    state.counters["raw_us"] = rawTime / steps * 1e6;
    state.counters["ratio_engine_to_raw"] = engineTime / rawTime;
}
BENCHMARK(BM_EngineVsRawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
