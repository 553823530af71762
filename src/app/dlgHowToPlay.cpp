/*
 * Builds the how-to-play page as one HTML string and shows it in a read-only text browser above a
 * Close button. PageText joins a short introduction with five sections made by Section, whose
 * items are themselves HTML, and Key sets key names in bold. The constructor gives the window its
 * preferred size, cut down to a share of the screen it opens on, and the page scrolls for whatever
 * does not fit.
 */
#include "app/dlgHowToPlay.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace jigsaws {

namespace {

// The size the page reads well at, and the share of the screen it may take
// at most.
constexpr int PreferredWidth = 620;
constexpr int PreferredHeight = 640;
// The window may take at most 85% of the available screen size, in width and in height separately.
constexpr double ScreenShare = 0.85;

// A key as the page writes it.
QString Key(const char* key) {
    // The key name is escaped before the bold tags go round it, so any markup sign in it shows as
    // written.
    return QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(key).toHtmlEscaped());
}

// Neither the title nor the items are escaped, because the items carry their own markup. A literal
// ampersand or angle bracket in them must therefore be written as an entity, as the &gt; in the
// menu paths is.
QString Section(const char* title, std::initializer_list<QString> items) {
    QString html = QStringLiteral("<h3>%1</h3><ul>").arg(QString::fromUtf8(title));
    for (const QString& item : items)
        html += QStringLiteral("<li>%1</li>").arg(item);
    return html + QStringLiteral("</ul>");
}

} // namespace

// PageText is static so the text can be produced without a window. Each item's placeholders are
// filled through Key before the item goes into its section.
QString TdlgHowToPlay::PageText() {
    QString html = QStringLiteral("<h2>How to Play</h2>"
                                  "<p>Put the picture together: move the pieces next to their "
                                  "neighbours and they join. The bar shows how many pieces are "
                                  "joined and how long you have played.</p>");
    html += Section(
        "The mouse",
        {QStringLiteral("<b>Drag</b> a piece, or a group of joined pieces, to move it. Let it "
                        "go beside a neighbour and the two join."),
         QStringLiteral("<b>Click</b> a piece to pick it up and carry it: it follows the "
                        "pointer, and the bar says what you carry. <b>Right click</b> puts "
                        "everything you carry down."),
         QStringLiteral("<b>Drag over an empty part</b> of the table or of a box: the rubber "
                        "band picks up every piece inside it at once."),
         QStringLiteral("Right click a box button at the foot of the window while carrying "
                        "pieces, and they go into that box.")});
    // Menu paths are written with &gt; because the string is HTML.
    html += Section(
        "The sorting boxes",
        {QStringLiteral("%1 to %2 open and close the sorting boxes; so does a click on a box "
                        "button. %3 is the hidden box of the hidden challenge.")
             .arg(Key("F1"), Key("F9"), Key("F10")),
         QStringLiteral("Drop pieces into an open box to keep them apart from the table; drag "
                        "a box window by its title."),
         QStringLiteral("Right click a box button for its menu: its name, its colour, and "
                        "Empty, which puts its pieces back on the table. Double-click a box "
                        "window's title to rename it."),
         QStringLiteral("%1 shows or hides the whole picture; Tools &gt; Sort Table lays the "
                        "loose pieces out in rows.")
             .arg(Key("F11"))});
    html += Section(
        "The view",
        {QStringLiteral("%1 with the wheel zooms about the pointer; %2 and %3 zoom in and out, "
                        "%4 or %5 shows the whole table.")
             .arg(Key("Ctrl"), Key("Ctrl++"), Key("Ctrl+-"), Key("Ctrl+0"), Key("Home")),
         QStringLiteral("Zoomed in, the wheel, the scroll bars, the arrow keys and %1 / %2 "
                        "move the view (with %3: sideways); so does dragging with the middle "
                        "button.")
             .arg(Key("Page Up"), Key("Page Down"), Key("Shift")),
         QStringLiteral("Display &gt; Magnifier shows the pieces under the pointer two or four "
                        "times as large."),
         QStringLiteral("%1 switches between the full screen and a window.")
             .arg(Key("Ctrl+Shift+F"))});
    html += Section(
        "Playing with the keyboard",
        {QStringLiteral("%1 and %2 step through the pieces; the arrow keys go to the nearest "
                        "piece that way.")
             .arg(Key("Tab"), Key("Shift+Tab")),
         QStringLiteral("%1 picks the piece up, or puts what you carry down there.")
             .arg(Key("Space")),
         QStringLiteral("%1 move what you carry, %2 pixel by pixel; %3 puts it down where it "
                        "is, %4 puts it back where it was.")
             .arg(Key("Shift+arrows"), Key("Ctrl+Shift+arrows"), Key("Enter"), Key("Escape")),
         QStringLiteral("%1 to %2 and %3 send the piece to box F1 to F9 and F10; %4 brings a "
                        "piece in an open box back to the table.")
             .arg(Key("1"), Key("9"), Key("0"), Key("T")),
         QStringLiteral("With Display &gt; Find a neighbour with N, %1 goes to a piece that "
                        "fits the one you are on; the hints you take are counted at the end. "
                        "Sound &gt; Guiding tone sounds higher as what you carry nears its "
                        "place.")
             .arg(Key("N")),
         QStringLiteral("%1 ends keyboard play; the arrow keys scroll the view again.")
             .arg(Key("Escape"))});
    html += Section(
        "Taking moves back",
        {QStringLiteral("%1 undoes the last move and %2 makes it again; both are in the Tools "
                        "menu, greyed while there is nothing to take back.")
             .arg(Key("Ctrl+Z"), Key("Ctrl+Shift+Z")),
         QStringLiteral("%1 starts a new game, %2 saves this one. Your game is also kept by "
                        "itself and offered again at the next start.")
             .arg(Key("Ctrl+N"), Key("Ctrl+S"))});
    return html;
}

TdlgHowToPlay::TdlgHowToPlay(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("dlgHowToPlay"));
    setWindowTitle(QStringLiteral("How to Play"));
    setAccessibleName(windowTitle());
    setSizeGripEnabled(true);
    // The window's bold lettering is for its bars; a page reads plain.
    QFont plain = font();
    plain.setBold(false);
    setFont(plain);

    txtControls = new QTextBrowser(this);
    txtControls->setObjectName(QStringLiteral("txtControls"));
    txtControls->setAccessibleName(QStringLiteral("How to play"));
    // Links in the page are not followed, so a click cannot replace the page.
    txtControls->setOpenLinks(false);
    txtControls->setHtml(PageText());

    btnClose = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
    // The Close button and the Escape key both end the dialog through reject.
    connect(btnClose, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The stretch factor of 1 gives the page all the height the button row does not need.
    layout->addWidget(txtControls, 1);
    layout->addWidget(btnClose);

    // Never larger than the screen: the page scrolls instead.
    QSize size(PreferredWidth, PreferredHeight);
    // The owner's screen is used when there is one, otherwise the primary screen; with neither,
    // the preferred size is kept as it is.
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                                ? owner->screen()
                                : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // Scaling a QSize by a double rounds each side: 1366 x 728 available gives 1161 x 619, and
        // boundedTo then keeps 620 x 619.
        const QSize room = screen->availableGeometry().size() * ScreenShare;
        size = size.boundedTo(room);
    }
    // The minimum is itself bounded by the chosen size, so on a tiny screen the minimum never
    // exceeds the size the window opens at.
    setMinimumSize(QSize(240, 200).boundedTo(size));
    resize(size);
}

} // namespace jigsaws
