#include "level/BackgroundLoop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {
namespace {

constexpr float kSmoothTime = 0.3f;

// The last of the layer's descendants, depth first.
SceneObject& LastDescendant(SceneObject& o) {
    SceneObject* at = &o;
    while (!at->children().empty()) at = at->children().back();
    return *at;
}

// Re-parenting appends: moving every other child behind `child` makes it the first one.
void MakeFirstChild(SceneObject& parent, SceneObject& child) {
    const std::vector<SceneObject*> others = parent.children();
    for (SceneObject* o : others) {
        if (o == &child) continue;
        o->SetParent(nullptr);
        o->SetParent(&parent);
    }
}

void MakeLastChild(SceneObject& parent, SceneObject& child) {
    child.SetParent(nullptr);
    child.SetParent(&parent);
}

// Half the camera's view in world units.
Vec2 ViewHalf(const Camera& camera) {
    const Vec3 at = camera.gameObject().position();
    const Vec3 corner = camera.ScreenToWorldPoint(
        {static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()), at.z});
    return {corner.x - at.x, corner.y - at.y};
}

float HalfWidth(const SceneObject& o) {
    const auto* r = o.GetComponent<SpriteRenderer>();
    return r ? r->bounds().extents().x : 0.f;
}

}  // namespace

float BackgroundLoop::SmoothStep(float distance, float frameTime) {
    const float k = frameTime * 2.f / kSmoothTime;
    return distance * (1.f - (1.f + k) / (1.f + k + 0.48f * k * k + 0.235f * k * k * k));
}

void BackgroundLoop::Start() {
    mainCamera = GetComponent<Camera>();
    if (mainCamera) {
        const Vec3 corner = mainCamera->ScreenToWorldPoint(
            {static_cast<float>(mainCamera->pixelWidth()),
             static_cast<float>(mainCamera->pixelHeight()), gameObject().position().z});
        screenBounds = corner.xy();
        viewHalf_ = ViewHalf(*mainCamera);
        viewWidth_ = mainCamera->pixelWidth();
        viewHeight_ = mainCamera->pixelHeight();
    }
    for (const Ref<SceneObject>& layer : layers)
        if (layer) LoadChildObjects(*layer);
    lastScreenPosition = gameObject().position();
}

void BackgroundLoop::LoadChildObjects(SceneObject& layer) {
    auto* own = layer.GetComponent<SpriteRenderer>();
    if (!own) return;
    const float w = own->bounds().size.x;
    const int n = static_cast<int>(std::ceil(2.f * screenBounds.x / (w - choke)));
    const Vec3 at = layer.position();
    for (int i = 0; i <= n; ++i)
        AddCopy(layer, *own, i, {(w - choke) * static_cast<float>(i), at.y, at.z});
    // The copies draw the layer now.
    own->SetEnabled(false);
}

void BackgroundLoop::AddCopy(SceneObject& layer, const SpriteRenderer& model, int index, Vec3 at) {
    SceneObject& copy = scene().CreateObject(layer.name + std::to_string(index));
    copy.tag = layer.tag;
    copy.layer = layer.layer;
    auto& r = copy.AddComponent<SpriteRenderer>(model.sprite, model.sortingOrder);
    r.tint = model.tint;
    r.flipX = model.flipX;
    r.flipY = model.flipY;
    copy.SetParent(&layer, false);
    copy.SetPosition(at);
}

// A copy's half width changes with its place only by rounding: a few units in the last
// place of its corners' coordinates. One measured before at the same turn, scale and
// picture, less a margin far above any such rounding, is below the true half width; and
// as rounding keeps order, an end test that fails against that lower bound fails against
// the true one. Most frames both fail so, and the picture needs no measuring.
bool BackgroundLoop::MayPassAnEnd(const SceneObject& layer, const SceneObject& last, float lastX,
                                  float firstX, float x) {
    const auto* r = last.GetComponent<SpriteRenderer>();
    if (!r) return true;
    const Bounds picture = r->sprite.bounds();
    const float rotation = last.rotation();
    const Vec3 scale = last.lossyScale();
    const auto m = std::find_if(measures_.begin(), measures_.end(),
                                [&](const Measure& e) { return e.layer == &layer; });
    if (m == measures_.end() || m->rotation != rotation || !(m->scale == scale) ||
        !(m->center == picture.center) || !(m->size == picture.size) || m->flipX != r->flipX ||
        m->flipY != r->flipY)
        return true;
    const float reach = (std::abs(picture.center.x) + std::abs(picture.center.y) +
                         picture.size.x + picture.size.y) *
                        std::max(std::abs(scale.x), std::abs(scale.y));
    const float margin = 1e-5f * (std::abs(lastX) + std::abs(m->at) + 4.f * reach + 1.f);
    const float low = (m->halfWidth - margin) - choke;
    if (!std::isfinite(low) || !std::isfinite(margin)) return true;
    return x + screenBounds.x > lastX + low || x - screenBounds.x < firstX - low;
}

