#pragma once
// The seven-day calendar's content: seven day panels side by side, each with its claim
// button, its prize and the mark shown once the day is taken.

namespace dw {

class Scene;
class SceneObject;
class DailyRewardController;
namespace ui {
class Text;
}

/// Fills `content` (about 1060 x 510, inside the panel's window) with the day panels as
/// its first seven children and a hint under them. The controller goes on a root object
/// "DailyRewardController", active from the menu's start so the calendar is evaluated
/// then. `gearText` and `oilText` are the menu's balance texts (may be null).
DailyRewardController& BuildCalendarPanel(Scene& scene, SceneObject& content, ui::Text* gearText,
                                          ui::Text* oilText);

}  // namespace dw
