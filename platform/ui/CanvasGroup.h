#pragma once
// Settings shared by a whole subtree of the interface: fading it, switching its widgets
// off, or letting pointers pass through it.

#include "platform/core/Component.h"

namespace dw::ui {

class CanvasGroup : public Component {
  public:
    static constexpr TrackKind kTracked{"CanvasGroup"};
    CanvasGroup() { TrackAs(kTracked); }

    /// Multiplies the alpha of every graphic below (groups nest by multiplying).
    float alpha = 1.f;
    /// False makes every widget below non-interactable (they show their disabled look).
    bool interactable = true;
    /// False lets pointers pass through the graphics below to whatever lies under them.
    bool blocksRaycasts = true;
};

/// Clips the drawing and the pointer hits of its object's subtree to the object's rect
/// (axis-aligned on screen): scrolling lists and windows that hide overflow.
class RectMask : public Component {};

}  // namespace dw::ui
