/*
 * Shows the geometry of a magnetic section and lets the user change its number, display mode and
 * wave amplitude. RefreshPages copies the state of the section and its view info into the
 * controls, and GetProperties writes it back and reports whether something changed. In between,
 * the slots keep the controls in step and call slotUpdateDataInfo. Derived pages supply the view
 * info through viewInfo, and signals are blocked while code sets the controls, so that only user
 * input counts as a change.
 */
#include "OvPageMagSectionPropertiesBase.h"

#include "Ov3DObjectViewinfo.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticSection.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

OvPageMagSectionPropertiesBase::OvPageMagSectionPropertiesBase(bool scalable, QWidget* parent)
    : OvPagePropertiesBase(parent), m_bScalable(scalable)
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
    TxtWidth = field();
    TxtHeight = field();
    TxtDx = field();
    TxtDy = field();
    // The lengths and increments are shown with six significant digits.
    for (QLineEdit* edit : {TxtWidth, TxtHeight, TxtDx, TxtDy})
        OvNumberField::FitNumberWidth(edit, 6);
    const std::pair<QString, QLineEdit*> fields[] = {{tr("Column"), TxtCols},         {tr("row"), TxtRows},
                                                     {tr("Width"), TxtWidth},         {tr("Height"), TxtHeight},
                                                     {tr("X Increasement"), TxtDx}, {tr("Y Increasement"), TxtDy}};
    // Two caption and field pairs per row: i = 3, the height, goes to row 1 with its caption in
    // column 2 and its field in column 3.
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(fields[i].first, geometry), i / 2, 2 * (i % 2));
        grid->addWidget(fields[i].second, i / 2, 2 * (i % 2) + 1);
    }
    layout->addWidget(geometry);
    auto* number = new QHBoxLayout;
    spinSection = new OvSpinBox(this);
    horSection = new QSlider(Qt::Horizontal, this);
    number->addWidget(new QLabel(tr("Section No.:"), this));
    number->addWidget(horSection);
    number->addWidget(spinSection);
    layout->addLayout(number);
    auto* mode = new QHBoxLayout;
    radWave = new QRadioButton(tr("Wave"), this);
    radPlane = new QRadioButton(tr("Plane"), this);
    BtnIncrease = new QPushButton(QStringLiteral("+"), this);
    BtnDecrease = new QPushButton(QStringLiteral("-"), this);
    mode->addWidget(radWave);
    mode->addWidget(radPlane);
    mode->addWidget(BtnIncrease);
    mode->addWidget(BtnDecrease);
    mode->addStretch();
    layout->addLayout(mode);
    layout->addStretch();
    connect(spinSection, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvPageMagSectionPropertiesBase::slotSectionChanged);
    connect(horSection, &QSlider::valueChanged, this, &OvPageMagSectionPropertiesBase::slotSectionChanged1);
    connect(radWave, &QRadioButton::toggled, this, &OvPageMagSectionPropertiesBase::slotDisplayModeChange);
    connect(radPlane, &QRadioButton::toggled, this, &OvPageMagSectionPropertiesBase::slotDisplayModeChange);
    connect(BtnIncrease, &QPushButton::clicked, this, &OvPageMagSectionPropertiesBase::slotIncreaseScale);
    connect(BtnDecrease, &QPushButton::clicked, this, &OvPageMagSectionPropertiesBase::slotDecreaseScale);
    // Runs last because it needs the radio button and both scale buttons. No mode is checked yet,
    // so the scale buttons start disabled.
    enableScale();
}

OvPageMagSectionPropertiesBase::~OvPageMagSectionPropertiesBase() = default;

bool OvPageMagSectionPropertiesBase::CheckParameterValid() const
{
    return true;
}

// Covers the controls whose signals lead to the slots. blockSignals does not count its calls, so
// blockAll(false) unblocks at once and pairs of calls must not be nested.
void OvPageMagSectionPropertiesBase::blockAll(bool block)
{
    for (QWidget* w : std::initializer_list<QWidget*>{spinSection, horSection, radWave, radPlane, BtnIncrease,
                                                       BtnDecrease})
        w->blockSignals(block);
}

// The amplitude can be changed only on a scalable page in wave mode. It must run again after
// radWave changes in code, since blocked signals do not reach slotDisplayModeChange.
void OvPageMagSectionPropertiesBase::enableScale()
{
    const bool on = m_bScalable && radWave->isChecked();
    BtnIncrease->setEnabled(on);
    BtnDecrease->setEnabled(on);
}

