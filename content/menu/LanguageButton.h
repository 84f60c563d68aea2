#pragma once
// The language option of the settings: each click moves to the next choice (following
// the system, English, then every language with a catalogue), stores it under
// "Language" and switches every text on screen at once. The caption names the choice.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace dw {

class LanguageButton : public Behaviour {
  public:
    void Start() override;
    /// The click: the next choice, stored, saved and used.
    void Next();

    /// The choice after `current` among "" (the system's), "en" and `available`.
    static std::string After(const std::string& current, const std::vector<std::string>& available);
    /// "Language: Automatic", "Language: English", "Language: Deutsch"...
    static std::string Caption(const std::string& choice);

  private:
    void Show();
};

}  // namespace dw
