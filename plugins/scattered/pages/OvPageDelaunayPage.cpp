/*
 * Edits how a Delaunay triangulation is drawn in one view: its plane, points, lines or facies, and
 * the limit on edge length. The constructor builds the widgets and connects the slots that enable
 * or disable dependent ones. RefreshPages() copies the view settings into the widgets, and
 * GetProperties() writes the widgets back and reports whether anything changed. Both reach the
 * settings through the node together with the page's window and bridge IDs, so the same object can
 * be set differently in another view.
 */
#include "OvPageDelaunayPage.h"

#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvDelaunayTriangleViewinfo.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Returns the widget with its own type, so that a widget can be created, named and placed in one
// expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Gives null for a missing node as well as for view settings of another class, so callers need a
// single check.
OvDelaunayTriangleViewinfo* delaunayViewinfo(OvObjNode* node, qint64 window, qint64 bridge)
{
    return node ? dynamic_cast<OvDelaunayTriangleViewinfo*>(node->GetViewInfo(window, bridge)) : nullptr;
}

} // namespace

OvPageDelaunayPage::OvPageDelaunayPage(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setWindowTitle(tr("Delaunay Page"));
    // Child widgets inherit this locale, so they do not follow the number format of the user's
    // system.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // One validator serves both number fields; the page owns it as its parent.
    auto* validator = new OvDoubleFieldValidator(this);
    auto* grid = new QGridLayout(this);
    // The counter moves on only with the last widget of a line. The first heading takes row 0; the
    // check box, label and field then share row 1, and the field's row++ leads to row 2.
    int row = 0;
    grid->addWidget(named(new QLabel(tr("Z Coordinate"), this), "label_5"), row++, 0, 1, 3);
    ChkDisplayInPlane = named(new QCheckBox(tr("Display in Plane"), this), "ChkDisplayInPlane");
    grid->addWidget(ChkDisplayInPlane, row, 0);
    grid->addWidget(named(new QLabel(tr("Z Coordination"), this), "label"), row, 1);
    TxtZPlaneCoord = named(new QLineEdit(QStringLiteral("0"), this), "TxtZPlaneCoord");
    TxtZPlaneCoord->setValidator(validator);
    grid->addWidget(TxtZPlaneCoord, row++, 2);
    grid->addWidget(named(new QLabel(tr("Points"), this), "label_7"), row++, 0, 1, 3);
    ChkDisplayTrianglePoint = named(new QCheckBox(tr("Display Triangle Points"), this), "ChkDisplayTrianglePoint");
    grid->addWidget(ChkDisplayTrianglePoint, row, 0);
    grid->addWidget(named(new QLabel(tr("Point Size"), this), "label_3"), row, 1);
    SpinPointSize = named(new OvSpinBox(this), "SpinPointSize");
    SpinPointSize->setMinimum(1);
    SpinPointSize->setValue(2);
    grid->addWidget(SpinPointSize, row++, 2);
    auto* shapeLabel = named(new QLabel(tr("Point shape"), this), "LabPointShape");
    ComboPointShape = named(new QComboBox(this), "ComboPointShape");
    ComboPointShape->addItems({tr("circle"), tr("triangle"), tr("Square"), tr("5 points star"), tr("cross line")});
    // The shape widgets stay hidden but are still filled and read back, so the stored shape
    // survives an apply.
    shapeLabel->hide();
    ComboPointShape->hide();
    grid->addWidget(shapeLabel, row, 1);
    grid->addWidget(ComboPointShape, row++, 2);
    grid->addWidget(named(new QLabel(tr("Triangle Display"), this), "label_6"), row++, 0, 1, 3);
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other.
    RadioDisplayGlFrameLine = named(new QRadioButton(tr("Frame line"), this), "RadioDisplayGlFrameLine");
    RadioDisplayGlFacies = named(new QRadioButton(tr("Facies"), this), "RadioDisplayGlFacies");
    grid->addWidget(RadioDisplayGlFrameLine, row, 0);
    grid->addWidget(RadioDisplayGlFacies, row++, 1);
    LabGlFramelineWidth = named(new QLabel(tr("Line Width"), this), "LabGlFramelineWidth");
    SpinGlFramelineWidth = named(new OvSpinBox(this), "SpinGlFramelineWidth");
    SpinGlFramelineWidth->setMinimum(1);
    grid->addWidget(LabGlFramelineWidth, row, 0);
    grid->addWidget(SpinGlFramelineWidth, row++, 1);
    LabGlFramelineStyle = named(new QLabel(tr("Line Style"), this), "LabGlFramelineStyle");
    BtnGlFramelineStyle = named(new QPushButton(tr("Line Style"), this), "BtnGlFramelineStyle");
    grid->addWidget(LabGlFramelineStyle, row, 0);
    grid->addWidget(BtnGlFramelineStyle, row++, 1);
    grid->addWidget(named(new QLabel(tr("Edge Limit"), this), "label_8"), row++, 0, 1, 3);
    ChkLengthLimit =
        named(new QCheckBox(tr("Hide the triangle one edge length is Larger than"), this), "ChkLengthLimit");
    grid->addWidget(ChkLengthLimit, row, 0, 1, 2);
    TxtLengthLimits = named(new QLineEdit(this), "TxtLengthLimits");
    TxtLengthLimits->setValidator(validator);
    // Matches the limit check box, which starts unchecked.
    TxtLengthLimits->setEnabled(false);
    grid->addWidget(TxtLengthLimits, row++, 2);
    ChkUseXYZLen = named(new QCheckBox(tr("using x,y,z length"), this), "ChkUseXYZLen");
    grid->addWidget(ChkUseXYZLen, row, 0);
    LabEdgeLenFunc = named(new QLabel(QStringLiteral("Len = sqrt ( DX * DX + DY * DY)"), this), "LabEdgeLenFunc");
    grid->addWidget(LabEdgeLenFunc, row++, 1, 1, 2);
    // At this point row is one past the last used line; giving it the stretch keeps the widgets
    // together at the top.
    grid->setRowStretch(row, 1);

    connect(ChkDisplayInPlane, &QCheckBox::stateChanged, this, &OvPageDelaunayPage::slotDisplayInPlane);
    connect(ChkDisplayTrianglePoint, &QCheckBox::stateChanged, this, &OvPageDelaunayPage::slotDisplayPoint);
    // Switching the type toggles both buttons, so the slot runs twice. It reads the button state
    // instead of its argument, so both calls end in the same result.
    connect(RadioDisplayGlFrameLine, &QRadioButton::toggled, this, &OvPageDelaunayPage::slotGlDisplayType);
    connect(RadioDisplayGlFacies, &QRadioButton::toggled, this, &OvPageDelaunayPage::slotGlDisplayType);
    connect(ChkLengthLimit, &QCheckBox::stateChanged, this, &OvPageDelaunayPage::slotLimitChecked);
    connect(ChkUseXYZLen, &QCheckBox::stateChanged, this, &OvPageDelaunayPage::slotUseXYZLen);
}

