#pragma once

#include <QWidget>

class OvWindowsTreeView;

// The Windows dock's panel: the windows tree.
class OvPanelWindows : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelWindows(QWidget* parent = nullptr);
    OvWindowsTreeView* GetTreeView() const { return m_pTree; }

private:
    OvWindowsTreeView* m_pTree;
};
