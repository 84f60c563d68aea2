#pragma once
// An orthographic camera: it looks down the z axis from its object's position, showing
// `orthographicSize` world units above and below the middle of the screen.
//
// Screen points are in the device's pixels with the origin at the bottom-left corner and y
// up (the top-right corner is (pixelWidth, pixelHeight)); z is the distance along the view
// axis. Window pixels (pointer events, origin top-left) convert with WindowToScreen.

#include "platform/core/Component.h"
#include "platform/render/WorldView.h"

namespace dw {

class Engine;

class Camera : public Component {
  public:
    /// Every camera added to an object, awake or not, until it is destroyed.
    static constexpr TrackKind kTracked{"Camera"};
    Camera() { TrackWhileAttached(kTracked); }

    /// Half the view's height in world units.
    float orthographicSize = 5.f;
    Color backgroundColor = Color::Hex(0x314d79);

    /// The screen size in pixels; the world renderer keeps it equal to the drawable size.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(pixelWidth_) / pixelHeight_; }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// A window pixel (origin top-left) as a screen point at depth 0.
    Vec3 WindowToScreen(Vec2 window) const {
        return {window.x, static_cast<float>(pixelHeight_) - window.y, 0.f};
    }
    /// What this camera shows, for drawing.
    WorldView view() const;

    /// The first active camera on an object tagged "MainCamera", or nullptr: first in the
    /// order the engine visits objects (Engine::VisitsBefore), then on its object. Read
    /// from the engine's cameras, so asking costs the same however many objects there are.
    static Camera* main(const Engine& engine);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

  private:
    int pixelWidth_ = kDefaultWidth;
    int pixelHeight_ = kDefaultHeight;
};

}  // namespace dw
