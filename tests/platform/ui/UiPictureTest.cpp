// The Image widget declared before the picture record: the record must still name the
// game's picture, not the widget.
namespace dw::ui {
class Image;
}

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/render/Image.h"
#include "platform/ui/UiPicture.h"

namespace dw::ui {
namespace {

TEST(UiPictureTest, HoldsTheGamesPictureEvenWhenTheWidgetIsDeclaredFirst) {
    static_assert(std::is_same_v<decltype(UiPicture::image), const dw::Image*>);
    dw::Image pixels(2, 2);
    UiPicture picture;
    picture.image = &pixels;
    EXPECT_EQ(picture.image->width, 2);
}

}  // namespace
}  // namespace dw::ui
