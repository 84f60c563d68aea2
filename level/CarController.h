#pragma once
// The player's car: turns the inputs (on-screen buttons and joysticks, keyboard) into
// wheel-motor speed and tilt torque, jumps and boosts, plays the engine, suspension and
// crash sounds, drives the wheel effects, detects the roof crash and routes the contacts
// with the track's trigger areas.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelJoint2D.h"

namespace dw {

class BoxCollider2D;
class DebugController;
class ParticleEffect;
class PhysicsWorld;
class Rigidbody2D;
class SceneObject;
namespace ui {
class Joystick;
class Slider;
}  // namespace ui

class CarController : public Behaviour {
  public:
    Ref<ui::Joystick> mobileGasJoystick;
    Ref<ui::Joystick> mobileRotationJoystick;
    /// Motor speed added per physics step at full drive input.
    float speed = 20.f;
    /// Bound on the motor speed's magnitude, degrees per second.
    float maxSpeed = 2000.f;
    /// Motor speed lost per physics step without drive input.
    float slowingSpeed = 0.f;
    /// Tilt torque factor.
    float rotationSpeed = 100.f;
    /// The body's angular damping in the air and on the ground while tilting (0: the
    /// body's own throughout). Without it a short tap spins a car on and on in a jump.
    float tiltDamping = 0.f;
    /// The drive input was at full strength in the last frame.
    bool inGear = false;
    /// Touching the terrain with it is a crash.
    Ref<BoxCollider2D> roofCollider;
    /// Front-wheel drive.
    bool fwd = false;
    Ref<WheelJoint2D> wheelJoint2DBack;
    /// Rear-wheel drive.
    bool rwd = false;
    Ref<WheelJoint2D> wheelJoint2DFront;
    Ref<ParticleEffect> frontWheelParticle;
    Ref<ParticleEffect> backWheelParticle;
    Ref<ParticleEffect> exhaustParticle;
    /// Burns at the exhaust while the car boosts with boost in reserve.
    Ref<ParticleEffect> boostFlame;
    /// Streaks past the car for as long as the flame burns.
    Ref<ParticleEffect> speedLines;
    /// The wheel effects were last started by the car.
    bool particlePlay = false;
    /// Origin of the ground ray.
    Ref<SceneObject> rayHitOrigin;
    LayerMask groundLayerMask;
    float rayLenght = 0.f;
    int boostAmount = 50;
    /// What the full boost bar holds; the bar is stretched to it when it holds more
    /// than the bar's authored range (a bigger tank).
    float boostCapacity = 100.f;
    /// While boosting with boost in reserve the motor gains speed this many times faster
    /// and reaches this many times its top speed; 1 leaves the motor alone.
    float boostMotor = 1.f;
    Ref<DebugController> debugController;
    /// Driving released by the start lights.
    bool go = false;
    /// The car's copy of the driven joints' motor setting.
    JointMotor2D motor;
    Ref<Rigidbody2D> carRigidbody2D;
    /// −speed full gas, +speed full reverse.
    float movement = 0.f;
    /// How far a pad's trigger drives, 0..1 (the motor follows it); 0 for keys and touch.
    float driveAmount = 0.f;
    /// −1 tilt left, +1 tilt right.
    float rotation = 0.f;
    /// Every terrain piece (tagged "Map").
    std::vector<Ref<SceneObject>> level;
    float timeBetweenShockSound = 0.f;
    /// A jump is requested and not yet performed.
    bool jump = false;
    bool canJump = true;
    /// The boost control is held.
    bool boost = false;
    bool curControllIsJoystick = false;
    bool gassClicked = false;
    bool reverseClicked = false;
    bool rotateLeft = false;
    bool rotateRight = false;
    /// One unit ahead of the car along its own x axis: the boost direction.
    Ref<SceneObject> boostAngleTarget;
    /// Holds the boost reserve.
    Ref<ui::Slider> boostSlider;
    int jumpForce = 0;
    Ref<SceneObject> gameController;
    /// 1: the joystick scheme.
    int isJoystickFromPref = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void CreateEmptyChild();
    /// Whether the ground ray from rayHitOrigin reaches a ground or rock collider.
    bool OnGround() const;
    /// Standstill: inputs, motor and velocity zeroed, upright, boost bar full.
    void ResetCar();
    /// Drains the boost bar by 10 every 0.5 s of game time while the boost is held.
    Sequence SpeedBoost();
    void StartSpeedBoost();
    void EndSpeedBoost();
    void AddBoost(int boost);
    void CarJump() { jump = true; }
    void SetGo(bool _go) { go = _go; }

  private:
    void ConsoleWrite(const char* line) const;
    void ReadInputs();
    void FadeEngine();
    void TestCrash();
    void Crash();
    void ApplyMotor();
    void WheelParticles();
    Sequence JumpCoolDown();

    // Trigger contacts by the entered object's tag.
    void CollectCoin(SceneObject& coin);
    void PassCheckpoint(SceneObject& checkpoint);
    void ReachPrizeNode(Collider2D& node);

    void DampSpin();

    std::vector<SequenceHandle> boostDrains_;
    // The body's own angular damping, kept while the wheels are down and no tilt is held.
    float restDamping_ = -1.f;

    // The last ground ray and its answer. The spin damping before a step, the wheel dust
    // after it and a driver between frames ask the same question; the world answers it
    // anew only after a step or a change to its bodies and fixtures.
    struct GroundAnswer {
        const PhysicsWorld* world = nullptr;
        std::uint64_t revision = 0;
        Vec2 origin;
        float length = 0.f;
        LayerMask mask = LayerMask::Nothing();
        bool hit = false;
    };
    mutable GroundAnswer ground_;
};

}  // namespace dw
