/*
 * Builds a small scene that leads back to the main menu, either by itself after a delay or at once
 * when its button is pressed. Both ways end in ReturnToMenu::Now(), which loads the menu scene.
 */
#include "support/TutorialPlaceholder.h"

#include "content/GameScenes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace dw {
namespace {

class ReturnToMenu : public Behaviour {
  public:
    static constexpr double kSeconds = 3.0;

    void Start() override { StartSequence(Later()); }
    void Now() { engine().LoadScene(scenes::kMainMenu); }

  private:
    // A coroutine: it is suspended at the wait and resumes after kSeconds to call Now(), so
    // Start() does not block.
    Sequence Later() {
        co_await WaitSeconds(kSeconds);
        Now();
    }
};

}  // namespace

void BuildTutorialPlaceholder(Scene& scene) {
    ui::Canvas& canvas = ui::MakeCanvas(scene, "Canvas", 0, true);
    SceneObject& root = canvas.gameObject();
    auto& back = root.AddComponent<ReturnToMenu>();
    ui::MakePanel(root, "Sky", {"world0/sky", Color::White(), false});
    ui::MakeText(root, "Notice", "The driving school opens soon.", 44.f,
                 {{0.5f, 0.5f}, {0.f, -60.f}, {900.f, 80.f}}, ui::TextAnchor::MiddleCenter,
                 Color::Hex(0x2b3044))
        .SetBold(true);
    ui::Button& button =
        ui::MakeButton(root, "BackToMenu", "Back to the menu",
                       {{0.5f, 0.5f}, {0.f, 60.f}, {360.f, 90.f}}, {"ui/button_green"}, 32.f);
    // The listener holds a Ref and not a plain reference, and tests it before use, so a press does
    // nothing once the component is gone.
    Ref<ReturnToMenu> target(back);
    button.onClick.AddListener([target] {
        if (target) target->Now();
    });
}

}  // namespace dw
