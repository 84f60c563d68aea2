/*
 * Builds the scenes that the level tests share and wraps them in a game object with short
 * accessors. FixtureGame loads the menu first, because the sound controller made there is the one
 * the level uses afterwards; LoadLevel then builds the level from the options and runs one frame.
 * The level builder creates objects and wires them straight into the controllers' fields, while
 * other links rest on tags, object names and child positions. Changing a tag, a name or the order
 * of children can therefore break a controller or a test that looks there.
 */
#pragma once
// A small but complete level for tests and the headless scenario: a menu scene holding
// the sound controller, and a level with terrain in two pieces, the start position, a
// coin under its holder, a checkpoint, the finish flag, the game-controller object with
// every controller, the HUD with all tagged widgets and the progress bar paths, the four
// panels with the child layout the level controller expects, the start lights, the camera
// and a car template built from the platform's bodies, colliders and wheel joints.

#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "audio/SoundController.h"
#include "level/BoostController.h"
#include "level/CameraController.h"
#include "level/CarButtonInputController.h"
#include "level/CarController.h"
#include "level/CheckpointController.h"
#include "level/Coin.h"
#include "level/CoinController.h"
#include "level/ControllsController.h"
#include "level/DebugController.h"
#include "level/JumpButtonController.h"
#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "level/SemaphorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/RateUsController.h"

namespace dw::test {

// Shared by the terrain and the car's ground ray mask; if the two differ, the car is never seen as
// grounded.
inline constexpr int kGroundLayer = 8;

// Choices a test makes before the level is built. The defaults give a normal level with start
// lights, and the positions are in world units along the track.
struct FixtureOptions {
    bool debugConsole = false;
    /// A daily challenge: the car stands in the scene and the level starts frozen.
    bool challenge = false;
    // Without the lights nothing in the fixture releases the car, so a test that wants to drive
    // calls SetGo itself.
    bool startLights = true;
    float coinX = 2.f;
    float coinY = 1.f;
    float checkpointX = 6.f;
    float endFlagX = 30.f;
    // Used for the start marker and, in a challenge, for the car as well.
    Vec3 start{-6.f, 1.f, 0.f};
};

// A constant tone of 22050 samples at 44100 per second, which is 0.5 s. The clip is static, so the
// pointer handed to every audio source stays valid across scenes and games.
inline const AudioClip* FixtureTone() {
    static const AudioClip clip =
        ClipFromFloats(std::vector<float>(22050, 0.2f), 44100, 1, "fixture tone");
    return &clip;
}

/// The menu stand-in: the sound controller with every source.
inline void BuildFixtureMenu(Scene& s) {
    SceneObject& o = s.CreateObject("SoundController");
    o.tag = "SoundController";
    auto& sound = o.AddComponent<SoundController>();
    // Makes one audio source on its own child object, so each sound can be played, stopped and
    // checked apart from the others.
    auto source = [&](const char* name, bool loop) {
        auto& src = s.CreateObject(name, &o).AddComponent<AudioSource>();
        src.clip = FixtureTone();
        src.loop = loop;
        return Ref<AudioSource>(src);
    };
    sound.buttonSound = source("Button", false);
    sound.coinSound = source("Coin", false);
    sound.checkpointSound = source("Checkpoint", false);
    sound.gameOverSound = source("GameOver", false);
    sound.startLevelSound = source("StartLevel", false);
    sound.engineSound = source("Engine", true);
    // Starts silent so that a test can see the engine fade in once the car drives.
    sound.engineSound->SetVolume(0.f);
    sound.menuSound = source("Menu", true);
    sound.worldOneMusic = source("WorldOne", true);
    sound.shockAbsorberSounds = {source("Shock0", false), source("Shock1", false)};
    // The position is the beep number: the start lights play 0 for the waiting lights and 1 for
    // the release.
    sound.semaphorSounds = {source("Beep0", false), source("Beep1", false)};
}

/// A flat terrain piece from x0 to x1, its top at y = 0, closed 5 units below.
inline SceneObject& MakeTerrain(Scene& s, const std::string& name, float x0, float x1) {
    SceneObject& ground = s.CreateObject(name);
    ground.tag = "Map";
    ground.layer = kGroundLayer;
    ground.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{x0, 0.f}, {x1, 0.f}, {x1, -5.f}, {x0, -5.f}},
        Collider2DDef{.friction = 0.9f});
    return ground;
}

