#pragma once
// The driver's licence card: when the card starts it shows the stored name and date on
// its two first children ("Name: ..." and "Date: ..."), or keeps its authored texts while
// neither is stored.

#include <string>

#include "platform/core/Behaviour.h"

namespace dw {

class DriversLicence : public Behaviour {
  public:
    std::string nameText;
    std::string dateText;

    void Start() override;
};

}  // namespace dw
