#pragma once

#include <QString>
#include <QThread>

// A worker thread with a process-wide id. It registers with the threads manager,
// which relays its progress and messages, tagged with the id, to the GUI thread.
// Long loops in run() should check isInterruptionRequested() once per row or batch.
class OvThread : public QThread
{
    Q_OBJECT

public:
    explicit OvThread(QObject* parent = nullptr);
    ~OvThread() override;

    qint64 GetThreadID() const { return m_nThreadID; }
    void SetThreadName(const QString& name);
    void SetDescription(const QString& description);
    QString GetThreadName() const { return m_strThreadName; }
    QString GetDescription() const { return m_strDescription; }

    static qint64 CreateUniqueThreadID();

    // In the GUI thread: the run was named to the user as one whose results are dropped (its
    // project closed), so it is not named again.
    void SetDropTold() { m_bDropTold = true; }
    bool IsDropTold() const { return m_bDropTold; }

signals:
    void sigUpdateThread();
    void sigProcessPercent(int nPercent, const QString& strMsg = QString());
    void sigProcessMessage(const QString& strMsg);
    void sigRemoveThread(qint64 nThreadID);

public slots:
    virtual void slotDeleteMe();

protected:
    // Emits the percentage only when it changed, so per-row reports do not flood the GUI thread.
    void ReportPercent(int percent, const QString& message = QString());

private:
    const qint64 m_nThreadID;
    QString m_strThreadName;
    QString m_strDescription;
    int m_nLastPercent = -1;
    bool m_bDropTold = false;
};
