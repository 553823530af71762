#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <string>

#include "resources/Resources.h"

using namespace jigsaws::resources;

namespace {

class Cursor : public ::testing::TestWithParam<const char*> {};

TEST_P(Cursor, LoadsWithItsHotspotOnTheFingertip) {
    const char* name = GetParam();
    const std::optional<QCursor> cursor = LoadCursor(name);
    ASSERT_TRUE(cursor.has_value()) << name << " does not load";
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    const QImage picture = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    const QPoint hot = cursor->hotSpot();
    EXPECT_EQ(hot, CursorHotspot(name));
    ASSERT_TRUE(picture.rect().contains(hot)) << "hotspot " << hot.x() << ", " << hot.y();
    // The pointer's position is drawn: the fingertip covers the hotspot's
    // column just below it.
    EXPECT_GT(qAlpha(picture.pixel(hot + QPoint(0, 1))), 200);
    // Around the hand the cursor is see-through.
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(Named, Cursor, ::testing::Values("NORMAL", "CARRY_PIECE"),
                         [](const auto& p) { return std::string(p.param); });

// For a finer screen the cursor is drawn at twice the resolution; its
// hotspot stays in logical pixels, on the same fingertip.
TEST_P(Cursor, FinePictureKeepsTheHotspotOnTheFingertip) {
    const char* name = GetParam();
    const std::optional<QCursor> cursor = LoadCursor(name, 2);
    ASSERT_TRUE(cursor.has_value()) << name << " does not load";
    const QPixmap pixmap = cursor->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(pixmap.size(), LoadCursor(name)->pixmap().size() * 2);
    EXPECT_EQ(cursor->hotSpot(), CursorHotspot(name));
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(qAlpha(picture.pixel(cursor->hotSpot() * 2 + QPoint(0, 2))), 200);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0);
}

TEST(Cursors, CarryingLooksDifferentFromTheNormalCursor) {
    const QImage normal = LoadCursor(CursorNormal)->pixmap().toImage();
    const QImage carry = LoadCursor(CursorCarryPiece)->pixmap().toImage();
    EXPECT_NE(normal, carry);
}

TEST(Cursors, UnknownNameGivesNoCursor) {
    EXPECT_FALSE(LoadCursor("PLAY").has_value());
    EXPECT_FALSE(CursorHotspot("NO_SUCH_CURSOR").has_value());
}

} // namespace
