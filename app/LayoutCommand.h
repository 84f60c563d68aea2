#pragma once
// `dunewhirl layout --scene S [--size WxH] [--density D] [--open PATH ...]`: a scene
// loaded headless as a returning player sees it, its panels opened by clicks, and the
// interface checked at a window size (see ui::CheckLayout).

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/ui/LayoutCheck.h"

namespace dw {

class Engine;
struct GameAssets;

struct LayoutArgs {
    std::string scene;
    /// "WxH" in window points; times `density` in pixels.
    std::string size = "1280x720";
    float density = 1.f;
    std::vector<std::string> open;
    /// Interface scale in percent as the options store it: 0 (auto) or 75..150.
    int scale = 0;
};

/// One game, headless, whose interface can be checked at any size without reloading.
class LayoutSession {
  public:
    explicit LayoutSession(const GameAssets& assets);
    ~LayoutSession();
    LayoutSession(const LayoutSession&) = delete;
    LayoutSession& operator=(const LayoutSession&) = delete;

    /// Loads `scene` (name or index) and lets it settle, then clicks each path in turn,
    /// letting the panel it opens settle. Returns what went wrong, empty when nothing did.
    std::string Open(const std::string& scene, const std::vector<std::string>& clicks);
    /// Resizes the window to `pixels`, runs a frame and checks the layout.
    ui::LayoutReport Check(Vec2 pixels);
    /// Shows the object at `path` (a root's name, then children; hidden ones too), as the
    /// game shows a panel of its own accord, and lets it settle. False when none is there.
    bool Show(const std::string& path);
    /// The interface scale the player chose (1: auto), for the checks that follow.
    void SetInterfaceScale(float factor);
    /// Shows `text` in the notification banner, as a reminder arriving would, for the
    /// next few seconds of checks.
    void Notify(const std::string& text);
    Engine& engine();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Parses "WxH" (each 1..16384); false when malformed.
bool ParseSize(const std::string& text, Vec2& out);

/// Runs the command; 0 when the layout has no problem, 1 when it has, 2 on bad arguments.
int RunLayoutCommand(const LayoutArgs& args, std::ostream& out, std::ostream& err);

}  // namespace dw
