#pragma once
// The respawn point of the run: the start position until the car passes a checkpoint,
// then the last checkpoint passed. A continue puts the car back here.

#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"

namespace dw {

class CheckpointController : public Behaviour {
  public:
    Vec2 lastChecktpoint;

    /// Takes the start position (the object tagged "StartPosition").
    void Awake() override;

    void SetNewCheckpoint(Vec2 checkpoint) { lastChecktpoint = checkpoint; }
    Vec2 GetLastCheckpoint() const { return lastChecktpoint; }
    /// The banner is played by the car's contact; nothing to do here.
    void ShowCheckpointText() {}
};

}  // namespace dw
