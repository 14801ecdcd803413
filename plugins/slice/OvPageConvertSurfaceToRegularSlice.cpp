/*
 * Shows a surface's identity and extent and builds a regular slice from it. InitBySurface fills
 * the fields, of which just the new name can be edited. CreateSlice takes that name from the page,
 * but reads grid and values from the surface passed to it, not from the displayed text. The extent
 * fields are therefore for display, and their rounding does not reach the slice.
 */
#include "OvPageConvertSurfaceToRegularSlice.h"

#include "OvEventsLog.h"
#include "OvNumberField.h"
#include "OvRegularSlice.h"
#include "OvRegularSliceInfo.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <memory>

namespace {

// The extent and the spacings are shown with the significant digits of their numbers.
constexpr int kDigits = 15;

// The C locale keeps the decimal point whatever the user's language. Format 'g' drops trailing
// zeros and turns to an exponent for large numbers: 0.5 gives "0.5", 1e15 gives "1e+15".
QString number(double value)
{
    return QLocale::c().toString(value, 'g', kDigits);
}

QHBoxLayout* headerLine(QWidget* parent, const QString& text)
{
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(text, parent));
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // The stretch factor lets the rule fill the width left beside the text.
    line->addWidget(rule, 1);
    return line;
}

} // namespace

OvPageConvertSurfaceToRegularSlice::OvPageConvertSurfaceToRegularSlice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPageConvertSurfaceToSliceClass"));
    resize(445, 274);
    // The object name equals the member's name, so a field can be found by it. The owner widget
    // also deletes the field.
    const auto box = [](QWidget* owner, const char* name, bool readOnly) {
        auto* edit = new QLineEdit(owner);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    auto* layout = new QGridLayout(this);
    TxtNewObjName = box(this, "TxtNewObjName", false);
    layout->addWidget(new QLabel(tr("New Name"), this), 0, 0);
    layout->addWidget(TxtNewObjName, 0, 1, 1, 3);
    layout->addLayout(headerLine(this, tr("Data Info")), 1, 0, 1, 4);
    TxtOriginalObjName = box(this, "TxtOriginalObjName", true);
    TxtObjID = box(this, "TxtObjID", true);
    TxtObjID->setEnabled(false);
    layout->addWidget(new QLabel(tr("Name"), this), 2, 0);
    layout->addWidget(TxtOriginalObjName, 2, 1);
    layout->addWidget(new QLabel(tr("ID"), this), 2, 2);
    layout->addWidget(TxtObjID, 2, 3);

    auto* limits = new QGroupBox(tr("Data Limitation"), this);
    limits->setObjectName(QStringLiteral("GroupLimitation"));
    auto* limitsLayout = new QGridLayout(limits);
    TxtXMin = box(limits, "TxtXMin", true);
    TxtYMin = box(limits, "TxtYMin", true);
    TxtZMin = box(limits, "TxtZMin", true);
    TxtXMax = box(limits, "TxtXMax", true);
    TxtYMax = box(limits, "TxtYMax", true);
    TxtZMax = box(limits, "TxtZMax", true);
    const std::pair<const char*, QLineEdit*> extent[] = {{"X Min", TxtXMin}, {"Y Min", TxtYMin},
                                                         {"Z Min", TxtZMin}, {"X Max", TxtXMax},
                                                         {"Y Max", TxtYMax}, {"Z Max", TxtZMax}};
    // Minima fill the first row and maxima the second, each label followed by its field. Y Max has
    // i = 4, which gives row 1, label column 2 and field column 3, right below Y Min.
    for (int i = 0; i < 6; ++i) {
        OvNumberField::FitNumberWidth(extent[i].second, kDigits);
        limitsLayout->addWidget(new QLabel(tr(extent[i].first), limits), i / 3, (i % 3) * 2);
        limitsLayout->addWidget(extent[i].second, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(limits, 3, 0, 1, 4);
    layout->addLayout(headerLine(this, tr("Parameters")), 4, 0, 1, 4);
    // The empty row 5 takes the spare height and keeps the content at the top.
    layout->setRowStretch(5, 1);
}

OvPageConvertSurfaceToRegularSlice::~OvPageConvertSurfaceToRegularSlice() = default;

void OvPageConvertSurfaceToRegularSlice::ClearPage()
{
    for (QLineEdit* edit :
         {TxtNewObjName, TxtOriginalObjName, TxtObjID, TxtXMin, TxtYMin, TxtZMin, TxtXMax, TxtYMax, TxtZMax})
        edit->clear();
}

void OvPageConvertSurfaceToRegularSlice::InitBySurface(OvObject* object)
{
    // Clearing comes first, so a failed lookup cannot leave the texts of an earlier surface on
    // display.
    ClearPage();
    auto* surface = dynamic_cast<OvSurface*>(object);
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return;
    m_nSurfaceID = surface->GetID();
    TxtNewObjName->setText(surface->GetName() + QStringLiteral("_Slice"));
    TxtOriginalObjName->setText(surface->GetName());
    OvNumberField::SetText(TxtObjID, QString::number(surface->GetID()));
    const Ov3DLimit& limit = info->limit;
    OvNumberField::SetText(TxtXMin, number(limit.GetMinX()));
    OvNumberField::SetText(TxtYMin, number(limit.GetMinY()));
    OvNumberField::SetText(TxtZMin, number(limit.GetMinZ()));
    OvNumberField::SetText(TxtXMax, number(limit.GetMaxX()));
    OvNumberField::SetText(TxtYMax, number(limit.GetMaxY()));
    OvNumberField::SetText(TxtZMax, number(limit.GetMaxZ()));
}

OvRegularSlice* OvPageConvertSurfaceToRegularSlice::CreateSlice(OvSurface& surface) const
{
    OvSurfaceInfo* info = surface.GetSurfaceObjInfo();
    OvTDataMatrix2D<double> values;
    if (!info || !surface.GetGridDataArray(values))
        return nullptr;
    auto slice = std::make_unique<OvRegularSlice>();
    OvRegularSliceInfo* sliceInfo = slice->GetSliceObjInfo();
    if (!sliceInfo)
        return nullptr;
    // The cast limits the assignment to the shared grid part of the info; what the slice info adds
    // to that base stays as it was constructed.
    static_cast<Ov2DGridRegularObjInfo&>(*sliceInfo) = *info;
    slice->SetID(OvObject::CreateUniqueID());
    // A name of blanks counts as empty after trimming, so for a surface "Top" it becomes
    // "Top_Slice".
    const QString name = TxtNewObjName->text().trimmed();
    slice->SetName(name.isEmpty() ? surface.GetName() + QStringLiteral("_Slice") : name);
    // The values are passed on as read, so the slice has to use the same marker for invalid ones.
    slice->SetInvalidValue(info->invalidValue);
    // On failure the unique_ptr deletes the unfinished slice. This case is reported here, while
    // the earlier null returns are silent.
    if (!slice->SetGridDataArray(values)) {
        OutputValuesNotStored(tr("Convert to Regular Slice"), slice->GetName());
        return nullptr;
    }
    return slice.release();
}
