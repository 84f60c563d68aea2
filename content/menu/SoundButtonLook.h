#pragma once
// Shows on the sound button whether the game's sound is on: the picture follows the
// stored "soundSettings", whoever changed it.

#include <string>

#include "platform/core/Behaviour.h"

namespace dw {

class SoundButtonLook : public Behaviour {
  public:
    std::string onSprite = "button/sound_on";
    std::string offSprite = "button/sound_off";

    void Update() override;
};

}  // namespace dw
