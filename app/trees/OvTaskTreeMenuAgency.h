#pragma once

#include <QObject>

class OvTaskTreeViewItem;
class OvTreeViewItem;
class QMenu;

// The context menu of the tasks tree: "&Execute" on a task, "&About", "&Build Time"
// and "&Version" on a plug-in.
class OvTaskTreeMenuAgency : public QObject
{
    Q_OBJECT

public:
    OvTaskTreeMenuAgency();
    ~OvTaskTreeMenuAgency() override;

    virtual void AppendItemMenu(OvTreeViewItem* item, QMenu* menu);
    virtual bool addItemMenu(OvTaskTreeViewItem* item, QMenu* menu);

protected slots:
    void slotExecute();
    // Empty: a plug-in's About shows its build time and version.
    void slotBuildTime();
    void slotVersion();

private:
    OvTaskTreeViewItem* m_pCurItem = nullptr;
};
