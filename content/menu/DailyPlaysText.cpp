/*
 * Rewrites the text beside it on every update from the stored count of mini game plays, so a
 * changed count shows without anyone telling this class.
 */
#include "content/menu/DailyPlaysText.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Saturating.h"

namespace dw {
namespace {

constexpr int kFreePlays = 3;

}  // namespace

void DailyPlaysText::Update() {
    auto* text = GetComponent<ui::Text>();
    if (!text) return;
    // A count of 1 leaves 2; a count of 5 gives -2, which is raised to 0 and reads as used up.
    const int left =
        std::max(0, SaturatingSub(kFreePlays, engine().store().GetInt(keys::kMiniGameCount)));
    // Text widgets render again only when their text changes.
    if (left == 0)
        text->SetText("Free plays used");
    else
        text->SetText(std::to_string(left) + (left == 1 ? " free play left" : " free plays left"));
}

}  // namespace dw
