#pragma once
// Checks the interface as laid out for one window size: where every visible widget sits,
// and what a player would see go wrong — a text or control reaching outside the window,
// two controls a pointer can reach lying over each other, a text's letters running out
// of its box. General over widgets: whatever a scene adds is checked the same way.

#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/RenderDevice.h"

namespace dw {
class Engine;
}

namespace dw::ui {

class TextRasterizer;
class UiSystem;

struct WidgetBox {
    std::string path;
    /// Window pixels, the part its masks leave visible.
    RectF rect;
};

struct LayoutProblem {
    /// Uncovered: a background that leaves part of the window bare.
    enum class Kind { Outside, Overlap, TextOverflow, Uncovered } kind;
    std::string path;
    /// The other widget of an overlap.
    std::string other;
    std::string detail;
    /// "outside\tPATH\t..." — one line of the layout tool's report.
    std::string Line() const;
};

struct LayoutReport {
    std::vector<WidgetBox> widgets;
    std::vector<LayoutProblem> problems;
};

/// Lays out every active canvas at the UI system's screen size and checks it. Texts are
/// measured with `text` (their letters, not their line boxes); without one they are not.
LayoutReport CheckLayout(Engine& engine, const UiSystem& ui, TextRasterizer* text);

}  // namespace dw::ui
