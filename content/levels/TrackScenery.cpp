/*
 * Turns a finished TrackPlan into scene objects. BuildTerrain cuts the surface line into solid,
 * drawn ground pieces; BuildTrackObjects runs a short-lived Layer that sets the start, walks the
 * plan's items and rockfalls, and ends with the finish. Pickups share one pattern: a tagged object
 * on the track layer, a picture scaled to a size in metres, a trigger collider sized against that
 * scale, and a controller that gets its values from here. Heights the plan does not store are read
 * from its surface, not from the ground objects.
 */
#include "content/levels/TrackScenery.h"

#include <algorithm>
#include <string>

#include "content/GameAssets.h"
#include "content/art/ArtSprites.h"
#include "content/levels/LevelKit.h"
#include "content/levels/LevelLayers.h"
#include "content/levels/TrackPlan.h"
#include "level/BoostConsumable.h"
#include "level/Coin.h"
#include "level/Destroyer.h"
#include "level/LevelTags.h"
#include "level/ParticleSelfDestroy.h"
#include "level/PrizeNodeController.h"
#include "level/RockfallController.h"
#include "level/ScoreController.h"
#include "level/TimeShiftController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TerrainRenderer.h"

namespace dw {
namespace {

// Ground pieces of this many surface points (about 100 m): the renderer and the crash test
// handle a few pieces, each a single outline.
constexpr size_t kPiecePoints = 200;
// Trigger areas reach this high, so a car cannot fly over a checkpoint or the finish.
constexpr float kGateHeight = 40.f;
// Draw orders: flags lowest, then pickups, then rocks. Burst adds 5 to the pickup order, so its
// particles share 35 with the rocks.
constexpr int kFlagOrder = 6;
constexpr int kPickupOrder = 30;
constexpr int kRockOrder = 35;

// `at` is a world position even when there is a parent: AddCoin passes the same point for the
// holder and the coin, which leaves the coin at no offset inside its holder.
SceneObject& TrackObject(Scene& scene, const std::string& name, const char* tag, Vec2 at,
                         SceneObject* parent = nullptr) {
    SceneObject& o = scene.CreateObject(name, parent);
    o.tag = tag;
    o.layer = layers::kTrack;
    o.SetPosition({at.x, at.y, 0.f});
    return o;
}

// Shows picture `name` on `o`, scaled so its larger side is `size` metres; returns the
// scale, by which the object's colliders shrink as well.
float Picture(SceneObject& o, const ArtLibrary& art, const char* name, float size, int order) {
    const Sprite s = ArtSprite(art, name);
    // A missing picture keeps scale 1, so callers can still divide by the result. Otherwise the
    // larger side decides: a 2 by 1 sprite asked for at 0.55 gets scale 0.275 and shows as 0.55 by
    // 0.275.
    const float scale = s.valid() ? size / std::max(s.size().x, s.size().y) : 1.f;
    o.SetLocalScale({scale, scale, 1.f});
    o.AddComponent<SpriteRenderer>(s, order);
    return scale;
}

// A picture on a child, so the parent's trigger keeps its own size.
void Decal(Scene& scene, SceneObject& parent, const ArtLibrary& art, const char* name, Vec2 offset,
           float size, int order) {
    SceneObject& d = scene.CreateObject(std::string("Picture"), &parent);
    d.layer = parent.layer;
    // The offset is local, so it is in metres only while the parent keeps scale 1. The objects
    // that use this therefore never call Picture on themselves.
    d.SetLocalPosition({offset.x, offset.y, 0.f});
    Picture(d, art, name, size, order);
}

// The width is in metres because gate objects are left unscaled. Rockfall rocks and decals hang
// under such objects and would be resized with them.
void Gate(SceneObject& o, float width = 0.8f) {
    o.AddComponent<BoxCollider2D>(Vec2{width, kGateHeight}, Collider2DDef{.isTrigger = true});
}

// Gives back a recipe, not an effect: the lambda holds the name, count and colour by value, so it
// can run after this call has returned. `texture` is kept as a bare pointer, so pass text that
// lives as long as the template, such as a literal.
ObjectTemplate Burst(std::string name, const char* texture, int count, Color color) {
    return {name, [name, texture, count, color](Scene& scene) -> SceneObject& {
                SceneObject& o = scene.CreateObject(name);
                auto& fx = o.AddComponent<ParticleEffect>();
                fx.texture = texture;
                fx.looping = false;
                fx.duration = 0.3f;
                // With no steady rate, the particles come from the single burst of `count`.
                fx.rate = 0.f;
                fx.burst = count;
                fx.lifetime = 0.8f;
                fx.speed = 2.2f;
                fx.speedJitter = 1.2f;
                fx.direction = 90.f;
                fx.spread = 160.f;
                fx.gravity = {0.f, -6.f};
                fx.startSize = 0.16f;
                fx.endSize = 0.1f;
                fx.startColor = color;
                // The same colour at zero alpha, so particles fade out without changing hue.
                fx.endColor = Color{color.r, color.g, color.b, 0.f};
                fx.sortingOrder = kPickupOrder + 5;
                o.AddComponent<ParticleSelfDestroy>();
                return o;
            }};
}

// Holds what the building steps share, so each step takes only its own plan entry. It keeps
// references, not copies, and must not outlive the build or the plan. Lay is meant to run once per
// object: a second call would create everything again.
class Layer {
  public:
    Layer(LevelBuild& b, const TrackPlan& plan)
        : b_(b), scene_(b.scene), art_(b.assets.art), plan_(plan) {}

