#pragma once
// Parallax figures a background layer may carry; nothing reads them.

#include "platform/core/Behaviour.h"

namespace dw {

class ParallaxingSpeed : public Behaviour {
  public:
    float parallaxingSpeed = 0.f;
    float offsetY = 0.f;
};

}  // namespace dw
