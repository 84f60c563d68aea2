#pragma once
// The pictures and sounds generated at start-up, handed to every scene builder. The
// application generates them once and keeps them for the whole run.

#include "content/art/ArtLibrary.h"
#include "content/sounds/SoundLibrary.h"

namespace dw {

struct GameAssets {
    ArtLibrary art;
    SoundLibrary sounds;

    /// Generates both libraries, using up to `threads` threads (0: as many as the machine has).
    static GameAssets Generate(int threads = 0);
};

}  // namespace dw
