#pragma once
// The fixed pointer above the spinner wheel: its trigger area meets the sector colliders
// of the turning wheel, and the sector that entered last is the one it names.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class PointerController : public Behaviour {
  public:
    std::string prizeName;
    Ref<SceneObject> wheel;
    /// The sector that last entered the pointer's trigger area.
    Ref<Collider2D> currentCollider;
    /// Shows the name of that sector's object.
    Ref<ui::Text> PrizeTitle;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
