#include "OvThreadsManager.h"

#include "OvThread.h"

OvThreadsManager::OvThreadsManager() = default;

OvThreadsManager::~OvThreadsManager()
{
    OvThreadsManager::TerminateAllThreads();
}

bool OvThreadsManager::AddThread(OvThread* thread)
{
    if (!thread)
        return false;
    const qint64 id = thread->GetThreadID();
    if (m_threads.count(id))
        return true;
    // The id is captured rather than read from sender(): a queued relay may arrive after the thread is gone.
    Entry entry;
    entry.thread = thread;
    entry.update = connect(thread, &OvThread::sigUpdateThread, this, [this, id] { emit sigUpdateThread(id); });
    entry.percent = connect(thread, &OvThread::sigProcessPercent, this,
                            [this, id](int percent, const QString& message) { emit sigProcessPercent(id, percent, message); });
    entry.message = connect(thread, &OvThread::sigProcessMessage, this,
                            [this, id](const QString& message) { emit sigProcessMessage(id, message); });
    m_threads.emplace(id, entry);
    emit sigAddThread(id);
    return true;
}

bool OvThreadsManager::EraseThread(qint64 threadID)
{
    auto it = m_threads.find(threadID);
    if (it == m_threads.end())
        return false;
    disconnect(it->second.percent);
    disconnect(it->second.message);
    disconnect(it->second.update);
    m_threads.erase(it);
    emit sigEraseThread(threadID);
    return true;
}

bool OvThreadsManager::EraseThread(OvThread* thread)
{
    return thread ? EraseThread(thread->GetThreadID()) : false;
}

OvThread* OvThreadsManager::FindThread(qint64 threadID) const
{
    auto it = m_threads.find(threadID);
    return it == m_threads.end() ? nullptr : it->second.thread;
}

void OvThreadsManager::SlotAwakenThread(qint64 nThreadID)
{
    if (OvThread* thread = FindThread(nThreadID))
        thread->wait(1);
}

void OvThreadsManager::SlotPauseThread(qint64 nThreadID)
{
    if (OvThread* thread = FindThread(nThreadID))
        thread->wait();
}

void OvThreadsManager::SlotTerminateThread(qint64 nThreadID)
{
    if (OvThread* thread = FindThread(nThreadID))
        thread->requestInterruption();
}

QStringList OvThreadsManager::RequestStopAll()
{
    QStringList names;
    for (auto& entry : m_threads) {
        OvThread* thread = entry.second.thread;
        if (thread->isInterruptionRequested() || thread->isFinished())
            continue;
        thread->requestInterruption();
        thread->SetDropTold();
        names << thread->GetThreadName();
    }
    return names;
}

void OvThreadsManager::stopAndWait(OvThread* thread)
{
    if (!thread->isRunning())
        return;
    // A run is never cut off: one torn down mid-work leaves its own threads running, and the
    // program aborts. Every run looks at the request often enough to end soon.
    thread->requestInterruption();
    thread->wait();
}

void OvThreadsManager::TerminateAllThreads()
{
    // Every run is asked first, so they all wind down together.
    for (auto& entry : m_threads)
        entry.second.thread->requestInterruption();
    while (!m_threads.empty()) {
        auto it = m_threads.begin();
        OvThread* thread = it->second.thread;
        // Unregistered here: the thread's destructor tells the route's manager, which may be another.
        EraseThread(it->first);
        stopAndWait(thread);
        thread->slotDeleteMe();
    }
}