/// The car at template scale: a 2 × 0.5 chassis, a roof box above it, two wheels on
/// sprung motor joints, both driven, a ground ray and two wheel effects. Its CarController
/// starts disabled: the level controller switches it on.
inline SceneObject& BuildFixtureCar(Scene& s) {
    SceneObject& root = s.CreateObject("FixtureCar");
    root.tag = "Player";
    root.AddComponent<Rigidbody2D>();
    root.AddComponent<BoxCollider2D>(Vec2{2.f, 0.5f}, Collider2DDef{.density = 5.f});
    auto& car = root.AddComponent<CarController>();
    car.SetEnabled(false);
    SceneObject& roof = s.CreateObject("Roof", &root);
    // The roof is 0.4 high and centred at 0.45, so its lower edge at 0.25 meets the top of the
    // chassis.
    roof.SetLocalPosition({0.f, 0.45f});
    car.roofCollider =
        roof.AddComponent<BoxCollider2D>(Vec2{1.f, 0.4f}, Collider2DDef{.density = 5.f});
    // Filled by the loop below, with the rear wheel at 0 and the front wheel at 1, then handed to
    // the matching controller fields.
    WheelJoint2D* joints[2] = {};
    ParticleEffect* effects[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Used both as the wheel's local position and as the joint's anchor on the chassis; the
        // two must agree, or the suspension would start out displaced.
        const Vec2 at{i == 0 ? -0.7f : 0.7f, -0.45f};
        SceneObject& w = s.CreateObject(i == 0 ? "RearWheel" : "FrontWheel", &root);
        w.SetLocalPosition(at);
        // The wheel needs a body of its own for the joint to connect it to the chassis and turn
        // it.
        auto& body = w.AddComponent<Rigidbody2D>();
        w.AddComponent<CircleCollider2D>(0.35f, Collider2DDef{.friction = 0.9f});
        joints[i] = &root.AddComponent<WheelJoint2D>(
            WheelJoint2DDef{.connectedBody = body,
                            .anchor = at,
                            .suspension = {.frequency = 4.f, .dampingRatio = 0.7f}});
        SceneObject& fx = s.CreateObject(i == 0 ? "RearDust" : "FrontDust", &root);
        // The wheel's centre is at -0.45 and its radius 0.35, so -0.8 puts the dust at its lowest
        // point.
        fx.SetLocalPosition({at.x, -0.8f});
        effects[i] = &fx.AddComponent<ParticleEffect>();
        // Keeps the dust off until the controller turns it on, so that emission in a test reflects
        // the ground check.
        effects[i]->playOnAwake = false;
    }
    car.wheelJoint2DBack = *joints[0];
    car.wheelJoint2DFront = *joints[1];
    car.backWheelParticle = *effects[0];
    car.frontWheelParticle = *effects[1];
    car.fwd = true;
    car.rwd = true;
    SceneObject& ray = s.CreateObject("RayOrigin", &root);
    // The ray starts just under the chassis, whose bottom is at -0.25. With its length of 0.5 it
    // reaches -0.8, level with the bottom of the wheels at rest, so it hits when they stand on
    // flat ground and misses soon after they lift.
    ray.SetLocalPosition({0.f, -0.3f});
    car.rayHitOrigin = ray;
    // Limits the ray to terrain, so the car's own colliders, which are not put on this layer,
    // cannot count as ground.
    car.groundLayerMask = LayerMask::Of({kGroundLayer});
    car.rayLenght = 0.5f;
    // Speed lost per step when coasting, which the tests rely on: -2000 becomes -1970.
    car.slowingSpeed = 30.f;
    car.rotationSpeed = 2.f;
    car.jumpForce = 2;
    return root;
}

// Holds a recipe, not a car: each call builds a new one in the scene passed in.
inline ObjectTemplate FixtureCarTemplate() {
    return {"FixtureCar", [](Scene& s) -> SceneObject& { return BuildFixtureCar(s); }};
}

/// A trigger box tagged `tag` at (x, y).
inline SceneObject& MakeTrigger(Scene& s, const std::string& name, const std::string& tag, float x,
                                float y, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = s.CreateObject(name, parent);
    o.tag = tag;
    // Sets the world position after the parent is attached, so x and y mean the same with or
    // without a parent.
    o.SetPosition({x, y, 0.f});
    o.AddComponent<BoxCollider2D>(size, Collider2DDef{.isTrigger = true});
    return o;
}

