#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class OvItemProgressDelegate;
class QTableWidget;

// The Threads dock's panel: one row per live worker thread, newest first, with its
// progress. A row's cancel button asks its thread to stop.
class OvPanelThreadsView : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelThreadsView(QWidget* parent = nullptr);
    ~OvPanelThreadsView() override;

    QTableWidget* GetTable() const { return m_pTable; }
    const QList<qint64>& GetThreadIDs() const { return m_threadIDs; }

    enum EColumn { eState = 0, eStartTime, eName, eProcessing, eStatusDescription, eThreadDescription, eColumnCount };

private slots:
    void _slotAddThread(qint64 nThreadID);
    void _slotEraseThread(qint64 nThreadID);
    void _slotUpdateThread(qint64 nThreadID);
    void _slotProcessPercent(qint64 nThreadID, int nPercent, const QString& strMsg);
    void _slotProcessPercent(qint64 nThreadID, int nPercent);
    void _slotPrecessMessage(qint64 nThreadID, const QString& strMsg);
    void _slotDelegateClose(qint64 nThreadID);

private:
    // The row of a thread the threads manager still knows; -1 otherwise.
    int rowOf(qint64 threadID) const;
    void setCellText(int row, int column, const QString& text);

    QTableWidget* m_pTable;
    std::unique_ptr<OvItemProgressDelegate> m_pDelegate;
    QList<qint64> m_threadIDs;
};
