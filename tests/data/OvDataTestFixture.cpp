/*
 * Gives data-layer tests an application and a current project to run against. The application
 * makes its message route on first request, and a test project registers itself there, backed by a
 * file in a temporary folder. Log entries and debug reports from that project are copied into
 * lists that tests can search, and saving then reloading sends its data through the file. A test
 * project reaches the route through the application instance, so an OvTestApplication must exist
 * first. The free functions handle whole files, little-endian fields, grids and histograms.
 */
#include "OvDataTestFixture.h"

#include "Ov2DGridRegularObj.h"
#include "Ov2DGridRegularObjInfo.h"
#include "OrveArchive.h"
#include "OvEventsLogManager.h"
#include "OvHistgram.h"
#include "OvProject.h"
#include "OvRuntimeClass.h"
#include "OvThreadsManager.h"

#include <QFile>
#include <QSettings>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <cstring>

OvThreadsManager* OvTestDataRoute::GetThreadsManager()
{
    return threadsManager();
}

OvTestApplication::OvTestApplication(int& argc, char** argv) : OvMsgRouteApplication(argc, argv)
{
    // Settings written by tests stay in a folder of their own.
    static QTemporaryDir settingsDir;
    // QSettings objects created before setPath() keep their old location, so the redirection
    // belongs in the constructor, ahead of the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

OvTestApplication::~OvTestApplication()
{
    delete m_pMessageRoute;
    // The member is inherited and the base destructor still has to run, so it must not be left
    // dangling.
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
    // The cast relies on GetMsgRoute() creating an OvTestDataRoute; a route of another type in
    // m_pMessageRoute would break it.
    return static_cast<OvTestDataRoute*>(GetMsgRoute());
}

OvTestApplication* ovTestApp()
{
    return static_cast<OvTestApplication*>(QCoreApplication::instance());
}

// m_dir is declared before m_fileName, so the folder exists when the path is built from it.
OvTestProject::OvTestProject(const QString& fileName) : m_fileName(m_dir.filePath(fileName))
{
    // The project file exists from the start, so the project's files go to its folder.
    QFile file(m_fileName);
    file.open(QIODevice::WriteOnly);
    file.close();
    install(new OvProject(m_fileName));
    // The handler captures this, so the destructor has to put the previous one back before the
    // object goes.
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
    // The connection belongs to this project's log manager, so a new project needs its own; the
    // constructor and Reload() both come through here for that reason.
    QObject::connect(project->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                     [this](const OvEventsLog* entry) {
                         logs.append({entry->GetEventsLogType(), entry->GetEventsDetail(), entry->GetDateTime(),
                                      entry->thread() == qApp->thread()});
                         // The receiver frees the entry once its fields are copied, so no other
                         // receiver may keep or delete it.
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
    // Files are removed only after the commit succeeded; after a failed save the previous project
    // file still finds them.
    for (const QString& file : project()->GetToBeDeletedFiles())
        QFile::remove(file);
    project()->ClearScheduledFiles();
    return true;
}

bool OvTestProject::Reload()
{
    // The new project is installed before its file is read, so on a false result it is still the
    // current one. Logs from before the reload stay in the lists.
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

QByteArray OvTestBytes::le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    // The low byte comes first on any host: 0x0102 is stored as 02 01.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray OvTestBytes::le64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray OvTestBytes::leDouble(double value)
{
    quint64 bits = 0;
    // Copies the bit pattern without converting the number; 1.0 becomes 0x3FF0000000000000.
    std::memcpy(&bits, &value, sizeof(bits));
    return le64(bits);
}

QByteArray OvTestBytes::pointBytes(double x, double y, double z)
{
    return leDouble(x) + leDouble(y) + leDouble(z);
}

OvTDataMatrix2D<double> OvTestGrids::makeMatrix(quint32 cols, quint32 rows, const std::vector<double>& cells,
                                                double blank)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = blank;
    m.Create(cols, rows);
    // The length comes from cells, so cells must hold cols * rows values.
    std::copy(cells.begin(), cells.end(), m.data.get());
    return m;
}

std::vector<double> OvTestGrids::cellsOf(const OvTDataMatrix2D<double>& matrix)
{
    return std::vector<double>(matrix.data.get(), matrix.data.get() + matrix.GetCellCount());
}

std::vector<double> OvTestGrids::valuesOf(Ov2DGridRegularObj& grid)
{
    OvTDataMatrix2D<double> m;
    if (!grid.GetGridDataArray(m))
        return {};
    return cellsOf(m);
}

void OvTestGrids::fillGrid(Ov2DGridRegularObj& grid, const QString& name, quint32 cols, quint32 rows,
                           const std::vector<double>& cells, double x0, double y0, double x1, double y1)
{
    grid.SetID(OvObject::CreateUniqueID());
    grid.SetName(name);
    Ov2DGridRegularObjInfo* info = grid.GetRegularGridObjInfo();
    info->colCount = cols;
    info->rowCount = rows;
    info->originX = x0;
    info->originY = y0;
    info->colEndX = x1;
    info->colEndY = y0;
    info->rowEndX = x0;
    info->rowEndY = y1;
    info->invalidValue = kBlank;
    const OvTDataMatrix2D<double> m = makeMatrix(cols, rows, cells);
    info->dataMin = m.GetMinValue();
    info->dataMax = m.GetMaxValue();
    // Uses dataMin and dataMax, so they have to be set before this.
    info->limit.SetLimit(x0, y0, info->dataMin, x1, y1, info->dataMax);
    grid.SetGridDataArray(m);
}

void OvCompareHistogram(const OvHistgram& histogram, const QVector<int>& binCounts)
{
    QCOMPARE(int(histogram.GetSize()), 256);
    int total = 0;
    for (int i = 0; i < 256; ++i)
        total += histogram.GetValue(quint16(i));
    int expectedTotal = 0;
    for (int i = 0; i < binCounts.size(); i += 2) {
        QCOMPARE(histogram.GetValue(quint16(binCounts[i])), binCounts[i + 1]);
        expectedTotal += binCounts[i + 1];
    }
    // Comparing totals covers the unlisted bins without naming them: for pairs (3, 2) and (7, 1)
    // the total must be 3, and a count elsewhere raises it. A bin listed twice would be expected
    // twice.
    QCOMPARE(total, expectedTotal);
}

void OvVerifyCreatedByName(const QString& name, const QString& base)
{
    const QByteArray latin = name.toLatin1();
    OvRuntimeClass* record = OvRuntimeClass::FromName(latin.constData());
    QVERIFY(record);
    QCOMPARE(QString::fromLatin1(record->m_pBaseClass->m_lpszClassName), base);
    std::unique_ptr<OvObject> object(record->InstanceObject());
    QVERIFY(object);
    // Compares record addresses, so a class that reports its base's record fails here.
    QCOMPARE(object->GetRuntimeClass(), record);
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
