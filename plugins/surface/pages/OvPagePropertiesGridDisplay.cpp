/*
 * Builds the display form shared by the surface pages and moves its settings between the widgets
 * and an OvSurfaceDisplayFields. A derived page supplies the z source labels, adds its read-only
 * facts, finds the settings of a node through displayFields, and calls showSettings when it
 * refreshes. GetProperties takes the opposite way: it writes the widgets into those settings and
 * reports whether anything changed. The radio buttons also control which of the size, line and
 * plane z boxes can be edited.
 */
#include "OvPagePropertiesGridDisplay.h"

#include "OvLinePatternBox.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"
#include "OvSurface3DViewinfo.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so a box can be created, named and assigned to its typed
// member in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPagePropertiesGridDisplay::OvPagePropertiesGridDisplay(const QStringList& zSourceLabels, QWidget* parent)
    : OvPagePropertiesBase(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* facts = new QGroupBox(tr("Surface Information"), this);
    facts->setObjectName(QStringLiteral("GroupSurfaceInformation"));
    m_pFacts = new QGridLayout(facts);
    layout->addWidget(facts);

    auto* display = new QGroupBox(tr("DisplayType"), this);
    auto* displayLayout = new QGridLayout(display);
    // Radio buttons under one parent exclude each other. The display types and the z sources
    // therefore need separate group boxes; in a shared one, picking a z source would clear the
    // display type.
    RadioDisplayGlPoint = named(new QRadioButton(tr("Point"), display), "RadioDisplayGlPoint");
    RadioDisplayGlFrameLine = named(new QRadioButton(tr("Frame line"), display), "RadioDisplayGlFrameLine");
    RadioDisplayGlFacies = named(new QRadioButton(tr("Facies"), display), "RadioDisplayGlFacies");
    SpinGlPointSize = named(new OvSpinBox(display), "SpinGlPointSize");
    SpinGlFrameLineWidth = named(new OvSpinBox(display), "SpinGlFrameLineWidth");
    // With a minimum of 1, a stored size or width of 0 shows as 1, and applying the page then
    // stores that 1.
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
    // value() gives an empty string for an index the list does not have, so a short list leaves a
    // button without text instead of failing.
    RadioUseMyGeometry = named(new QRadioButton(zSourceLabels.value(0), zGroup), "RadioUseMyGeometry");
    RadioUseParentGeometry = named(new QRadioButton(zSourceLabels.value(1), zGroup), "RadioUseParentGeometry");
    RadioUseZPlane = named(new QRadioButton(zSourceLabels.value(2), zGroup), "RadioUseZPlane");
    TxtZPlaneCoord = named(new QLineEdit(QStringLiteral("0"), zGroup), "TxtZPlaneCoord");
    // The line edit does not take ownership of a validator; the page as parent frees it.
    TxtZPlaneCoord->setValidator(new OvDoubleFieldValidator(this));
    zLayout->addWidget(RadioUseMyGeometry, 0, 0, 1, 3);
    zLayout->addWidget(RadioUseParentGeometry, 1, 0, 1, 3);
    zLayout->addWidget(RadioUseZPlane, 2, 0);
    zLayout->addWidget(new QLabel(tr("Z Coordination"), zGroup), 2, 1);
    zLayout->addWidget(TxtZPlaneCoord, 2, 2);
    layout->addWidget(zGroup);
    layout->addStretch(1);

    // Switching fires toggled twice, for the button going off and for the one going on. The slots
    // ignore the argument and read the button states afresh, so the last call leaves the boxes
    // right.
    for (QRadioButton* radio : {RadioDisplayGlPoint, RadioDisplayGlFrameLine, RadioDisplayGlFacies})
        connect(radio, &QRadioButton::toggled, this, &OvPagePropertiesGridDisplay::slotGlDisplayType);
    for (QRadioButton* radio : {RadioUseMyGeometry, RadioUseParentGeometry, RadioUseZPlane})
        connect(radio, &QRadioButton::toggled, this, &OvPagePropertiesGridDisplay::slotGlZCoord);
}

OvPagePropertiesGridDisplay::~OvPagePropertiesGridDisplay() = default;

QLineEdit* OvPagePropertiesGridDisplay::addFact(const char* name, const QString& label, int row, int column)
{
    QWidget* group = m_pFacts->parentWidget();
    auto* box = named(new QLineEdit(group), name);
    box->setReadOnly(true);
    // A column here means a pair of label and box: column 0 takes layout columns 0 and 1, column 2
    // takes 4 and 5.
    m_pFacts->addWidget(new QLabel(label, group), row, column * 2);
    m_pFacts->addWidget(box, row, column * 2 + 1);
    return box;
}

bool OvPagePropertiesGridDisplay::CheckParameterValid() const
{
    return true;
}

