#pragma once
// The rate-us prompt: shown at the first of four milestones (first car bought, first map
// bought, first map finished, first challenge finished), later only as a reminder 6 hours
// after "later" or 7 days after "close", never again after rating or after closing with
// the never-ask box ticked. The menu and every level carry one, sharing the stored keys.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"

namespace dw {

class SceneObject;

class RateUsController : public Behaviour {
  public:
    // Authored.
    Ref<SceneObject> rateUsPanel;
    /// Check mark of the never-ask-again box.
    Ref<SceneObject> checker;
    /// The game's page in the application store (a build setting).
    std::string storePageUrl;

    // Milestones not yet used; all false until the scene starts.
    bool firstCar = false;
    bool firstMap = false;
    bool firstEasy = false;
    bool firstChallange = false;
    /// A reminder is due.
    bool lastCheckFlag = false;
    bool isChecked = false;
    /// When the prompt was last put off, as read by Validate.
    DateTime lastCheck;

    void Start() override;

    /// Milestones: a car bought, a map bought, a map finished, a challenge finished.
    void OpenCar();
    void OpenMap();
    void Open();
    void OpenChallange();

    // The prompt's controls.
    void RateUs();
    void Later();
    void Close();
    void Check();

    /// Works out whether a reminder is due.
    void Validate();

  private:
    void Milestone(const char* key, bool& flag);
    void SetPanel(bool shown);
};

}  // namespace dw
