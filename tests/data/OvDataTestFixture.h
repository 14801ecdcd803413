#pragma once

#include "OvDataMsgRoute.h"
#include "OvEventsLog.h"
#include "OvMsgRouteApplication.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class OvProject;
class OvThreadsManager;

// A message route with the data layer and a threads manager, as the application has.
class OvTestDataRoute : public OvDataMsgRoute
{
public:
    OvThreadsManager* GetThreadsManager() override;
};

// The application object of data tests: GetMessageRoute() and GetProject() work.
class OvTestApplication : public OvMsgRouteApplication
{
public:
    OvTestApplication(int& argc, char** argv);
    ~OvTestApplication() override;
    OvMessageRoute* GetMsgRoute() override;
    OvTestDataRoute* GetDataRoute();
};

// A project whose file lives in a fresh temporary folder, installed as the current
// project, with every events-log entry and debug report recorded.
class OvTestProject
{
public:
    explicit OvTestProject(const QString& fileName = QStringLiteral("test.orve"));
    ~OvTestProject();

    OvProject* project() const;
    QString folder() const { return m_dir.path(); }
    QString projectFile() const;

    // Writes the project file (no header) as the application does; true on success.
    bool Save();
    // Replaces the current project by a new one read from the project file.
    bool Reload();

    struct Entry
    {
        int type;
        QString text;
        QDateTime time;
        bool inGuiThread;
    };
    QList<Entry> logs;
    QList<Entry> debugLogs;
    void ClearLogs()
    {
        logs.clear();
        debugLogs.clear();
    }
    bool HasLog(const QString& text) const;
    bool HasDebugLog(const QString& text) const;

private:
    void install(OvProject* project);

    QTemporaryDir m_dir;
    QString m_fileName;
    OvDebugEventsLogHandler m_previousHandler;
};

OvTestApplication* ovTestApp();

// Whole files for byte-exact tests; a file that cannot be read reads as empty.
QByteArray OvReadFileBytes(const QString& path);
// Replaces the file's content; false when it could not be written in full.
bool OvWriteFileBytes(const QString& path, const QByteArray& bytes);

#define OV_DATA_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        OvTestApplication app(argc, argv);                                                                            \
        TestClass test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
