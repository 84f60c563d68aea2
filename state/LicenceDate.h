#pragma once
// The date on the driver's licence: "{month}/{day}/{year}" without leading zeros.

#include <string>

#include "platform/core/DateTime.h"

namespace dw {

/// 4 July 2021 gives "7/4/2021".
std::string FormatLicenceDate(DateTime date);

}  // namespace dw