void OvPagePropertiesGridDisplay::slotGlDisplayType(bool)
{
    SpinGlPointSize->setEnabled(RadioDisplayGlPoint->isChecked());
    SpinGlFrameLineWidth->setEnabled(RadioDisplayGlFrameLine->isChecked());
    CboGlLinePattern->setEnabled(RadioDisplayGlFrameLine->isChecked());
}

void OvPagePropertiesGridDisplay::slotGlZCoord(bool)
{
    TxtZPlaneCoord->setEnabled(RadioUseZPlane->isChecked());
}

void OvPagePropertiesGridDisplay::showSettings(const OvSurfaceDisplayFields& settings, bool geometryAvailable)
{
    // The array order must match the numbers GetProperties stores for the same buttons: 0 checks
    // the point button, 1 the frame line and 2 the facies.
    QRadioButton* const types[] = {RadioDisplayGlPoint, RadioDisplayGlFrameLine, RadioDisplayGlFacies};
    // A number outside 0 to 2 leaves the buttons alone. If none is checked, GetProperties keeps
    // the stored number too.
    if (settings.m_nDisplayType >= 0 && settings.m_nDisplayType <= 2)
        types[settings.m_nDisplayType]->setChecked(true);
    // Called directly because setChecked emits nothing when the button already has that state, and
    // the boxes would then keep their old enabling. The argument is not used.
    slotGlDisplayType(true);
    SpinGlPointSize->setValue(settings.m_nPointSize);
    SpinGlFrameLineWidth->setValue(settings.m_nLineWidth);
    CboGlLinePattern->SetLineStyle(Qt::PenStyle(settings.m_nLineStyle));

    QRadioButton* const modes[] = {RadioUseMyGeometry, RadioUseParentGeometry, RadioUseZPlane};
    if (settings.m_nZCoordMode >= 0 && settings.m_nZCoordMode <= 2)
        modes[settings.m_nZCoordMode]->setChecked(true);
    // Every digit that reads back the same double: applying the page must not round the plane z.
    OvNumberField::SetText(TxtZPlaneCoord, OvNumberField::ExactText(settings.m_dZPlaneCoord));
    slotGlZCoord(true);
    // The button is only disabled, not unchecked. If the stored mode is the geometry surface and
    // none is available, it stays checked and applying the page keeps that mode.
    RadioUseParentGeometry->setEnabled(geometryAvailable);
}

bool OvPagePropertiesGridDisplay::GetProperties(OvObjNode* node)
{
    // The node is tested first because the derived pages' displayFields use it without a check. No
    // settings and no change both return false.
    OvSurfaceDisplayFields* settings = node ? displayFields(node) : nullptr;
    if (!settings)
        return false;
    // Collected with |= so that every Store call runs; a short-circuiting || would skip the
    // remaining fields after the first change.
    bool changed = false;
    if (RadioDisplayGlPoint->isChecked())
        changed |= Store(settings->m_nDisplayType, qint16(OvSurfaceDisplayFields::ePoints));
    else if (RadioDisplayGlFrameLine->isChecked())
        changed |= Store(settings->m_nDisplayType, qint16(OvSurfaceDisplayFields::eFrameLines));
    else if (RadioDisplayGlFacies->isChecked())
        changed |= Store(settings->m_nDisplayType, qint16(OvSurfaceDisplayFields::eFacies));
    changed |= Store(settings->m_nPointSize, quint16(SpinGlPointSize->value()));
    changed |= Store(settings->m_nLineWidth, quint16(SpinGlFrameLineWidth->value()));
    // The style no page set yet (0xFFFF) draws the solid line the box shows for it: the
    // solid style taken for it changes nothing seen.
    const quint16 style = quint16(CboGlLinePattern->GetLineStyle());
    // Must come before the assignment below, as it needs the old style. The patterns are compared,
    // not the style numbers, so two numbers that draw alike do not count as a change.
    changed |= OvLinePatternBox::StipplePattern(style) != OvLinePatternBox::StipplePattern(settings->m_nLineStyle);
    settings->m_nLineStyle = style;
    if (RadioUseMyGeometry->isChecked())
        changed |= Store(settings->m_nZCoordMode, qint16(OvSurfaceDisplayFields::eOwnValues));
    else if (RadioUseParentGeometry->isChecked())
        changed |= Store(settings->m_nZCoordMode, qint16(OvSurfaceDisplayFields::eGeometrySurface));
    else if (RadioUseZPlane->isChecked())
        changed |= Store(settings->m_nZCoordMode, qint16(OvSurfaceDisplayFields::eZPlane));
    // The plane z is stored whichever z source is chosen, so a typed value is still there when the
    // user later switches to the plane.
    changed |= Store(settings->m_dZPlaneCoord, OvNumberField::Value(TxtZPlaneCoord));
    return changed;
}
