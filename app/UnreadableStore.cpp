/*
 * Turns the outcome of a store reading into a command's exit code, writing a message only for the
 * damaged and unavailable states.
 */
#include "app/UnreadableStore.h"

namespace dw {

int ReportUnreadable(std::string_view command, const std::filesystem::path& dataDir,
                     const Store::Reading& reading, std::ostream& err) {
    const std::filesystem::path file = dataDir / Store::kFileName;
    switch (reading.state) {
        // Ready shares the silent zero with Absent, so a caller can pass any reading without
        // checking it first.
        case Store::Reading::State::Ready:
        case Store::Reading::State::Absent:
            return 0;
        case Store::Reading::State::Damaged:
            err << command << ": the settings store " << file.native() << " is damaged ("
                << reading.reason << "); it is left as it is\n";
            return 1;
        case Store::Reading::State::Unavailable:
            err << command << ": the settings store " << file.native() << " cannot be read ("
                << reading.reason << ")\n";
            return 1;
    }
    // Reached only if the state holds a value outside the cases above; it counts as a failure.
    return 1;
}

}  // namespace dw
