/*
 * Edits the view settings of one polyline node in one view. The constructor builds the controls
 * and gives them start values before it connects them, then routes user edits to
 * slotUpdateViewInfo, some through slots that first enable or disable dependent controls.
 * RefreshPages copies the view info into the controls, and GetProperties copies the controls back
 * and reports whether anything changed. Both find the view info by the page's window and bridge
 * IDs, so a setting added to one has to be added to the other.
 */
#include "OvPagePolyline.h"

#include "OvColorSelector.h"
#include "OvNumberField.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineObjViewInfo.h"
#include "OvSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Hands the widget back with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPagePolyline::OvPagePolyline(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setObjectName(QStringLiteral("OvPagePolylineClass"));
    resize(414, 345);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Takes row by reference and moves it on, so the controls added next land below the title. The
    // title spans the grid's four columns.
    const auto header = [this, grid, &row](const QString& text) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(text, this));
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        // The stretch of 1 gives the rule all the width that the label leaves.
        line->addWidget(rule, 1);
        grid->addLayout(line, row++, 0, 1, 4);
    };
    const auto colorButton = [this](const char* name) {
        auto* button = named(new OvColorSelector(this), name);
        button->setMinimumSize(100, 25);
        return button;
    };

    header(tr("Polyline Display"));
    SpinGlFramelineWidth = named(new OvSpinBox(this), "SpinGlFramelineWidth");
    SpinGlFramelineWidth->setMinimum(1);
    BtnLineColor = colorButton("BtnLineColor");
    grid->addWidget(new QLabel(tr("Line Width"), this), row, 0);
    grid->addWidget(SpinGlFramelineWidth, row, 1);
    grid->addWidget(new QLabel(tr("Line Color"), this), row, 2);
    grid->addWidget(BtnLineColor, row++, 3);
    CmbLinePattern = named(new QComboBox(this), "CmbLinePattern");
    grid->addWidget(new QLabel(tr("Line Style"), this), row, 0);
    grid->addWidget(CmbLinePattern, row++, 1);

    header(tr("Points"));
    ChkDisplayPoints = named(new QCheckBox(tr("Display Polyline Points"), this), "ChkDisplayPoints");
    grid->addWidget(ChkDisplayPoints, row++, 0, 1, 4);
    SpinPointSize = named(new OvSpinBox(this), "SpinPointSize");
    SpinPointSize->setMinimum(1);
    SpinPointSize->setValue(2);
    BtnPointColor = colorButton("BtnPointColor");
    grid->addWidget(new QLabel(tr("Point Size"), this), row, 0);
    grid->addWidget(SpinPointSize, row, 1);
    grid->addWidget(new QLabel(tr("Point Color"), this), row, 2);
    grid->addWidget(BtnPointColor, row++, 3);
    ComboPointShape = named(new QComboBox(this), "ComboPointShape");
    for (const char* shape : {"circle", "triangle", "Square", "5 points star", "cross line"})
        ComboPointShape->addItem(tr(shape));
    grid->addWidget(new QLabel(tr("Point shape"), this), row, 0);
    grid->addWidget(ComboPointShape, row++, 1);

    header(tr("Z Coordinate"));
    ChkDisplayInPlane = named(new QCheckBox(tr("Display in Plane"), this), "ChkDisplayInPlane");
    TxtZPlaneCoord = named(new QLineEdit(QStringLiteral("0"), this), "TxtZPlaneCoord");
    OvNumberField::SetDoubleValidator(TxtZPlaneCoord);
    grid->addWidget(ChkDisplayInPlane, row, 0);
    grid->addWidget(new QLabel(tr("Z Coordination"), this), row, 2);
    grid->addWidget(TxtZPlaneCoord, row++, 3);
    // By now row is the first unused row; stretching it collects the spare height at the bottom
    // instead of spreading the controls apart.
    grid->setRowStretch(row, 1);

    // The line pattern and the point shape are shown but not yet drawn: they stay disabled.
    CmbLinePattern->setEnabled(false);
    ComboPointShape->setEnabled(false);
    // Connected only after the start values above are set, so building the page does not apply
    // those values to a view info.
    connect(BtnLineColor, &OvColorSelector::SigColorSelected, this, &OvPagePolyline::slotLineColorChange);
    connect(BtnPointColor, &OvColorSelector::SigColorSelected, this, &OvPagePolyline::slotPointColorChange);
    connect(ChkDisplayPoints, &QCheckBox::stateChanged, this, &OvPagePolyline::slotDisplayPoints);
    connect(ChkDisplayInPlane, &QCheckBox::stateChanged, this, &OvPagePolyline::slotDisplayInPlane);
    connect(SpinGlFramelineWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvPagePolyline::slotUpdateViewInfo);
    connect(SpinPointSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPagePolyline::slotUpdateViewInfo);
    // Applied on Enter or when the field loses focus, so a half-typed number does not move the
    // plane.
    connect(TxtZPlaneCoord, &QLineEdit::editingFinished, this, &OvPagePolyline::slotUpdateViewInfo);
}

