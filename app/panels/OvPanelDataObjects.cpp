/*
 * Builds a panel around a single data tree; OvPanelForm::SetUp has to run first, as it returns the
 * layout that Place puts the tree into.
 */
#include "OvPanelDataObjects.h"

#include "OvDataTreeView.h"
#include "OvPanelForm.h"

OvPanelDataObjects::OvPanelDataObjects(QWidget* parent) : QWidget(parent)
{
    QGridLayout* layout = OvPanelForm::SetUp(this, QStringLiteral("OvPanelDataObjectsClass"), QSize(304, 279),
                                              tr("OvPanelDataObjects"), 9);
    setMinimumHeight(120);
    m_pTree = new OvDataTreeView(this);
    OvPanelForm::Place(m_pTree, QStringLiteral("treeView"), layout, 0);
}
