/*
 * Builds the strip across the top of the main window, laid out in one row over the tiled
 * watermark: a menu bar, two captioned buttons, a zoom label, a progress label, and a group of
 * image buttons led by a notice. Every menu item and button is wired to an action from
 * TPlayerActions, so enabling or checking an action shows everywhere it appears. Whenever the bar
 * is resized or a child asks for a new layout, FitRow decides what the row has room for. It gives
 * up the notice first, then the zoom label, then the two buttons' captions.
 */
#include "app/PlayerBars.h"

#include "app/BuildSettings.h"
#include "app/PlayerActions.h"
#include "startup/BitmapResource.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QToolButton>

namespace jigsaws {

namespace {

const QColor BarTextColor(0x3A, 0x6E, 0xA5);

// Set on the whole bar in the constructor, so its labels and buttons inherit it; the menus get
// their own font in StyleMenu.
QFont BarFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    font.setBold(false);
    return font;
}

// The dropped-down menus are written in the bars' own font and colour.
void StyleMenu(QMenu& menu) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    menu.setFont(font);
    // Commands that cannot be chosen keep the style's grey.
    QPalette palette = menu.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, BarTextColor);
    menu.setPalette(palette);
    // Qt menus hide their actions' tool tips unless asked, so the hints set on the actions would
    // not show otherwise.
    menu.setToolTipsVisible(true);
}

// Menus of the main menu bar that have an image show the image alone, also
// while dropped down, where the platform's style would paint the caption.
// The room on either side of the progress line.
constexpr int ProgressGap = 16;

class TMenuBarStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || item == nullptr || item->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The base style paints a copy that has no text and no image, which gives the item's frame
        // and highlight. The image is then drawn alone at the small icon size, centred and nudged
        // one pixel down and right.
        QStyleOptionMenuItem background = *item;
        background.text.clear();
        background.icon = QIcon();
        QProxyStyle::drawControl(element, &background, painter, widget);
        const int extent = pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
        item->icon.paint(painter,
                         QRect(item->rect.center() - QPoint(extent / 2, extent / 2) + QPoint(1, 1),
                               QSize(extent, extent)),
                         Qt::AlignCenter, mode);
    }
};

// Each button follows its action's image, text, tool tip, checked state and enabled state; with no
// focus policy, a click leaves the keyboard focus where it was.
QToolButton* BarButton(QAction* action, Qt::ToolButtonStyle style, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(TPlayerActions::LargeImageSize, TPlayerActions::LargeImageSize));
    return button;
}

} // namespace