/// A panel whose first child is a container with `children` children, each holding a
/// text widget on its first child (the price text, the results texts...).
inline SceneObject& MakeFixturePanel(Scene& s, const std::string& name, int children) {
    SceneObject& panel = s.CreateObject(name);
    SceneObject& container = s.CreateObject("Container", &panel);
    for (int i = 0; i < children; ++i) {
        SceneObject& c = s.CreateObject(name + "Child" + std::to_string(i), &container);
        s.CreateObject("Text", &c).AddComponent<ui::Text>();
    }
    // Hidden until the level controller opens it, which lets tests tell from the active flag which
    // panel was shown.
    panel.SetActive(false);
    return panel;
}

inline ui::Text& HudText(SceneObject& hud, const std::string& name, float y) {
    return ui::MakeText(hud, name, "", 24.f, {{0.f, 0.f}, {20.f, y}, {400.f, 30.f}});
}

// The tag tells a controller which control it is on, so it must be set even where the name already
// looks unique.
inline ui::Button& HudButton(SceneObject& hud, const std::string& name, const std::string& tag,
                             float x) {
    ui::Button& b = ui::MakeButton(hud, name, name, {{0.f, 1.f}, {x, -20.f}, {100.f, 100.f}}, {});
    b.gameObject().tag = tag;
    return b;
}

