/*
 * Picks the hint pictures once, when the scene starts, from the stored control scheme, and puts
 * them on the first two tagged boards. Missing boards or pictures are tolerated, so a partly
 * filled scene still starts.
 */
#include "level/TutorialController.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"

namespace dw {
namespace {

constexpr int kJoystickScheme = 1;
constexpr float kJoystickScale = 0.2f;
constexpr float kButtonsScale = 0.1f;
constexpr char kHintTag[] = "JoyDraw";

// A board shows its picture with a sprite renderer in the world or an image on a canvas.
void ShowPicture(SceneObject& board, const Sprite* sprite, float scale) {
    // The scale is set before the null check: a board without a picture keeps its old one but is
    // still resized.
    board.SetLocalScale({scale, scale, scale});
    if (!sprite) return;
    if (auto* renderer = board.GetComponent<SpriteRenderer>()) renderer->sprite = *sprite;
    if (auto* image = board.GetComponent<ui::Image>()) image->SetSprite(*sprite);
}

// The pointer refers into the vector, so it must be used before the vector changes.
const Sprite* Element(const std::vector<Sprite>& sprites, size_t index) {
    return index < sprites.size() ? &sprites[index] : nullptr;
}

}  // namespace

void TutorialController::Start() {
    joy.clear();
    for (SceneObject* board : engine().FindAllWithTag(kHintTag)) joy.emplace_back(board);
    const bool joysticks = engine().store().GetInt(keys::kControllsType) == kJoystickScheme;
    for (size_t i = 0; i < joy.size() && i < 2; ++i) {
        if (!joy[i]) continue;
        // Both boards share joystick picture 0, while the buttons differ: board 0 gets btnS[0] and
        // board 1 gets btnS[1].
        if (joysticks)
            ShowPicture(*joy[i], Element(joyS, 0), kJoystickScale);
        else
            ShowPicture(*joy[i], Element(btnS, i), kButtonsScale);
    }
}

void TutorialController::RetryTutorial() {
    engine().LoadScene(scene().name());
}

}  // namespace dw
