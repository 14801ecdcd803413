#pragma once

#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <map>

class OvThread;

// The registry of live worker threads by id. It relays their progress and
// messages, tagged with the thread id, to listeners in the GUI thread.
class OvThreadsManager : public QObject
{
    Q_OBJECT

public:
    OvThreadsManager();
    // Asks every thread still registered to stop, waits for each to end by itself (none is ever
    // terminated) and deletes it.
    ~OvThreadsManager() override;

    bool AddThread(OvThread* thread);
    bool EraseThread(qint64 threadID);
    bool EraseThread(OvThread* thread);
    OvThread* FindThread(qint64 threadID) const;
    unsigned int GetCurThreadCount() const { return static_cast<unsigned int>(m_threads.size()); }

signals:
    void sigAddThread(qint64 nThreadID);
    void sigEraseThread(qint64 nThreadID);
    void sigUpdateThread(qint64 nThreadID);
    void sigProcessPercent(qint64 nThreadID, int nPercent, const QString& strMsg = QString());
    void sigProcessMessage(qint64 nThreadID, const QString& strMsg);

public slots:
    void SlotAwakenThread(qint64 nThreadID);
    void SlotPauseThread(qint64 nThreadID);
    // Asks the thread to stop; its run() ends at its next interruption check.
    void SlotTerminateThread(qint64 nThreadID);
    // Asks every registered thread to stop, without waiting: each run ends at its next
    // interruption check, and its row goes once it has. The names of the threads not asked before.
    QStringList RequestStopAll();
    // Asks every registered thread to stop, then waits for each to end by itself (none is ever
    // terminated) and deletes it. The program's exit calls it.
    virtual void TerminateAllThreads();

private:
    struct Entry
    {
        OvThread* thread = nullptr;
        QMetaObject::Connection percent;
        QMetaObject::Connection message;
        QMetaObject::Connection update;
    };

    static void stopAndWait(OvThread* thread);

    std::map<qint64, Entry> m_threads;
};
