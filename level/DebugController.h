#pragma once
// An on-screen console for development: the car and the controls write a line per input
// event and per frame of driving; the newest line is on top. Disabled, it hides its
// panel and writing does nothing.

#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class DebugController : public Behaviour {
  public:
    /// The console is on; it alone decides whether lines are written.
    bool isEnable = false;
    /// The panel holding the console text; the object tagged "DebugPanel" when not set.
    Ref<SceneObject> debugPanel;
    Ref<ui::Text> consoleText;

    /// Lines the console keeps: the driving code writes one a frame, so the text is
    /// bounded and a write costs the same after an hour as in the first second.
    static constexpr size_t kKeptLines = 200;

    void Awake() override;

    /// Puts `text` on top of the console.
    void ConsoleWrite(std::string_view text);

  private:
    std::deque<std::string> lines_;
};

}  // namespace dw