OvPageDelaunayPage::~OvPageDelaunayPage() = default;

bool OvPageDelaunayPage::CheckParameterValid() const
{
    // The page refuses no input; GetProperties() takes the widgets as they stand.
    return true;
}

void OvPageDelaunayPage::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* delaunay = node ? dynamic_cast<OvDelaunayTriangle*>(node->GetEmbedObject()) : nullptr;
    // The settings are looked up only for a triangulation with the matching info class. Otherwise
    // the pointer is null and the widgets keep what they showed.
    OvDelaunayTriangleViewinfo* settings =
        delaunay && dynamic_cast<OvDelaunayTriangleInfo*>(delaunay->GetDataObjInfo())
            ? delaunayViewinfo(node, GetWindowID(), GetBridgeID())
            : nullptr;
    if (!settings)
        return;
    TxtZPlaneCoord->setText(ShownText(settings->m_dPlaneZ));
    ChkDisplayInPlane->setChecked(settings->m_bInPlane);
    ChkDisplayTrianglePoint->setChecked(settings->m_bShowPoints);
    SpinPointSize->setValue(settings->m_nPointSize);
    ComboPointShape->setCurrentIndex(settings->m_nPointShape);
    // A display type other than these two leaves the radio buttons as they were.
    if (settings->m_nDisplayType == OvDelaunayTriangleViewinfo::eFrameLines)
        RadioDisplayGlFrameLine->setChecked(true);
    else if (settings->m_nDisplayType == OvDelaunayTriangleViewinfo::eFacies)
        RadioDisplayGlFacies->setChecked(true);
    SpinGlFramelineWidth->setValue(settings->m_nLineWidth);
    TxtZPlaneCoord->setEnabled(settings->m_bInPlane);
    SpinPointSize->setEnabled(settings->m_bShowPoints);
    ComboPointShape->setEnabled(settings->m_bShowPoints);
    TxtLengthLimits->setText(ShownText(settings->m_dMaxEdgeLength));
    ChkLengthLimit->setChecked(settings->m_bLimitEdgeLength);
    TxtLengthLimits->setEnabled(settings->m_bLimitEdgeLength);
    ChkUseXYZLen->setChecked(settings->m_bXYZEdgeLength);
    // Qt signals a check box only when its state changes, so the slots are called directly. On a
    // new page with the limit off, setChecked(false) emits nothing, and without slotLimitChecked()
    // the x,y,z box would stay enabled. The arguments are ignored.
    slotGlDisplayType(true);
    slotLimitChecked(0);
    slotUseXYZLen(0);
}

