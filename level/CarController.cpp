/*
 * Reads input once a frame and applies it once a physics step. While go is set, Update turns
 * joysticks, button flags and axes into movement, rotation and driveAmount; FixedUpdate makes
 * joint motors, torque, jumps and boost pushes of them. Negative movement is gas and positive is
 * reverse. A held boost sets a flag and runs a sequence that drains the bar. When a ground piece
 * touches the roof, Crash switches the car off and asks for the game over panel.
 */
#include "level/CarController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "level/CarMotor.h"
#include "level/DebugController.h"
#include "level/LandingDetector.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/store/Store.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

// Deflections up to and including this count as none.
constexpr float kDeflectionDeadZone = 0.1f;
constexpr float kBoostBarFull = 100.f;
// Below Box2D's quarter turn a physics step.
constexpr float kBoostedMotorLimit = 4400.f;
// One drain takes 10 every half second, so it empties a bar of 100 in 5 seconds.
constexpr float kBoostDrain = 10.f;
constexpr double kBoostDrainEvery = 0.5;
// A crash is felt in the hands: both motors hard, half a second.
constexpr float kCrashRumble = 1.f;
constexpr float kCrashRumbleSeconds = 0.5f;
// A hard landing is a shorter thump, harder the harder the car came down (full at twice
// the speed that makes a landing hard).
constexpr float kLandingRumbleSeconds = 0.2f;
float LandingRumble(float impactSpeed, float hardSpeed) {
    // With a hard speed of 5, an impact at 5 gives 0.5 and one at 10 or more gives the full 1; the
    // result never drops below 0.3.
    return std::clamp(impactSpeed / (2.f * hardSpeed), 0.3f, 1.f);
}
constexpr double kJumpCoolDown = 1.0;

// Null both for an empty reference and for a missing component, so callers need a single test.
template <class T>
T* ComponentOn(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// A null joint is skipped: ApplyMotor passes null for a wheel that is not driven.
void WriteMotor(WheelJoint2D* joint, JointMotor2D motor) {
    if (joint) joint->SetMotor(motor);
}

void UseMotor(WheelJoint2D* joint, bool on) {
    if (joint) joint->SetUseMotor(on);
}

}  // namespace

void CarController::Start() {
    Engine& e = engine();
    isJoystickFromPref = e.store().GetInt(keys::kControllsType);
    SceneObject* controller = e.FindWithTag(tags::kGameController);
    debugController = controller ? controller->GetComponent<DebugController>() : nullptr;
    canJump = true;
    SceneObject* bar = e.FindWithTag(tags::kBoostSlider);
    boostSlider = bar ? bar->GetComponent<ui::Slider>() : nullptr;
    // The range only ever grows here; a capacity within the slider's own maximum leaves it as it
    // is.
    if (boostSlider && boostCapacity > boostSlider->maxValue()) {
        boostSlider->SetRange(boostSlider->minValue(), boostCapacity);
        boostSlider->SetValue(boostCapacity);
    }
    CreateEmptyChild();
    timeBetweenShockSound = 0.f;
    if (auto* landing = gameObject().GetComponent<LandingDetector>()) {
        // The callback may run after the car or the detector has gone, so both are held as Refs
        // and tested.
        Ref<LandingDetector> detector(*landing);
        Ref<CarController> self(*this);
        landing->AddListener([self, detector](const HardLanding& l) {
            if (self && detector)
                self->engine().input().Rumble(LandingRumble(l.impactSpeed, detector->hardLandingSpeed),
                                              kLandingRumbleSeconds);
        });
    }
    SceneObject* gasJoy = e.FindWithTag(tags::kGasJoy);
    SceneObject* rotationJoy = e.FindWithTag(tags::kRotationJoy);
    // The joysticks are taken as a pair: with one of them missing, neither is used.
    if (gasJoy && rotationJoy) {
        ConsoleWrite(">>>  CTRL FOUND <<<");
        mobileGasJoystick = gasJoy->GetComponent<ui::Joystick>();
        mobileRotationJoystick = rotationJoy->GetComponent<ui::Joystick>();
    }
    gameController = controller;
    carRigidbody2D = GetComponent<Rigidbody2D>();
    level.clear();
    // TestCrash asks only the pieces in this list, and a piece tagged after Start is not added
    // here.
    for (SceneObject* piece : e.FindAllWithTag(tags::kMap)) level.emplace_back(piece);
    // Comes last because it needs the slider and the rigidbody found above.
    ResetCar();
}

