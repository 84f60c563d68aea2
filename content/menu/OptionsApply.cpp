/*
 * Pushes a set of option values into the running engine: the volumes go to the audio listener
 * first, then the display settings follow.
 */
#include "content/menu/OptionsApply.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/window/Display.h"

namespace dw {

// 125 gives 1.25; zero and negative values give 1.
float InterfaceScaleFactor(int percent) {
    return percent <= 0 ? 1.f : static_cast<float>(percent) / 100.f;
}

void ApplyGameOptions(Engine& engine, const GameOptions& o) {
    AudioListener::SetGroupVolume(AudioGroup::Music, static_cast<float>(o.musicVolume) / 100.f);
    AudioListener::SetGroupVolume(AudioGroup::Effects,
                                  static_cast<float>(o.effectsVolume) / 100.f);
    Display* display = engine.display();
    // The volumes are already in force here, so a run with no display still gets them.
    if (!display) return;
    // Full screen and vsync are set only on a difference, so moving a volume slider does not touch
    // the window mode.
    if (display->fullscreen() != o.fullscreen) display->SetFullscreen(o.fullscreen);
    if (display->vsync() != o.vsync) display->SetVsync(o.vsync);
    display->SetFrameCap(o.frameCap);
    display->SetInterfaceScale(InterfaceScaleFactor(o.interfaceScale));
}

}  // namespace dw
