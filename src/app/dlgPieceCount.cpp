/*
 * Builds the dialog that picks how many pieces a picture is cut into. It offers buttons for the
 * usual counts up to what the picture allows, a spin box for any count in range, and a preview
 * that ShowGrid redraws with grid lines whenever the count changes. Execute stores the accepted
 * count in QSettings and turns it into a grid with GridForPieces; RememberedCount reads the count
 * back for the next dialog.
 */
#include "app/dlgPieceCount.h"

#include "model/PieceGrid.h"
#include "platform/Bitmap32.h"
#include "qtglue/BitmapImage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace jigsaws {

namespace {

const QString CountKey = QStringLiteral("Pieces/Count");
constexpr int FirstCount = 100;
constexpr int PreviewSide = 360;

} // namespace

int TdlgPieceCount::RememberedCount() {
    const int count = QSettings().value(CountKey, FirstCount).toInt();
    // A missing key yields FirstCount. A stored value that is out of range or unreadable, which
    // toInt turns into 0, is clamped into FewestPieces to MostPieces.
    return std::clamp(count, FewestPieces, MostPieces);
}

TdlgPieceCount::TdlgPieceCount(const TBitmap32& picture, QWidget* owner)
    : QDialog(owner), FPictureWidth(picture.Width()), FPictureHeight(picture.Height()) {
    setObjectName(QStringLiteral("dlgPieceCount"));
    setWindowTitle(QStringLiteral("Number of pieces"));
    // A picture too small for even FewestPieces would give a maximum below the minimum; raising
    // the maximum to FewestPieces keeps the spin box range valid.
    const int most = std::max(MostPiecesFor(FPictureWidth, FPictureHeight), FewestPieces);
    FPreview = ImageOf(picture).scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);

    auto* layout = new QVBoxLayout(this);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setMinimumSize(PreviewSide, FPreview.height());
    layout->addWidget(imgPreview);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(2);
    for (const int count : PieceCountChoices) {
        // The choices are in ascending order, so the first one above the maximum ends the row:
        // with a maximum of 700, the buttons run from 24 to 500.
        if (count > most)
            break;
        auto* button = new QPushButton(QLocale().toString(count), this);
        button->setObjectName(QStringLiteral("btnPieces%1").arg(count));
        // The buttons are not auto-default, so Enter in the spin box accepts the dialog instead of
        // pressing a count button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, count] { edtPieces->setValue(count); });
        choices->addWidget(button);
    }
    layout->addLayout(choices);

    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(QStringLiteral("&Pieces:"), this);
    edtPieces = new QSpinBox(this);
    edtPieces->setObjectName(QStringLiteral("edtPieces"));
    edtPieces->setRange(FewestPieces, most);
    edtPieces->setGroupSeparatorShown(true);
    edtPieces->setValue(std::min(RememberedCount(), most));
    countLabel->setBuddy(edtPieces);
    lblGrid = new QLabel(this);
    lblGrid->setObjectName(QStringLiteral("lblGrid"));
    countRow->addWidget(countLabel);
    countRow->addWidget(edtPieces);
    countRow->addWidget(lblGrid, 1);
    layout->addLayout(countRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The connection is made before the first ShowGrid, so both typed values and the count
    // buttons' setValue calls redraw the preview.
    connect(edtPieces, &QSpinBox::valueChanged, this, [this] { ShowGrid(); });
    ShowGrid();
    edtPieces->setFocus();
    edtPieces->selectAll();
}

// The picture with the lines between the cells of the grid.
void TdlgPieceCount::ShowGrid() {
    const TGridSize grid = GridForPieces(edtPieces->value(), FPictureWidth, FPictureHeight);
    // The lines are drawn on a fresh copy each time, so FPreview stays free of lines and old lines
    // never pile up.
    QImage shown = FPreview.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&shown);
        // A pen width of 0 gives Qt's cosmetic one-pixel line, and the partly transparent white
        // lets the picture show through.
        painter.setPen(QPen(QColor(255, 255, 255, 150), 0));
        for (int c = 1; c < grid.Cols; ++c) {
            // The lines fall at equal shares of the preview: a preview 360 wide with 4 columns
            // gets lines at 90, 180 and 270.
            const double x = static_cast<double>(shown.width()) * c / grid.Cols;
            painter.drawLine(QPointF(x, 0), QPointF(x, shown.height()));
        }
        for (int r = 1; r < grid.Rows; ++r) {
            const double y = static_cast<double>(shown.height()) * r / grid.Rows;
            painter.drawLine(QPointF(0, y), QPointF(shown.width(), y));
        }
    }
    imgPreview->setPixmap(QPixmap::fromImage(shown));
    // The piece size uses whole-pixel division of the full picture, so a picture 1000 wide with 4
    // columns gives 250.
    lblGrid->setText(QStringLiteral("%1 x %2 = %3 pieces of about %4 x %5 pixels")
                         .arg(grid.Cols)
                         .arg(grid.Rows)
                         .arg(QLocale().toString(grid.Count()))
                         .arg(FPictureWidth / grid.Cols)
                         .arg(FPictureHeight / grid.Rows));
}

std::optional<TGridSize> TdlgPieceCount::Execute() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Only an accepted count is remembered.
    QSettings().setValue(CountKey, edtPieces->value());
    return GridForPieces(edtPieces->value(), FPictureWidth, FPictureHeight);
}

} // namespace jigsaws