void OvPageMagSectionPropertiesBase::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* section = node ? dynamic_cast<OvMagneticSection*>(node->GetEmbedObject()) : nullptr;
    OvMagneticProspectVolume* volume = section ? section->GetMagneticVolume() : nullptr;
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    bool* wave = nullptr;
    double* scale = nullptr;
    // If the section, its volume, the volume's info or the view info is missing, the page keeps
    // what it showed before. Returning before blockAll leaves no signals blocked.
    if (!info || !viewInfo(node, wave, scale))
        return;
    blockAll(true);
    // The increments are the distances between neighbouring samples, as on the volume's page.
    quint64 cols = 0, rows = 0, sections = 0;
    double width = 0, height = 0, dx = 0, dy = 0;
    // With 10 lines, 200 stations and 5 slices, a line section has 200 columns, 5 rows and 10
    // possible numbers; a station section has 10 columns, 5 rows and 200 numbers. The default case
    // takes slices and sections without an orientation: 200 columns, 10 rows and 5 numbers.
    switch (section->GetOrientation()) {
    case 1:
        cols = info->stationCount, rows = info->sliceCount, width = info->lineLength, height = info->depthExtent;
        dx = info->GetStationIncrement(), dy = info->GetSliceIncrement();
        sections = info->lineCount;
        break;
    case 2:
        cols = info->lineCount, rows = info->sliceCount, width = info->crossLineExtent, height = info->depthExtent;
        dx = info->GetLineIncrement(), dy = info->GetSliceIncrement();
        sections = info->stationCount;
        break;
    default:
        cols = info->stationCount, rows = info->lineCount, width = info->lineLength, height = info->crossLineExtent;
        dx = info->GetStationIncrement(), dy = info->GetLineIncrement();
        sections = info->sliceCount;
        break;
    }
    OvNumberField::SetText(TxtCols, QString::number(cols));
    OvNumberField::SetText(TxtRows, QString::number(rows));
    OvNumberField::SetText(TxtWidth, QStringLiteral("%1").arg(width));
    OvNumberField::SetText(TxtHeight, QStringLiteral("%1").arg(height));
    OvNumberField::SetText(TxtDx, QStringLiteral("%1").arg(dx));
    OvNumberField::SetText(TxtDy, QStringLiteral("%1").arg(dy));
    // The controls count in int, so a larger 64-bit count is capped at the largest int before the
    // cast.
    const int n = int(std::min<quint64>(sections, 0x7FFFFFFF));
    // The range is set before the value, or a number beyond the previous section's range would be
    // clamped. The controls count from 1 and the section from 0, so index 0 shows as 1.
    spinSection->setRange(1, n);
    spinSection->setValue(section->GetSectionIndex() + 1);
    horSection->setRange(1, n);
    horSection->setSingleStep(1);
    // A page step moves about a tenth of the range, and the + 1 keeps it from being 0: 95 sections
    // give 10, 5 give 1.
    horSection->setPageStep(n / 10 + 1);
    horSection->setValue(section->GetSectionIndex() + 1);
    radWave->setChecked(*wave);
    // Both calls are needed. Qt does not uncheck the checked button of an exclusive group, so
    // switching from wave to plane takes effect only when radPlane is checked here.
    radPlane->setChecked(!*wave);
    // The scale buttons work on this copy; the view info keeps its value until GetProperties
    // stores the new one.
    m_dAmplitudeScale = *scale;
    enableScale();
    blockAll(false);
}

bool OvPageMagSectionPropertiesBase::GetProperties(OvObjNode* node)
{
    auto* section = node ? dynamic_cast<OvMagneticSection*>(node->GetEmbedObject()) : nullptr;
    bool* wave = nullptr;
    double* scale = nullptr;
    if (!section || !viewInfo(node, wave, scale))
        return false;
    // Compared before SetSectionIndex overwrites the old index. A spin box value of 3 stands for
    // index 2.
    bool changed = section->GetSectionIndex() != spinSection->value() - 1;
    section->SetSectionIndex(spinSection->value() - 1);
    // wave and scale point into the view info, so these calls write to it directly. With |= both
    // stores run even when a change was already found, which a chain of || would not ensure.
    changed |= Store(*wave, radWave->isChecked());
    changed |= Store(*scale, m_dAmplitudeScale);
    return changed;
}

// Moves the slider to the spin box's number. Without the block, the slider would call
// slotSectionChanged1 and the update would run twice for one change.
void OvPageMagSectionPropertiesBase::slotSectionChanged(int value)
{
    blockAll(true);
    horSection->setValue(value);
    blockAll(false);
    slotUpdateDataInfo();
}

// The counterpart for the slider, which carries its number over to the spin box.
void OvPageMagSectionPropertiesBase::slotSectionChanged1(int value)
{
    blockAll(true);
    spinSection->setValue(value);
    blockAll(false);
    slotUpdateDataInfo();
}

void OvPageMagSectionPropertiesBase::slotDisplayModeChange(bool)
{
    blockAll(true);
    // The mode decides whether the scale buttons can be used, so they are set before the update
    // goes out.
    enableScale();
    blockAll(false);
    slotUpdateDataInfo();
}

// Changes only the page's copy of the scale. One step up and one step down cancel out, apart from
// rounding, as 1.25 * 0.8 = 1.
void OvPageMagSectionPropertiesBase::slotIncreaseScale(bool)
{
    m_dAmplitudeScale *= 1.25;
    slotUpdateDataInfo();
}

// The scale shrinks by a factor, so repeated steps bring it closer to 0 without changing its sign:
// 1, 0.8, 0.64.
void OvPageMagSectionPropertiesBase::slotDecreaseScale(bool)
{
    m_dAmplitudeScale *= 0.8;
    slotUpdateDataInfo();
}
