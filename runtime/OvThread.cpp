#include "OvThread.h"

#include "OvMessageRoute.h"
#include "OvThreadsManager.h"

#include <atomic>

namespace {
std::atomic<qint64> s_lastThreadID{0};
}

OvThread::OvThread(QObject* parent) : QThread(parent), m_nThreadID(CreateUniqueThreadID())
{
    if (OvThreadsManager* manager = GetThreadsManager())
        manager->AddThread(this);
}

OvThread::~OvThread()
{
    if (OvThreadsManager* manager = GetThreadsManager())
        manager->EraseThread(this);
}

qint64 OvThread::CreateUniqueThreadID()
{
    return s_lastThreadID.fetch_add(1) + 1;
}

void OvThread::SetThreadName(const QString& name)
{
    m_strThreadName = name;
    emit sigUpdateThread();
}

void OvThread::SetDescription(const QString& description)
{
    m_strDescription = description;
    emit sigUpdateThread();
}

void OvThread::slotDeleteMe()
{
    // finished() reaches the GUI thread while the worker is still winding down inside
    // QThread; the object is torn down only once the worker has left it.
    wait();
    delete this;
}

void OvThread::ReportPercent(int percent, const QString& message)
{
    if (percent == m_nLastPercent && message.isEmpty())
        return;
    m_nLastPercent = percent;
    emit sigProcessPercent(percent, message);
}
