#pragma once
// What the options panel changes about how the game is shown: full screen or window,
// vsync, the frame cap of the window's loop and the interface's size. The window game
// applies each at once; headless runs keep the values (the interface scale is applied
// there too, so the layout can be checked with it) and never wait for a frame cap.

namespace dw {

class Display {
  public:
    virtual ~Display() = default;

    /// Desktop full screen, or the window it was.
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    /// Frames wait for the screen's refresh.
    virtual void SetVsync(bool on) = 0;
    virtual bool vsync() const = 0;
    /// Frames per second the window's loop keeps to; 0 is no cap.
    virtual void SetFrameCap(int framesPerSecond) = 0;
    virtual int frameCap() const = 0;
    /// Multiplies every canvas's window-fitted scale; 1 is the fitted size (auto).
    virtual void SetInterfaceScale(float factor) = 0;
    virtual float interfaceScale() const = 0;
};

}  // namespace dw
