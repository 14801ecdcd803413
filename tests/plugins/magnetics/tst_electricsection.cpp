/*
 * Exercises the loader that turns a DSAA text grid into an electric prospect section, and the
 * archive round trip of that section and its info. Most tests write grid text to a fresh file in a
 * shared project folder, describe it with a loader parameter and pass that to ReadSection, then
 * check either the returned section or the logged messages. The storage tests serialize an object,
 * compare or patch the bytes on disk, and load them back. The project folder must exist before any
 * test writes a file.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvElectricProspectSection.h"
#include "OvElectricProspectSectionInfo.h"
#include "OvElectricSectionTextFileLoadThread.h"
#include "OvMagneticsTestSupport.h"

#include <QtTest>

namespace {

// The defaults mirror kHeader: 3 by 2 nodes, length 0 to 100, depth -50 to 0, values 1 to 6. A
// test that changes the header's size has to pass matching cols and rows.
OvElectricSectionTaskLoaderParam gridParam(const QString& file, quint32 cols = 3, quint32 rows = 2)
{
    OvElectricSectionTaskLoaderParam param;
    param.SetName(QStringLiteral("Resistivity"));
    param.m_strFileName = file;
    param.m_nCols = cols;
    param.m_nRows = rows;
    param.m_dLengthMin = 0;
    param.m_dLengthMax = 100;
    param.m_dDepthMin = -50;
    param.m_dDepthMax = 0;
    param.m_dValueMin = 1;
    param.m_dValueMax = 6;
    return param;
}

// Tag, size, length range, depth range and value range, one per line. It ends in a newline, so
// values can be appended directly.
const char* kHeader = "DSAA\n3 2\n0 100\n-50 0\n1 6\n";

} // namespace

// Qt Test runs the private slots and feeds each X() the rows built by X_data(), so the two names
// must stay paired.
class TestElectricSection : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so all tests share one folder; write() keeps their grid
    // files apart by number.
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    void readsTheGrid_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("one line") << QByteArray(kHeader) + "1 2 3 4 5 6\n";
        // Line breaks, including the blank one after 2, only separate values; a grid row need not
        // be a text line.
        QTest::newRow("one value per line") << QByteArray(kHeader) + "1\n2\n\n3\n4\n5\n6\n";
        // 3 x 2 = 6 values are taken, so 7, 8 and 9 are left unread without an error.
        QTest::newRow("values after the sixth are ignored") << QByteArray(kHeader) + "1 2 3\n4 5 6 7 8\n9\n";
        QTest::newRow("lower-case tag") << QByteArray(kHeader).replace("DSAA", "dsaa") + "1 2 3 4 5 6";
        QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF") + kHeader + "1 2 3 4 5 6";
    }

    void readsTheGrid()
    {
        QFETCH(QByteArray, text);
        auto section = OvElectricSectionTextFileLoadThread::ReadSection(gridParam(write(text)));
        QVERIFY(section);
        QCOMPARE(section->GetName(), QStringLiteral("Resistivity"));
        QCOMPARE(section->GetColCount(), 3);
        QCOMPARE(section->GetRowCount(), 2);
        // Reading six doubles through the raw pointer relies on the size checks above, since a
        // failed QCOMPARE leaves the function.
        QCOMPARE(std::vector<double>(section->GetSectionData(), section->GetSectionData() + 6),
                 (std::vector<double>{1, 2, 3, 4, 5, 6}));
        // No value lies outside 1 to 6, so the blank value falls back to the default 1.70141e38.
        QCOMPARE(section->GetElectricSectionObjInfo()->invalidValue, 1.70141e38);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("five values") << QByteArray(kHeader) + "1 2 3 4 5"
                                     << "File length is not enough, check the file [%1] please.";
        // Tag matching ignores case, as the lower-case row above shows, but a trailing space is
        // still an error.
        QTest::newRow("tag with a space") << QByteArray(kHeader).replace("DSAA", "DSAA ") + "1 2 3 4 5 6"
                                          << "Surface file [%1] data format error!";
        // With no data at all after the header, the end-of-file message is expected rather than
        // the one for too few values.
        QTest::newRow("ends with the header") << QByteArray(kHeader) << "Skip to the end of the file\n [%1]";
        QTest::newRow("ends inside the header") << QByteArray("DSAA\n3 2\n") << "Skip to the end of the file\n [%1]";
        // An empty message stands for a load that fails without logging anything.
        QTest::newRow("empty file") << QByteArray() << QString();
    }

    void failures()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString file = write(text);
        // Must exist before ReadSection runs, or the messages would not be captured.
        OvMagLogRecorder log;
        QVERIFY(!OvElectricSectionTextFileLoadThread::ReadSection(gridParam(file)));
        // Comparing the whole list also fails on extra messages, not just on a wrong one.
        QCOMPARE(log.texts, message.isEmpty() ? QStringList() : QStringList{message.arg(file)});
    }

    // A grid size far beyond the file fails before anything is allocated.
    void hugeSizeIsRefused()
    {
        const QString file = write(QByteArray(kHeader) + "1 2 3 4 5 6");
        OvMagLogRecorder log;
        // The product of the two sizes, 2^64 - 2^33 + 1, just fits in 64 unsigned bits, but
        // multiplying it by 8 bytes per value would wrap. A length check has to allow for that.
        QVERIFY(!OvElectricSectionTextFileLoadThread::ReadSection(gridParam(file, 0xFFFFFFFFu, 0xFFFFFFFFu)));
        QCOMPARE(log.texts,
                 QStringList{QStringLiteral("File length is not enough, check the file [%1] please.").arg(file)});
    }

    void unopenableFileIsReported()
    {
        const QString missing = m_project->folder() + QStringLiteral("/missing.grd");
        OvMagLogRecorder log;
        QVERIFY(!OvElectricSectionTextFileLoadThread::ReadSection(gridParam(missing)));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for reading.").arg(missing)});
    }

    void blankIsTheFirstValueOutsideTheRange()
    {
        const double values[] = {1800, 1.70141e38, 1706.86, 3000};
        // The arguments after the values are maximum, minimum and count. 1800 is in range, so the
        // second value is returned and the later 3000 is not considered.
        QCOMPARE(OvElectricSectionTextFileLoadThread::FindGridBlankValue(values, 2048.38, 1706.86, 4), 1.70141e38);
        const double inside[] = {1800, 1900};
        QCOMPARE(OvElectricSectionTextFileLoadThread::FindGridBlankValue(inside, 2048.38, 1706.86, 2), 1.70141e38);
        // -5 is below the minimum and comes before 1.70141e38, so it wins: position decides, not
        // size.
        const double negative[] = {1800, -5, 1.70141e38};
        QCOMPARE(OvElectricSectionTextFileLoadThread::FindGridBlankValue(negative, 2048.38, 1706.86, 3), -5.0);
    }

    void traceFromTheControlPoints_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<QPointF>>("trace");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("three points") << QList<QPointF>{{0, 0}, {100, 0}, {100, 50}}
                                      << QList<QPointF>{{0, 0}, {100, 0}, {100, 50}} << QRectF(0, 0, 100, 50);
        // One point makes no line, so it is dropped as if none were given. The trace then runs
        // along y = 0 over the length range, and the box takes its y limits from the depth range,
        // -50 to 0.
        QTest::newRow("one point") << QList<QPointF>{{7, 7}} << QList<QPointF>{{0, 0}, {100, 0}}
                                   << QRectF(0, -50, 100, 50);
        QTest::newRow("none") << QList<QPointF>{} << QList<QPointF>{{0, 0}, {100, 0}} << QRectF(0, -50, 100, 50);
    }

    void traceFromTheControlPoints()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<QPointF>, trace);
        QFETCH(QRectF, box);
        OvElectricSectionTaskLoaderParam param = gridParam(write(QByteArray(kHeader) + "1 2 3 4 5 6"));
        for (const QPointF& p : points)
            param.m_controlPoints.emplace_back(p.x(), p.y());
        auto section = OvElectricSectionTextFileLoadThread::ReadSection(param);
        QVERIFY(section);
        OvElectricProspectSectionInfo* info = section->GetElectricSectionObjInfo();
        QList<QPointF> got;
        for (const Ov2DPoint& p : info->controlPoints)
            got << QPointF(p.x, p.y);
        QCOMPARE(got, trace);
        QCOMPARE(info->controlPointCount, qint32(trace.size()));
        QCOMPARE(info->limit.GetMinX(), box.left());
        QCOMPARE(info->limit.GetMaxX(), box.right());
        QCOMPARE(info->limit.GetMinY(), box.top());
        QCOMPARE(info->limit.GetMaxY(), box.bottom());
        // Z comes from the depth range whichever trace is used.
        QCOMPARE(info->limit.GetMinZ(), -50.0);
        QCOMPARE(info->limit.GetMaxZ(), 0.0);
    }

    void progressPerRow()
    {
        OvElectricSectionTaskLoaderParam param =
            gridParam(write(QByteArray("DSAA\n2 4\n0 1\n0 3\n1 8\n1 2 3 4 5 6 7 8\n")), 2, 4);
        QList<int> percents;
        QVERIFY(OvElectricSectionTextFileLoadThread::ReadSection(param, [&](int p) {
            percents << p;
            return true;
        }));
        // Row r of 4 reports r * 100 / 4, so the last call gives 75 and 100 is never sent.
        QCOMPARE(percents, (QList<int>{0, 25, 50, 75}));
    }

    // The values sit in the object file: two int32 sizes and cols x rows doubles.
    void storesItsValues()
    {
        auto section = OvElectricSectionTextFileLoadThread::ReadSection(
            gridParam(write(QByteArray(kHeader) + "1 2 3 4 5 6")));
        QVERIFY(section);
        const QString path = m_project->folder() + QStringLiteral("/section.obj");
        {
            // The inner scope closes the archive before the file is read back.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(section->Serialize(ar));
            QVERIFY(ar.Commit());
        }
        const QByteArray bytes = ovReadFile(path);
        OvBytes tail;
        // The expected ending is 2 + 4 + 4 + 6 x 8 = 58 bytes, with the columns stored before the
        // rows.
        tail.u16(1).i32(3).i32(2);
        for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
            tail.raw(&v, 8);
        QVERIFY(bytes.endsWith(tail.bytes));
        OvElectricProspectSection back;
        {
            OrveArchive ar(path, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
        }
        QCOMPARE(std::vector<double>(back.GetSectionData(), back.GetSectionData() + 6),
                 (std::vector<double>{1, 2, 3, 4, 5, 6}));
        // No control points were supplied, so these two are the ends of the fallback trace.
        QCOMPARE(back.GetElectricSectionObjInfo()->controlPoints.size(), size_t(2));

        // Sizes other than the info's, or values cut short, fail without allocating them.
        for (const QByteArray& damaged :
             {bytes.left(bytes.size() - 8), QByteArray(bytes).replace(tail.bytes, OvBytes().u16(1).i32(3000).i32(2000).bytes)}) {
            QVERIFY(ovMagWrite(path, damaged));
            OvElectricProspectSection broken;
            OrveArchive ar(path, OrveArchive::eLoad);
            QVERIFY(!broken.Serialize(ar));
            QVERIFY(!broken.GetSectionData());
        }
    }

    // A control-point count beyond the file fails before anything is allocated.
    void infoBoundsTheControlPointCount()
    {
        OvElectricProspectSectionInfo info;
        info.cols = 3;
        info.rows = 2;
        info.controlPoints = {Ov2DPoint(0, 0), Ov2DPoint(1, 1)};
        const QString path = m_project->folder() + QStringLiteral("/info.obj");
        {
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QByteArray bytes = ovReadFile(path);
        OvBytes count;
        count.i32(2);
        // The points end the file: two points of two doubles take 32 bytes, and the int32 count
        // sits in the 4 bytes before them.
        const int at = bytes.size() - 32 - 4;
        // Confirms the offset before patching, so a changed layout fails here instead of
        // corrupting some other field.
        QCOMPARE(bytes.mid(at, 4), count.bytes);
        bytes.replace(at, 4, OvBytes().i32(0x7FFFFFFF).bytes);
        QVERIFY(ovMagWrite(path, bytes));
        OvElectricProspectSectionInfo back;
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(ar));
        QVERIFY(back.controlPoints.empty());
    }

private:
    // The counter rises on each call, giving grid1.grd, grid2.grd and so on, so no test overwrites
    // an earlier grid.
    QString write(const QByteArray& text)
    {
        const QString path = m_project->folder() + QStringLiteral("/grid%1.grd").arg(++m_nFiles);
        ovMagWrite(path, text);
        return path;
    }

    std::unique_ptr<OvUiTestProject> m_project;
    int m_nFiles = 0;
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
OV_UI_TEST_MAIN(TestElectricSection)
#include "tst_electricsection.moc"
