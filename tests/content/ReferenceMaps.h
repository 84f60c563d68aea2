#pragma once
// The eight maps as first written in C++ tables, kept to hold the shipped files to them.

#include "content/levels/MapDesign.h"

namespace dw::test {

/// Map `map` (1..8) with its world.
MapDesign ReferenceMap(int map);

}  // namespace dw::test
