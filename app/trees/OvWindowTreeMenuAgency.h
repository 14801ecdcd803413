#pragma once

#include <QObject>

class OvTreeViewItem;
class OvWindowsTreeViewItem;
class QMenu;

// The context menu of the windows tree: new window and "&Delete Contents" on the 3D
// and face folders, "&Delete" on 3D and face windows.
class OvWindowTreeMenuAgency : public QObject
{
    Q_OBJECT

public:
    OvWindowTreeMenuAgency();
    ~OvWindowTreeMenuAgency() override;

    virtual void AppendItemMenu(OvTreeViewItem* item, QMenu* menu);
    virtual bool addItemMenu(OvWindowsTreeViewItem* item, QMenu* menu);

protected slots:
    virtual bool slotNewX3dWindow();
    virtual bool slotNewSection();
    virtual bool slotNewFace();
    virtual bool slotNewPlotWindow();

private:

    OvWindowsTreeViewItem* m_pCurItem = nullptr;
};
