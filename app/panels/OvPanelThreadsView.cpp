/*
 * Mirrors the threads manager's signals in a table. The list of thread IDs runs parallel to the
 * rows: an ID's index is its row number, so every insertion and removal must change both, and
 * sorting the table would break the match. Updates look their row up by ID and leave the table
 * alone when there is none. In the other direction, the delegate's cancel signal is passed on to
 * the manager.
 */
#include "OvPanelThreadsView.h"

#include "OvItemProgressDelegate.h"
#include "OvMainWindow.h"
#include "OvMessageRoute.h"
#include "OvPanelForm.h"
#include "OvThread.h"
#include "OvThreadsManager.h"

#include <QDateTime>
#include <QTableWidget>

OvPanelThreadsView::OvPanelThreadsView(QWidget* parent)
    : QWidget(parent), m_pDelegate(std::make_unique<OvItemProgressDelegate>())
{
    QGridLayout* layout = OvPanelForm::SetUp(this, QStringLiteral("OvPanelThreadsViewClass"), QSize(667, 100),
                                              tr("OvPanelThreadsView"), 11);
    m_pTable = new QTableWidget(0, eColumnCount, this);
    m_pTable->setHorizontalHeaderLabels({tr("State"), tr("Start Time"), tr("Name"), tr("Processing"),
                                         tr("Status Description"), tr("Thread Description")});
    const int widths[eColumnCount] = {50, 200, 200, 300, 200, 400};
    for (int column = 0; column < eColumnCount; ++column)
        m_pTable->setColumnWidth(column, widths[column]);
    // The table does not take ownership of its delegate; the panel holds it and must keep it alive
    // as long as the table.
    m_pTable->setItemDelegate(m_pDelegate.get());
    OvPanelForm::Place(m_pTable, QStringLiteral("tableWidget"), layout, 0);

    // The signals are connected only here, so a panel built before the manager exists gets no
    // rows.
    if (OvThreadsManager* threads = GetThreadsManager()) {
        connect(threads, &OvThreadsManager::sigAddThread, this, &OvPanelThreadsView::_slotAddThread);
        connect(threads, &OvThreadsManager::sigEraseThread, this, &OvPanelThreadsView::_slotEraseThread);
        connect(threads, &OvThreadsManager::sigUpdateThread, this, &OvPanelThreadsView::_slotUpdateThread);
        // The slot is overloaded, so the version that takes a message has to be picked by its
        // parameter types.
        connect(threads, &OvThreadsManager::sigProcessPercent, this,
                qOverload<qint64, int, const QString&>(&OvPanelThreadsView::_slotProcessPercent));
        connect(threads, &OvThreadsManager::sigProcessMessage, this, &OvPanelThreadsView::_slotPrecessMessage);
    }
    connect(m_pDelegate.get(), &OvItemProgressDelegate::sigCancelThread, this, &OvPanelThreadsView::_slotDelegateClose);
}

// Members are destroyed before QWidget deletes its children, so without the explicit delete the
// delegate would go first. A deleted child also leaves its parent's list, so the table is not
// deleted twice.
OvPanelThreadsView::~OvPanelThreadsView()
{
    // The table's editors go before the delegate that made them.
    delete m_pTable;
}

int OvPanelThreadsView::rowOf(qint64 threadID) const
{
    OvThreadsManager* threads = GetThreadsManager();
    if (!threads || !threads->FindThread(threadID))
        return -1;
    // Also gives -1 for a thread that the manager knows but the table does not list.
    return m_threadIDs.indexOf(threadID);
}

void OvPanelThreadsView::setCellText(int row, int column, const QString& text)
{
    // An existing item is changed in place, which keeps its other data and any editor opened on
    // it.
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setText(text);
    else
        m_pTable->setItem(row, column, new QTableWidgetItem(text));
}

