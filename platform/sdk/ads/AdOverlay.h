#pragma once
// The simulated provider's advertisement on screen, made of interface widgets on a
// canvas of the persistent scene drawn above every other canvas: a full-screen
// advertisement with its countdown, an install button (leaves the application) and a
// close control, and the banner strip. While the advertisement is up its backdrop
// swallows every pointer, so nothing of the game below can be touched.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class Engine;
class SimulatedAdProvider;
namespace ui {
class Text;
}

class AdOverlay : public Behaviour {
  public:
    /// Above the game's canvases.
    static constexpr int kSortingOrder = 10000;

    explicit AdOverlay(SimulatedAdProvider& provider) : provider_(provider) {}

    /// Builds the overlay into `engine`'s persistent scene as the root "AdOverlay":
    /// "AdOverlay/Advertisement" (with "Close" and "Install" buttons and the "Countdown"
    /// text) and "AdOverlay/Banner". The provider must outlive the engine.
    static AdOverlay& Build(Engine& engine, SimulatedAdProvider& provider);

    /// Frame step 6: shows what the provider has on screen, before the frame is drawn.
    void LateUpdate() override;

    Ref<SceneObject> advertisement;
    Ref<SceneObject> banner;
    Ref<ui::Text> countdown;
    Ref<ui::Text> headline;

  private:
    SimulatedAdProvider& provider_;
};

}  // namespace dw
