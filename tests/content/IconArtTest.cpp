#include <gtest/gtest.h>

#include "content/art/UiArt.h"
#include "platform/render/Image.h"

namespace dw {
namespace {

// The application icon is painted at each size the desktop asks for, not scaled from one.
TEST(AppIcon, IsPaintedAtEverySizeWithClearCornersAndAFilledMiddle) {
    for (int size : {48, 128, 256, 512}) {
        const Image icon = PaintAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The rounded tile leaves the corners see-through and covers the centre.
        EXPECT_EQ(icon.Row(0)[3], 0) << size;
        EXPECT_EQ(icon.Row(size - 1)[(size - 1) * 4 + 3], 0) << size;
        EXPECT_EQ(icon.Row(size / 2)[(size / 2) * 4 + 3], 255) << size;
    }
}

}  // namespace
}  // namespace dw