// Puts a child one unit to the right of the car. It turns with the car, so the line from the car
// to it gives FixedUpdate the direction of the boost push.
void CarController::CreateEmptyChild() {
    SceneObject& point = scene().CreateObject("BoostAngleTarget", &gameObject());
    const Vec3 at = gameObject().position();
    point.SetPosition({at.x + 1.f, at.y, at.z});
    point.SetRotation(0.f);
    boostAngleTarget = point;
}

// Casts a ray straight down and keeps the answer with everything it depends on. DampSpin and
// WheelParticles both ask, and the ray is cast again only when the world, its revision, the
// origin, the length or the mask differs. Anything new that affects the ray must join this
// comparison, or stale answers come back. Without an origin the car counts as off the ground.
bool CarController::OnGround() const {
    if (!rayHitOrigin) return false;
    const PhysicsWorld& world = scene().physics();
    const Vec2 origin = rayHitOrigin->position().xy();
    GroundAnswer& g = ground_;
    if (g.world != &world || g.revision != world.revision() || !(g.origin == origin) ||
        g.length != rayLenght || !(g.mask == groundLayerMask)) {
        g = {&world, world.revision(), origin, rayLenght, groundLayerMask,
             world.RaycastHitsAny(origin, {0.f, -1.f}, rayLenght, groundLayerMask)};
    }
    return g.hit;
}

void CarController::ResetCar() {
    movement = 0.f;
    rotation = 0.f;
    motor = JointMotor2D{0.f, 0.f};
    for (WheelJoint2D* joint : {wheelJoint2DBack.get(), wheelJoint2DFront.get()}) {
        WriteMotor(joint, motor);
        UseMotor(joint, false);
    }
    gameObject().SetRotation(0.f);
    if (carRigidbody2D) carRigidbody2D->SetVelocity({0.f, 0.f});
    boost = false;
    // Fills the bar to at least 100: a capacity of 150 gives 150, one of 60 gives 100.
    if (boostSlider) boostSlider->SetValue(std::max(kBoostBarFull, boostCapacity));
}

void CarController::ConsoleWrite(const char* line) const {
    if (debugController) debugController->ConsoleWrite(line);
}

void CarController::Update() {
    if (go) ReadInputs();
    // Kept as a flag because a frame may pass without a physics step, and the press would be lost.
    // FixedUpdate clears it when the jump happens, so a press during the cool-down waits for its
    // end.
    if (engine().input().GetActionDown(Action::Jump)) jump = true;
    FadeEngine();
    TestCrash();
}

// Later sources override earlier ones: the joystick or buttons set a value first, then an axis
// away from 0 replaces it.
void CarController::ReadInputs() {
    const Input& input = engine().input();
    const bool joysticks = isJoystickFromPref == 1;
    if (mobileGasJoystick && joysticks) {
        const float h = mobileGasJoystick->Horizontal();
        // With a speed of 1000, a deflection of 0.5 gives -500 and one of 0.05 gives 0.
        movement = std::abs(h) > kDeflectionDeadZone ? -(h * speed) : 0.f;
        ConsoleWrite(":::: MOBILE JOY SLIDER");
    } else if (gassClicked) {
        movement = -speed;
        ConsoleWrite(":::: CAR GAS 1");
    } else if (reverseClicked) {
        movement = speed;
        ConsoleWrite(":::: CAR REV 1");
    } else {
        movement = 0.f;
        ConsoleWrite(":::: CAR STOP");
    }
    // Cleared every time, so it is above 0 only while an analog axis is driving; a key leaves it
    // at 0.
    driveAmount = 0.f;
    if (const float v = input.GetAxisRaw("Vertical"); v != 0.f) {
        movement = -(v * speed);
        if (input.AxisIsAnalog("Vertical")) driveAmount = std::abs(v);
    }

    if (mobileRotationJoystick && joysticks) {
        const float h = mobileRotationJoystick->Horizontal();
        rotation = std::abs(h) > kDeflectionDeadZone ? h : 0.f;
    } else {
        // Left wins when both are held.
        rotation = rotateLeft ? -1.f : rotateRight ? 1.f : 0.f;
    }
    if (const float h = input.GetAxisRaw("Horizontal"); h != 0.f) rotation = h;

    if (input.GetActionDown(Action::Boost)) StartSpeedBoost();
    if (input.GetActionUp(Action::Boost)) EndSpeedBoost();
}

void CarController::FadeEngine() {
    SoundController* sound = SoundController::Instance();
    // Full drive counts as in gear, and so does any analog drive: at a speed of 1000, a movement
    // of 500 counts only with driveAmount above 0. ApplyMotor hands inGear on to the motor step.
    if (std::abs(movement) > speed - 0.1f || (driveAmount > 0.f && movement != 0.f)) {
        inGear = true;
        if (sound) StartSequence(sound->FadeIn(sound->engineSound.get(), speed / 1000.f, 0.9f));
    } else {
        inGear = false;
        if (sound)
            StartSequence(sound->FadeOut(sound->engineSound.get(), slowingSpeed / 1000.f, 0.1f));
    }
}