TPlayerBars::TPlayerBars(const TPlayerActions& actions, QWidget* parent)
    : TTiledView("PUZZLE_WATERMARK", parent) {
    setObjectName(QStringLiteral("bmMain"));
    setFont(BarFont());
    MakeMenus(actions);
    MakeQuickButtons(actions);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    QPalette palette = lblProgress->palette();
    palette.setColor(QPalette::WindowText, BarTextColor);
    lblProgress->setPalette(palette);
    lblViewZoom = new QLabel(this);
    lblViewZoom->setObjectName(QStringLiteral("lblViewZoom"));
    lblViewZoom->setPalette(palette);
    lblViewZoom->hide();

    auto* row = new QHBoxLayout(this);
    // With no left margin the menu bar starts at the window's edge; the stretch after the two
    // buttons pushes the labels and quick buttons to the right end.
    row->setContentsMargins(0, 4, 4, 4);
    row->setSpacing(0);
    row->addWidget(MainMenu, 0, Qt::AlignVCenter);
    row->addWidget(miSortTable, 0, Qt::AlignVCenter);
    row->addWidget(miAutoSolve, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(lblViewZoom, 0, Qt::AlignVCenter);
    row->addSpacing(ProgressGap);
    row->addWidget(lblProgress, 0, Qt::AlignVCenter);
    row->addSpacing(ProgressGap);
    row->addWidget(QuickButtons, 0, Qt::AlignVCenter);
}

// Only the wish is stored; whether the label shows is decided by FitRow, which runs at once so the
// new text's width counts.
void TPlayerBars::ShowViewZoom(const QString& text, bool shown) {
    lblViewZoom->setText(text);
    FViewZoomWanted = shown;
    FitRow();
}

bool TPlayerBars::event(QEvent* event) {
    // A text that changed its width or a new width of the bar asks for a new
    // layout of the row first.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        FitRow();
    return TTiledView::event(event);
}

namespace {

// How much wider a bar button is with its text beside its image (as
// QToolButton measures it: the text, a space either side, 4 pixels between).
int TextPart(const QToolButton& button) {
    const QFontMetrics metrics = button.fontMetrics();
    return 4 + metrics.size(Qt::TextShowMnemonic, button.text()).width() +
           2 * metrics.horizontalAdvance(QLatin1Char(' '));
}

} // namespace

void TPlayerBars::FitRow() {
    // Events can reach the bar while the constructor is still making its parts; until the quick
    // buttons and the progress line exist, there is nothing to fit.
    if (QuickButtons == nullptr || lblProgress == nullptr)
        return;
    const auto widthOf = [this](const QWidget* item) {
        return item->isVisibleTo(this) ? item->sizeHint().width() : 0;
    };
    // The buttons after the menus, with and without their texts.
    int buttonsWithText = 0;
    int buttonsBare = 0;
    // An image-only button's size hint leaves out its text, so TextPart is added to give the width
    // it would have with the text.
    for (const QToolButton* button : {miSortTable, miAutoSolve}) {
        if (!button->isVisibleTo(this))
            continue;
        const bool bare = button->toolButtonStyle() == Qt::ToolButtonIconOnly;
        const int width = button->sizeHint().width();
        buttonsWithText += bare ? width + TextPart(*button) : width;
        buttonsBare += bare ? width : width - TextPart(*button);
    }
    // The row's fixed part: its margins, the two gaps around the progress
    // line, the progress line and the quick buttons without the notice (and
    // the layout's spacing before it).
    const int notice = miQuolbyLabel->sizeHint().width() + QuickButtons->layout()->spacing();
    // The notice's width is taken out whatever its current state, so whether it shows now does not
    // sway whether it shows next.
    const int quick = widthOf(QuickButtons) - (miQuolbyLabel->isVisibleTo(this) ? notice : 0);
    const QMargins margins = layout()->contentsMargins();
    const int fixed = margins.left() + margins.right() + 2 * ProgressGap +
                      lblProgress->sizeHint().width() + quick +
                      MainMenu->minimumSizeHint().width();
    // Given up in this order: the notice, the zoom, the buttons' texts.
    const bool texts = fixed + buttonsWithText <= width();
    const int zoom = lblViewZoom->sizeHint().width();
    const bool zoomShown = FViewZoomWanted && texts && fixed + buttonsWithText + zoom <= width();
    // The notice also counts the menu bar at its full preferred width rather than its minimum, so
    // it shows only while the menu bar has all the room it asks for.
    const bool noticeShown = texts && fixed - MainMenu->minimumSizeHint().width() +
                                              MainMenu->sizeHint().width() + buttonsWithText +
                                              (zoomShown ? zoom : 0) + notice <=
                                          width();
    // Visibility and style are changed only where they differ, so a pass with nothing to change
    // starts no further layout work.
    if (lblViewZoom->isVisibleTo(this) != zoomShown)
        lblViewZoom->setVisible(zoomShown);
    if (miQuolbyLabel->isVisibleTo(this) != noticeShown)
        miQuolbyLabel->setVisible(noticeShown);
    const Qt::ToolButtonStyle style = texts ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolButton* button : {miSortTable, miAutoSolve})
        if (button->toolButtonStyle() != style)
            button->setToolButtonStyle(style);
}

