#pragma once
// Small worlds for the physics tests: an engine with one empty scene to fill, a ground,
// a car (chassis, roof on a child, two wheels on motor joints) and a trigger recorder.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace dw::test {

constexpr float kStep = 0.02f;

/// An engine with the empty scene "Physics" loaded; objects made on it are live.
struct PhysicsScene {
    PhysicsScene() : harness(Table()) { harness.engine->LoadSceneNow(0); }

    Engine& engine() { return *harness.engine; }
    Scene& scene() { return engine().activeScene(); }
    PhysicsWorld& physics() { return scene().physics(); }
    /// `n` frames of exactly one fixed step each.
    void Steps(int n) { harness.Frames(n, kStep); }

    static SceneTable Table() {
        SceneTable t;
        t.Add("Physics", [](Scene&) {});
        return t;
    }
    EngineHarness harness;
};

/// A terrain-like outline: `segments` equal pieces of surface at height y = `top(x)` from
/// x0 to x1, closed underneath `depth` below the lowest point. Points run left to right
/// along the surface (a clockwise outline), as an author would draw it.
template <class Top>
std::vector<Vec2> TerrainOutline(float x0, float x1, int segments, Top top, float depth = 5.f) {
    std::vector<Vec2> pts;
    float lowest = top(x0);
    for (int i = 0; i <= segments; ++i) {
        const float x = x0 + (x1 - x0) * i / segments;
        pts.push_back({x, top(x)});
        lowest = std::min(lowest, pts.back().y);
    }
    pts.push_back({x1, lowest - depth});
    pts.push_back({x0, lowest - depth});
    return pts;
}

inline SceneObject& MakeGround(Scene& scene, int segments = 4, float halfWidth = 60.f) {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.tag = "Map";
    ground.AddComponent<PolygonCollider2D>(
        TerrainOutline(-halfWidth, halfWidth, segments, [](float) { return 0.f; }));
    return ground;
}

struct CarParts {
    SceneObject* root = nullptr;
    Rigidbody2D* body = nullptr;
    BoxCollider2D* chassis = nullptr;
    BoxCollider2D* roof = nullptr;
    SceneObject* wheel[2] = {nullptr, nullptr};  // rear, front
    Rigidbody2D* wheelBody[2] = {nullptr, nullptr};
    WheelJoint2D* joint[2] = {nullptr, nullptr};
};

struct CarShape {
    float suspensionHz = 4.f;
    float wheelRadius = 0.35f;
    Vec2 wheelOffset{0.7f, -0.45f};  // front wheel; the rear one mirrors x
    /// Suspension travel limited to ±0.1 (local units).
    bool limited = false;
};

/// Builds the car under `scene` at the origin (a template's build, or a live object).
inline CarParts BuildCar(Scene& scene, CarShape shape = {}) {
    CarParts car;
    car.root = &scene.CreateObject("Car");
    car.root->tag = "Player";
    car.body = &car.root->AddComponent<Rigidbody2D>();
    car.chassis =
        &car.root->AddComponent<BoxCollider2D>(Vec2{2.f, 0.5f}, Collider2DDef{.density = 5.f});
    SceneObject& roof = scene.CreateObject("Roof", car.root);
    roof.SetLocalPosition({0.f, 0.45f});
    car.roof = &roof.AddComponent<BoxCollider2D>(Vec2{1.f, 0.4f}, Collider2DDef{.density = 5.f});
    for (int i = 0; i < 2; ++i) {
        const Vec2 at{i == 0 ? -shape.wheelOffset.x : shape.wheelOffset.x, shape.wheelOffset.y};
        SceneObject& w = scene.CreateObject(i == 0 ? "RearWheel" : "FrontWheel", car.root);
        w.SetLocalPosition(at);
        car.wheel[i] = &w;
        car.wheelBody[i] = &w.AddComponent<Rigidbody2D>();
        w.AddComponent<CircleCollider2D>(shape.wheelRadius, Collider2DDef{.friction = 0.9f});
        car.joint[i] = &car.root->AddComponent<WheelJoint2D>(
            WheelJoint2DDef{.connectedBody = car.wheelBody[i],
                            .anchor = at,
                            .suspension = {.frequency = shape.suspensionHz, .dampingRatio = 0.7f},
                            .useLimits = shape.limited,
                            .limits = {-0.1f, 0.1f}});
    }
    return car;
}

inline void SetMotors(CarParts& car, float degreesPerSecond, float torque = 60.f) {
    for (WheelJoint2D* j : car.joint) {
        j->SetMotor({degreesPerSecond, torque});
        j->SetUseMotor(true);
    }
}

/// Writes "receiver<other" for every trigger enter its object hears.
struct TriggerLog : Behaviour {
    explicit TriggerLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(gameObject().name + "<" + other.gameObject().name);
    }
    std::vector<std::string>* log;
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace dw::test