void CarController::TestCrash() {
    // Most frames the roof touches nothing: then no ground piece needs asking.
    if (!roofCollider || !roofCollider->IsTouchingAnything()) return;
    for (const Ref<SceneObject>& piece : level) {
        const auto* ground = ComponentOn<PolygonCollider2D>(piece);
        if (ground && roofCollider->IsTouching(*ground)) {
            // However many pieces touch the roof, it is one crash.
            Crash();
            return;
        }
    }
}

void CarController::Crash() {
    Engine& e = engine();
    SoundController* sound = SoundController::Instance();
    if (sound) sound->PlaySound(sound->gameOverSound.get());
    e.input().Rumble(kCrashRumble, kCrashRumbleSeconds);
    Store& store = e.store();
    store.SetInt(keys::kFlipsOnRoof, SaturatingAdd(store.GetInt(keys::kFlipsOnRoof), 1));
    store.Save();
    // With the car off its Update stops, so the same contact is not counted as a second crash.
    gameObject().SetActive(false);
    store.SetInt(keys::kCurrentMoney, SaturatingAdd(store.GetInt(keys::kCurrentMoney), 1));
    if (auto* levelController = ComponentOn<LevelController>(gameController))
        levelController->ShowGameOverPanel();
    // The fades started by FadeEngine end with the car, so the engine has to be silenced here.
    if (sound && sound->engineSound) sound->engineSound->SetVolume(0.f);
}

// Jump and boost push need go; the motor, damping and torque steps run without it too.
void CarController::FixedUpdate() {
    if (go) {
        if (jump && canJump && carRigidbody2D) {
            carRigidbody2D->AddForce({0.f, static_cast<float>(jumpForce)}, ForceMode2D::Impulse);
            StartSequence(JumpCoolDown());
            jump = false;
            canJump = false;
        }
        if (boost && boostSlider && boostSlider->value() > 0.f && carRigidbody2D &&
            boostAngleTarget) {
            // With the target one unit away, each step adds an impulse of a third along the car's
            // own right.
            const Vec2 push =
                (boostAngleTarget->position().xy() - gameObject().position().xy()) / 3.f;
            carRigidbody2D->AddForce(push, ForceMode2D::Impulse);
        }
    }
    ApplyMotor();
    DampSpin();
    // Positive torque turns counter-clockwise in Box2D, so the minus makes a positive rotation
    // tilt the car clockwise. A rotation of 1, a rotationSpeed of 500 and a step of 0.02 give -10.
    if (carRigidbody2D)
        carRigidbody2D->AddTorque(-(rotation * rotationSpeed * engine().time().fixedDeltaTime),
                                  ForceMode2D::Force);
}

// Uses tiltDamping while the player steers or the car is off the ground, and the body's own
// damping otherwise.
void CarController::DampSpin() {
    if (!carRigidbody2D || tiltDamping <= 0.f) return;
    // A negative value means not read yet. The body's own damping must be read before the first
    // write below, or it would be lost.
    if (restDamping_ < 0.f) restDamping_ = carRigidbody2D->angularDamping();
    const bool steering = rotation != 0.f || !OnGround();
    carRigidbody2D->SetAngularDamping(steering ? tiltDamping : restDamping_);
}

// Motor carries over from step to step: carmotor::Step gets the last setting with the present
// input and returns the next one, along with what to do to the joints.
void CarController::ApplyMotor() {
    carmotor::Input in;
    in.movement = movement;
    in.speed = speed;
    in.maxSpeed = maxSpeed;
    // Wheels that grip hold the car to the motor's speed, so on the ground a boost is
    // worth only what it lets the motor do: spin up quicker and further while it lasts.
    const bool boosting = go && boost && boostSlider && boostSlider->value() > 0.f;
    for (ParticleEffect* fx : {boostFlame.get(), speedLines.get()}) {
        // Effects are touched only when their state has to change, so a running one is not started
        // again each step.
        if (!fx || fx->isEmitting() == boosting) continue;
        if (boosting)
            fx->Play();
        else
            fx->Stop();
    }
    if (boosting && boostMotor > 1.f) {
        in.movement = movement * boostMotor;
        // A maxSpeed of 2000 with a boostMotor of 1.5 allows 3000, while 4000 would give 6000 and
        // is held at 4400.
        in.maxSpeed = std::min(kBoostedMotorLimit, maxSpeed * boostMotor);
    } else if (motor.motorSpeed > maxSpeed || motor.motorSpeed < -maxSpeed) {
        // Out of a boost the motor falls back to its own top speed.
        motor.motorSpeed = std::clamp(motor.motorSpeed, -maxSpeed, maxSpeed);
    }
    in.slowingSpeed = slowingSpeed;
    in.inGear = inGear;
    in.amount = go ? driveAmount : 0.f;
    in.driven = fwd || rwd;
    const carmotor::Result r = carmotor::Step({motor.motorSpeed, motor.maxMotorTorque}, in);
    motor = JointMotor2D{r.setting.motorSpeed, r.setting.maxMotorTorque};
    WheelJoint2D* driven[2] = {fwd ? wheelJoint2DFront.get() : nullptr,
                               rwd ? wheelJoint2DBack.get() : nullptr};
    for (WheelJoint2D* joint : driven) {
        switch (r.write) {
            case carmotor::JointWrite::None:
                break;
            case carmotor::JointWrite::Drive:
                UseMotor(joint, true);
                WriteMotor(joint, motor);
                break;
            case carmotor::JointWrite::Release:
                UseMotor(joint, false);
                break;
            case carmotor::JointWrite::ReleaseAndZero:
                UseMotor(joint, false);
                WriteMotor(joint, motor);
                break;
        }
    }
}

