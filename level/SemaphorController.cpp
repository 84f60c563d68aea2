/*
 * Drives the start lights by index: each beep plays one of the sound controller's semaphore
 * sounds, and the release sets the go flags of the run's score and the car before starting the
 * world music.
 */
#include "level/SemaphorController.h"

#include "audio/SoundController.h"
#include "level/CarController.h"
#include "level/LevelTags.h"
#include "level/ScoreController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace dw {

void SemaphorController::Beep(int soundIndex) {
    SoundController* sound = SoundController::Instance();
    if (!sound || soundIndex < 0 || soundIndex >= static_cast<int>(sound->semaphorSounds.size()))
        return;
    sound->PlaySound(sound->semaphorSounds[soundIndex].get());
}

// The score, the car and the music are looked up separately, so a missing one doesn't hold back
// the others.
void SemaphorController::Go() {
    if (SceneObject* controller = engine().FindWithTag(tags::kGameController))
        if (auto* score = controller->GetComponent<ScoreController>()) score->go = true;
    if (SceneObject* player = engine().FindWithTag(tags::kPlayer))
        if (auto* car = player->GetComponent<CarController>()) car->go = true;
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySound(sound->worldOneMusic.get());
}

}  // namespace dw
