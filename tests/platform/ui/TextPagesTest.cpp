#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/ui/TextPages.h"

namespace dw::ui {
namespace {

TEST(TextPagesTest, TextsKeepTheirSlotWhileTheyFitAndGiveItUpWhenTheyGrow) {
    NullRenderDevice device;
    TextPages pages(device, 256, 200, 60);
    const TextPages::Slot a = pages.Store(Image(100, 20), {});
    const TextPages::Slot b = pages.Store(Image(50, 20), {});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.page, b.page);
    EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h);
    EXPECT_EQ(a.origin(), (Vec2{float(a.x + 1), float(a.y + 1)}));

    // A picture a little wider (a counter gained a digit) still fits its slot.
    const TextPages::Slot same = pages.Store(Image(104, 20), a);
    EXPECT_EQ(same.x, a.x);
    EXPECT_EQ(same.y, a.y);
    // One that outgrows it moves; the old slot goes to the next text that fits there.
    const TextPages::Slot moved = pages.Store(Image(150, 20), same);
    EXPECT_TRUE(moved.x != a.x || moved.y != a.y);
    const TextPages::Slot reused = pages.Store(Image(90, 18), {});
    EXPECT_EQ(reused.x, a.x);
    EXPECT_EQ(reused.y, a.y);
    // Each store wrote the picture with its frame into the slot.
    const auto& last = device.regionUpdates().back();
    EXPECT_EQ(last.x, reused.x);
    EXPECT_EQ(last.width, 92);
    EXPECT_EQ(last.height, 20);
}

TEST(TextPagesTest, LargeTextsStayOffAndEmptyPagesAreFreed) {
    NullRenderDevice device;
    TextPages pages(device, 128, 100, 30);
    EXPECT_FALSE(pages.Store(Image(101, 10), {}));
    EXPECT_FALSE(pages.Store(Image(), {}));
    std::vector<TextPages::Slot> slots;
    for (int i = 0; i < 12; ++i) slots.push_back(pages.Store(Image(60, 20), {}));
    EXPECT_EQ(pages.pages(), 2);  // ten 64 x 24 slots to a page
    EXPECT_EQ(device.textureCount(), 2);
    for (const auto& s : slots) pages.Free(s);
    EXPECT_EQ(pages.pages(), 0);
    EXPECT_EQ(device.textureCount(), 0);
    // A lone text that grows keeps its page; one that outgrows the pages gives it up.
    const TextPages::Slot s = pages.Store(Image(30, 10), {});
    const TextPages::Slot grown = pages.Store(Image(60, 20), s);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown.page, s.page);
    EXPECT_EQ(pages.pages(), 1);
    EXPECT_FALSE(pages.Store(Image(120, 20), grown));
    EXPECT_EQ(pages.pages(), 0);
    EXPECT_EQ(device.textureCount(), 0);
}

}  // namespace
}  // namespace dw::ui
