#pragma once

#include <QWidget>

class OvTemplatesTreeView;

// A panel with the templates tree; no dock holds it yet.
class OvPanelTemplates : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelTemplates(QWidget* parent = nullptr);
    OvTemplatesTreeView* GetTreeView() const { return m_pTree; }

private:
    OvTemplatesTreeView* m_pTree;
};
