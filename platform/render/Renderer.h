#pragma once
// Base of every component the world renderer draws. Draw order: sortingOrder, then the
// order the engine visits their objects (creation order, the persistent scene's after the
// active scene's), then the order they were added to their object.

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace dw {

struct DrawContext;

class Renderer : public Component {
  public:
    /// Renderers on objects active in the hierarchy are tracked by the engine; the world
    /// renderer reads them from there.
    static constexpr TrackKind kTracked{"Renderer"};
    Renderer() { TrackAs(kTracked); }

    int sortingOrder = 0;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    /// Draws in device pixels through `ctx`; called by the world renderer only, once per
    /// rendered frame, for enabled renderers on active objects.
    virtual void Draw(DrawContext& ctx) = 0;

  private:
    bool enabled_ = true;
};

}  // namespace dw
