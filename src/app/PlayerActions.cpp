/*
 * Creates the window's commands from a table of specs, each with an object name, a "Category"
 * property, a caption, a hint, a shortcut, an icon and a checkable flag. The constructor loads
 * every command image first, because building an action looks up its icon by index. It then adds
 * the Internet command, one command per sorting box on F1 onwards, and three exclusive groups,
 * each with its first member checked. Each action is owned by, and added to, the window passed in.
 */
#include "app/PlayerActions.h"

#include "app/BuildSettings.h"
#include "resources/Resources.h"
#include "startup/ProductName.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace jigsaws {

namespace {

// One row per command. Field is a pointer to the TPlayerActions member that receives the new
// action, which lets the constructor fill every member through the same loop.
struct TActionSpec {
    QAction* TPlayerActions::*Field;
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Hint;
    const char* Shortcut;
    // An index of -1, or any index without a loaded image, gives an empty icon through Image.
    int ImageIndex;
    bool Checkable;
};

// The commands that appear in menus and bars. The Internet command's caption
// names the maker's web host and is made apart.
constexpr TActionSpec Specs[] = {
    {&TPlayerActions::actPlay, "actPlay", "File", "&Play", "Start a new game", "Ctrl+N", 0, false},
    {&TPlayerActions::actOpen, "actOpen", "File", "&Open...", "Open an old game", "Ctrl+O", 1,
     false},
    {&TPlayerActions::actSave, "actSave", "File", "&Save...", "Save current game", "Ctrl+S", 2,
     false},
    {&TPlayerActions::actExit, "actExit", "File", "E&xit", "Close %1", "Ctrl+X", 3,
     false},
    {&TPlayerActions::actShowPuzzlePicture, "actShowPuzzlePicture", "Display",
     "Show p&uzzle picture", "Display original puzzle image", "F11", 4, true},
    {&TPlayerActions::actShowAllPieces, "actShowAllPieces", "Display", "Show &all pieces",
     "Display all pieces", "", 11, true},
    {&TPlayerActions::actShowEdgePieces, "actShowEdgePieces", "Display", "Show &edge pieces",
     "Display only edge pieces", "", 12, true},
    {&TPlayerActions::actShowCenterPieces, "actShowCenterPieces", "Display", "Show &center pieces",
     "Display only center pieces", "", 13, true},
    {&TPlayerActions::actBackgroundColour, "actBackgroundColour", "Display", "&Background colour",
     "Choose a background colour", "", 5, false},
    {&TPlayerActions::actViewZoomIn, "actViewZoomIn", "Display", "Zoom &in",
     "Show the table closer", "Ctrl++", -1, false},
    {&TPlayerActions::actViewZoomOut, "actViewZoomOut", "Display", "Zoom &out",
     "Show more of the table", "Ctrl+-", -1, false},
    {&TPlayerActions::actViewZoomFit, "actViewZoomFit", "Display", "Show the &whole table",
     "Zoom out until the whole table is in sight", "Ctrl+0", -1, false},
    {&TPlayerActions::actNeighbourHint, "actNeighbourHint", "Display", "Find a &neighbour with N",
     "While playing with the keyboard, N moves the ring to a piece that fits the ringed one", "",
     -1, true},
    {&TPlayerActions::actGuidingTone, "actGuidingTone", "Sounds", "&Guiding tone",
     "A soft tone rises as a piece carried with the keyboard nears a place where it fits", "", -1,
     true},
    {&TPlayerActions::actViewZoomActual, "actViewZoomActual", "Display", "&Actual size",
     "Show the pieces a pixel of the picture to a pixel of the screen", "Ctrl+1", -1, false},
    {&TPlayerActions::actSoundsOnOff, "actSoundsOnOff", "Sounds", "&On", "Turn on/off sounds", "",
     9, true},
    {&TPlayerActions::actAbout, "actAbout", "Help", "&About...", "About %1", "", 7,
     false},
    {&TPlayerActions::actSortTable, "actSortTable", "Tools", "&Sort Table",
     "Sort all the pieces on the table", "", 15, false},
    {&TPlayerActions::actSortByShape, "actSortByShape", "Tools", "Sort by shape",
     "Sort pieces by their shape", "", 16, true},
    {&TPlayerActions::actSortByColour, "actSortByColour", "Tools", "Sort by colour",
     "Sort pieces by their colour", "", 17, true},
    {&TPlayerActions::actZoomNone, "actZoomNone", "Zoom", "&Off", "No magnifier", "", 19, true},
    {&TPlayerActions::actZoomTimes2, "actZoomTimes2", "Zoom", "x&2",
     "A window in a corner shows what lies under the pointer twice as large", "", 20, true},
    {&TPlayerActions::actZoomTimes4, "actZoomTimes4", "Zoom", "x&4",
     "A window in a corner shows what lies under the pointer four times as large", "", 21, true},
    {&TPlayerActions::actAutoSolve, "actAutoSolve", "TestTools", "Auto Solve",
     "Enable testing autosolve", "", 22, true},
    {&TPlayerActions::actUndo, "actUndo", "Edit", "&Undo", "Take back the last move", "Ctrl+Z", -1,
     false},
    {&TPlayerActions::actRedo, "actRedo", "Edit", "&Redo", "Make the move taken back again",
     "Ctrl+Shift+Z", -1, false},
    {&TPlayerActions::actFullScreen, "actFullScreen", "Display", "&Full Screen",
     "Fill the whole screen, or play in a window", "Ctrl+Shift+F", -1, true},
    {&TPlayerActions::actHowToPlay, "actHowToPlay", "Help", "&How to Play",
     "How to play: the mouse, the keys and the boxes", "", 8, false},
};

// A hint names the product as %1.
QString HintText(const char* hint) {
    const QString text = QString::fromLatin1(hint);
    // "Close %1" becomes "Close " followed by the product name. A hint without %1 is passed
    // through unchanged.
    return text.contains(u"%1") ? text.arg(QLatin1String(product::Name)) : text;
}

QAction* MakeAction(QWidget* window, const char* name, const char* category, const QString& caption,
                    const QString& hint, const QKeySequence& shortcut, const QIcon& image) {
    auto* action = new QAction(image, caption, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("Category", QString::fromLatin1(category));
    action->setShortcut(shortcut);
    // A command without a hint gets neither status tip nor tooltip. When there is a hint and a
    // shortcut, the tooltip adds the shortcut in the platform's own notation, as in "Open an old
    // game (Ctrl+O)".
    if (!hint.isEmpty()) {
        action->setStatusTip(hint);
        action->setToolTip(
            shortcut.isEmpty()
                ? hint
                : QStringLiteral("%1 (%2)").arg(hint, shortcut.toString(QKeySequence::NativeText)));
    }
    // Adding the action to the window lets its shortcut work whether or not any menu or bar shows
    // it.
    window->addAction(action);
    return action;
}

QActionGroup* CheckGroup(QWidget* window, std::initializer_list<QAction*> actions) {
    // A QActionGroup is exclusive by default, so checking one member unchecks the others.
    auto* group = new QActionGroup(window);
    for (QAction* action : actions)
        group->addAction(action);
    // The first action in the list starts checked: all pieces, sort by shape and no magnifier.
    actions.begin()[0]->setChecked(true);
    return group;
}

} // namespace

TPlayerActions::TPlayerActions(QWidget* window) {
    for (int i = 0; i < static_cast<int>(resources::CommandImageNames.size()); ++i) {
        QIcon icon;
        // Each scale contributes the image as loaded plus a copy enlarged to LargeImageSize times
        // the scale. Setting that copy's pixel ratio to the scale makes it count as LargeImageSize
        // logical pixels, so QIcon can pick by the size asked for.
        for (const int scale : resources::BitmapScales) {
            const QImage image = resources::LoadCommandImage(i, scale);
            icon.addPixmap(QPixmap::fromImage(image));
            // The bar buttons show the pictures larger than the menus do.
            QImage large = image.scaled(LargeImageSize * scale, LargeImageSize * scale,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            large.setDevicePixelRatio(scale);
            icon.addPixmap(QPixmap::fromImage(large));
        }
        FImages.push_back(icon);
    }

    // The spec's caption and shortcut are Latin-1 strings. An empty shortcut string yields an
    // empty key sequence, so MakeAction adds no shortcut text to the tooltip.
    for (const TActionSpec& spec : Specs) {
        QAction* action =
            MakeAction(window, spec.Name, spec.Category, QString::fromLatin1(spec.Caption),
                       HintText(spec.Hint),
                       QKeySequence(QString::fromLatin1(spec.Shortcut)), Image(spec.ImageIndex));
        action->setCheckable(spec.Checkable);
        // Assigns through the member pointer from the table row, so each member is set exactly
        // once here.
        this->*spec.Field = action;
    }

    // Plus shares its key with the equals sign on most keyboards.
    actViewZoomIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")),
                                 QKeySequence(QStringLiteral("Ctrl+="))});

