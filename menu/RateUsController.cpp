#include "menu/RateUsController.h"

namespace dw {

// No prompt is shown until the prompt's panel and milestone rules exist.
void RateUsController::Open() {}
void RateUsController::OpenChallange() {}

}  // namespace dw
