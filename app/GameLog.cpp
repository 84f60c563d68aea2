/*
 * Builds the version text and starts the log and crash report of a play session. StartGameLog
 * depends on its order: the log opens first so that the note on an earlier crash reaches the file.
 */
#include "app/GameLog.h"

#include <ostream>

#include "content/BuildFingerprint.h"
#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"

#ifndef DW_GAME_VERSION
#define DW_GAME_VERSION "0.0.0"
#endif

namespace dw {

std::string BuildDescription() {
    return std::string("Dunewhirl ") + DW_GAME_VERSION + " (code " + BuildCodeVersion() +
           ", fingerprint " + BuildFingerprint() + ")";
}

std::optional<std::filesystem::path> StartGameLog(const std::filesystem::path& folder,
                                                  std::ostream& err) {
    Log::OpenFile(folder / kLogFileName, kLogFileBytes, kLogFilesKept, BuildDescription());
    const std::filesystem::path crash = folder / kCrashReportName;
    // Must come before InstallCrashReport, which is given the same path for this run's report.
    auto earlier = TakeEarlierCrashReport(crash);
    if (earlier) {
        const std::string note =
            "Dunewhirl stopped on a fault last time; the crash report is " + earlier->string();
        err << note << "\n";
        Log::Error(note);
    }
    InstallCrashReport(crash, BuildDescription());
    return earlier;
}

}  // namespace dw
