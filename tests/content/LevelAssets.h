#pragma once
// The generated pictures and sounds, made once for the whole test program.

#include "content/GameAssets.h"

namespace dw::test {

inline const GameAssets& LevelAssets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

}  // namespace dw::test