bool OvPageDelaunayPage::GetProperties(OvObjNode* node)
{
    OvDelaunayTriangleViewinfo* settings = delaunayViewinfo(node, GetWindowID(), GetBridgeID());
    if (!settings)
        return false;
    bool changed = false;
    // Using |= keeps every Store() call running; a short-circuiting || would skip the remaining
    // fields after the first change.
    changed |= Store(settings->m_dPlaneZ, FieldValue(TxtZPlaneCoord, settings->m_dPlaneZ));
    changed |= Store(settings->m_bInPlane, ChkDisplayInPlane->isChecked());
    changed |= Store(settings->m_bShowPoints, ChkDisplayTrianglePoint->isChecked());
    changed |= Store(settings->m_nPointSize, SpinPointSize->value());
    changed |= Store(settings->m_nPointShape, ComboPointShape->currentIndex());
    // With neither button checked, frame lines are stored.
    changed |= Store(settings->m_nDisplayType, qint16(RadioDisplayGlFacies->isChecked()
                                                          ? OvDelaunayTriangleViewinfo::eFacies
                                                          : OvDelaunayTriangleViewinfo::eFrameLines));
    changed |= Store(settings->m_nLineWidth, quint16(SpinGlFramelineWidth->value()));
    changed |= Store(settings->m_bLimitEdgeLength, ChkLengthLimit->isChecked());
    // The field is read even while it is disabled, so the length is not lost when the limit is
    // switched off.
    changed |= Store(settings->m_dMaxEdgeLength, FieldValue(TxtLengthLimits, settings->m_dMaxEdgeLength));
    changed |= Store(settings->m_bXYZEdgeLength, ChkUseXYZLen->isChecked());
    // False means either no change or, from the check above, no settings to write to.
    return changed;
}

void OvPageDelaunayPage::slotDisplayInPlane(int)
{
    TxtZPlaneCoord->setEnabled(ChkDisplayInPlane->isChecked());
}

void OvPageDelaunayPage::slotDisplayPoint(int)
{
    SpinPointSize->setEnabled(ChkDisplayTrianglePoint->isChecked());
    ComboPointShape->setEnabled(ChkDisplayTrianglePoint->isChecked());
}

void OvPageDelaunayPage::slotGlDisplayType(bool)
{
    const bool lines = RadioDisplayGlFrameLine->isChecked();
    // The casts give the list one element type, which a range-for over braces needs.
    for (QWidget* w : {static_cast<QWidget*>(LabGlFramelineWidth), static_cast<QWidget*>(SpinGlFramelineWidth),
                       static_cast<QWidget*>(LabGlFramelineStyle), static_cast<QWidget*>(BtnGlFramelineStyle)})
        w->setEnabled(lines);
}

void OvPageDelaunayPage::slotLimitChecked(int)
{
    const bool on = ChkLengthLimit->isChecked();
    TxtLengthLimits->setEnabled(on);
    // The choice of formula matters only with a limit, so it is greyed out without one, but its
    // check mark is kept.
    ChkUseXYZLen->setEnabled(on);
    LabEdgeLenFunc->setEnabled(on);
}

void OvPageDelaunayPage::slotUseXYZLen(int)
{
    // For an edge with DX 3, DY 4 and DZ 12, the formula with DZ gives 13 and the one without
    // gives 5, so a limit of 10 lies between the two results.
    LabEdgeLenFunc->setText(ChkUseXYZLen->isChecked() ? QStringLiteral("Len = sqrt(DX * DX + DY * DY + DZ * DZ)")
                                                      : QStringLiteral("Len = sqrt(DX * DX + DY * DY)"));
}