    // The caption shows only the host part of the maker's address, and the command has no
    // shortcut.
    const QString host = QUrl(QString::fromUtf8(build::MakerUrl)).host();
    actInternet = MakeAction(window, "actInternet", "Help", QStringLiteral("&Go to -> ") + host,
                             QStringLiteral("Visit %1 on the internet").arg(QLatin1String(product::Name)), {}, Image(6));

    // Box numbers start at 0 in data and at 1 in the object name: the first box is actSortBox1, on
    // F1, with data 0. MakeAction gets an empty name, so the object name is set afterwards.
    for (int box = 0; box < static_cast<int>(actSortBox.size()); ++box) {
        const QString name = QStringLiteral("actSortBox%1").arg(box + 1);
        QAction* action =
            MakeAction(window, "", "SortingBoxes", name, {}, QKeySequence(Qt::Key_F1 + box), {});
        action->setObjectName(name);
        action->setData(box);
        actSortBox[static_cast<std::size_t>(box)] = action;
    }

    // The piece-display and sort commands carry the number their handler
    // passes on.
    actShowAllPieces->setData(0);
    actShowEdgePieces->setData(1);
    actShowCenterPieces->setData(2);
    actSortByShape->setData(0);
    actSortByColour->setData(1);

    // The groups are made after the data above is set, and checking the first member of each
    // happens here.
    PieceDisplayGroup =
        CheckGroup(window, {actShowAllPieces, actShowEdgePieces, actShowCenterPieces});
    SortMethodGroup = CheckGroup(window, {actSortByShape, actSortByColour});
    ZoomGroup = CheckGroup(window, {actZoomNone, actZoomTimes2, actZoomTimes4});
}

const QIcon& TPlayerActions::Image(int index) const {
    // A shared empty icon is returned by reference for any index out of range, so callers never
    // get a dangling reference.
    static const QIcon none;
    return index >= 0 && index < static_cast<int>(FImages.size())
               ? FImages[static_cast<std::size_t>(index)]
               : none;
}

} // namespace jigsaws