    void Lay() {
        SceneObject& start = scene_.CreateObject(tags::kStartPosition);
        start.tag = tags::kStartPosition;
        // The plan gives only the start's x; the height is worked out here. Ground at 2 m puts the
        // start at 2.55 m.
        start.SetPosition(
            {plan_.startX, plan_.SurfaceY(plan_.startX) + TrackPlan::kStandHeight, 0.f});
        for (const Placement& p : plan_.items) Place(p);
        for (const Rockfall& r : plan_.rockfalls) AddRockfall(r);
        Finish();
    }

  private:
    // One counter runs through all kinds, so a number tells the order of laying, not the count of
    // a kind: a coin followed by a boost gives CoinHolder1 and Boost2.
    std::string Numbered(const char* name) { return name + std::to_string(++counter_); }

    // Every Placed value has a case and there is no default, so a compiler can warn about a new
    // kind that lacks one. Without a case, that kind would be left out of the scene.
    void Place(const Placement& p) {
        switch (p.kind) {
            case Placed::Coin:
                return AddCoin(p);
            case Placed::Checkpoint: {
                SceneObject& o =
                    TrackObject(scene_, Numbered("Checkpoint"), tags::kCheckpoint, p.at);
                Gate(o);
                // The checkpoint itself is at ride height, so the picture is moved down by the
                // same amount to stand on the pad.
                Decal(scene_, o, art_, "checkpoint", {0.6f, -TrackPlan::kStandHeight}, 1.7f,
                      kFlagOrder);
                return;
            }
            case Placed::Boost: {
                SceneObject& o = TrackObject(scene_, Numbered("Boost"), "Untagged", p.at);
                const float s = Picture(o, art_, "boost", 0.55f, kPickupOrder);
                // Dividing by the scale cancels it: at scale 0.5 the local radius is 0.64, which
                // is 0.32 m in the world, slightly more than half the 0.55 m picture.
                o.AddComponent<CircleCollider2D>(0.32f / s, Collider2DDef{.isTrigger = true});
                o.AddComponent<BoostConsumable>().boostValue = 40;
                return;
            }
            case Placed::Crate: {
                SceneObject& o = TrackObject(scene_, Numbered("Crate"), "Untagged", p.at);
                const float s = Picture(o, art_, "crate", 0.55f, kPickupOrder);
                o.AddComponent<BoxCollider2D>(Vec2{0.55f / s, 0.55f / s},
                                              Collider2DDef{.isTrigger = true});
                o.AddComponent<Destroyer>().VFXTemplate =
                    Burst("CrateBurst", "fx/splinter", 12, Color::Hex(0xc8936a));
                return;
            }
            case Placed::Prize:
            case Placed::EndPrize: {
                const bool ends = p.kind == Placed::EndPrize;
                SceneObject& o = TrackObject(scene_, Numbered(ends ? "GoldenPrize" : "PrizeNode"),
                                             tags::kPrizeNode, p.at);
                const float s = Picture(o, art_, "prize_node", ends ? 0.95f : 0.65f, kPickupOrder);
                o.AddComponent<CircleCollider2D>((ends ? 0.5f : 0.36f) / s,
                                                 Collider2DDef{.isTrigger = true});
                auto& node = o.AddComponent<PrizeNodeController>();
                node.gears = p.value;
                node.oil = p.oil;
                // These flags belong to the controller. The collider is a trigger for both kinds
                // of prize; the end prize only has the controller's two flags off.
                node.isTrigger = !ends;
                node.isDestroyable = !ends;
                return;
            }
            case Placed::SlowZone:
            case Placed::NormalZone: {
                const bool slow = p.kind == Placed::SlowZone;
                SceneObject& o = TrackObject(scene_, Numbered(slow ? "SlowZone" : "NormalZone"),
                                             slow ? tags::kSlowdownTime : tags::kNormalTime, p.at);
                // The gate is only 0.6 m wide, so a zone marks a point on the track and does not
                // cover the stretch after it.
                Gate(o, 0.6f);
                o.AddComponent<TimeShiftController>().timeSpeed = slow ? 0.5f : 1.f;
                Decal(scene_, o, art_, slow ? "zone_slow" : "zone_normal", {0.f, 2.4f}, 0.7f,
                      kPickupOrder);
                return;
            }
        }
    }

