/*
 * Lays out ten read-only line edits as a table with a row per axis and works out the X and Y
 * spacings from the texts that stand in them. The boxes are the only store: UpdateIncrementX,
 * ShowHeaderIncrements and HoldsGrid parse the texts anew on each call, so counts and bounds have
 * to be filled in before increments are asked for. GetGrid copies the numbers into a loader
 * parameter without checking them, so HoldsGrid is the test to pass first.
 */
#include "OvSurfaceGeometryGroup.h"

#include "OvGridFileHeader.h"
#include "OvNumberField.h"
#include "OvTaskSurfaceLoaderParam.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* readOnlyBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

OvSurfaceGeometryGroup::OvSurfaceGeometryGroup(QWidget* parent) : QGroupBox(tr("Geometry"), parent)
{
    auto* grid = new QGridLayout(this);
    const char* const columns[] = {"Minimum", "Maximum", "Increasment", "Cell Number"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(tr(columns[c]), this), 0, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Y"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Z"), this), 3, 0);
    TxtMinX = readOnlyBox("TxtMinX", this);
    TxtMaxX = readOnlyBox("TxtMaxX", this);
    TxtIncreaseX = readOnlyBox("TxtIncreaseX", this);
    TxtCellX = readOnlyBox("TxtCellX", this);
    TxtMinY = readOnlyBox("TxtMinY", this);
    TxtMaxY = readOnlyBox("TxtMaxY", this);
    TxtIncreaseY = readOnlyBox("TxtIncreaseY", this);
    TxtCellY = readOnlyBox("TxtCellY", this);
    TxtMinZ = readOnlyBox("TxtMinZ", this);
    TxtMaxZ = readOnlyBox("TxtMaxZ", this);
    // Positions mirror the headings above; Z has neither a spacing nor a count, and its null
    // entries leave those two cells empty.
    QLineEdit* const rows[3][4] = {{TxtMinX, TxtMaxX, TxtIncreaseX, TxtCellX},
                                   {TxtMinY, TxtMaxY, TxtIncreaseY, TxtCellY},
                                   {TxtMinZ, TxtMaxZ, nullptr, nullptr}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (rows[r][c])
                grid->addWidget(rows[r][c], r + 1, c + 1);
        }
    }
    // A header's numbers are shown exactly: up to 17 significant digits.
    for (QLineEdit* box : {TxtMinX, TxtMaxX, TxtIncreaseX, TxtMinY, TxtMaxY, TxtIncreaseY, TxtMinZ, TxtMaxZ})
        OvNumberField::FitNumberWidth(box, 17);
    TxtIncreaseX->setEnabled(false);
    TxtIncreaseY->setEnabled(false);

    // One validator serves all eight boxes and is owned by the group. A validator limits typing
    // but not setText, so HoldsGrid still has to test what the boxes hold.
    auto* number = new OvDoubleFieldValidator(this);
    for (QLineEdit* box : {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY, TxtMinZ, TxtMaxZ, TxtIncreaseX, TxtIncreaseY})
        box->setValidator(number);
    auto* count = OvNumberField::UseFieldLocale(new QIntValidator(this));
    count->setBottom(1);
    TxtCellX->setValidator(count);
    TxtCellY->setValidator(count);
}

OvSurfaceGeometryGroup::~OvSurfaceGeometryGroup() = default;

void OvSurfaceGeometryGroup::Clear()
{
    for (QLineEdit* box : {TxtMinX, TxtMaxX, TxtIncreaseX, TxtCellX, TxtMinY, TxtMaxY, TxtIncreaseY, TxtCellY, TxtMinZ,
                           TxtMaxZ})
        box->clear();
}

void OvSurfaceGeometryGroup::SetBoxText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which would scroll a long number so that its leading
    // digits are hidden.
    box->setCursorPosition(0);
}

