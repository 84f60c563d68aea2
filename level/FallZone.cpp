#include "level/FallZone.h"

#include "audio/SoundController.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace dw {

void FallZone::OnTriggerEnter2D(Collider2D& other) {
    // Any part of the car (a wheel, the roof) counts: find the car it belongs to.
    SceneObject* car = &other.gameObject();
    while (car && car->tag != tags::kPlayer) car = car->parent();
    if (!car || !car->activeInHierarchy()) return;
    if (SoundController* sound = SoundController::Instance()) {
        sound->PlaySound(sound->gameOverSound.get());
        if (sound->engineSound) sound->engineSound->SetVolume(0.f);
    }
    car->SetActive(false);
    if (LevelController::_instance) LevelController::_instance->ShowGameOverPanel();
}

}  // namespace dw
