#pragma once
// Puts ghosts into every map the player drives: the best run of that map and difficulty
// and, when one was imported, another player's run ("Ghost: NAME"), each a translucent
// car with its gap in the heads-up display.

#include "platform/core/Engine.h"

namespace dw {

class ArtLibrary;
class RunTables;

class Ghosts : public FrameSystem {
  public:
    /// Registers with `engine`; everything given must outlive this.
    Ghosts(Engine& engine, const ArtLibrary& art, RunTables& tables);
    ~Ghosts() override;
    Ghosts(const Ghosts&) = delete;
    Ghosts& operator=(const Ghosts&) = delete;

    /// While off, maps load without ghosts (a replay being watched).
    void SetEnabled(bool on) { enabled_ = on; }
    void OnSceneLoaded(Engine& engine, Scene& scene) override;

  private:
    Engine& engine_;
    const ArtLibrary& art_;
    RunTables& tables_;
    bool enabled_ = true;
};

}  // namespace dw
