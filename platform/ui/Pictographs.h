#pragma once
// The desktop font has no emoji. Texts written for a phone's notification tray carry them.

#include <string>
#include <string_view>

namespace dw::ui {

/// `text` without pictographs beyond the first Unicode plane and the emoji variation
/// selector, and without the spaces that leaves at either end.
std::string WithoutPictographs(std::string_view text);

}  // namespace dw::ui
