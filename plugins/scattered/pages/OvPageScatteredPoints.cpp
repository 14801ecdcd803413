/*
 * Edits the point size of a point set and the axis plane it can be projected onto, for two kinds
 * of point object that share one transform base in their view settings. RefreshPages loads the
 * settings into the controls, and GetProperties writes them back. Between the two, a change to the
 * size, the projection box, a plane button or the plane value runs slotUpdateProperties. Filling
 * the controls sets off the same signals, so RefreshPages holds a FillingScope while it works. The
 * plane is shown as one axis and one value, which shownPlane derives from the stored normal and
 * point.
 */
#include "OvPageScatteredPoints.h"

#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The two view info classes keep their size and shape in separate members of the same name, so the
// caller gets pointers to those members along with the common base. On null, size and shape are
// left as they were and must not be dereferenced.
OvTransformViewinfo* pointsViewinfo(OvObjNode* node, qint64 window, qint64 bridge, int*& size, int*& shape)
{
    OvViewInfoBase* base = node ? node->GetViewInfo(window, bridge) : nullptr;
    if (auto* points = dynamic_cast<OvScatteredPointsViewinfo*>(base)) {
        size = &points->m_nPointSize;
        shape = &points->m_nPointShape;
        return points;
    }
    if (auto* attr = dynamic_cast<OvScatteredAttrPointsViewinfo*>(base)) {
        size = &attr->m_nPointSize;
        shape = &attr->m_nPointShape;
        return attr;
    }
    return nullptr;
}

// The axis (0 x, 1 y, 2 z) whose plane the page shows for the view's plane, the largest
// direction of its normal with z before y before x, and the plane's value on that axis.
int shownPlane(const OvTransformViewinfo* settings, double& value)
{
    const Ov3DPoint normal = settings->GetPlaneNormal();
    // For a normal of (0.6, 0.6, 0.5), m is 0.6: z fails the test and y passes, so the axis is 1
    // and the value is the plane point's y. The final 2 is reached only when no comparison holds,
    // as with NaN components.
    const double m = std::max({normal.x, normal.y, normal.z});
    const Ov3DPoint point = settings->GetPlanePoint();
    const int axis = normal.z >= m ? 2 : normal.y >= m ? 1 : normal.x >= m ? 0 : 2;
    const double values[] = {point.x, point.y, point.z};
    value = values[axis];
    return axis;
}

} // namespace

