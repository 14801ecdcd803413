#pragma once

#include "OvConfigProperties.h"
#include "OvObjNode.h"

#include <QPointer>
#include <QWidget>

// The base of every property page: it loads its controls from the dialog's node
// and writes them back when the dialog applies.
class OvPagePropertiesBase : public QWidget
{
    Q_OBJECT

public:
    explicit OvPagePropertiesBase(QWidget* parent = nullptr);
    ~OvPagePropertiesBase() override;

    virtual void SetConfigPage(OvConfigProperties* dialog);
    // Every page that takes part in Apply says here whether its fields can be written.
    virtual bool CheckParameterValid() const;
    virtual void SetObjName(const QString& name);
    virtual void RefreshPages();
    // Writes the controls back; false when the page stored nothing.
    virtual bool GetProperties(OvObjNode* node);
    virtual void SetEmbedNode(OvObjNode* node);
    // The stored node, else the dialog's node (which is then stored).
    virtual OvObjNode* GetEmbedNode();

    virtual void setEnableApply(bool on);
    virtual void setEnableOK(bool on);
    virtual void setEnableOKForAll(bool on);
    virtual void setEnableCancel(bool on);
    virtual void setEnableCancelForAll(bool on);
    virtual void setEnableHelp(bool on);

    OvConfigProperties* GetConfigPage() const { return m_pDialog; }
    // The ids of the dialog's view; 0 without a dialog.
    qint64 GetWindowID() const;
    qint64 GetBridgeID() const;
    void SetModified(bool on) { m_bModified = on; }
    bool IsModified() const { return m_bModified; }

public slots:
    // For pages that apply a change at once.
    virtual void slotUpdateProperties();
    virtual void slotUpdateDataInfo();
    virtual void slotUpdateViewInfo();

protected:
    QPointer<OvConfigProperties> m_pDialog;
    QPointer<OvObjNode> m_pNode;
    bool m_bModified = false;
};