    void AddCoin(const Placement& p) {
        // Every coin sits under a holder: collecting it removes the holder with it.
        SceneObject& holder = scene_.CreateObject(Numbered("CoinHolder"));
        // The holder is placed before the coin is made under it; moving it afterwards would carry
        // the coin off its spot.
        holder.SetPosition({p.at.x, p.at.y, 0.f});
        SceneObject& coin = TrackObject(scene_, "Coin", tags::kCoin, p.at, &holder);
        // More than one gear means a bigger picture and a wider reach: 0.56 m and radius 0.3,
        // against 0.42 m and 0.23.
        const bool big = p.value > 1;
        const float s = Picture(coin, art_, "coin", big ? 0.56f : 0.42f, kPickupOrder);
        coin.AddComponent<CircleCollider2D>((big ? 0.3f : 0.23f) / s,
                                            Collider2DDef{.isTrigger = true});
        auto& c = coin.AddComponent<Coin>();
        c.value = p.value;
        // Ten points per gear: a coin worth 5 gives 50.
        c.score = p.value * 10;
    }

    void AddRockfall(const Rockfall& r) {
        const Vec2 at{r.triggerX, plan_.SurfaceY(r.triggerX)};
        SceneObject& fall = TrackObject(scene_, Numbered("Rockfall"), "Untagged", at);
        Gate(fall);
        int k = 0;
        for (const Rock& rock : r.rocks) {
            SceneObject& o = scene_.CreateObject("Rock" + std::to_string(k), &fall);
            o.layer = layers::kRocks;
            o.SetPosition({rock.at.x, rock.at.y, 0.f});
            // The turn and the picture follow the index, not chance, so the same plan gives the
            // same rocks: rock 5 is turned by 185 and uses rock1.
            o.SetRotation(37.f * k);
            const std::string picture = "rock" + std::to_string(k % 4);
            // The picture is a tenth wider than the collider: radius 0.25 gives a 0.55 m picture
            // on a circle 0.5 m across.
            const float s = Picture(o, art_, picture.c_str(), rock.radius * 2.2f, kRockOrder);
            o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.angularDamping = 0.5f});
            o.AddComponent<CircleCollider2D>(rock.radius / s,
                                             Collider2DDef{.friction = 0.8f, .density = 2.f});
            ++k;
        }
        // Added last, once every rock hangs under this object, so nothing depends on when the
        // controller first runs.
        fall.AddComponent<RockfallController>();
    }