// Fills the scene in one pass. Controllers are added before many of the widgets they use, and
// their fields are filled in further down, so all the wiring has to be finished before the first
// frame runs.
inline void BuildFixtureLevel(Scene& s, const FixtureOptions& o) {
    // The two pieces meet at x = 0, giving a seam on which a car can touch two colliders at once.
    MakeTerrain(s, "GroundWest", -40.f, 0.f);
    MakeTerrain(s, "GroundEast", 0.f, 200.f);
    // Made ahead of the game controller, whose checkpoint controller takes this position as the
    // first checkpoint while the scene loads.
    SceneObject& start = s.CreateObject("StartPosition");
    start.tag = "StartPosition";
    start.SetLocalPosition(o.start);

    // The coin sits at the holder's origin, and collecting it removes the holder with everything
    // under it.
    SceneObject& holder = s.CreateObject("CoinHolder");
    holder.SetLocalPosition({o.coinX, o.coinY, 0.f});
    SceneObject& coin = s.CreateObject("Coin", &holder);
    coin.tag = "Coin";
    coin.AddComponent<CircleCollider2D>(0.3f, Collider2DDef{.isTrigger = true});
    // The score is left at zero on purpose for the tests: a coin then counts 10 points while
    // paying 5 gears.
    coin.AddComponent<Coin>().value = 5;
    // A box 4 tall centred at y = 1 reaches from -1 to 3, so a car on the ground cannot pass
    // beneath or over it.
    MakeTrigger(s, "Checkpoint", "Checkpoint", o.checkpointX, 1.f, {0.5f, 4.f});
    MakeTrigger(s, "EndFlag", "EndFlag", o.endFlagX, 1.f, {0.5f, 4.f});
    // A bare marker at the flag's x, used by the score controller as the end of the track.
    SceneObject& finishLine = s.CreateObject("FinishLine");
    finishLine.SetLocalPosition({o.endFlagX, 0.f, 0.f});

    SceneObject& cameraObject = s.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.SetLocalPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraController>();

    // The HUD.
    SceneObject& hud = ui::MakeCanvas(s, "Canvas HUD").gameObject();
    SceneObject& gc = s.CreateObject("GameController");
    gc.tag = "GameController";
    auto& level = gc.AddComponent<LevelController>();
    auto& score = gc.AddComponent<ScoreController>();
    auto& coins = gc.AddComponent<CoinController>();
    gc.AddComponent<CheckpointController>();
    gc.AddComponent<RateUsController>();
    auto& debug = gc.AddComponent<DebugController>();
    gc.AddComponent<ControllsController>();
    debug.isEnable = o.debugConsole;

    score.distanceText = HudText(hud, "DistanceText", 20.f);
    score.coinsValue = HudText(hud, "CoinsValue", 50.f);
    score.finalScoreText = HudText(hud, "FinalScore", 80.f);
    score.timerScoreText = HudText(hud, "TimerScore", 110.f);
    score.timeText = HudText(hud, "TimeText", 140.f);
    ui::Text& money = HudText(hud, "MoneyText", 170.f);
    money.gameObject().tag = "HUDMoneyText";
    score.moneyText = money;
    coins.coinsScore = HudText(hud, "GearsText", 200.f);
    // This text and the progress slider are assigned to no field here, so their names and their
    // place under the canvas are what identifies them.
    HudText(hud, "ProgressText", 230.f);
    ui::MakeSlider(hud, "ProgressSlider", {{0.5f, 0.f}, {0.f, 20.f}, {600.f, 20.f}}, {}, {},
                   {.sprite = "handle"})
        .SetRange(0.f, 100.f);
    score.FinishLine = finishLine;
    score.progressBarMapColor = Color::Hex(0x33aa55);
    ui::Slider& boostBar =
        ui::MakeSlider(hud, "BoostSlider", {{1.f, 0.f}, {-20.f, 20.f}, {200.f, 20.f}}, {}, {}, {});
    boostBar.gameObject().tag = "BoostSlider";
    // The bar's own range does the clamping: adding 30 at 80 stops at 100.
    boostBar.SetRange(0.f, 100.f);
    ui::Text& banner = HudText(hud, "CheckpointText", 260.f);
    banner.gameObject().tag = "CheckpointText";
    auto& bannerAnim = banner.gameObject().AddComponent<Animator>();
    // The banner must not play when the level opens, so that a playing state can only come from
    // reaching a checkpoint.
    bannerAnim.playDefaultOnEnable = false;
    bannerAnim.AddState(
        AnimationClip("CheckpointTextAnimations", 1.f)
            .Scale("", {{0.f, {1.f, 1.f}}, {0.5f, {1.5f, 1.5f}}, {1.f, {1.f, 1.f}}}));

    // Pairs an object name, by which tests find a control, with the tag that gives it its role.
    // Used for the drive buttons and again for the joysticks.
    struct Drive {
        const char* name;
        const char* tag;
    };
    // Running horizontal position: the drive buttons land at 20, 140, 260 and 380, which leaves
    // 500 for the jump button.
    float x = 20.f;
    for (const Drive d : {Drive{"GasButton", "Gass"}, Drive{"ReverseButton", "Reverse"},
                          Drive{"LeftButton", "RotateLeft"}, Drive{"RightButton", "RotateRight"}}) {
        // All four buttons get the same component; only the tag decides which of the car's flags a
        // press sets.
        HudButton(hud, d.name, d.tag, x).gameObject().AddComponent<CarButtonInputController>();
        x += 120.f;
    }
    HudButton(hud, "JumpButton", "Untagged", x).gameObject().AddComponent<JumpButtonController>();
    // Placed at 620 without advancing x, so the joysticks below start at 500 again, in a row of
    // their own 180 units higher.
    HudButton(hud, "BoostButton", "BoostButton", x + 120.f)
        .gameObject()
        .AddComponent<BoostController>();
    for (const Drive d : {Drive{"GasJoystick", "GasJoy"}, Drive{"TiltJoystick", "RotationJoy"}}) {
        ui::MakeJoystick(hud, d.name, {{0.f, 1.f}, {x, -200.f}, {150.f, 150.f}}, {}, {}, 60.f)
            .gameObject()
            .tag = d.tag;
        x += 200.f;
    }
    SceneObject& debugPanel = s.CreateObject("DebugPanel", &hud);
    debugPanel.tag = "DebugPanel";
    // Must stay the first child of the panel, since a test reaches it by that position.
    s.CreateObject("ConsoleText", &debugPanel).AddComponent<ui::Text>();

    // The panels.
    level.gameOverPanel = MakeFixturePanel(s, "GameOverPanel", 2);
    level.mapFinishPanel = MakeFixturePanel(s, "MapFinishPanel", 3);
    // The second child of the container already has one text as its first child, so the oil text
    // added here becomes its second.
    SceneObject* results = level.mapFinishPanel->GetChild(0)->GetChild(1);
    s.CreateObject("OilText", results).AddComponent<ui::Text>();
    level.watchAdPanel = MakeFixturePanel(s, "WatchAdPanel", 4);
    // Follows the panel's fixed layout: container, first child, then that child's text.
    score.gameOverDistanceText =
        level.gameOverPanel->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<ui::Text>();
    level.playerCarTemplates = {FixtureCarTemplate()};
    level.isChallange = o.challenge;
    // A challenge finds its car already standing in the scene, so it is built here rather than
    // left to the template above.
    if (o.challenge) BuildFixtureCar(s).SetLocalPosition(o.start);
    level.miniCars = {Sprite::Whole("car0-mini", 64.f, 32.f)};

    if (o.startLights) {
        SceneObject& lights = s.CreateObject("StartLights");
        auto& semaphor = lights.AddComponent<SemaphorController>();
        // The clip's events outlive this function, so they hold a checked reference by value and
        // do nothing once the controller is gone.
        const Ref<SemaphorController> ref(semaphor);
        AnimationClip clip("StartLights", 2.f);
        for (int i = 0; i < 3; ++i) {
            const std::string light = "Light" + std::to_string(i);
            auto& r = s.CreateObject(light, &lights)
                          .AddComponent<SpriteRenderer>(Sprite::Whole("light", 32.f, 32.f));
            r.tint = Color::Hex(0x333333);
            // Light i reaches its colour at 0.6 × (i + 1) seconds, so at 0.6 and 1.2 s in red and
            // at 1.8 s in green, in time with the beeps below.
            clip.Tint(light,
                      {{0.f, Color::Hex(0x333333)},
                       {0.6f * (i + 1), i == 2 ? Color::Hex(0x22dd44) : Color::Hex(0xdd2222)}});
        }
        // Two waiting beeps, then the other beep and the release, both at 1.8 s. The tests for the
        // lights depend on these times.
        clip.Event(0.6f,
                   [ref] {
                       if (ref) ref->Beep(0);
                   })
            .Event(1.2f,
                   [ref] {
                       if (ref) ref->Beep(0);
                   })
            .Event(1.8f,
                   [ref] {
                       if (ref) ref->Beep(1);
                   })
            .Event(1.8f, [ref] {
                if (ref) ref->Go();
            });
        lights.AddComponent<Animator>().AddState(std::move(clip));
    }
}

