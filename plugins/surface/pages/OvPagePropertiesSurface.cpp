#include "OvPagePropertiesSurface.h"

#include "OvLinePatternBox.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Every digit that reads back the same double: applying the page must not round the plane z.
QString number(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPagePropertiesSurface::OvPagePropertiesSurface(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setWindowTitle(QStringLiteral("OvPagePropertiesSurface"));
    auto* layout = new QVBoxLayout(this);

    auto* facts = new QGroupBox(tr("Surface Information"), this);
    auto* factsLayout = new QGridLayout(facts);
    const auto readOnly = [facts](const char* name) {
        auto* box = named(new QLineEdit(facts), name);
        box->setReadOnly(true);
        return box;
    };
    TxtRows = readOnly("TxtRows");
    TxtDy = readOnly("TxtDy");
    TxtHeight = readOnly("TxtHeight");
    TxtCols = readOnly("TxtCols");
    TxtDx = readOnly("TxtDx");
    TxtWidth = readOnly("TxtWidth");
    const std::pair<const char*, QLineEdit*> boxes[] = {{"row", TxtRows},       {"Y Increasement", TxtDy},
                                                        {"Height", TxtHeight},  {"Column", TxtCols},
                                                        {"X Increasement", TxtDx}, {"Width", TxtWidth}};
    for (int i = 0; i < 6; ++i) {
        factsLayout->addWidget(new QLabel(tr(boxes[i].first), facts), i / 3, (i % 3) * 2);
        factsLayout->addWidget(boxes[i].second, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(facts);

    auto* display = new QGroupBox(tr("DisplayType"), this);
    auto* displayLayout = new QGridLayout(display);
    RadioDisplayGlPoint = named(new QRadioButton(tr("Point"), display), "RadioDisplayGlPoint");
    RadioDisplayGlFrameLine = named(new QRadioButton(tr("Frame line"), display), "RadioDisplayGlFrameLine");
    RadioDisplayGlFacies = named(new QRadioButton(tr("Facies"), display), "RadioDisplayGlFacies");
    SpinGlPointSize = named(new QSpinBox(display), "SpinGlPointSize");
    SpinGlFrameLineWidth = named(new QSpinBox(display), "SpinGlFrameLineWidth");
    SpinGlPointSize->setMinimum(1);
    SpinGlFrameLineWidth->setMinimum(1);
    CboGlLinePattern = named(new OvLinePatternBox(display), "CboGlLinePattern");
    displayLayout->addWidget(RadioDisplayGlPoint, 0, 0);
    displayLayout->addWidget(new QLabel(tr("Point Size"), display), 0, 1);
    displayLayout->addWidget(SpinGlPointSize, 0, 2);
    displayLayout->addWidget(RadioDisplayGlFrameLine, 1, 0);
    displayLayout->addWidget(new QLabel(tr("Line Width"), display), 1, 1);
    displayLayout->addWidget(SpinGlFrameLineWidth, 1, 2);
    displayLayout->addWidget(new QLabel(tr("Line Style"), display), 2, 1);
    displayLayout->addWidget(CboGlLinePattern, 2, 2);
    displayLayout->addWidget(RadioDisplayGlFacies, 3, 0);
    layout->addWidget(display);

    auto* zGroup = new QGroupBox(tr("Display Z Coordination"), this);
    auto* zLayout = new QGridLayout(zGroup);
    RadioUseMyGeometry = named(new QRadioButton(tr("Use my Z coordinate"), zGroup), "RadioUseMyGeometry");
    RadioUseParentGeometry =
        named(new QRadioButton(tr("Use parent surface Z coordinate"), zGroup), "RadioUseParentGeometry");
    RadioUseZPlane = named(new QRadioButton(tr("Display in Z plane"), zGroup), "RadioUseZPlane");
    TxtZPlaneCoord = named(new QLineEdit(QStringLiteral("0"), zGroup), "TxtZPlaneCoord");
    TxtZPlaneCoord->setValidator(new QDoubleValidator(this));
    zLayout->addWidget(RadioUseMyGeometry, 0, 0, 1, 3);
    zLayout->addWidget(RadioUseParentGeometry, 1, 0, 1, 3);
    zLayout->addWidget(RadioUseZPlane, 2, 0);
    zLayout->addWidget(new QLabel(tr("Z Coordination"), zGroup), 2, 1);
    zLayout->addWidget(TxtZPlaneCoord, 2, 2);
    layout->addWidget(zGroup);
    layout->addStretch(1);

    for (QRadioButton* radio : {RadioDisplayGlPoint, RadioDisplayGlFrameLine, RadioDisplayGlFacies})
        connect(radio, &QRadioButton::toggled, this, &OvPagePropertiesSurface::slotGlDisplayType);
    for (QRadioButton* radio : {RadioUseMyGeometry, RadioUseParentGeometry, RadioUseZPlane})
        connect(radio, &QRadioButton::toggled, this, &OvPagePropertiesSurface::slotGlZCoord);
}

OvPagePropertiesSurface::~OvPagePropertiesSurface() = default;

bool OvPagePropertiesSurface::CheckParameterValid() const
{
    return true;
}

void OvPagePropertiesSurface::slotGlDisplayType(bool)
{
    SpinGlPointSize->setEnabled(RadioDisplayGlPoint->isChecked());
    SpinGlFrameLineWidth->setEnabled(RadioDisplayGlFrameLine->isChecked());
    CboGlLinePattern->setEnabled(RadioDisplayGlFrameLine->isChecked());
}

void OvPagePropertiesSurface::slotGlZCoord(bool)
{
    TxtZPlaneCoord->setEnabled(RadioUseZPlane->isChecked());
}

void OvPagePropertiesSurface::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* surface = node ? dynamic_cast<OvSurface*>(node->GetEmbedObject()) : nullptr;
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    auto* settings = info ? dynamic_cast<OvSurface3DViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
                          : nullptr;
    if (!settings)
        return;
    TxtCols->setText(QString::number(info->colCount));
    TxtRows->setText(QString::number(info->rowCount));
    TxtDx->setText(number(info->GetColSpace()));
    TxtDy->setText(number(info->GetRowSpace()));
    TxtWidth->setText(number(info->GetColsLength()));
    TxtHeight->setText(number(info->GetRowsLength()));

    QRadioButton* const types[] = {RadioDisplayGlPoint, RadioDisplayGlFrameLine, RadioDisplayGlFacies};
    if (settings->m_nDisplayType >= 0 && settings->m_nDisplayType <= 2)
        types[settings->m_nDisplayType]->setChecked(true);
    slotGlDisplayType(true);
    SpinGlPointSize->setValue(settings->m_nPointSize);
    SpinGlFrameLineWidth->setValue(settings->m_nLineWidth);
    CboGlLinePattern->SetLineStyle(Qt::PenStyle(settings->m_nLineStyle));

    QRadioButton* const modes[] = {RadioUseMyGeometry, RadioUseParentGeometry, RadioUseZPlane};
    if (settings->m_nZCoordMode >= 0 && settings->m_nZCoordMode <= 2)
        modes[settings->m_nZCoordMode]->setChecked(true);
    TxtZPlaneCoord->setText(number(settings->m_dZPlaneCoord));
    slotGlZCoord(true);
    if (!surface->GetGeometrySurface())
        RadioUseParentGeometry->setEnabled(false);
}

bool OvPagePropertiesSurface::GetProperties(OvObjNode* node)
{
    auto* settings = node ? dynamic_cast<OvSurface3DViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
                          : nullptr;
    if (!settings)
        return false;
    if (RadioDisplayGlPoint->isChecked())
        settings->m_nDisplayType = OvSurface3DViewinfo::ePoints;
    else if (RadioDisplayGlFrameLine->isChecked())
        settings->m_nDisplayType = OvSurface3DViewinfo::eFrameLines;
    else if (RadioDisplayGlFacies->isChecked())
        settings->m_nDisplayType = OvSurface3DViewinfo::eFacies;
    settings->m_nPointSize = quint16(SpinGlPointSize->value());
    settings->m_nLineWidth = quint16(SpinGlFrameLineWidth->value());
    settings->m_nLineStyle = quint16(CboGlLinePattern->GetLineStyle());
    if (RadioUseMyGeometry->isChecked())
        settings->m_nZCoordMode = OvSurface3DViewinfo::eOwnValues;
    else if (RadioUseParentGeometry->isChecked())
        settings->m_nZCoordMode = OvSurface3DViewinfo::eGeometrySurface;
    else if (RadioUseZPlane->isChecked())
        settings->m_nZCoordMode = OvSurface3DViewinfo::eZPlane;
    settings->m_dZPlaneCoord = TxtZPlaneCoord->text().toDouble();
    return true;
}
