#pragma once
// `optionsPanel`, opened from the settings: music and effects loudness (sliders that move
// with left and right), full screen and vsync (switches), the frame cap and the interface
// scale (buttons that step through their choices). Every change is stored, saved and put
// in force at once; the panel shows what is stored each time it opens (F11 may have
// switched full screen since).

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "state/GameOptions.h"

namespace dw {

struct MenuBuild;
class SceneObject;
namespace ui {
class Slider;
class Text;
class Toggle;
}  // namespace ui

class OptionsPanel : public Behaviour {
  public:
    Ref<ui::Slider> musicSlider;
    Ref<ui::Slider> effectsSlider;
    Ref<ui::Text> musicValue;
    Ref<ui::Text> effectsValue;
    Ref<ui::Toggle> fullscreenToggle;
    Ref<ui::Toggle> vsyncToggle;
    Ref<ui::Text> frameCapCaption;
    Ref<ui::Text> interfaceScaleCaption;

    void OnEnable() override;

    void SetMusicVolume(int percent);
    void SetEffectsVolume(int percent);
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    void NextFrameCap();
    void NextInterfaceScale();
    const GameOptions& options() const { return options_; }

    /// "Off" or "60 FPS".
    static std::string FrameCapText(int cap);
    /// "Auto" or "125 %".
    static std::string InterfaceScaleText(int percent);

  private:
    void Changed();
    void Show();

    GameOptions options_;
};

/// The panel (hidden) and its way back to `settings`; returns the panel's root.
SceneObject& BuildOptionsPanel(MenuBuild& b, SceneObject& settings);

}  // namespace dw
