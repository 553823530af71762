#pragma once

#include <QMenu>

class QLineEdit;
class QWidgetAction;

namespace jigsaws {

class TPlayerActions;

// The popup of a box button: a field that renames the box as the user
// types, the box colour and emptying the box onto the table.
class TBoxPopup : public QMenu {
public:
    static constexpr int MaxCaptionLength = 12;

    TBoxPopup(const TPlayerActions& images, QWidget* parent);

    QWidgetAction* miSetBoxCaption = nullptr;
    QLineEdit* edtBoxCaption = nullptr;
    QAction* miSetBoxColor = nullptr;
    QAction* miEmptySortBox = nullptr;
};

} // namespace jigsaws
