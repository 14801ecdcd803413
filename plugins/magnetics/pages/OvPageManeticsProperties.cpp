/*
 * Shows a magnetic volume's geometry as text and edits the display settings held in its view info
 * for one window. RefreshPages loads the widgets from the volume and the view info, and
 * GetProperties stores the widgets' state back. In between, a spin box and its slider mirror each
 * other, and a user's change ends in slotUpdateProperties. Signals are blocked while code sets the
 * widgets, so a loaded or mirrored value does not return as another edit. The widgets count
 * sections from 1, the view info from 0.
 */
#include "OvPageManeticsProperties.h"

#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// QString::arg prints a double with six significant digits by default, so 1234567.0 shows as
// 1.23457e+06.
QString number(double v)
{
    return QStringLiteral("%1").arg(v);
}

// Turns a zero-based index into a one-based position: index 4 of 25 sections gives the range 1 to
// 25 and the value 5. The range goes first, because Qt clamps a value to the range in force. A
// count of 0 leaves 1 as the only value.
void setRange(QSpinBox* spin, QSlider* slider, int count, int index)
{
    spin->setRange(1, count);
    spin->setValue(index + 1);
    slider->setRange(1, count);
    slider->setSingleStep(1);
    // The added 1 keeps the page step above zero for fewer than ten sections; 25 sections give 25
    // / 10 + 1 = 3.
    slider->setPageStep(count / 10 + 1);
    slider->setValue(index + 1);
}

} // namespace

OvPageManeticsProperties::OvPageManeticsProperties(QWidget* parent) : OvPagePropertiesBase(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* geometry = new QGroupBox(tr("Geometry"), this);
    auto* grid = new QGridLayout(geometry);
    const auto field = [geometry]() {
        auto* edit = new QLineEdit(geometry);
        edit->setReadOnly(true);
        return edit;
    };
    TxtCols = field();
    TxtRows = field();
    TxtSlices = field();
    TxtWidth = field();
    TxtHeight = field();
    TxtDepth = field();
    TxtDx = field();
    TxtDy = field();
    TxtDz = field();
    // The lengths and increments are shown with six significant digits.
    for (QLineEdit* edit : {TxtWidth, TxtHeight, TxtDepth, TxtDx, TxtDy, TxtDz})
        OvNumberField::FitNumberWidth(edit, 6);
    // The table copies the pointers, so the fields must exist by now. Each pair takes two grid
    // columns: Depth, at r = 2 and c = 1, has its label in column 2 and its field in column 3.
    const std::pair<QString, QLineEdit*> rows[3][3] = {
        {{tr("Column"), TxtCols}, {tr("Width"), TxtWidth}, {tr("X Increasement"), TxtDx}},
        {{tr("row"), TxtRows}, {tr("Height"), TxtHeight}, {tr("Y Increasement"), TxtDy}},
        {{tr("slice"), TxtSlices}, {tr("Depth"), TxtDepth}, {tr("Z Increasement"), TxtDz}}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            grid->addWidget(new QLabel(rows[r][c].first, geometry), r, 2 * c);
            grid->addWidget(rows[r][c].second, r, 2 * c + 1);
        }
    }
    layout->addWidget(geometry);
    auto* display = new QGroupBox(tr("Display"), this);
    auto* displayGrid = new QGridLayout(display);
    chkSlice = new QCheckBox(tr("Slice"), display);
    chkLine = new QCheckBox(tr("Line"), display);
    chkStation = new QCheckBox(tr("Station"), display);
    spinSlice = new OvSpinBox(display);
    spinLine = new OvSpinBox(display);
    spinStation = new OvSpinBox(display);
    horSlice = new QSlider(Qt::Horizontal, display);
    horLine = new QSlider(Qt::Horizontal, display);
    horStation = new QSlider(Qt::Horizontal, display);
    QCheckBox* const checks[] = {chkSlice, chkLine, chkStation};
    QSpinBox* const spins[] = {spinSlice, spinLine, spinStation};
    QSlider* const sliders[] = {horSlice, horLine, horStation};
    // The three arrays share the index r, so they must list slice, line and station in the same
    // order.
    for (int r = 0; r < 3; ++r) {
        displayGrid->addWidget(checks[r], r, 0);
        displayGrid->addWidget(sliders[r], r, 1);
        displayGrid->addWidget(spins[r], r, 2);
        connect(checks[r], &QCheckBox::toggled, this, &OvPageManeticsProperties::slotGlDisplayType);
    }
    layout->addWidget(display);
    layout->addStretch();
    // QOverload picks the int signal, since QSpinBox in Qt 5 also has a valueChanged that passes
    // text.
    connect(spinSlice, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageManeticsProperties::slotSliceChanged);
    connect(spinLine, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageManeticsProperties::slotLineChanged);
    connect(spinStation, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvPageManeticsProperties::slotStaionChanged);
    connect(horSlice, &QSlider::valueChanged, this, &OvPageManeticsProperties::slotSliceChanged1);
    connect(horLine, &QSlider::valueChanged, this, &OvPageManeticsProperties::slotLineChanged1);
    connect(horStation, &QSlider::valueChanged, this, &OvPageManeticsProperties::slotStaionChanged1);
}

OvPageManeticsProperties::~OvPageManeticsProperties() = default;

