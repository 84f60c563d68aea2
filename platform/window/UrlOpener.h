#pragma once
// Opening a web address (the maker's pages, the store listing): in the system browser
// from a window, only written to the log when headless.

#include <string>
#include <vector>

namespace dw {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// True when the address was handed on.
    virtual bool OpenUrl(const std::string& url) = 0;
};

/// Hands the address to the desktop through SDL_OpenURL.
class SdlUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
};

/// Headless: logs "open url ADDRESS" and remembers the addresses.
class LoggingUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace dw
