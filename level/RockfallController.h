#pragma once
// A rockfall: its child rocks hide at start and fall once the car enters the trigger.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;

class RockfallController : public Behaviour {
  public:
    std::vector<Ref<SceneObject>> rocks;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
