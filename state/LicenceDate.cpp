/*
 * Formats a date without padding, leaving out the time of day.
 */
#include "state/LicenceDate.h"

#include <fmt/format.h>

namespace dw {

std::string FormatLicenceDate(DateTime date) {
    return fmt::format("{}/{}/{}", date.Month(), date.Day(), date.Year());
}

}  // namespace dw
