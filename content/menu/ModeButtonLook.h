#pragma once
// A difficulty button's caption reads well on either look: white on the coloured "on"
// picture, dark on the grey "off" one.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"

namespace dw {

namespace ui {
class Text;
}

class ModeButtonLook : public Behaviour {
  public:
    Ref<ui::Text> caption;
    std::string offSprite;
    Color onColor = Color::White();
    Color offColor = Color::Hex(0x6b7285);

    void LateUpdate() override;
};

}  // namespace dw
