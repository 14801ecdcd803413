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
    for (QRadioButton* radio : {RadioPlaneX, RadioPlaneY, RadioPlaneZ})
        connect(radio, &QRadioButton::toggled, this, &OvPageScatteredPoints::slotUpdateProperties);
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
    m_bRefreshing = true;
    SpinPointSizeValue->setValue(*size);
    ComboPointShape->setCurrentIndex(*shape);
    ChkProjection->setChecked(settings->IsProjectToPlane());
    const Ov3DPoint normal = settings->GetPlaneNormal();
    const double m = std::max({normal.x, normal.y, normal.z});
    const Ov3DPoint point = settings->GetPlanePoint();
    double value = point.z;
    if (normal.x >= m) {
        RadioPlaneX->setChecked(true);
        value = point.x;
    }
    if (normal.y >= m) {
        RadioPlaneY->setChecked(true);
        value = point.y;
    }
    if (normal.z >= m) {
        RadioPlaneZ->setChecked(true);
        value = point.z;
    }
    TxtPlaneValue->setText(QString::number(value, 'g', 6));
    m_bRefreshing = false;
    slotProjectStateChanged(ChkProjection->checkState());
}

bool OvPageScatteredPoints::GetProperties(OvObjNode* node)
{
    int* size = nullptr;
    int* shape = nullptr;
    OvTransformViewinfo* settings = pointsViewinfo(node, GetWindowID(), GetBridgeID(), size, shape);
    if (!settings)
        return false;
    *size = SpinPointSizeValue->value();
    *shape = ComboPointShape->currentIndex();
    settings->SetProjectToPlane(ChkProjection->isChecked());
    if (ChkProjection->isChecked()) {
        const double v = OvNumberField::Value(TxtPlaneValue);
        if (RadioPlaneX->isChecked()) {
            settings->SetPlanePoint(Ov3DPoint(v, 0, 0));
            settings->SetPlaneNormal(Ov3DPoint(1, 0, 0));
        } else if (RadioPlaneY->isChecked()) {
            settings->SetPlanePoint(Ov3DPoint(0, v, 0));
            settings->SetPlaneNormal(Ov3DPoint(0, 1, 0));
        } else if (RadioPlaneZ->isChecked()) {
            settings->SetPlanePoint(Ov3DPoint(0, 0, v));
            settings->SetPlaneNormal(Ov3DPoint(0, 0, 1));
        }
    }
    return true;
}

void OvPageScatteredPoints::slotProjectStateChanged(int)
{
    const bool on = ChkProjection->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(RadioPlaneX), static_cast<QWidget*>(RadioPlaneY),
                            static_cast<QWidget*>(RadioPlaneZ), static_cast<QWidget*>(TxtPlaneValue)})
        widget->setEnabled(on);
    if (!m_bRefreshing)
        slotUpdateProperties();
}
