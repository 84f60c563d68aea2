/*
 * Reads, writes and describes the options kept one per key in the store. ReadGameOptions goes
 * through Reader, which takes each default from a fresh GameOptions, lets it stand in silently for
 * an absent value and, when loud, logs an error line for a wrong one. A bad value therefore costs
 * only its own option. Writing leaves the Save to the caller. The frame-cap list serves both the
 * panel's choices and the check of a stored cap, so the two cannot drift apart.
 */
#include "state/GameOptions.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {
namespace {

constexpr std::array<int, 5> kFrameCaps{0, 30, 60, 120, 144};
constexpr std::array<int, 7> kScales{0, 75, 90, 100, 110, 125, 150};
constexpr char kWindow[] = "window";
constexpr char kFullscreen[] = "fullscreen";

std::string KindHeld(ValueKind kind) {
    return fmt::format("{} {} value", kind == ValueKind::Int ? "an" : "a", KindName(kind));
}

// Reads one store's options, saying what it rejects unless asked to keep quiet.
struct Reader {
    // Held by reference, so the store must outlive the Reader.
    const Store& store;
    bool loud;

    void Reject(std::string_view key, const std::string& held, const std::string& def) const {
        if (loud) Log::Error(fmt::format("Option \"{}\" holds {}; using {}", key, held, def));
    }

    // The stored whole number, or nothing when absent; another kind is rejected.
    std::optional<int> StoredInt(std::string_view key, int def) const {
        // Asking for the kind first tells an absent value, which is normal and silent, from one of
        // another kind, which is reported.
        const auto kind = store.KindOf(key);
        if (!kind) return std::nullopt;
        if (*kind != ValueKind::Int) {
            Reject(key, KindHeld(*kind) + ", not a whole number", std::to_string(def));
            return std::nullopt;
        }
        return store.GetInt(key);
    }

    int Range(std::string_view key, int def, int lo, int hi) const {
        const auto v = StoredInt(key, def);
        if (!v) return def;
        if (*v < lo || *v > hi) {
            Reject(key, fmt::format("{}, outside {}..{}", *v, lo, hi), std::to_string(def));
            return def;
        }
        return *v;
    }

    int InterfaceScale(int def) const {
        const auto v = StoredInt(keys::kInterfaceScale, def);
        if (!v) return def;
        // Checks the range, not the list of choices: a stored 85 is accepted though
        // InterfaceScaleChoices does not offer it. 0 has to be let through separately, since it
        // lies below kMinScale.
        if (*v != 0 && (*v < GameOptions::kMinScale || *v > GameOptions::kMaxScale)) {
            Reject(keys::kInterfaceScale,
                   fmt::format("{}, neither 0 (auto) nor {}..{}", *v, GameOptions::kMinScale,
                               GameOptions::kMaxScale),
                   std::to_string(def));
            return def;
        }
        return *v;
    }

    int FrameCap(int def) const {
        const auto v = StoredInt(keys::kFrameCap, def);
        if (!v) return def;
        if (std::find(kFrameCaps.begin(), kFrameCaps.end(), *v) == kFrameCaps.end()) {
            Reject(keys::kFrameCap, fmt::format("{}, not one of 0, 30, 60, 120, 144", *v),
                   std::to_string(def));
            return def;
        }
        return *v;
    }

    bool Fullscreen(bool def) const {
        const std::string defText = fmt::format("\"{}\"", def ? kFullscreen : kWindow);
        const auto kind = store.KindOf(keys::kDisplayMode);
        if (!kind) return def;
        if (*kind != ValueKind::Text) {
            Reject(keys::kDisplayMode, KindHeld(*kind) + ", not a text", defText);
            return def;
        }
        const std::string mode = store.GetString(keys::kDisplayMode);
        if (mode == kWindow) return false;
        if (mode == kFullscreen) return true;
        Reject(keys::kDisplayMode,
               fmt::format("\"{}\", not \"window\" or \"fullscreen\"", mode), defText);
        return def;
    }
};

}  // namespace

std::span<const int> FrameCapChoices() {
    return kFrameCaps;
}

std::span<const int> InterfaceScaleChoices() {
    return kScales;
}

int NextChoice(std::span<const int> choices, int value) {
    const auto it = std::find(choices.begin(), choices.end(), value);
    // A value off the list, such as a scale of 85, goes to the front, and so does the last one:
    // 150 gives 0, while 75 gives 90. front() needs a list that is not empty.
    if (it == choices.end() || it + 1 == choices.end()) return choices.front();
    return *(it + 1);
}

GameOptions ReadGameOptions(const Store& store, OptionComplaints complaints) {
    const Reader r{store, complaints == OptionComplaints::Logged};
    const GameOptions d;
    GameOptions o;
    o.musicVolume = r.Range(keys::kMusicVolume, d.musicVolume, 0, 100);
    o.effectsVolume = r.Range(keys::kEffectsVolume, d.effectsVolume, 0, 100);
    o.fullscreen = r.Fullscreen(d.fullscreen);
    // Stored as a number, so the default goes in as 0 or 1, and a stored 2 is rejected like any
    // value out of range instead of counting as on.
    o.vsync = r.Range(keys::kVsync, d.vsync ? 1 : 0, 0, 1) == 1;
    o.frameCap = r.FrameCap(d.frameCap);
    o.interfaceScale = r.InterfaceScale(d.interfaceScale);
    return o;
}

std::string DescribeGameOptions(const GameOptions& o) {
    return fmt::format("music {} %, effects {} %, {}, vsync {}, frame cap {}, interface {}",
                       o.musicVolume, o.effectsVolume, o.fullscreen ? "full screen" : "window",
                       o.vsync ? "on" : "off", o.frameCap > 0 ? std::to_string(o.frameCap) : "off",
                       o.interfaceScale > 0 ? std::to_string(o.interfaceScale) + " %" : "auto");
}

void WriteFullscreen(Store& store, bool on) {
    store.SetString(keys::kDisplayMode, on ? kFullscreen : kWindow);
}

void WriteGameOptions(Store& store, const GameOptions& o) {
    // Loudness is clamped so that the next read accepts it. The frame cap and the scale are
    // written as given: the caller passes values that Reader accepts, or the next read falls back
    // to the defaults.
    store.SetInt(keys::kMusicVolume, std::clamp(o.musicVolume, 0, 100));
    store.SetInt(keys::kEffectsVolume, std::clamp(o.effectsVolume, 0, 100));
    WriteFullscreen(store, o.fullscreen);
    store.SetInt(keys::kVsync, o.vsync ? 1 : 0);
    store.SetInt(keys::kFrameCap, o.frameCap);
    store.SetInt(keys::kInterfaceScale, o.interfaceScale);
}

}  // namespace dw
