#include "OvPanelTemplates.h"

#include "OvTemplatesTreeView.h"

#include <QLocale>
#include <QGridLayout>

OvPanelTemplates::OvPanelTemplates(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPanelTemplatesClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(248, 129);
    setWindowTitle(tr("OvPanelTemplates"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    m_pTree = new OvTemplatesTreeView(this);
    m_pTree->setObjectName(QStringLiteral("treeView"));
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_pTree, 0, 0);
}
