#pragma once
// The run chart's look: a dark strip with its caption and one bar a run.

#include <string>

#include "platform/ui/UiFactory.h"

namespace dw {

class RunChart;
class SceneObject;

/// Builds the chart at `at` in `parent` with room for `bars` runs.
RunChart& BuildRunChart(SceneObject& parent, const std::string& name, const ui::Placement& at,
                        int bars, bool forSelectedMap);

}  // namespace dw
