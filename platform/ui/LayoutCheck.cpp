/*
 * Walks the active canvases as a player would see them and lists layout faults. The walk judges
 * each widget alone, for leaving the window and for text spilling from its box or picture, and
 * meanwhile collects reachable controls and see-through pictures. Overlaps are found only after
 * the walk, since they need the complete lists. Without a rasterizer the text checks are skipped.
 * Boxes are compared in window pixels, except that ink is first measured in its text's own frame.
 */
#include "platform/ui/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiWalk.h"

namespace dw::ui {
namespace {

// Less than this many pixels past an edge is rounding, not a fault a player sees.
constexpr float kSlack = 1.5f;

// Tabs keep the four numbers as separate columns of the report line.
std::string Rect(const RectF& r) {
    return fmt::format("{:.0f}\t{:.0f}\t{:.0f}\t{:.0f}", r.x, r.y, r.w, r.h);
}

// How far `inner` reaches past `outer` on its worst side, in pixels.
float Excess(const RectF& inner, const RectF& outer) {
    // A term is positive only past its own edge, so a box well inside gives a negative result. An
    // inner box from 10 to 110 against an outer one from 0 to 100 gives 10, from the right side,
    // if it fits vertically.
    return std::max({outer.x - inner.x, inner.x + inner.w - (outer.x + outer.w), outer.y - inner.y,
                     inner.y + inner.h - (outer.y + outer.h)});
}

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
    // Starts at the parent, so an object is not its own ancestor and callers test equality
    // separately.
    for (const SceneObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

LineAlign AlignOf(TextAnchor a) {
    // Relies on anchors being numbered in rows of three, left to right: 5 gives column 2, which is
    // Right.
    const int col = static_cast<int>(a) % 3;
    return col == 0 ? LineAlign::Left : col == 1 ? LineAlign::Center : LineAlign::Right;
}

// The box the letters of `text` cover, in its rect's frame, placed as the renderer places
// its picture; nullopt when nothing is inked.
std::optional<RectF> InkOf(const Text& text, const RectF& rect, float ppu, TextRasterizer& r) {
    TextStyle style;
    style.fontSize = text.fontSize();
    style.pixelsPerUnit = ppu;
    style.bold = text.bold();
    style.rich = text.richText();
    style.wrap = text.wordWrap();
    style.maxWidth = text.wordWrap() ? std::floor(rect.w * ppu) : 0.f;
    style.align = AlignOf(text.alignment());
    const RenderedText out = r.Render(text.shownText(), style);
    const dw::Image& img = out.image;
    if (img.Empty()) return std::nullopt;
    // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at −1
    // means no ink was found.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y) {
        // Pixels take four bytes, and only a fourth byte above 40 counts as ink, so the faint edge
        // of a letter does not widen the box.
        const uint8_t* row = img.Row(y);
        for (int x = 0; x < img.width; ++x)
            if (row[x * 4 + 3] > 40) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return std::nullopt;
    const float w = img.width / ppu, h = img.height / ppu;
    const int a = static_cast<int>(text.alignment());
    // The space left over is shared by anchor: value 5 has column 2 and row 1, so the picture goes
    // fully right and halfway down. A picture larger than the rect gives a negative space and
    // spills out, which the overflow check then sees.
    const float x = rect.x + (rect.w - w) * 0.5f * float(a % 3);
    const float y = rect.y + (rect.h - h) * 0.5f * float(a / 3);
    // The last inked column and row are included, hence the 1: columns 3 to 7 are 5 pixels wide.
    // Dividing by ppu returns pixels to the rect's units.
    return RectF{x + x0 / ppu, y + y0 / ppu, (x1 + 1 - x0) / ppu, (y1 + 1 - y0) / ppu};
}

struct Reachable {
    SceneObject* object;
    RectF rect;
};

}  // namespace

std::string LayoutProblem::Line() const {
    // Indexed by the value of `kind`, so the names must stay in the enum's order and cover it.
    const char* kinds[] = {"outside", "overlap", "text-overflow", "uncovered"};
    std::string line = std::string(kinds[static_cast<int>(kind)]) + "\t" + path;
    // An empty `other` leaves no blank column, so the detail then follows the path directly.
    if (!other.empty()) line += "\t" + other;
    if (!detail.empty()) line += "\t" + detail;
    return line;
}

LayoutReport CheckLayout(Engine& engine, const UiSystem& ui, TextRasterizer* text) {
    LayoutReport report;
    const Vec2 screen = ui.screenSize();
    const RectF window{0.f, 0.f, screen.x, screen.y};
    std::vector<Reachable> reachable;
    // Window boxes of the pictures seen so far: a text's box is its own rect, and the
    // panel or pill it is written on.
    std::map<const SceneObject*, RectF> pictureBoxes;
    // Pictures of canvases that let pointers through (a notification banner): a control
    // under one is hidden yet still takes the pointer.
    std::vector<Reachable> seeThrough;

    for (Canvas* canvas : ActiveCanvases(engine, screen)) {
        WalkCanvas(*canvas, [&](const UiNode& node) {
            if (node.alpha <= 0.01f) return;
            SceneObject& o = *node.object;
            const Graphic* graphic = nullptr;
            const Text* label = nullptr;
            Component* control = nullptr;
            for (const auto& c : o.components()) {
                // A disabled or nearly transparent graphic counts as absent, but a control on the
                // same object is still checked, as it may take pointers without drawing.
                if (auto* g = dynamic_cast<const Graphic*>(c.get());
                    g && g->enabled && g->DrawColor(node.alpha).a > 0.01f) {
                    graphic = g;
                    if (auto* t = dynamic_cast<const Text*>(g)) label = t;
                }
                if (dynamic_cast<PointerTarget*>(c.get())) control = c.get();
            }
            if (!graphic && !control) return;
            const RectF bounds = ScreenBox(node.rect, node.toScreen);
            // Cut to what the clip leaves visible, so a widget scrolled out of its view is dropped
            // below and reports nothing.
            const RectF seen = node.clip ? Intersect(*node.clip, bounds) : bounds;
            if (seen.w <= 0.5f || seen.h <= 0.5f) return;
            const std::string path = o.Path();
            report.widgets.push_back({path, seen});
            if (graphic && dynamic_cast<const Image*>(graphic)) {
                // Texts look up their ancestors here, so this relies on the walk reaching a parent
                // before its children.
                pictureBoxes[&o] = seen;
                const bool inside =
                    std::any_of(seeThrough.begin(), seeThrough.end(),
                                [&](const Reachable& r) { return IsAncestor(r.object, &o); });
                // Only the outermost such picture is kept, so a banner's icon does not repeat the
                // banner's own overlaps.
                if (!node.blocksRaycasts && !control && !inside) seeThrough.push_back({&o, seen});
            }

            const bool hasText = label && !label->plainText().empty();
            // Pictures alone may run past the window, as backgrounds do; only controls and text
            // must stay inside.
            if ((control || hasText) && Excess(seen, window) > kSlack)
                report.problems.push_back({LayoutProblem::Kind::Outside, path, {}, Rect(seen)});

            if (control) {
                auto* target = dynamic_cast<PointerTarget*>(control);
                if (target->AcceptsPointer() && node.interactable && node.blocksRaycasts) {
                    // Reachable where a pointer at its middle lands on it (or on a control
                    // inside it): a control under a modal panel is not in play.
                    const Vec2 mid{seen.x + seen.w * 0.5f, seen.y + seen.h * 0.5f};
                    Component* hit = ui.WidgetUnder(mid);
                    if (hit && (&hit->gameObject() == &o || IsAncestor(&o, &hit->gameObject())))
                        reachable.push_back({&o, seen});
                }
            }

            if (hasText && text) {
                // The floor keeps a transform of zero scale from causing a division by zero in
                // InkOf.
                const float ppu = std::max(node.toScreen.Scale(), 1e-3f);
                if (auto ink = InkOf(*label, node.rect, ppu, *text)) {
                    // Excess is in the rect's units here, so it is scaled to pixels before
                    // comparing with kSlack.
                    const float own = Excess(*ink, node.rect) * ppu;
                    if (own > kSlack) {
                        report.problems.push_back({LayoutProblem::Kind::TextOverflow,
                                                   path,
                                                   {},
                                                   fmt::format("{:.0f} px past its box", own)});
                    } else {
                        // Written on the nearest picture up the tree that its box
                        // sits on; a caption placed beside a picture is not on it.
                        const RectF inkOnScreen = ScreenBox(*ink, node.toScreen);
                        const Vec2 mid{bounds.x + bounds.w * 0.5f, bounds.y + bounds.h * 0.5f};
                        for (const SceneObject* p = o.parent(); p; p = p->parent()) {
                            auto box = pictureBoxes.find(p);
                            // Ancestors without a picture are passed over, and the first one with
                            // a picture settles it. If the text's middle lies outside that picture
                            // the search ends, so a caption is not measured against a larger panel
                            // further up.
                            if (box == pictureBoxes.end()) continue;
                            if (!box->second.Contains(mid)) break;
                            const float past = Excess(inkOnScreen, box->second);
                            if (past > kSlack)
                                report.problems.push_back(
                                    {LayoutProblem::Kind::TextOverflow, path, p->Path(),
                                     fmt::format("{:.0f} px past the picture it is on", past)});
                            break;
                        }
                    }
                }
            }
        });
    }

    // Each pair is compared once. A control inside another is expected to overlap it and is
    // skipped.
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const Reachable& a = reachable[i];
            const Reachable& b = reachable[j];
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const RectF both = Intersect(a.rect, b.rect);
            // Boxes that share a pixel or less on either axis are only touching.
            if (both.w > 1.f && both.h > 1.f)
                report.problems.push_back(
                    {LayoutProblem::Kind::Overlap, a.object->Path(), b.object->Path(), Rect(both)});
        }
    // Only a control over half the window on both axes is exempt: in a window of 1000 by 600, one
    // of 600 by 400 is skipped but one of 900 by 200 is checked.
    for (const Reachable& picture : seeThrough)
        for (const Reachable& c : reachable) {
            // A "tap anywhere" area stays in reach around anything drawn over it.
            if (c.rect.w * 2.f > window.w && c.rect.h * 2.f > window.h) continue;
            const RectF both = Intersect(picture.rect, c.rect);
            if (both.w > 1.f && both.h > 1.f)
                report.problems.push_back({LayoutProblem::Kind::Overlap, picture.object->Path(),
                                           c.object->Path(), Rect(both)});
        }
    return report;
}

}  // namespace dw::ui
