/*
 * Gives the panel a grid with 9-pixel margins and puts the templates tree in its single cell, with
 * context menus requested by signal.
 */
#include "OvPanelTemplates.h"

#include "OvPanelForm.h"
#include "OvTemplatesTreeView.h"

OvPanelTemplates::OvPanelTemplates(QWidget* parent) : QWidget(parent)
{
    QGridLayout* layout = OvPanelForm::SetUp(this, QStringLiteral("OvPanelTemplatesClass"), QSize(248, 129),
                                              tr("OvPanelTemplates"), 9);
    m_pTree = new OvTemplatesTreeView(this);
    OvPanelForm::Place(m_pTree, QStringLiteral("treeView"), layout, 0);
}
