// The hourglass: shown while anything busy holds it, gone with the last, and
// cleared at once after a failure.

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "qtglue/BusyCursor.h"

namespace jigsaws {
namespace {

// The cursor shape over the program's windows; none when Qt's own shows.
std::optional<Qt::CursorShape> Shown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST(BusyCursor, StaysUntilTheLastHolderLetsGo) {
    ASSERT_EQ(Shown(), std::nullopt);
    {
        const TBusyCursor outer;
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        {
            const TBusyCursor inner;
            EXPECT_EQ(Shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST(BusyCursor, AsABusyHandlerItPairsShowingWithHiding) {
    // The way a loader reports being busy: a callback told true, then false.
    const std::function<void(bool)> handler = ShowBusyCursor;
    handler(true);
    handler(true);
    handler(false);
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    handler(false);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST(BusyCursor, ClearingTakesDownEveryHourglassLeftUp) {
    ShowBusyCursor(true);
    ShowBusyCursor(true);
    ShowBusyCursor(true);
    ClearBusyCursors();
    EXPECT_EQ(Shown(), std::nullopt);
    // Nothing up: clearing again does nothing.
    ClearBusyCursors();
    EXPECT_EQ(Shown(), std::nullopt);
}

} // namespace
} // namespace jigsaws
