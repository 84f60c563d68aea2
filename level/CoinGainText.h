#pragma once
// The "+N" a coin leaves where it was taken: it rises from the coin's place and fades out,
// then switches itself off. A few of them wait, switched off, on the HUD canvas; the coin
// controller shows the first one that is free.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"

namespace dw {

class Camera;
namespace ui {
class Canvas;
class Text;
}  // namespace ui

class CoinGainText : public Behaviour {
  public:
    Ref<ui::Text> label;
    /// The canvas the label sits on (directly), whose window it is placed in.
    Ref<ui::Canvas> canvas;
    /// Seconds of game time it shows, and how far it rises meanwhile (metres).
    float lifetime = 0.9f;
    float rise = 0.8f;

    /// Shows "+value" at the world point `at`, from the start of its rise.
    void Show(Vec3 at, int value);
    bool showing() const;
    /// Fraction of the life gone, 0..1.
    float progress() const { return age_ / lifetime; }

    void Update() override;

  private:
    void Place();

    Vec3 at_;
    float age_ = 0.f;
    Ref<Camera> camera_;
};

}  // namespace dw
