#include "platform/ui/emblem.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tulve::ui {
namespace {

TEST(Emblem, IsDrawnAtEverySizeAWindowAsksFor) {
    const QIcon emblem = ProgramEmblem();
    ASSERT_FALSE(emblem.isNull());
    for (int side : {16, 32, 64, 256}) {
        SCOPED_TRACE(side);
        const QImage image = emblem.pixmap(side, side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        // A round badge: the corners are clear, the middle is painted.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(side / 2, side / 2).alpha(), 255);
    }
}

}  // namespace
}  // namespace tulve::ui
