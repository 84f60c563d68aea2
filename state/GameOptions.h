#pragma once
// The desktop options of the options panel: loudness of the music and of the effects (under
// the sound switch, which stays as it is), full screen or window, vsync, a frame cap and
// the interface's size. Each lives under a key of its own (state/Keys.h). A stored value
// that is damaged (another kind), unknown or out of range reads as the option's default,
// with one error line in the log for each such value read.

#include <span>
#include <string>

namespace dw {

class Store;

struct GameOptions {
    /// Percent, 0..100.
    int musicVolume = 100;
    int effectsVolume = 100;
    bool fullscreen = false;
    bool vsync = true;
    /// Frames per second, one of kFrameCaps; 0 is no cap.
    int frameCap = 0;
    /// Percent of the window-fitted size, kMinScale..kMaxScale; 0 is auto.
    int interfaceScale = 0;

    static constexpr int kMinScale = 75;
    static constexpr int kMaxScale = 150;
    bool operator==(const GameOptions&) const = default;
};

/// The caps the frame-cap choice offers, off first.
std::span<const int> FrameCapChoices();
/// The sizes the interface-scale choice offers, auto (0) first.
std::span<const int> InterfaceScaleChoices();
/// The choice after `value` in `choices`, wrapping; the first when `value` is not one.
int NextChoice(std::span<const int> choices, int value);

/// Whether a read writes its error lines: the game's start reports a damaged value once,
/// later reads of the same store (the options panel) keep quiet about it.
enum class OptionComplaints { Logged, Quiet };

GameOptions ReadGameOptions(const Store& store,
                            OptionComplaints complaints = OptionComplaints::Logged);
/// "music 50 %, effects 100 %, window, vsync on, frame cap 60, interface auto": the log's
/// line at the game's start.
std::string DescribeGameOptions(const GameOptions& options);

/// Writes every option; durable at the store's next Save.
void WriteGameOptions(Store& store, const GameOptions& options);
/// Writes the display mode alone (F11 switched it), leaving the other options as stored.
void WriteFullscreen(Store& store, bool on);

}  // namespace dw
