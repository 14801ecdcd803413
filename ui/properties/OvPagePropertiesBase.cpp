#include "OvPagePropertiesBase.h"

#include "OvConfigProperties.h"
#include "OvObjNode.h"

OvPagePropertiesBase::OvPagePropertiesBase(QWidget* parent) : QWidget(parent)
{
    resize(minimumSize());
}

OvPagePropertiesBase::~OvPagePropertiesBase() = default;

void OvPagePropertiesBase::SetConfigPage(OvConfigProperties* dialog)
{
    m_pDialog = dialog;
}

bool OvPagePropertiesBase::CheckParameterValid() const
{
    return false;
}

void OvPagePropertiesBase::SetObjName(const QString&)
{
}

void OvPagePropertiesBase::RefreshPages()
{
    m_bModified = false;
}

bool OvPagePropertiesBase::GetProperties(OvObjNode*)
{
    return false;
}

void OvPagePropertiesBase::SetEmbedNode(OvObjNode* node)
{
    m_pNode = node;
}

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

void OvPagePropertiesBase::setEnableCancelForAll(bool on)
{
    setEnableCancel(on);
}

void OvPagePropertiesBase::setEnableHelp(bool on)
{
    if (m_pDialog)
        m_pDialog->slotEnableHelp(on);
}