void OvSurfaceGeometryGroup::UpdateIncrement(QLineEdit* cells, QLineEdit* minimum, QLineEdit* maximum,
                                             QLineEdit* increment)
{
    // toUInt gives 0 for an empty or unreadable count, which ends in the "0" branch like a single
    // node. With 11 cells from 0 to 100 the spacing is 100 / 10 = 10; equal bounds pass the test
    // and give 0.
    const uint n = cells->text().toUInt();
    bool lowOk = false, highOk = false;
    const double low = OvNumberField::Value(minimum, &lowOk);
    const double high = OvNumberField::Value(maximum, &highOk);
    if (n <= 1 || !lowOk || !highOk || !OvGridFileHeader::IsPlaceableExtent(low, high) || low > high)
        SetBoxText(increment, QStringLiteral("0"));
    else
        SetBoxText(increment, OvNumberField::SpacingText(low, high, n));
}

void OvSurfaceGeometryGroup::ShowHeaderIncrements()
{
    QLineEdit* const axes[2][4] = {{TxtCellX, TxtMinX, TxtMaxX, TxtIncreaseX}, {TxtCellY, TxtMinY, TxtMaxY, TxtIncreaseY}};
    for (QLineEdit* const* axis : axes) {
        bool lowOk = false, highOk = false;
        const double low = OvNumberField::Value(axis[1], &lowOk);
        const double high = OvNumberField::Value(axis[2], &highOk);
        // Only a count of exactly 1 with two readable bounds takes the header's form: bounds 10
        // and 25 show 15, where UpdateIncrement would write 0. Any other case, an unreadable bound
        // included, goes through UpdateIncrement.
        if (axis[0]->text().toUInt() == 1 && lowOk && highOk)
            SetBoxText(axis[3], OvNumberField::HeaderIncrementText(low, high, 1));
        else
            UpdateIncrement(axis[0], axis[1], axis[2], axis[3]);
    }
}

void OvSurfaceGeometryGroup::UpdateIncrementX()
{
    UpdateIncrement(TxtCellX, TxtMinX, TxtMaxX, TxtIncreaseX);
}

void OvSurfaceGeometryGroup::UpdateIncrementY()
{
    UpdateIncrement(TxtCellY, TxtMinY, TxtMaxY, TxtIncreaseY);
}

// Equal bounds are accepted, and the Z boxes are not looked at, so a true result says nothing
// about the value range.
bool OvSurfaceGeometryGroup::HoldsGrid() const
{
    if (TxtCellX->text().toUInt() == 0 || TxtCellY->text().toUInt() == 0)
        return false;
    // An extent box that does not read as a finite number would be taken as 0, and a span past
    // the largest double spaces its nodes infinitely far apart.
    const QLineEdit* const boxes[4] = {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY};
    double extent[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        extent[i] = OvNumberField::Value(boxes[i], &ok);
        if (!ok)
            return false;
    }
    return OvGridFileHeader::IsPlaceableExtent(extent[0], extent[1]) &&
           OvGridFileHeader::IsPlaceableExtent(extent[2], extent[3]) && extent[1] >= extent[0] &&
           extent[3] >= extent[2];
}

// X cells become columns and Y cells rows. No ok flag is read here, and the increments are not
// passed on; they follow from the bounds and counts.
void OvSurfaceGeometryGroup::GetGrid(OvTaskSurfaceLoaderParam* param) const
{
    param->m_nColCount = TxtCellX->text().toUInt();
    param->m_nRowCount = TxtCellY->text().toUInt();
    param->m_dXMin = OvNumberField::Value(TxtMinX);
    param->m_dXMax = OvNumberField::Value(TxtMaxX);
    param->m_dYMin = OvNumberField::Value(TxtMinY);
    param->m_dYMax = OvNumberField::Value(TxtMaxY);
    param->m_dZMin = OvNumberField::Value(TxtMinZ);
    param->m_dZMax = OvNumberField::Value(TxtMaxZ);
}