bool OvPageManeticsProperties::CheckParameterValid() const
{
    return true;
}

// blockSignals sets a flag and does not count, so calls do not nest: the first blockAll(false)
// frees all the widgets. A method that blocks must therefore unblock before it calls code that
// relies on the signals.
void OvPageManeticsProperties::blockAll(bool block)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkSlice, chkLine, chkStation, spinSlice, spinLine, spinStation,
                                                       horSlice, horLine, horStation})
        w->blockSignals(block);
}

// Reads the check boxes, so they must hold their new state before this is called.
void OvPageManeticsProperties::enableRows()
{
    spinSlice->setEnabled(chkSlice->isChecked());
    horSlice->setEnabled(chkSlice->isChecked());
    spinLine->setEnabled(chkLine->isChecked());
    horLine->setEnabled(chkLine->isChecked());
    spinStation->setEnabled(chkStation->isChecked());
    horStation->setEnabled(chkStation->isChecked());
}

void OvPageManeticsProperties::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* volume = node ? dynamic_cast<OvMagneticProspectVolume*>(node->GetEmbedObject()) : nullptr;
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    // The view info is looked up only when info is there, so the one test below also covers a
    // missing node, volume or info. It returns before blockAll(true), which means an early exit
    // cannot leave the signals blocked.
    auto* viewInfo =
        info ? dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
             : nullptr;
    if (!viewInfo)
        return;
    // Without the block, the first setChecked or setValue that changes a value would start an
    // update while the other widgets still show the previous state.
    blockAll(true);
    OvNumberField::SetText(TxtCols, QString::number(info->stationCount));
    OvNumberField::SetText(TxtRows, QString::number(info->lineCount));
    OvNumberField::SetText(TxtSlices, QString::number(info->sliceCount));
    OvNumberField::SetText(TxtWidth, number(info->lineLength));
    OvNumberField::SetText(TxtHeight, number(info->crossLineExtent));
    OvNumberField::SetText(TxtDepth, number(info->depthExtent));
    // The distances the views use between neighbouring stations, lines and slices.
    OvNumberField::SetText(TxtDx, number(info->GetStationIncrement()));
    OvNumberField::SetText(TxtDy, number(info->GetLineIncrement()));
    OvNumberField::SetText(TxtDz, number(info->GetSliceIncrement()));
    chkSlice->setChecked(viewInfo->m_bSliceDisplay);
    chkLine->setChecked(viewInfo->m_bLineDisplay);
    chkStation->setChecked(viewInfo->m_bStationDisplay);
    enableRows();
    setRange(spinSlice, horSlice, int(volume->GetSliceCount()), viewInfo->m_nSliceIndex);
    setRange(spinLine, horLine, int(volume->GetLineCount()), viewInfo->m_nLineIndex);
    setRange(spinStation, horStation, int(volume->GetStationCount()), viewInfo->m_nStationIndex);
    blockAll(false);
}

// Returns false and stores nothing when the node has no view info of the expected type. The
// operator |= runs every Store call, whereas || would skip the rest after the first one that
// returned true.
bool OvPageManeticsProperties::GetProperties(OvObjNode* node)
{
    auto* viewInfo =
        node ? dynamic_cast<OvMagneticProspectVolumeViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
             : nullptr;
    if (!viewInfo)
        return false;
    bool changed = false;
    changed |= Store(viewInfo->m_bSliceDisplay, chkSlice->isChecked());
    changed |= Store(viewInfo->m_bLineDisplay, chkLine->isChecked());
    changed |= Store(viewInfo->m_bStationDisplay, chkStation->isChecked());
    // Positions become indices again, so 5 is stored as 4. The sliders are not read, which is why
    // a slider's value has to reach its spin box first.
    changed |= Store(viewInfo->m_nSliceIndex, spinSlice->value() - 1);
    changed |= Store(viewInfo->m_nLineIndex, spinLine->value() - 1);
    changed |= Store(viewInfo->m_nStationIndex, spinStation->value() - 1);
    return changed;
}

// The argument is ignored because enableRows reads all three boxes itself, whichever of them was
// toggled.
void OvPageManeticsProperties::slotGlDisplayType(bool)
{
    blockAll(true);
    enableRows();
    blockAll(false);
    slotUpdateProperties();
}

// The spin box already holds the value and only the slider has to follow. With signals blocked,
// moving it does not call slotSliceChanged1, so one edit gives one update.
void OvPageManeticsProperties::slotSliceChanged(int value)
{
    blockAll(true);
    horSlice->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}

void OvPageManeticsProperties::slotLineChanged(int value)
{
    blockAll(true);
    horLine->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}

void OvPageManeticsProperties::slotStaionChanged(int value)
{
    blockAll(true);
    horStation->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}

// The opposite direction: the spin box takes the slider's value before the update, since
// GetProperties reads the position from the spin box.
void OvPageManeticsProperties::slotSliceChanged1(int value)
{
    blockAll(true);
    spinSlice->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}

void OvPageManeticsProperties::slotLineChanged1(int value)
{
    blockAll(true);
    spinLine->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}

void OvPageManeticsProperties::slotStaionChanged1(int value)
{
    blockAll(true);
    spinStation->setValue(value);
    blockAll(false);
    slotUpdateProperties();
}
