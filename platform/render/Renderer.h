#pragma once
// Base of every component the world renderer draws. Draw order: sortingOrder, then the
// order the objects were created in.

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace dw {

struct DrawContext;

class Renderer : public Component {
  public:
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