// Plays a random shock absorber sound every 2 to 4 seconds. Start sets the timer to 0, so the
// first comes at once, and the wait is drawn again even when there is no sound to play.
void CarController::LateUpdate() {
    if (timeBetweenShockSound > 0.f) {
        timeBetweenShockSound -= engine().time().deltaTime;
    } else {
        Random& random = engine().random();
        timeBetweenShockSound = random.Range(2.f, 4.f);
        SoundController* sound = SoundController::Instance();
        if (sound && !sound->shockAbsorberSounds.empty()) {
            const int n = static_cast<int>(sound->shockAbsorberSounds.size());
            sound->PlaySound(sound->shockAbsorberSounds[random.Range(0, n)].get());
        }
    }
    WheelParticles();
}

void CarController::WheelParticles() {
    const bool accelerating =
        (mobileGasJoystick && std::abs(mobileGasJoystick->Horizontal()) > kDeflectionDeadZone) ||
        std::abs(engine().input().GetAxisRaw("Vertical")) > kDeflectionDeadZone;
    // Coasting with the dust already off, the ray could only stop what is stopped.
    const auto emitting = [](bool driven, const Ref<ParticleEffect>& dust) {
        return driven && dust && dust->isEmitting();
    };
    if (!accelerating && !particlePlay && !emitting(fwd, frontWheelParticle) &&
        !emitting(rwd, backWheelParticle))
        return;
    const bool grounded = OnGround();
    // Dust needs both drive and ground. Leaving the ground stops it even under drive, and letting
    // go on the ground stops it once, since particlePlay is then off.
    if (accelerating && grounded) {
        if (fwd) {
            particlePlay = true;
            if (frontWheelParticle) frontWheelParticle->Play();
        }
        if (rwd) {
            particlePlay = true;
            if (backWheelParticle) backWheelParticle->Play();
        }
    } else if (particlePlay || !grounded) {
        particlePlay = false;
        if (fwd && frontWheelParticle) frontWheelParticle->Stop();
        if (rwd && backWheelParticle) backWheelParticle->Stop();
    }
}

Sequence CarController::SpeedBoost() {
    while (boost && boostSlider && boostSlider->value() > 0.f) {
        // The wait comes before the drain, so a boost released within the first half second costs
        // nothing. The slider may go away during the wait, hence the second test.
        co_await WaitSeconds(kBoostDrainEvery);
        if (boostSlider) boostSlider->SetValue(boostSlider->value() - kBoostDrain);
    }
}

void CarController::StartSpeedBoost() {
    boost = true;
    // Each call starts a drain of its own, so all handles are kept for EndSpeedBoost to stop.
    boostDrains_.push_back(StartSequence(SpeedBoost()));
}

void CarController::EndSpeedBoost() {
    boost = false;
    // Every drain started while the boost was held ends: the bar loses nothing more.
    for (SequenceHandle h : boostDrains_) StopSequence(h);
    boostDrains_.clear();
}

void CarController::AddBoost(int amount) {
    if (boostSlider) boostSlider->SetValue(boostSlider->value() + static_cast<float>(amount));
}

Sequence CarController::JumpCoolDown() {
    co_await WaitSeconds(kJumpCoolDown);
    canJump = true;
}

void CarController::OnDisable() {
    // The cool-down ends with the car (a crash switches it off); without this the car
    // could never jump again after a continue.
    canJump = true;
    // The drains end with the car as the cool-down does, so their handles are only dropped.
    boostDrains_.clear();
}

}  // namespace dw
