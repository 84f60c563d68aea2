/*
 * Builds the strip, caption and bar images once and hands them to a RunChart component along with
 * the height the bars may use. It reads no run data itself: the caption starts empty and the bars
 * start hidden. Bars are made from left to right, so an index in the chart's list is also a place
 * on the strip.
 */
#include "content/menu/RunChartView.h"

#include "content/menu/MenuKit.h"
#include "menu/RunChart.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {

RunChart& BuildRunChart(SceneObject& parent, const std::string& name, const ui::Placement& at,
                        int bars, bool forSelectedMap) {
    ui::Image& strip = ui::MakeImage(parent, name, at, {"", Color{0.13f, 0.16f, 0.24f, 0.9f}});
    strip.raycastTarget = false;
    SceneObject& s = strip.gameObject();
    auto& chart = s.AddComponent<RunChart>();
    chart.forSelectedMap = forSelectedMap;
    const float captionH = 24.f, pad = 6.f;
    ui::Text& caption = ui::MakeText(s, "Caption", "", 17.f, menu::At(pad + 2.f, 2.f, at.size.x - 2 * pad, captionH),
                                     ui::TextAnchor::MiddleLeft, Color{0.85f, 0.88f, 0.95f, 1.f});
    caption.SetWordWrap(false);
    chart.caption = caption;
    // What is left under the caption and inside the padding: a strip 100 high leaves 100 - 24 - 12
    // = 64.
    chart.chartHeight = at.size.y - captionH - 2 * pad;
    const float slot = (at.size.x - 2 * pad) / static_cast<float>(bars);
    for (int i = 0; i < bars; ++i) {
        ui::Image& bar = ui::MakeImage(s, "Bar" + std::to_string(i), {}, {"", Color::White()});
        bar.raycastTarget = false;
        // A bar takes the middle 70 % of its slot. With a width of 312 and 10 bars, a slot is 30,
        // the bar 21 and the space on either side 4.5.
        bar.gameObject().GetComponent<ui::UiRect>()->Place(
            {0.f, 1.f}, {pad + i * slot + slot * 0.15f, -pad}, {slot * 0.7f, 3.f});
        bar.gameObject().SetActive(false);
        chart.bars.push_back(bar);
    }
    return chart;
}

}  // namespace dw
