#include "OvDataTestFixture.h"

#include "OrveArchive.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"
#include "OvThreadsManager.h"

#include <QFile>
#include <QSettings>
#include <QThread>

OvThreadsManager* OvTestDataRoute::GetThreadsManager()
{
    if (!m_pThreadsManager)
        m_pThreadsManager = new OvThreadsManager;
    return m_pThreadsManager;
}

OvTestApplication::OvTestApplication(int& argc, char** argv) : OvMsgRouteApplication(argc, argv)
{
    // Settings written by tests stay in a folder of their own.
    static QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

OvTestApplication::~OvTestApplication()
{
    delete m_pMessageRoute;
    m_pMessageRoute = nullptr;
}

OvMessageRoute* OvTestApplication::GetMsgRoute()
{
    if (!m_pMessageRoute)
        m_pMessageRoute = new OvTestDataRoute;
    return m_pMessageRoute;
}

OvTestDataRoute* OvTestApplication::GetDataRoute()
{
    return static_cast<OvTestDataRoute*>(GetMsgRoute());
}

OvTestApplication* ovTestApp()
{
    return static_cast<OvTestApplication*>(QCoreApplication::instance());
}

OvTestProject::OvTestProject(const QString& fileName) : m_fileName(m_dir.filePath(fileName))
{
    // The project file exists from the start, so the project's files go to its folder.
    QFile file(m_fileName);
    file.open(QIODevice::WriteOnly);
    file.close();
    install(new OvProject(m_fileName));
    m_previousHandler = SetDebugEventsLogHandler(
        [this](OvEventsLog::EEventsLogType type, const QString& text) {
            debugLogs.append({type, text, QDateTime::currentDateTime(), QThread::currentThread() == qApp->thread()});
        });
}

OvTestProject::~OvTestProject()
{
    SetDebugEventsLogHandler(m_previousHandler);
    ovTestApp()->GetDataRoute()->SetProject(nullptr);
}

void OvTestProject::install(OvProject* project)
{
    ovTestApp()->GetDataRoute()->SetProject(project);
    QObject::connect(project->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                     [this](const OvEventsLog* entry) {
                         logs.append({entry->GetEventsLogType(), entry->GetEventsDetail(), entry->GetDateTime(),
                                      entry->thread() == qApp->thread()});
                         delete entry;
                     });
}

OvProject* OvTestProject::project() const
{
    return GetProject();
}

QString OvTestProject::projectFile() const
{
    return m_fileName;
}

bool OvTestProject::Save()
{
    OrveArchive ar(m_fileName, OrveArchive::eStore);
    if (!ar.IsValid())
        return false;
    if (!project()->Serialize(ar)) {
        ar.Discard();
        return false;
    }
    if (!ar.Commit())
        return false;
    project()->DeleteScheduledFiles();
    return true;
}

bool OvTestProject::Reload()
{
    ovTestApp()->GetDataRoute()->SetProject(nullptr);
    install(new OvProject(m_fileName));
    OrveArchive ar(m_fileName, OrveArchive::eLoad);
    return ar.IsValid() && project()->Serialize(ar);
}

QByteArray OvReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool OvWriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool OvTestProject::HasLog(const QString& text) const
{
    for (const Entry& e : logs)
        if (e.text == text)
            return true;
    return false;
}

bool OvTestProject::HasDebugLog(const QString& text) const
{
    for (const Entry& e : debugLogs)
        if (e.text == text)
            return true;
    return false;
}
