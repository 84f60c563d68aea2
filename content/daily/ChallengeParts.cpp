/*
 * Puts together the obstacles, prizes and hazards of a daily challenge, and the panel that waits
 * for a tap before play. The plank kinds all start from PlankBody, and the moving ones add a
 * kinematic body to it. Solid pieces go on the ground layer, prize nodes and fall floors on the
 * track layer as triggers. For planks and tyres the definition sets the size and the picture is
 * scaled to fit; for prize nodes the picture sets the size of the trigger.
 */
#include "content/daily/ChallengeParts.h"

#include <cmath>
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/ArtSprites.h"
#include "content/levels/LevelLayers.h"
#include "content/menu/MenuKit.h"
#include "level/FallZone.h"
#include "level/LevelController.h"
#include "level/PlankGlider.h"
#include "level/PrizeNodeController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace dw {
namespace {

// Drawn behind the car (40 and up) and in front of the ground.
constexpr int kPlankOrder = 20;
constexpr int kTyreOrder = 21;
constexpr int kPrizeOrder = 30;
constexpr char kMapTag[] = "Map";

// The plank picture stretched over the collider's box.
void PlankLook(Scene& scene, const ArtLibrary& art, SceneObject& plank, const PlankDef& def) {
    Sprite sprite = ArtSprite(art, def.look);
    // The picture is a child so that stretching it leaves the collider alone. A plank 4 by 0.3
    // with a picture 2 by 0.6 gets scales of 2 and 0.5; a picture without a size is left unscaled,
    // which avoids dividing by zero.
    SceneObject& look = scene.CreateObject("Look", &plank);
    const Vec2 size = sprite.size();
    if (size.x > 0.f && size.y > 0.f)
        look.SetLocalScale({def.width / size.x, def.thickness / size.y, 1.f});
    look.AddComponent<SpriteRenderer>(std::move(sprite), kPlankOrder);
}

SceneObject& PlankBody(Scene& scene, const ArtLibrary& art, const std::string& name,
                       const PlankDef& def) {
    SceneObject& plank = scene.CreateObject(name);
    plank.tag = kMapTag;
    plank.layer = layers::kGround;
    plank.SetPosition({def.centre.x, def.centre.y, 0.f});
    plank.SetRotation(def.angle);
    // The outline is drawn around the object's centre, so half sizes are used and the plank turns
    // about its middle.
    const float w = def.width * 0.5f;
    const float h = def.thickness * 0.5f;
    // A polygon outline: the car's crash test looks for polygon colliders on the ground.
    plank.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-w, -h}, {w, -h}, {w, h}, {-w, h}},
                                          Collider2DDef{.friction = def.friction});
    PlankLook(scene, art, plank, def);
    return plank;
}

}  // namespace

SceneObject& AddPlank(Scene& scene, const ArtLibrary& art, const std::string& name,
                      const PlankDef& def) {
    return PlankBody(scene, art, name, def);
}

// A kinematic body keeps its set speed whatever lands on it, so the car's weight neither slows nor
// tips it. At 90 degrees a second it makes a full turn in 4 s.
SceneObject& AddSpinner(Scene& scene, const ArtLibrary& art, const std::string& name,
                        const PlankDef& def, float degreesPerSecond) {
    SceneObject& plank = PlankBody(scene, art, name, def);
    plank.AddComponent<Rigidbody2D>(
        Rigidbody2DDef{.type = BodyType2D::Kinematic, .angularVelocity = degreesPerSecond});
    return plank;
}

// The body is kinematic so that the car can't push the plank off its path; the motion itself is
// left to PlankGlider, which gets its travel and period here.
SceneObject& AddGlider(Scene& scene, const ArtLibrary& art, const std::string& name,
                       const PlankDef& def, Vec2 travel, float period) {
    SceneObject& plank = PlankBody(scene, art, name, def);
    plank.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
    auto& glider = plank.AddComponent<PlankGlider>();
    glider.travel = travel;
    glider.period = period;
    return plank;
}

SceneObject& AddTyre(Scene& scene, const ArtLibrary& art, const std::string& name,
                     const TyreDef& def, const std::string& wheelPicture) {
    SceneObject& tyre = scene.CreateObject(name);
    tyre.tag = kMapTag;
    tyre.layer = layers::kGround;
    tyre.SetPosition({def.centre.x, def.centre.y, 0.f});
    // Only a loose tyre gets a body; a fixed one is a bare collider. The damping makes a rolling
    // tyre lose its spin.
    if (def.loose) tyre.AddComponent<Rigidbody2D>(Rigidbody2DDef{.angularDamping = 0.3f});
    tyre.AddComponent<CircleCollider2D>(
        def.radius,
        Collider2DDef{.friction = 1.f, .bounciness = def.bounciness, .density = def.density});
    Sprite sprite = ArtSprite(art, wheelPicture);
    SceneObject& look = scene.CreateObject("Look", &tyre);
    // One factor for both axes keeps the wheel round, taken from the picture's width: a radius of
    // 0.6 and a picture 0.8 across give 1.5.
    const float across = sprite.size().x;
    if (across > 0.f) {
        const float k = 2.f * def.radius / across;
        look.SetLocalScale({k, k, 1.f});
    }
    look.AddComponent<SpriteRenderer>(std::move(sprite), kTyreOrder);
    return tyre;
}