void TPlayerBars::MakeMenus(const TPlayerActions& a) {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // setStyle does not take ownership; parenting the style to the menu bar deletes it with the
    // bar.
    auto* style = new TMenuBarStyle;
    style->setParent(MainMenu);
    MainMenu->setStyle(style);
    // The watermark shows through the bar.
    QPalette palette = MainMenu->palette();
    palette.setBrush(QPalette::Window, QBrush(Qt::transparent));
    MainMenu->setPalette(palette);

    mnuFile = AddMenu(QStringLiteral("&File"));
    mnuFile->addAction(a.actPlay);
    mnuFile->addSeparator();
    mnuFile->addAction(a.actOpen);
    mnuFile->addAction(a.actSave);
    mnuFile->addSeparator();
    mnuFile->addAction(a.actExit);

    mnuDisplay = AddMenu(QStringLiteral("&Display"));
    mnuDisplay->addAction(a.actShowPuzzlePicture);
    mnuDisplay->addSeparator();
    mnuDisplay->addAction(a.actShowAllPieces);
    mnuDisplay->addAction(a.actShowEdgePieces);
    mnuDisplay->addAction(a.actShowCenterPieces);
    mnuDisplay->addSeparator();
    mnuDisplay->addAction(a.actBackgroundColour);
    mnuDisplay->addAction(a.actNeighbourHint);
    mnuDisplay->addSeparator();
    mnuDisplay->addAction(a.actViewZoomIn);
    mnuDisplay->addAction(a.actViewZoomOut);
    mnuDisplay->addAction(a.actViewZoomFit);
    mnuDisplay->addAction(a.actViewZoomActual);
    mnuDisplay->addAction(a.actFullScreen);
    mnuDisplay->addSeparator();
    // The magnifier window, apart from the view's own zoom above.
    mnuZoom = mnuDisplay->addMenu(a.Image(18), QStringLiteral("&Magnifier"));
    StyleMenu(*mnuZoom);
    mnuZoom->addAction(a.actZoomNone);
    mnuZoom->addAction(a.actZoomTimes2);
    mnuZoom->addAction(a.actZoomTimes4);

    mnuTools = AddMenu(QStringLiteral("&Tools"));
    mnuTools->addAction(a.actUndo);
    mnuTools->addAction(a.actRedo);
    mnuTools->addSeparator();
    mnuTools->addAction(a.actSortTable);
    mnuTools->addAction(a.actSortByShape);
    mnuTools->addAction(a.actSortByColour);

    mnuSound = AddMenu(QStringLiteral("&Sound"));
    mnuSound->addAction(a.actSoundsOnOff);
    mnuSound->addAction(a.actGuidingTone);

    // Shown by its image alone; Alt+H still opens it.
    mnuHelp = AddMenu(QStringLiteral("&Help"));
    mnuHelp->menuAction()->setIcon(a.Image(8));
    mnuHelp->addAction(a.actHowToPlay);
    mnuHelp->addAction(a.actInternet);
    mnuHelp->addAction(a.actAbout);

    // The menu bar never grows past its preferred width, so the row's stretch, not the bar, takes
    // any spare room.
    MainMenu->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Both buttons start with their captions; FitRow removes the captions when the row is short of
    // room.
    miSortTable = BarButton(a.actSortTable, Qt::ToolButtonTextBesideIcon, this);
    miSortTable->setObjectName(QStringLiteral("miSortTable"));
    miAutoSolve = BarButton(a.actAutoSolve, Qt::ToolButtonTextBesideIcon, this);
    miAutoSolve->setObjectName(QStringLiteral("miAutoSolve"));
}

QMenu* TPlayerBars::AddMenu(const QString& caption) {
    QMenu* menu = MainMenu->addMenu(caption);
    StyleMenu(*menu);
    return menu;
}

void TPlayerBars::MakeQuickButtons(const TPlayerActions& a) {
    QuickButtons = new QWidget(this);
    QuickButtons->setObjectName(QStringLiteral("QuickButtons"));
    auto* row = new QHBoxLayout(QuickButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The notice sits first among the quick buttons, so hiding it narrows the group from its left
    // while the buttons keep the right end.
    miQuolbyLabel = new QLabel(QString::fromUtf8(build::MakerNotice), QuickButtons);
    QPalette palette = miQuolbyLabel->palette();
    palette.setColor(QPalette::WindowText, BarTextColor);
    miQuolbyLabel->setPalette(palette);
    row->addWidget(miQuolbyLabel);
    row->addSpacing(8);
    // These reuse the menus' actions, so a piece-display choice checked here is also checked in
    // the Display menu.
    for (QAction* action :
         {a.actPlay, a.actShowAllPieces, a.actShowEdgePieces, a.actShowCenterPieces, a.actExit})
        row->addWidget(BarButton(action, Qt::ToolButtonIconOnly, QuickButtons));
}

} // namespace jigsaws