OvPageScatteredPoints::OvPageScatteredPoints(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setWindowTitle(QStringLiteral("OvPageScatteredPoints"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* grid = new QGridLayout(this);
    grid->addWidget(named(new QLabel(tr("Point Size"), this), "label"), 0, 0);
    SpinPointSizeValue = named(new OvSpinBox(this), "SpinPointSizeValue");
    SpinPointSizeValue->setMinimum(1);
    SpinPointSizeValue->setValue(2);
    grid->addWidget(SpinPointSizeValue, 0, 1);
    auto* shapeLabel = named(new QLabel(tr("Point shape"), this), "LabPointShape");
    ComboPointShape = named(new QComboBox(this), "ComboPointShape");
    ComboPointShape->addItems({tr("circle"), tr("triangle"), tr("Square"), tr("5 points star"), tr("cross line")});
    // Hidden, but still part of the round trip: RefreshPages puts the stored shape into the box
    // and GetProperties reads it from there.
    shapeLabel->hide();
    ComboPointShape->hide();
    grid->addWidget(shapeLabel, 1, 0);
    grid->addWidget(ComboPointShape, 1, 1);
    grid->addWidget(named(new QLabel(tr("Display Geometry Offset"), this), "label_2"), 2, 0, 1, 2);
    const char* const axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        auto* check = new QCheckBox(QLatin1String(axes[a]), this);
        check->setObjectName(QStringLiteral("ChkDisplayOffset%1").arg(QLatin1String(axes[a])));
        auto* offset = new QLineEdit(this);
        offset->setObjectName(QStringLiteral("TxtDisplayOffset%1").arg(QLatin1String(axes[a])));
        grid->addWidget(check, 3 + a, 0);
        grid->addWidget(offset, 3 + a, 1);
    }
    ChkProjection = named(new QCheckBox(tr("Projection Contour to plane"), this), "ChkProjection");
    grid->addWidget(ChkProjection, 6, 0, 1, 2);
    RadioPlaneX = named(new QRadioButton(QStringLiteral("X"), this), "RadioPlaneX");
    RadioPlaneY = named(new QRadioButton(QStringLiteral("Y"), this), "RadioPlaneY");
    RadioPlaneZ = named(new QRadioButton(QStringLiteral("Z"), this), "RadioPlaneZ");
    auto* planes = new QButtonGroup(this);
    for (QRadioButton* radio : {RadioPlaneX, RadioPlaneY, RadioPlaneZ})
        planes->addButton(radio);
    grid->addWidget(RadioPlaneX, 7, 0);
    grid->addWidget(RadioPlaneY, 7, 1);
    grid->addWidget(RadioPlaneZ, 7, 2);
    grid->addWidget(named(new QLabel(tr("Value"), this), "label_3"), 8, 0);
    TxtPlaneValue = named(new QLineEdit(this), "TxtPlaneValue");
    auto* validator = new OvDoubleFieldValidator(TxtPlaneValue);
    TxtPlaneValue->setValidator(validator);
    grid->addWidget(TxtPlaneValue, 8, 1);
    grid->setRowStretch(9, 1);

    connect(ChkProjection, &QCheckBox::stateChanged, this, &OvPageScatteredPoints::slotProjectStateChanged);
    connect(SpinPointSizeValue, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvPageScatteredPoints::slotUpdateProperties);
    // Moving from Z to X toggles two buttons, so slotUpdateProperties runs twice for one click.
    for (QRadioButton* radio : {RadioPlaneX, RadioPlaneY, RadioPlaneZ})
        connect(radio, &QRadioButton::toggled, this, &OvPageScatteredPoints::slotUpdateProperties);
    // editingFinished comes with Return or loss of focus, so a number is not applied after every
    // keystroke.
    connect(TxtPlaneValue, &QLineEdit::editingFinished, this, &OvPageScatteredPoints::slotUpdateProperties);
}

OvPageScatteredPoints::~OvPageScatteredPoints() = default;

bool OvPageScatteredPoints::CheckParameterValid() const
{
    return true;
}

void OvPageScatteredPoints::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    // Both the object and its data info must be of the same kind. Each static_cast relies on the
    // dynamic_cast to its left having succeeded, so the order of the operands matters.
    const bool known =
        (dynamic_cast<OvScatteredPoints*>(object) &&
         dynamic_cast<OvScatteredPointsInfo*>(static_cast<OvScatteredPoints*>(object)->GetDataObjInfo())) ||
        (dynamic_cast<OvScatteredAttrPoints*>(object) &&
         dynamic_cast<OvScatteredAttrPointsInfo*>(static_cast<OvScatteredAttrPoints*>(object)->GetDataObjInfo()));
    int* size = nullptr;
    int* shape = nullptr;
    OvTransformViewinfo* settings = known ? pointsViewinfo(node, GetWindowID(), GetBridgeID(), size, shape) : nullptr;
    if (!settings)
        return;
    // Each control applies the page as it is set, and so does the last call below; held here
    // too, since the page may be filled again outside the dialog's RefreshPages.
    const OvConfigProperties::FillingScope filling(GetConfigPage());
    SpinPointSizeValue->setValue(*size);
    ComboPointShape->setCurrentIndex(*shape);
    ChkProjection->setChecked(settings->IsProjectToPlane());
    double value = 0;
    const int axis = shownPlane(settings, value);
    QRadioButton* const planes[] = {RadioPlaneX, RadioPlaneY, RadioPlaneZ};
    planes[axis]->setChecked(true);
    TxtPlaneValue->setText(ShownText(value));
    // Called directly because setChecked sends no signal when the box already has that state, and
    // the plane controls would then keep an outdated enabled state.
    slotProjectStateChanged(ChkProjection->checkState());
}

// size and shape point into the view settings, so storing through them changes the settings
// themselves. Returns whether something changed, and false if the node has no fitting settings.
bool OvPageScatteredPoints::GetProperties(OvObjNode* node)
{
    int* size = nullptr;
    int* shape = nullptr;
    OvTransformViewinfo* settings = pointsViewinfo(node, GetWindowID(), GetBridgeID(), size, shape);
    if (!settings)
        return false;
    bool changed = false;
    changed |= Store(*size, SpinPointSizeValue->value());
    changed |= Store(*shape, ComboPointShape->currentIndex());
    const bool project = ChkProjection->isChecked();
    // The comparison has to come before SetProjectToPlane, which would make both sides equal.
    changed |= settings->IsProjectToPlane() != project;
    settings->SetProjectToPlane(project);
    // With projection off, the plane controls are not read and the stored plane stays as it is.
    if (project) {
        const int axis = RadioPlaneX->isChecked()   ? 0
                         : RadioPlaneY->isChecked() ? 1
                         : RadioPlaneZ->isChecked() ? 2
                                                    : -1;
        double shown = 0;
        // Works out again which axis and value the page shows for the stored plane, so StorePlane
        // receives both the user's choice and what was on display. An axis of -1 means no button
        // is checked.
        const int shownAxis = shownPlane(settings, shown);
        changed |= StorePlane(settings, axis, TxtPlaneValue, shownAxis, shown);
    }
    return changed;
}

void OvPageScatteredPoints::slotProjectStateChanged(int)
{
    const bool on = ChkProjection->isChecked();
    // The casts give the list one element type; radio buttons and a line edit together would not
    // let the compiler deduce one.
    for (QWidget* widget : {static_cast<QWidget*>(RadioPlaneX), static_cast<QWidget*>(RadioPlaneY),
                            static_cast<QWidget*>(RadioPlaneZ), static_cast<QWidget*>(TxtPlaneValue)})
        widget->setEnabled(on);
    // Comes after the enabling, so the controls already match the check box when the page is
    // applied.
    slotUpdateProperties();
}
