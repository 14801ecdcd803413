#pragma once

#include "OvConfigProperties.h"
#include "OvObjNode.h"

#include <QPointer>
#include <QWidget>

#include <type_traits>

class OvTransformViewinfo;
class QLineEdit;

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
    // Writes the controls back; true only when that changed what was stored, by which the
    // dialog marks the project modified.
    virtual bool GetProperties(OvObjNode* node);
    // The text a page shows a stored number by: six significant digits.
    static QString ShownText(double value);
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
    // Gives stored the value; true when that changed it. What GetProperties answers is
    // gathered from these, so that applying what was shown marks nothing modified.
    template <typename T>
    static bool Store(T& stored, const std::common_type_t<T>& value)
    {
        if (stored == value)
            return false;
        stored = value;
        return true;
    }
    // The number of field, or stored while the field still shows ShownText(stored): a number
    // shown with fewer digits is not rounded by applying the page.
    static double FieldValue(const QLineEdit* field, double stored);
    // Projects the view onto the plane across axis (0 x, 1 y, 2 z) at the value of field,
    // unless that is the plane the page showed, shownAxis at shown, which stands for the plane
    // stored: a value left as shown keeps every digit, on another axis too. True when that
    // changed the view's plane.
    static bool StorePlane(OvTransformViewinfo* info, int axis, const QLineEdit* field, int shownAxis, double shown);

    QPointer<OvConfigProperties> m_pDialog;
    QPointer<OvObjNode> m_pNode;
    bool m_bModified = false;
};
