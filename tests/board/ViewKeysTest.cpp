// What each key of the view does.
#include <gtest/gtest.h>

#include "board/ViewKeys.h"

using namespace jigsaws;

TEST(ViewKeys, EachKeyScrollsByAStepOrAPageOrFits) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<TViewKeyAction> action;
    };
    // A step of 40 on a board of 1000 x 500; a page keeps a tenth in sight.
    const auto scroll = [](float dx, float dy) { return TViewKeyAction{{dx, dy}, false}; };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, scroll(40, 0)},
        {Qt::Key_Right, Qt::NoModifier, scroll(-40, 0)},
        {Qt::Key_Up, Qt::NoModifier, scroll(0, 40)},
        {Qt::Key_Down, Qt::KeypadModifier, scroll(0, -40)},
        {Qt::Key_PageUp, Qt::NoModifier, scroll(0, 450)},
        {Qt::Key_PageDown, Qt::NoModifier, scroll(0, -450)},
        {Qt::Key_PageUp, Qt::ShiftModifier, scroll(900, 0)},
        {Qt::Key_PageDown, Qt::ShiftModifier, scroll(-900, 0)},
        {Qt::Key_Home, Qt::NoModifier, TViewKeyAction{{}, true}},
        // Keys of play and of the menus are not the view's.
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Home, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_Tab, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        const std::optional<TViewKeyAction> got = ViewKeyAction(c.key, c.modifiers, 40, 1000, 500);
        ASSERT_EQ(got.has_value(), c.action.has_value());
        if (got) {
            EXPECT_EQ(got->Scroll, c.action->Scroll);
            EXPECT_EQ(got->Fit, c.action->Fit);
        }
    }
}

