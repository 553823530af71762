// Colours of the form library as Qt's windows and dialogs take and give them.

#include <QColor>
#include <gtest/gtest.h>

#include "startup/BitmapResource.h"

namespace jigsaws {
namespace {

TEST(QtColour, AFormLibraryColourKeepsItsChannelsInQt) {
    const QColor colour = QColorOf(0x00CA9383);
    EXPECT_EQ(colour, QColor(0x83, 0x93, 0xCA));
    EXPECT_EQ(TColorOf(colour), 0x00CA9383u);
}

TEST(QtColour, TheAlphaOfAQtColourIsNotPartOfTheColour) {
    EXPECT_EQ(TColorOf(QColor(0x83, 0x93, 0xCA, 0x40)), 0x00CA9383u);
    EXPECT_EQ(QColorOf(0x00CA9383).alpha(), 255);
}

} // namespace
} // namespace jigsaws
