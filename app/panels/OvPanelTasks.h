#pragma once

#include <QWidget>

class OvTaskTreeView;
class QPushButton;

// The Task dock's panel: the tasks tree. Its four command buttons stay hidden.
class OvPanelTasks : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelTasks(QWidget* parent = nullptr);
    OvTaskTreeView* GetTreeView() const { return m_pTree; }

private slots:
    // Empty: their buttons stay hidden; the plug-ins in the tree carry these commands.
    void slotLoadPrevStackSegy();
    void slotLoadPostStackSegy();
    void slotScatteredDataGriding();
    void slotScatteredDataTriangulation();

private:
    OvTaskTreeView* m_pTree;
};
