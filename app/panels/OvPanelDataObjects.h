#pragma once

#include <QWidget>

class OvDataTreeView;

// The Data dock's panel: the data tree.
class OvPanelDataObjects : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelDataObjects(QWidget* parent = nullptr);
    OvDataTreeView* GetTreeView() const { return m_pTree; }

private:
    OvDataTreeView* m_pTree;
};
