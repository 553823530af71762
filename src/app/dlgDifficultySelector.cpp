/*
 * Builds a borderless dialog over a watermark inside a black two-pixel frame, with four radio
 * buttons, one per challenge, on a light panel above Cancel and Play buttons. The button group's
 * ids are the challenge numbers. Execute checks the current challenge, runs the dialog and returns
 * the checked id, or Cancelled when the dialog ends any way other than through Play.
 */
#include "app/dlgDifficultySelector.h"

#include "startup/BitmapResource.h"
#include "startup/BitmapView.h"
#include "startup/ModalResult.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace jigsaws {

namespace {

// In challenge order; the numbers are the games' piece counts.
constexpr const char* ChallengeCaptions[] = {"Easy (30)", "Harder (450)", "Medium (130)",
                                             "Hidden (450)"};
// What each challenge means, for the player who wonders.
constexpr const char* ChallengeHints[] = {
    "30 large pieces: a short game",
    "450 small pieces: a long game",
    "130 pieces",
    ("450 small pieces, of which three to seven wait locked in a tenth, hidden box until "
     "every other piece is joined; then the box opens")};
// The challenge a new window shows before Execute picks the running one.
constexpr int DesignedChallenge = 2;
// The black window background shows only in a strip this wide around the watermark, so positions
// on the watermark subtract it.
constexpr int FrameWidth = 2;

QPushButton* MakeButton(const char* caption, const char* glyph, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setIcon(GlyphIcon(glyph, 1));
    button->setIconSize(QSize(24, 24));
    button->resize(105, 32);
    return button;
}

} // namespace

TdlgDifficultySelector::TdlgDifficultySelector(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("dlgDifficultySelector"));
    setWindowTitle(QStringLiteral("Select challenge"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    setFont(font);
    setFixedSize(351, 156);

    // A black frame two pixels wide around the watermark.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    imgSortingBoxes = new TTiledView("PUZZLE_WATERMARK", this);
    imgSortingBoxes->setGeometry(FrameWidth, FrameWidth, width() - 2 * FrameWidth,
                                 height() - 2 * FrameWidth);

    Panel1 = MakeChoices(imgSortingBoxes);
    // Design positions count from the window's corner. Subtracting FrameWidth makes them relative
    // to the watermark that parents the panel and buttons, so the panel's 14 becomes 12.
    Panel1->setGeometry(14 - FrameWidth, 14 - FrameWidth, 321, 79);

    btnCancel = MakeButton("Cancel", "CANCEL_24", imgSortingBoxes);
    btnCancel->move(14 - FrameWidth, 108 - FrameWidth);
    btnOK = MakeButton("Play!", "PLAY_24", imgSortingBoxes);
    btnOK->move(230 - FrameWidth, 108 - FrameWidth);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The choices in two columns, filled column by column, on a light panel in
// a one-pixel frame.
QFrame* TdlgDifficultySelector::MakeChoices(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette light = panel->palette();
    light.setColor(QPalette::Window, QColor(0xBF, 0xDA, 0xFB));
    panel->setPalette(light);

    rgDifficulty = new QButtonGroup(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 6, 12, 6);
    constexpr int Rows = 2;
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(ChallengeCaptions[i]), panel);
        item->setToolTip(QString::fromLatin1(ChallengeHints[i]));
        item->setStatusTip(item->toolTip());
        rgDifficulty->addButton(item, i);
        // With two rows the buttons fill column by column: Easy is at row 0 column 0, Harder at
        // row 1 column 0, Medium at row 0 column 1 and Hidden at row 1 column 1.
        grid->addWidget(item, i % Rows, i / Rows);
    }
    // The group is exclusive and one button is checked from the start, so checkedId in Execute
    // always gives one of 0 to 3.
    rgDifficulty->button(DesignedChallenge)->setChecked(true);
    return panel;
}

std::uint8_t TdlgDifficultySelector::Execute(int current) {
    // A current value out of range has no button, so the previously checked choice stays.
    if (QAbstractButton* item = rgDifficulty->button(current))
        item->setChecked(true);
    // Any result other than mrOk, including Cancel and closing by other means, counts as
    // cancelled.
    if (exec() != mrOk)
        return Cancelled;
    return static_cast<std::uint8_t>(rgDifficulty->checkedId());
}

} // namespace jigsaws