bool BackgroundLoop::RepositionChildObjects(SceneObject& layer) {
    // Looked up in place each frame: the row's ends change as copies jump.
    if (layer.children().empty()) return false;
    SceneObject& first = *layer.children().front();
    SceneObject& last = LastDescendant(layer);
    const float x = gameObject().position().x;
    const Vec3 lastAt = last.position(), firstAt = first.position();
    if (!MayPassAnEnd(layer, last, lastAt.x, firstAt.x, x)) return false;
    const float halfWidth = HalfWidth(last);
    if (const auto* r = last.GetComponent<SpriteRenderer>(); r && std::isfinite(halfWidth)) {
        auto m = std::find_if(measures_.begin(), measures_.end(),
                              [&](const Measure& e) { return e.layer == &layer; });
        if (m == measures_.end()) m = measures_.insert(measures_.end(), Measure{&layer});
        const Bounds picture = r->sprite.bounds();
        *m = {&layer,          last.rotation(), last.lossyScale(), picture.center, picture.size,
              r->flipX,        r->flipY,        lastAt.x,          halfWidth};
    }
    const float h = halfWidth - choke;
    if (x + screenBounds.x > lastAt.x + h) {
        MakeLastChild(layer, first);
        first.SetPosition({lastAt.x + 2.f * h, lastAt.y, lastAt.z});
        return true;
    }
    if (x - screenBounds.x < firstAt.x - h) {
        MakeFirstChild(layer, last);
        last.SetPosition({firstAt.x - 2.f * h, firstAt.y, firstAt.z});
        return true;
    }
    return false;
}

void BackgroundLoop::FollowViewSize() {
    if (!mainCamera ||
        (mainCamera->pixelWidth() == viewWidth_ && mainCamera->pixelHeight() == viewHeight_))
        return;
    viewWidth_ = mainCamera->pixelWidth();
    viewHeight_ = mainCamera->pixelHeight();
    const Vec2 half = ViewHalf(*mainCamera);
    // The bounds keep the camera's start position they were measured at and take the
    // view's new half size.
    screenBounds.x += half.x - viewHalf_.x;
    screenBounds.y += half.y - viewHalf_.y;
    viewHalf_ = half;
    for (const Ref<SceneObject>& ref : layers) {
        if (!ref || ref->children().empty()) continue;
        SceneObject& layer = *ref;
        const SceneObject& model = *layer.children().back();
        const float h = HalfWidth(model) - choke;
        if (h <= 0.f) continue;
        // As many copies as the start-up lays out for this view, added at the right end.
        const int wanted =
            static_cast<int>(std::ceil(2.f * screenBounds.x / (2.f * (h + choke) - choke))) + 1;
        for (int i = static_cast<int>(layer.children().size()); i < wanted; ++i) {
            const SceneObject& last = *layer.children().back();
            const auto* r = last.GetComponent<SpriteRenderer>();
            if (!r) break;
            const Vec3 at = last.position();
            AddCopy(layer, *r, i, {at.x + 2.f * h, at.y, at.z});
        }
        // The row settles around the view at once rather than a copy a frame.
        for (std::size_t moves = 0;
             moves < layer.children().size() && RepositionChildObjects(layer); ++moves) {
        }
    }
}

void BackgroundLoop::Update() {
    const Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x + SmoothStep(scrollSpeed, engine().time().deltaTime), p.y, p.z});
}

void BackgroundLoop::LateUpdate() {
    FollowViewSize();
    const Vec3 me = gameObject().position();
    for (const Ref<SceneObject>& ref : layers) {
        if (!ref) continue;
        SceneObject& layer = *ref;
        RepositionChildObjects(layer);
        const Vec3 at = layer.position();
        const float lz = at.z;
        // A layer at the camera's own depth plane (z 0) stays fixed in the world.
        const float ratio = lz == 0.f ? 1.f : std::min(1.f, std::abs(me.z / lz));
        const float f = 1.f - ratio;
        const Vec2 step = Rotate({f * (me.x - lastScreenPosition.x), 0.f}, layer.rotation());
        layer.SetPosition({at.x + step.x, me.y, at.z});
    }
    lastScreenPosition = gameObject().position();
}

}  // namespace dw