    void Finish() {
        const float x = plan_.finishX, ground = plan_.SurfaceY(x);
        SceneObject& flag = TrackObject(scene_, "EndFlag", tags::kEndFlag, {x, ground + 1.f});
        Gate(flag);
        // The flag object is 1 m above the ground, and the -1 brings its picture back down.
        Decal(scene_, flag, art_, "finish_flag", {0.3f, -1.f}, 2.4f, kFlagOrder);
        SceneObject& line = scene_.CreateObject("FinishLine");
        line.SetPosition({x, ground, 0.f});
        // The score controller gets a bare point at ground level; the trigger is on the flag, at
        // the same x.
        b_.score.FinishLine = line;
    }

    LevelBuild& b_;
    Scene& scene_;
    const ArtLibrary& art_;
    const TrackPlan& plan_;
    int counter_ = 0;
};

}  // namespace

// `plan.surface` must not be empty, as its first point is read at once. A single point gives no
// ground, since a piece needs two.
void BuildTerrain(LevelBuild& b, const TrackPlan& plan, const ThemeInfo& theme, float friction) {
    const auto& surface = plan.surface;
    float lowest = surface.front().y;
    for (const Vec2& p : surface) lowest = std::min(lowest, p.y);
    // One flat bottom for all pieces, 30 m under the lowest point of the whole track, so it stays
    // below the surface everywhere: a lowest point of -4 gives -34.
    const float bottom = lowest - 30.f;
    int piece = 0;
    // Neighbouring pieces share their border point, which leaves no gap between them. With 401
    // points the pieces run 0 to 200 and 200 to 400; then 400 + 1 is not below 401 and the loop
    // ends.
    for (size_t first = 0; first + 1 < surface.size(); first += kPiecePoints) {
        const size_t last = std::min(first + kPiecePoints, surface.size() - 1);
        std::vector<Vec2> top(surface.begin() + first, surface.begin() + last + 1);
        SceneObject& ground = b.scene.CreateObject("Ground" + std::to_string(piece++));
        ground.tag = tags::kMap;
        ground.layer = layers::kGround;
        // Copied because the renderer needs the bare surface line later. The outline follows the
        // surface to the right, then drops to the bottom right corner and goes back to the bottom
        // left.
        std::vector<Vec2> outline = top;
        outline.push_back({top.back().x, bottom});
        outline.push_back({top.front().x, bottom});
        ground.AddComponent<PolygonCollider2D>(std::move(outline),
                                               Collider2DDef{.friction = friction});
        auto& look = ground.AddComponent<TerrainRenderer>();
        look.SetSurface(std::move(top), bottom);
        look.fillTexture = theme.ground;
        look.fillColor = Color::White();
        look.fillTileSize = {6.f, 6.f};
        look.edgeTexture = theme.edge;
        look.edgeColor = Color::White();
        look.edgeWidth = 0.45f;
        // Comes to 2.4. The 0.45 is the edge width, so change both together to keep the ratio.
        look.edgeTileLength = 0.45f * 256.f / 48.f;
    }
}

void BuildTrackObjects(LevelBuild& b, const TrackPlan& plan) {
    Layer(b, plan).Lay();
}

}  // namespace dw
