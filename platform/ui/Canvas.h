#pragma once
// The root of a screen-space interface. Its children are laid out in reference units
// (1280 x 720 by default) and the canvas scales them to the window, matching width and
// height half and half, so a layout keeps its proportions at any window size.

#include "platform/core/Component.h"
#include "platform/core/Vec.h"
#include "platform/render/RenderDevice.h"

namespace dw::ui {

class Canvas : public Component {
  public:
    /// Active canvases are tracked by the engine (the UI system reads them from there).
    static constexpr TrackKind kTracked{"Canvas"};
    Canvas() { TrackAs(kTracked); }

    /// Canvases draw in ascending order (later on top) and receive pointers top first;
    /// equal orders keep scene order.
    int sortingOrder = 0;
    Vec2 referenceResolution{1280.f, 720.f};
    /// 0 scales with the width only, 1 with the height only; in between blends the two
    /// on a logarithmic scale.
    float matchWidthOrHeight = 0.5f;
    /// Scales by the tighter of width and height instead, so the whole reference area
    /// always shows and the other side gets more reference units: a layout anchored to
    /// the edges is never cut off, whatever the window's shape.
    bool shrinkToFit = false;
    /// Keys and pads move a focus ring between its controls. A screen that gives the
    /// arrows a meaning of its own (the track editor) turns it off.
    bool keyNavigation = true;

    /// The least room, in reference units, the layout needs to show whole: an interface
    /// scale above 1 grows the canvas only as far as the window still gives it this much.
    /// Zero (the default) stands for the reference resolution.
    Vec2 smallestArea{};

    /// Window pixels per reference unit: the window-fitted scale times the interface scale
    /// (as far as smallestArea allows).
    float ScaleFactor() const;
    /// The player's interface size over the fitted one (1 is auto); the UI system writes it
    /// every frame.
    void SetInterfaceScale(float factor) { interfaceScale_ = factor > 0.f ? factor : 1.f; }
    float interfaceScale() const { return interfaceScale_; }
    /// The part of the interface scale this window and smallestArea let the canvas use.
    float EffectiveInterfaceScale() const;
    /// The whole window in reference units, origin top-left, y down.
    RectF RootRect() const;
    /// Window size in pixels; the UI system writes it every frame.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    /// Scale factor of a canvas with the given reference and match on a screen of `screen`.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    /// Scale factor of a fitted canvas: the tighter of the two sides.
    static float FitScaleFor(Vec2 screen, Vec2 reference);

  private:
    /// Window pixels per reference unit before the player's interface scale.
    float FittedScale() const;
    Vec2 screenSize_{1280.f, 720.f};
    float interfaceScale_ = 1.f;
};

}  // namespace dw::ui
