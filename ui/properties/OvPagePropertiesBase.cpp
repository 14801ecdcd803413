/*
 * Supplies the behaviour property pages share: links to the dialog and node, default answers for
 * pages that override nothing, and helpers that write fields back without losing digits. Requests
 * to apply or to enable buttons are passed to the dialog and do nothing when there is none. Both
 * links are guarded pointers that turn null when their object is destroyed, so each use tests them
 * first.
 */
#include "OvPagePropertiesBase.h"

#include "OvConfigProperties.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvTransformViewinfo.h"

#include <QLineEdit>

OvPagePropertiesBase::OvPagePropertiesBase(QWidget* parent) : QWidget(parent)
{
    resize(minimumSize());
}

OvPagePropertiesBase::~OvPagePropertiesBase() = default;

void OvPagePropertiesBase::SetConfigPage(OvConfigProperties* dialog)
{
    m_pDialog = dialog;
}

// A page that does not override this counts as not writable.
bool OvPagePropertiesBase::CheckParameterValid() const
{
    return false;
}

void OvPagePropertiesBase::SetObjName(const QString&)
{
}

// Clears the modified flag; an override that skips this call has to clear it itself.
void OvPagePropertiesBase::RefreshPages()
{
    m_bModified = false;
}

bool OvPagePropertiesBase::GetProperties(OvObjNode*)
{
    return false;
}

QString OvPagePropertiesBase::ShownText(double value)
{
    return QString::number(value, 'g', 6);
}

// A stored 1234567.89 is shown as 1.23457e+06. While the field still reads so, the stored number
// is returned, not 1234570; retyping that same text counts as unchanged too.
double OvPagePropertiesBase::FieldValue(const QLineEdit* field, double stored)
{
    return field->text() == ShownText(stored) ? stored : OvNumberField::Value(field);
}

bool OvPagePropertiesBase::StorePlane(OvTransformViewinfo* info, int axis, const QLineEdit* field, int shownAxis,
                                      double shown)
{
    const double value = FieldValue(field, shown);
    if (!info || axis < 0 || axis > 2 || (axis == shownAxis && value == shown))
        return false;
    Ov3DPoint point;
    Ov3DPoint normal;
    double* const points[] = {&point.x, &point.y, &point.z};
    double* const normals[] = {&normal.x, &normal.y, &normal.z};
    *points[axis] = value;
    *normals[axis] = 1;
    const auto same = [](const Ov3DPoint& a, const Ov3DPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // Catches an edited field that names the plane already stored. Coordinates are compared
    // exactly, so the smallest difference counts as a change.
    if (same(info->GetPlanePoint(), point) && same(info->GetPlaneNormal(), normal))
        return false;
    info->SetPlanePoint(point);
    info->SetPlaneNormal(normal);
    return true;
}

void OvPagePropertiesBase::SetEmbedNode(OvObjNode* node)
{
    m_pNode = node;
}

// The dialog is asked only while no live node is held; once found, the node is kept until
// SetEmbedNode replaces it or it is destroyed.
OvObjNode* OvPagePropertiesBase::GetEmbedNode()
{
    if (!m_pNode && m_pDialog)
        m_pNode = m_pDialog->GetEmbedNode();
    return m_pNode.data();
}

qint64 OvPagePropertiesBase::GetWindowID() const
{
    return m_pDialog ? m_pDialog->GetWindowID() : 0;
}

qint64 OvPagePropertiesBase::GetBridgeID() const
{
    return m_pDialog ? m_pDialog->GetBridgeID() : 0;
}

void OvPagePropertiesBase::slotUpdateProperties()
{
    if (m_pDialog)
        m_pDialog->slotApply();
}

void OvPagePropertiesBase::slotUpdateDataInfo()
{
    if (m_pDialog)
        m_pDialog->UpdateDataInfo();
}

void OvPagePropertiesBase::slotUpdateViewInfo()
{
    if (m_pDialog)
        m_pDialog->slotApply();
}

void OvPagePropertiesBase::setEnableApply(bool on)
{
    if (m_pDialog)
        m_pDialog->slotEnableApply(on);
}

void OvPagePropertiesBase::setEnableOK(bool on)
{
    if (m_pDialog)
        m_pDialog->slotEnableOK(on);
}

// The dialog has one OK and one Cancel button: "for all" governs the same button.
void OvPagePropertiesBase::setEnableOKForAll(bool on)
{
    setEnableOK(on);
}

void OvPagePropertiesBase::setEnableCancel(bool on)
{
    if (m_pDialog)
        m_pDialog->slotEnableCancel(on);
}

// Goes through the virtual setEnableCancel, so a page overriding that one governs both calls.
void OvPagePropertiesBase::setEnableCancelForAll(bool on)
{
    setEnableCancel(on);
}

void OvPagePropertiesBase::setEnableHelp(bool on)
{
    if (m_pDialog)
        m_pDialog->slotEnableHelp(on);
}
