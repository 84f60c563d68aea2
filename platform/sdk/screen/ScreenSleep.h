#pragma once
// The screen sleep timeout: the game asks once that the screen never dims while it runs.

namespace dw {

class ScreenSleep {
  public:
    virtual ~ScreenSleep() = default;
    /// Screen sleep timeout = never, for the rest of the run.
    virtual void KeepAwake() = 0;
    virtual bool keepAwake() const = 0;
};

/// Desktop: keeps the screen saver off through SDL. Harmless without a window: the
/// request is remembered and the window applies it when it opens (ApplyToWindow).
class DesktopScreenSleep final : public ScreenSleep {
  public:
    void KeepAwake() override;
    bool keepAwake() const override { return keepAwake_; }
    /// Called by the window once SDL video is up; applies a request made before.
    void ApplyToWindow();

  private:
    bool keepAwake_ = false;
};

}  // namespace dw
