/*
 * Sets up a grid with 9-pixel margins and puts the windows tree in its only cell.
 */
#include "OvPanelWindows.h"

#include "OvPanelForm.h"
#include "OvWindowsTreeView.h"

OvPanelWindows::OvPanelWindows(QWidget* parent) : QWidget(parent)
{
    QGridLayout* layout =
        OvPanelForm::SetUp(this, QStringLiteral("OvPanelWindowsClass"), QSize(384, 357), tr("Windows"), 9);
    m_pTree = new OvWindowsTreeView(this);
    OvPanelForm::Place(m_pTree, QStringLiteral("treeView"), layout, 0);
}