OvPagePolyline::~OvPagePolyline() = default;

bool OvPagePolyline::CheckParameterValid() const
{
    return true;
}

// The colour passed in is not needed, because GetProperties reads it from the button.
void OvPagePolyline::slotLineColorChange(const QColor&)
{
    slotUpdateViewInfo();
}

void OvPagePolyline::slotPointColorChange(const QColor&)
{
    slotUpdateViewInfo();
}

// Size and colour can be edited only while the points are shown. Disabled controls keep their
// values, and GetProperties still stores them, so they return when the points are switched on
// again.
void OvPagePolyline::slotDisplayPoints(int)
{
    SpinPointSize->setEnabled(ChkDisplayPoints->isChecked());
    BtnPointColor->setEnabled(ChkDisplayPoints->isChecked());
    slotUpdateViewInfo();
}

void OvPagePolyline::slotDisplayInPlane(int)
{
    TxtZPlaneCoord->setEnabled(ChkDisplayInPlane->isChecked());
    slotUpdateViewInfo();
}

// Leaves the controls as they are when there is no node, no polyline with an info, or no view info
// for this window and bridge.
void OvPagePolyline::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* line = node ? dynamic_cast<OvPolylineObj*>(node->GetEmbedObject()) : nullptr;
    auto* settings = line && dynamic_cast<OvPolylineObjInfo*>(line->GetDataObjInfo())
                         ? dynamic_cast<OvPolylineObjViewInfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
                         : nullptr;
    if (!settings)
        return;
    // Loading the controls must not apply a half-filled page back to the view info.
    const QSignalBlocker b1(SpinGlFramelineWidth), b2(ChkDisplayPoints), b3(SpinPointSize),
        b4(ChkDisplayInPlane), b5(TxtZPlaneCoord);
    // The range comes first because setValue clamps to the range in force: a stored width of 40
    // shows as 30.
    SpinGlFramelineWidth->setRange(1, 30);
    SpinGlFramelineWidth->setValue(settings->m_nLineWidth);
    BtnLineColor->SetColor(settings->m_lineColor);
    ChkDisplayPoints->setChecked(settings->m_bShowPoints);
    BtnPointColor->SetColor(settings->m_pointColor);
    SpinPointSize->setValue(settings->m_nPointSize);
    // With its signals blocked, the check box does not run slotDisplayPoints, so the dependent
    // controls are enabled or disabled here. The plane's z field below needs the same.
    SpinPointSize->setEnabled(settings->m_bShowPoints);
    BtnPointColor->setEnabled(settings->m_bShowPoints);
    ChkDisplayInPlane->setChecked(settings->m_bInPlane);
    // Every digit that reads back the same double: applying the page must not move the plane.
    OvNumberField::SetText(TxtZPlaneCoord, QLocale::c().toString(settings->m_dPlaneZ, 'g', QLocale::FloatingPointShortest));
    TxtZPlaneCoord->setEnabled(settings->m_bInPlane);
}

// Works on the node passed in, not on the one RefreshPages loaded from. False means either that
// nothing changed or that the node has no view info of this type for the page's view.
bool OvPagePolyline::GetProperties(OvObjNode* node)
{
    auto* settings =
        node ? dynamic_cast<OvPolylineObjViewInfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
    if (!settings)
        return false;
    bool changed = false;
    // The |= runs every Store call, where a chain of || would stop at the first change and leave
    // the later settings unsaved.
    changed |= Store(settings->m_nLineWidth, SpinGlFramelineWidth->value());
    changed |= Store(settings->m_lineColor, BtnLineColor->GetColor());
    changed |= Store(settings->m_bShowPoints, ChkDisplayPoints->isChecked());
    changed |= Store(settings->m_nPointSize, SpinPointSize->value());
    changed |= Store(settings->m_pointColor, BtnPointColor->GetColor());
    changed |= Store(settings->m_bInPlane, ChkDisplayInPlane->isChecked());
    // Stored even while the plane is switched off, so its height is kept for the next time.
    changed |= Store(settings->m_dPlaneZ, OvNumberField::Value(TxtZPlaneCoord));
    return changed;
}
