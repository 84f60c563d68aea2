/*
 * Re-reads the stored sound setting on each Update, so no change signal is needed; zero picks
 * offSprite, any other value onSprite.
 */
#include "content/menu/SoundButtonLook.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"

namespace dw {

void SoundButtonLook::Update() {
    auto* image = GetComponent<ui::Image>();
    if (!image) return;
    image->sprite = engine().store().GetInt(keys::kSoundSettings) == 0 ? offSprite : onSprite;
}

}  // namespace dw
