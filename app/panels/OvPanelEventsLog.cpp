#include "OvPanelEventsLog.h"

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvEventsLogTableItem.h"

#include <QLocale>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>

OvPanelEventsLog::OvPanelEventsLog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvPanelEventsLogClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(656, 131);
    setWindowTitle(tr("OvPanelEventsLog"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* tools = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        tools->addWidget(button);
    }
    tools->addItem(new QSpacerItem(471, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(tools, 0, 0);

    m_pTable = new QTableWidget(0, 3, this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pTable->setHorizontalHeaderLabels({tr("Time"), tr("Type"), tr("Detail")});
    m_pTable->setColumnWidth(0, 200);
    m_pTable->setColumnWidth(1, 100);
    m_pTable->setColumnWidth(2, 600);
    layout->addWidget(m_pTable, 1, 0);

    ResetEventsLog();
}

OvPanelEventsLog::~OvPanelEventsLog() = default;

void OvPanelEventsLog::ResetEventsLog()
{
    m_pTable->setRowCount(0);
    OvEventsLogManager* manager = GetEventsLogManager();
    if (manager && manager != m_pConnectedManager) {
        connect(manager, &OvEventsLogManager::SigEventsLog, this, &OvPanelEventsLog::_slotEventsLog);
        m_pConnectedManager = manager;
    }
}

void OvPanelEventsLog::_slotEventsLog(const OvEventsLog* pEventsLog)
{
    if (!pEventsLog)
        return;
    while (m_pTable->rowCount() >= kMaxRows)
        m_pTable->removeRow(0);
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    m_pTable->setItem(row, 0, new OvEventsLogTableItem(pEventsLog->GetDateTime().toString(Qt::TextDate), pEventsLog));
    m_pTable->setItem(row, 1, new OvEventsLogTableItem(pEventsLog->GetTypeString()));
    m_pTable->setItem(row, 2, new OvEventsLogTableItem(pEventsLog->GetEventsDetail()));
    m_pTable->scrollToBottom();
    if (QWidget* dock = parentWidget()) {
        dock->show();
        dock->raise();
    }
}
