#pragma once
// Anything whose colour an animation may drive: sprite renderers and UI pictures.

#include "platform/core/Vec.h"

namespace dw {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace dw
