#include "OvPanelDataObjects.h"

#include "OvDataTreeView.h"

#include <QLocale>
#include <QGridLayout>

OvPanelDataObjects::OvPanelDataObjects(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPanelDataObjectsClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(304, 279);
    setMinimumHeight(120);
    setWindowTitle(tr("OvPanelDataObjects"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    m_pTree = new OvDataTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_pTree, 0, 0);
}
