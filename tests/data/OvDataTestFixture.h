#pragma once

#include "OvDataMsgRoute.h"
#include "OvEventsLog.h"
#include "OvMsgRouteApplication.h"
#include "OvTDataMatrix2D.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <vector>

class Ov2DGridRegularObj;
class OvHistgram;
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

// Fields of stored files, for assembling them independently of the writers.
namespace OvTestBytes {
QByteArray le16(quint16 value);
QByteArray le64(quint64 value);
QByteArray leDouble(double value);
// A point as three doubles: x, y, z.
QByteArray pointBytes(double x, double y, double z);
} // namespace OvTestBytes

// Values of regular grids, for filling grids the way the grid readers do.
namespace OvTestGrids {
// The blank value every grid of the system stores.
constexpr double kBlank = 1.70141e38;
// A cols x rows matrix of the given cells, row 0 first.
OvTDataMatrix2D<double> makeMatrix(quint32 cols, quint32 rows, const std::vector<double>& cells,
                                   double blank = kBlank);
std::vector<double> cellsOf(const OvTDataMatrix2D<double>& matrix);
// The grid's values as stored; empty when they cannot be read.
std::vector<double> valuesOf(Ov2DGridRegularObj& grid);
// Gives the grid a fresh id, the name, an axis-aligned geometry from (x0, y0) to (x1, y1),
// the value range of the cells and the cells themselves.
void fillGrid(Ov2DGridRegularObj& grid, const QString& name, quint32 cols, quint32 rows,
              const std::vector<double>& cells, double x0, double y0, double x1, double y1);
} // namespace OvTestGrids

// Checks a 256-bin histogram: the bins of the (bin, count) pairs hold those counts and
// every other bin is empty. A caller with more checks after it returns first when
// QTest::currentTestFailed().
void OvCompareHistogram(const OvHistgram& histogram, const QVector<int>& binCounts);
// Checks that the runtime class of that name derives directly from base and creates
// objects of its own class.
void OvVerifyCreatedByName(const QString& name, const QString& base);

#define OV_DATA_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        OvTestApplication app(argc, argv);                                                                            \
        TestClass test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