/// Scene 0 the menu with the sound controller, scene 1 the level "Map1".
struct FixtureGame {
    explicit FixtureGame(FixtureOptions o = {}) : options(o) {
        SceneTable table;
        table.Add("MainMenu", BuildFixtureMenu);
        // The builder keeps a pointer to this object and reads the options when the scene is
        // loaded, not when it is registered.
        table.Add("Map1", [this](Scene& s) { BuildFixtureLevel(s, options); });
        h = std::make_unique<EngineHarness>(std::move(table));
        // The menu has to come first, as the level relies on the sound controller it creates.
        h->engine->LoadSceneNow(0);
        h->Frames(1);
    }
    // A copy or move would leave the level builder pointing at the old object, so both are ruled
    // out.
    FixtureGame(const FixtureGame&) = delete;
    FixtureGame& operator=(const FixtureGame&) = delete;

    // Store values a level reads on starting must be set before this call. The single frame lets
    // the controllers start before a test looks at them.
    void LoadLevel() {
        h->engine->LoadSceneNow(1);
        h->Frames(1);
    }
    Engine& engine() { return *h->engine; }
    Store& store() { return *h->store; }
    Input& input() { return h->engine->input(); }
    SceneObject* gc() { return engine().FindWithTag("GameController"); }
    LevelController& level() { return *gc()->GetComponent<LevelController>(); }
    ScoreController& score() { return *gc()->GetComponent<ScoreController>(); }
    CoinController& coins() { return *gc()->GetComponent<CoinController>(); }
    CheckpointController& checkpoints() { return *gc()->GetComponent<CheckpointController>(); }
    // Goes through the level controller, so it still works while a crash has the car switched off.
    SceneObject& carObject() { return *level().player; }
    CarController& car() { return *carObject().GetComponent<CarController>(); }
    SoundController& sound() { return *SoundController::Instance(); }
    /// Lays the car on its roof just above the ground at `x`.
    void FlipCarAt(float x) {
        carObject().SetRotation(180.f);
        carObject().SetPosition({x, 0.25f, 0.f});
    }
    /// Frames of 1/60 s until `done` or `seconds` pass; true when `done` held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame; 3
        // seconds allow about 180 tries.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            h->Frames(1);
        }
        // Looks once more, as the last frame may have been the one that met the condition.
        return done();
    }

    // Declared before the harness so that it is destroyed after it, keeping the options alive as
    // long as the engine whose builder reads them.
    FixtureOptions options;
    std::unique_ptr<EngineHarness> h;
};

}  // namespace dw::test
