#pragma once
// Values the advertising SDK hands around: requests, event arguments, rewards, and the
// listener through which an advertisement reports what happens to it.

#include <functional>
#include <string>

namespace dw {

/// What an advertisement is asked for with. The game always sends the default request:
/// no targeting options.
struct AdRequest {
    bool operator==(const AdRequest&) const = default;
};

/// Argument of the opening, closed and leaving-the-application events.
struct AdEventArgs {
    std::string adUnitId;
    /// "AdEventArgs(<unit id>)".
    std::string ToString() const;
};

/// What a rewarded advertisement grants once it has been watched to the end.
struct Reward {
    std::string type = "reward";
    double amount = 1.0;
    /// "Reward(<type>, <amount>)", the amount in its shortest exact form.
    std::string ToString() const;
};

enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom };

/// Every event an advertisement can raise. An unset handler ignores its event. The SDK
/// calls these on its own worker thread, never on the engine's main thread.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(const AdEventArgs&)> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const Reward&)> earnedReward;
    std::function<void(const AdEventArgs&)> closed;
    std::function<void(const AdEventArgs&)> leavingApplication;
};

}  // namespace dw
