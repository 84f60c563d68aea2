#pragma once
// The track a new file starts from: short, gentle and finishable, with a little of
// everything to change.

#include "content/levels/MapDesign.h"

namespace dw {

MapDesign StarterTrack();

}  // namespace dw
