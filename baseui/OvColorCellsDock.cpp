/*
 * Builds the popup palette from a constant colour table: one cell for each table row, laid out in
 * a grid, with a button below. A cell's colour travels from the table into its palette brush, and
 * from there through the cell's signal to this widget's signal of the same name. The button only
 * announces the wish for another colour; choosing it is left to the receiver.
 */
#include "OvColorCellsDock.h"

#include "OvColorCell.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Stored row by row: k = 13 is row 2, column 1, which is {128, 255, 0}.
const unsigned char kCellColours[OvColorCellsDock::kRows * OvColorCellsDock::kColumns][3] = {
    {255, 128, 128}, {255, 0, 0},     {128, 64, 64},   {128, 0, 0},   {64, 0, 0},   {0, 0, 0},
    {255, 255, 128}, {255, 255, 0},   {255, 128, 64},  {255, 128, 0}, {128, 64, 0}, {128, 128, 0},
    {128, 255, 128}, {128, 255, 0},   {0, 255, 0},     {0, 128, 0},   {0, 64, 0},   {128, 128, 64},
    {0, 255, 128},   {0, 255, 64},    {0, 128, 128},   {0, 128, 64},  {0, 64, 64},  {128, 128, 128},
    {128, 255, 255}, {0, 255, 255},   {0, 64, 128},    {0, 0, 255},   {0, 0, 128},  {64, 128, 128},
    {0, 128, 255},   {0, 128, 192},   {128, 128, 255}, {0, 0, 160},   {0, 0, 64},   {192, 192, 192},
    {255, 128, 192}, {128, 128, 192}, {128, 0, 64},    {128, 0, 128}, {64, 0, 64},  {64, 0, 64},
    {255, 128, 255}, {255, 0, 255},   {255, 0, 128},   {128, 0, 255}, {64, 0, 128}, {255, 255, 255}};

} // namespace

QColor OvColorCellsDock::CellColor(int k)
{
    // Outside 0 to 47 the result is an invalid QColor, which isValid() tells from black.
    if (k < 0 || k >= kRows * kColumns)
        return QColor();
    return QColor(kCellColours[k][0], kCellColours[k][1], kCellColours[k][2]);
}

OvColorCellsDock::OvColorCellsDock(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    // Closing deletes the object, so a pointer kept elsewhere must be able to notice that, as a
    // QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    for (int k = 0; k < kRows * kColumns; ++k) {
        auto* cell = new OvColorCell(this);
        QPalette palette = cell->palette();
        // Set for all colour groups, so that the cell looks the same in an inactive window. Cell
        // 7, row 1 and column 1, lands at grid position (3, 3).
        palette.setBrush(QPalette::All, QPalette::Window, CellColor(k));
        cell->setPalette(palette);
        // The even rows and columns of the grid stay empty as spacing.
        grid->addWidget(cell, 2 * (k / kColumns) + 1, 2 * (k % kColumns) + 1);
        connect(cell, &OvColorCell::SigColorSelected, this, &OvColorCellsDock::SigColorSelected);
    }

    auto* other = new QPushButton(tr("Colors..."), this);
    layout->addWidget(other);
    connect(other, &QPushButton::clicked, this, [this]() {
        // The colour dialog opened by the selector closes this popup, which
        // deletes it while the dialog runs; only a palette still alive closes.
        const QPointer<OvColorCellsDock> self(this);
        emit SigSelectOther();
        if (self)
            close();
    });
}