void OvPanelThreadsView::_slotAddThread(qint64 nThreadID)
{
    // A repeated signal must not give a listed thread a second row.
    if (m_threadIDs.contains(nThreadID))
        return;
    OvThreadsManager* threads = GetThreadsManager();
    OvThread* thread = threads ? threads->FindThread(nThreadID) : nullptr;
    if (!thread)
        return;
    // List and table both grow at the front: with IDs 7 and 5 in rows 0 and 1, adding 9 gives 9,
    // 7, 5.
    m_threadIDs.prepend(nThreadID);
    m_pTable->insertRow(0);
    auto* state = new QTableWidgetItem;
    // Stored on the item, the ID moves along with its row when later threads push it down.
    state->setData(Qt::UserRole, nThreadID);
    m_pTable->setItem(0, eState, state);
    setCellText(0, eStartTime, QDateTime::currentDateTime().toString(Qt::TextDate));
    setCellText(0, eName, thread->GetThreadName());
    setCellText(0, eProcessing, QString());
    setCellText(0, eStatusDescription, QString());
    setCellText(0, eThreadDescription, thread->GetDescription());
    // Persistent editors stay open without the user starting an edit. They are opened on items, so
    // both cells must be filled first.
    m_pTable->openPersistentEditor(m_pTable->item(0, eState));
    m_pTable->openPersistentEditor(m_pTable->item(0, eProcessing));
    if (QWidget* dock = parentWidget()) {
        dock->show();
        dock->raise();
    }
}

void OvPanelThreadsView::_slotEraseThread(qint64 nThreadID)
{
    // Searches the list directly, because rowOf gives -1 once the manager has dropped the thread,
    // and the row would stay behind.
    const int row = m_threadIDs.indexOf(nThreadID);
    if (row >= 0) {
        m_threadIDs.removeAt(row);
        m_pTable->removeRow(row);
    }
    if (!m_threadIDs.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eHideProgress, QVariant());
    if (QWidget* dock = parentWidget())
        dock->hide();
}

void OvPanelThreadsView::_slotUpdateThread(qint64 nThreadID)
{
    const int row = rowOf(nThreadID);
    if (row < 0)
        return;
    // A row of 0 or more means rowOf has found both the manager and the thread, so neither is
    // checked again.
    OvThread* thread = GetThreadsManager()->FindThread(nThreadID);
    setCellText(row, eName, thread->GetThreadName());
    setCellText(row, eThreadDescription, thread->GetDescription());
}

void OvPanelThreadsView::_slotProcessPercent(qint64 nThreadID, int nPercent, const QString& strMsg)
{
    OvThreadsManager* threads = GetThreadsManager();
    OvThread* thread = threads ? threads->FindThread(nThreadID) : nullptr;
    if (!thread)
        return;
    if (OvMainWindow* main = GetMainWindow()) {
        // This comes before the row lookup, so the status bar is updated even for a thread without
        // a row.
        if (isHidden())
            main->UpdateStatusBar(OvMainWindow::eProgressValue, nPercent);
        else
            main->UpdateStatusBar(OvMainWindow::eHideProgress, QVariant());
    }
    const int row = m_threadIDs.indexOf(nThreadID);
    if (row < 0)
        return;
    setCellText(row, eName, thread->GetThreadName());
    // The percentage is stored as a number, where setCellText would store text.
    if (QTableWidgetItem* processing = m_pTable->item(row, eProcessing))
        processing->setData(Qt::DisplayRole, nPercent);
    // An empty message keeps the last status text; the two-argument overload relies on this to
    // change the progress alone.
    if (!strMsg.isEmpty())
        setCellText(row, eStatusDescription, strMsg);
}

void OvPanelThreadsView::_slotProcessPercent(qint64 nThreadID, int nPercent)
{
    _slotProcessPercent(nThreadID, nPercent, QString());
}

void OvPanelThreadsView::_slotPrecessMessage(qint64 nThreadID, const QString& strMsg)
{
    const int row = rowOf(nThreadID);
    if (row >= 0)
        setCellText(row, eStatusDescription, strMsg);
}

void OvPanelThreadsView::_slotDelegateClose(qint64 nThreadID)
{
    // Asks the thread to stop; its run ends at its next check and hands over nothing.
    if (OvThreadsManager* threads = GetThreadsManager())
        threads->SlotTerminateThread(nThreadID);
}
