#pragma once

#include "OvConfigPropertiesBase.h"

#include <QList>
#include <QPointer>

class OvDataPropertiesMgrBase;
class OvObjNode;
class OvPagePropertiesBase;

// The "Properties Configuration" dialog of one tree node for one view: a General
// page, then the pages of the node's view info for that view, or a Colormap page.
// Modeless; it deletes itself when closed.
class OvConfigProperties : public OvConfigPropertiesBase
{
    Q_OBJECT

public:
    // Held while pages fill their controls, by RefreshPages and by a page that fills itself
    // again: pages apply at once as their controls change, and an apply then would write back
    // the controls not filled yet, so the dialog applies nothing until it is let go.
    class FillingScope
    {
    public:
        // Without a dialog nothing is held: there is no one to apply.
        explicit FillingScope(OvConfigProperties* dialog);
        ~FillingScope();
        FillingScope(const FillingScope&) = delete;
        FillingScope& operator=(const FillingScope&) = delete;

    private:
        QPointer<OvConfigProperties> m_dialog;
        bool m_previous = false;
    };

    OvConfigProperties(OvObjNode* node, OvDataPropertiesMgrBase* manager, QWidget* parent);
    ~OvConfigProperties() override;

    void AddPage(QWidget* page, const QString& title, const QString& iconName) override;
    bool RemovePage(QWidget* page) override;

    // Shows the pages of another view; false when the view is the same one or there are no windows.
    virtual bool RefreshPages(qint64 windowId, qint64 bridgeId);
    virtual void SetObjName(const QString& name);
    // Announce a change and make the view's settings the default of its view type.
    virtual void UpdateProperties();
    virtual void UpdateDataInfo();
    virtual void UpdateViewInfo();

    void SetPropertiesMgr(OvDataPropertiesMgrBase* manager) { m_pPropertiesMgr = manager; }
    OvObjNode* GetEmbedNode() const;
    qint64 GetWindowID() const { return m_nWindowID; }
    qint64 GetBridgeID() const { return m_nBridgeID; }
    qint64 GetBridgeType() const;
    const QList<OvPagePropertiesBase*>& GetPages() const { return m_pages; }

public slots:
    bool slotApply() override;

protected:
    virtual void clearPages();
    // Checks every page, then has each write itself back; false when a page refused, or
    // while the pages are filled. stored tells whether any page stored anything.
    virtual bool gatherProperties(bool& stored);

    OvDataPropertiesMgrBase* m_pPropertiesMgr;
    // The tree may delete the node while the dialog is open.
    QPointer<OvObjNode> m_pNode;
    qint64 m_nWindowID = -1;
    qint64 m_nBridgeID = -1;
    QList<OvPagePropertiesBase*> m_pages;
    // Raised by a FillingScope.
    bool m_bFillingPages = false;
};
