/*
 * Looks up panels by path under one root canvas and clicks the control that is showing. A panel
 * counts as open only if it and its parents are active.
 */
#include "content/autodrive/RunPanels.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace dw {
namespace {

constexpr char kPanelsRoot[] = "Canvas Panels";
constexpr char kPayGears[] = "Canvas Panels/WatchAdPanel/Window/PayGears";
constexpr char kWatchAd[] = "Canvas Panels/WatchAdPanel/Window/WatchAd";
constexpr char kRetry[] = "Canvas Panels/GameOverPanel/Window/Retry";
constexpr char kMapFinish[] = "Canvas Panels/MapFinishPanel";

}  // namespace

SceneObject* RunPanels::Root() const {
    // Searches the scene's parentless objects only while the reference is empty.
    if (!root_)
        for (const auto& o : engine_.activeScene().objects())
            if (!o->parent() && o->name == kPanelsRoot) {
                root_ = Ref<SceneObject>(*o);
                break;
            }
    return root_.get();
}

// `path` starts with the panel canvas's name.
bool RunPanels::Open(const char* path) const {
    SceneObject* root = Root();
    if (!root || !root->activeSelf()) return false;
    // The array size includes the terminating null, which here accounts for the slash: 14
    // characters go, leaving "MapFinishPanel".
    const SceneObject* hit = root->Find(std::string_view(path).substr(sizeof kPanelsRoot));
    return hit && hit->activeInHierarchy();
}

bool RunPanels::MapFinished() const {
    return Open(kMapFinish);
}

void RunPanels::Answer() {
    // At most one click per call, with paying in gears tried first.
    if (Open(kPayGears)) {
        ui_.ClickAt(kPayGears);
    } else if (Open(kWatchAd)) {
        ui_.ClickAt(kWatchAd);
    } else if (Open(kRetry)) {
        ui_.ClickAt(kRetry);
    }
}

}  // namespace dw
