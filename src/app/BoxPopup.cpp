/*
 * Builds the sorting-box popup menu: a widget action holding a labelled name field, then colour
 * and empty actions whose glyphs come from the player's action images. Apart from Enter closing
 * the menu, nothing here connects the items to any work; the public members are exposed for that.
 */
#include "app/BoxPopup.h"

#include "app/PlayerActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidgetAction>

namespace jigsaws {

TBoxPopup::TBoxPopup(const TPlayerActions& images, QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("pmSortingBoxes"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0x3A, 0x6E, 0xA5));
    palette.setColor(QPalette::Text, QColor(0x3A, 0x6E, 0xA5));
    setPalette(palette);
    setToolTipsVisible(true);

    // The field stands where the other items' captions start, its label
    // before it.
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    // The margin is measured with this menu's font metrics, so the font must already be set, as it
    // is above.
    layout->setContentsMargins(fontMetrics().horizontalAdvance(QStringLiteral("  ")), 2, 4, 2);
    auto* label = new QLabel(QStringLiteral("&Name:"), holder);
    layout->addWidget(label);
    edtBoxCaption = new QLineEdit(holder);
    label->setBuddy(edtBoxCaption);
    edtBoxCaption->setObjectName(QStringLiteral("edtBoxCaption"));
    edtBoxCaption->setMaxLength(MaxCaptionLength);
    // Room for six broad 'W' characters, half the twelve-character limit; a longer name scrolls
    // inside the field.
    edtBoxCaption->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 6);
    edtBoxCaption->setToolTip(
        QStringLiteral("Rename sorting box: Enter keeps the name, Escape brings the old one back"));
    // Enter is done renaming.
    connect(edtBoxCaption, &QLineEdit::returnPressed, this, &QMenu::close);
    layout->addWidget(edtBoxCaption);
    layout->addStretch(1);
    miSetBoxCaption = new QWidgetAction(this);
    miSetBoxCaption->setObjectName(QStringLiteral("miSetBoxCaption"));
    miSetBoxCaption->setDefaultWidget(holder);
    addAction(miSetBoxCaption);

    miSetBoxColor = addAction(images.Image(5), QStringLiteral("Colour"));
    miSetBoxColor->setObjectName(QStringLiteral("miSetBoxColor"));
    miSetBoxColor->setToolTip(QStringLiteral("Colour"));
    miEmptySortBox = addAction(images.Image(14), QStringLiteral("Empty"));
    miEmptySortBox->setObjectName(QStringLiteral("miEmptySortBox"));
    miEmptySortBox->setToolTip(QStringLiteral("Empty pieces in sorting box to table"));
}

} // namespace jigsaws
