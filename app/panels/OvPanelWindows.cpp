#include "OvPanelWindows.h"

#include "OvWindowsTreeView.h"

#include <QLocale>
#include <QGridLayout>

OvPanelWindows::OvPanelWindows(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPanelWindowsClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(384, 357);
    setWindowTitle(tr("Windows"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    m_pTree = new OvWindowsTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_pTree, 0, 0);
}
