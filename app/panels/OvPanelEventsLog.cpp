/*
 * Fills a three-column table with the entries that the events log manager signals, one row each,
 * and brings the panel's parent widget to the front with every new row. The constructor ends with
 * a reset, which clears the table and makes the connection, so a panel listens from its creation
 * if a manager exists by then.
 */
#include "OvPanelEventsLog.h"

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvEventsLogTableItem.h"
#include "OvPanelForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>

OvPanelEventsLog::OvPanelEventsLog(QWidget* parent) : QWidget(parent)
{
    QGridLayout* layout = OvPanelForm::SetUp(this, QStringLiteral("OvPanelEventsLogClass"), QSize(656, 131),
                                              tr("OvPanelEventsLog"), 11);
    auto* tools = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        tools->addWidget(button);
    }
    tools->addItem(new QSpacerItem(471, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(tools, 0, 0);

    m_pTable = new QTableWidget(0, 3, this);
    m_pTable->setHorizontalHeaderLabels({tr("Time"), tr("Type"), tr("Detail")});
    m_pTable->setColumnWidth(0, 200);
    m_pTable->setColumnWidth(1, 100);
    m_pTable->setColumnWidth(2, 600);
    OvPanelForm::Place(m_pTable, QStringLiteral("tableWidget"), layout, 1);

    // Comes last because the reset already works on the table.
    ResetEventsLog();
}

OvPanelEventsLog::~OvPanelEventsLog() = default;

void OvPanelEventsLog::ResetEventsLog()
{
    m_pTable->setRowCount(0);
    OvEventsLogManager* manager = GetEventsLogManager();
    // Connecting the same manager again would add each entry twice, so a reset with an unchanged
    // manager only clears the rows.
    if (manager && manager != m_pConnectedManager) {
        connect(manager, &OvEventsLogManager::SigEventsLog, this, &OvPanelEventsLog::_slotEventsLog);
        m_pConnectedManager = manager;
    }
}

void OvPanelEventsLog::_slotEventsLog(const OvEventsLog* pEventsLog)
{
    if (!pEventsLog)
        return;
    // Makes room before inserting: at 500 rows the first is removed, and the new row lands at
    // index 499.
    while (m_pTable->rowCount() >= kMaxRows)
        m_pTable->removeRow(0);
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    m_pTable->setItem(row, 0, new OvEventsLogTableItem(pEventsLog->GetDateTime().toString(Qt::TextDate), pEventsLog));
    m_pTable->setItem(row, 1, new OvEventsLogTableItem(pEventsLog->GetTypeString()));
    // A line longer than its column (a survey's gaps, nodes left blank and the way out) is read whole
    // in its tooltip, which wraps it.
    auto* detail = new OvEventsLogTableItem(pEventsLog->GetEventsDetail());
    // The detail is escaped so that angle brackets in it show as text inside the paragraph.
    detail->setToolTip(QStringLiteral("<p>%1</p>").arg(pEventsLog->GetEventsDetail().toHtmlEscaped()));
    m_pTable->setItem(row, 2, detail);
    m_pTable->scrollToBottom();
    if (QWidget* dock = parentWidget()) {
        dock->show();
        dock->raise();
    }
}