SceneObject& AddPrizeNode(Scene& scene, const ArtLibrary& art, const std::string& name, Vec2 at,
                          int gears, int oil, bool ends) {
    SceneObject& node = scene.CreateObject(name);
    node.tag = "PrizeNode";
    node.layer = layers::kTrack;
    node.SetPosition({at.x, at.y, 0.f});
    Sprite sprite = ArtSprite(art, "prize_node");
    // Read before the sprite is moved into its renderer below. The trigger covers 90% of the
    // picture each way, so the car has to overlap it slightly before it counts.
    const Vec2 size = sprite.size();
    node.AddComponent<BoxCollider2D>(Vec2{size.x * 0.9f, size.y * 0.9f},
                                     Collider2DDef{.isTrigger = true});
    node.AddComponent<SpriteRenderer>(std::move(sprite), kPrizeOrder);
    auto& prize = node.AddComponent<PrizeNodeController>();
    prize.gears = gears;
    prize.oil = oil;
    // These are the controller's own settings; the collider above stays a trigger for both kinds.
    // The node that ends the challenge has both of them off.
    prize.isTrigger = !ends;
    prize.isDestroyable = !ends;
    return node;
}

SceneObject& AddTapToStart(SceneObject& canvas, LevelController& level, const std::string& title,
                           const std::string& hint) {
    using menu::At;
    // The whole panel is the button, stretched over the canvas, so a tap anywhere on it starts the
    // run.
    ui::Button& tap = ui::MakeButton(canvas, "TapToStart", "", {}, {"", menu::kBackdrop, false});
    tap.focusFirst = true;  // Enter, Space or A starts too
    SceneObject& panel = tap.gameObject();
    panel.GetComponent<ui::UiRect>()->Stretch();
    ui::Image& card =
        ui::MakeImage(panel, "Card", {{0.5f, 0.5f}, {0.f, -20.f}, {720.f, 330.f}}, {"ui/panel"});
    card.raycastTarget = false;
    SceneObject& c = card.gameObject();
    menu::Label(c, "Title", title, 44.f, At(30.f, 22.f, 660.f, 64.f)).SetBold(true);
    menu::Label(c, "Hint", hint, 28.f, At(50.f, 96.f, 620.f, 120.f), ui::TextAnchor::MiddleCenter,
                menu::kInkSoft);
    ui::Image& go = ui::MakeImage(c, "Go", At(200.f, 226.f, 320.f, 84.f), {"ui/button_green"});
    // Only a picture of a button: like the card, it lets taps through to the panel behind it.
    go.raycastTarget = false;
    menu::Label(go.gameObject(), "Caption", "Tap to start", 34.f, At(0.f, 0.f, 320.f, 76.f),
                ui::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    // The click handler holds references it can test, not bare pointers, so a tap after the level
    // has gone does nothing. Resume is handed the panel itself.
    Ref<LevelController> target(level);
    Ref<SceneObject> self(panel);
    tap.onClick.AddListener([target, self] {
        if (target) target->Resume(self.get());
    });
    return panel;
}

SceneObject& AddChasm(Scene& scene, const std::string& name, float x0, float x1, float top,
                      float bottom) {
    return AddChasm(scene, name, x0, x1, top, top, bottom);
}

// Only draws: it has no collider, so catching a falling car takes a fall floor as well. The top
// runs straight from nearTop at x0 to farTop at x1, which suits a pit whose far side is higher or
// lower.
SceneObject& AddChasm(Scene& scene, const std::string& name, float x0, float x1, float nearTop,
                      float farTop, float bottom) {
    SceneObject& chasm = scene.CreateObject(name);
    auto& look = chasm.AddComponent<TerrainRenderer>();
    look.SetSurface({{x0, nearTop}, {x1, farTop}}, bottom);
    look.fillTexture.clear();
    look.fillColor = Color::Hex(0x141a2b);
    look.edgeWidth = 0.f;
    // 18, behind the planks at 20 and the tyres at 21.
    look.sortingOrder = kPlankOrder - 2;
    return chasm;
}

SceneObject& AddFallFloor(Scene& scene, const std::string& name, float x0, float x1, float y) {
    SceneObject& floor = scene.CreateObject(name);
    floor.layer = layers::kTrack;
    // `y` is the underside of the trigger: the box is 3 high, so its centre is raised by half of
    // that. It also reaches 0.5 past each end. For x0 = 10, x1 = 18 and y = -6 it covers x 9.5 to
    // 18.5 and heights -6 to -3.
    floor.SetPosition({(x0 + x1) * 0.5f, y + 1.5f, 0.f});
    floor.AddComponent<BoxCollider2D>(Vec2{x1 - x0 + 1.f, 3.f}, Collider2DDef{.isTrigger = true});
    floor.AddComponent<FallZone>();
    return floor;
}

}  // namespace dw
