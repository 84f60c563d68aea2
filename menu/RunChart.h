#pragma once
// A small chart of run scores drawn with the interface's own bars: one bar a run, oldest
// on the left, its height the run's score against the best of those shown, finished
// runs green and crashed ones orange. With `forSelectedMap` it follows the map and
// difficulty chosen in the menu and fills the card's best-run line; otherwise it shows
// the last runs over every map.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;
namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui

class RunChart : public Behaviour {
  public:
    /// Bars, pre-made children laid out left to right, bottom-anchored.
    std::vector<Ref<ui::Image>> bars;
    float chartHeight = 80.f;
    Ref<ui::Text> caption;
    /// "Best 4386 · 115.8 s" or "No finished run yet".
    Ref<ui::Text> bestLine;
    /// Offered only when a best run is stored that this build can play again.
    Ref<ui::Button> watchButton;
    /// This build's fingerprint: a best run of another build cannot be watched.
    std::string buildFingerprint;
    bool forSelectedMap = true;

    void OnEnable() override;
    void Update() override;
    /// Reads the run tables again.
    void Refresh();

  private:
    int map_ = -1;
    std::string difficulty_;
};

}  // namespace dw
