/*
 * Pins down the stored form of contour curves byte by byte, both in their own file and inside an
 * archive. The expected bytes are put together by hand from small little-endian pieces, so the
 * writer is checked against an independent layout and not just against the reader. The damage
 * tests overwrite or cut those bytes at computed offsets, then check the message and how much of
 * the caller's curve set has changed. Reading a curve file replaces the levels already held, while
 * loading from an archive appends to them.
 */
#include "Ov3DPolyline.h"
#include "OrveArchive.h"
#include "OvContourCurveData.h"
#include "OvContourCurveDataFile.h"
#include "OvContourLevel.h"
#include "OvDataTestFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

using namespace OvTestBytes;

namespace {

// Takes 43 bytes in the file, without a terminating zero. With the 2-byte version and the 8-byte
// level count the header is 53 bytes long, the base of the offsets used below.
const QByteArray kFlag("OV_KELVARI_MIRS_CONTOUR_CURVES_FILE_FLAG_V1");

// Layout: a 2-byte version, an 8-byte point count, then 24 bytes a point. Two points make 2 + 8 +
// 48 = 58 bytes, and an empty curve is 10.
QByteArray polylineBytes(std::initializer_list<Ov3DPoint> points)
{
    QByteArray bytes = le16(1) + le64(points.size());
    for (const Ov3DPoint& p : points)
        bytes += pointBytes(p.x, p.y, p.z);
    return bytes;
}

// The level owns the polylines added here, and the caller owns the level until it is given to a
// curve set. An empty inner list still creates a polyline, one with no points.
OvContourLevel* newLevel(double value, std::initializer_list<std::initializer_list<Ov3DPoint>> curves)
{
    auto* level = new OvContourLevel;
    level->value = value;
    for (const auto& curve : curves) {
        auto* polyline = new Ov3DPolyline;
        polyline->assign(curve.begin(), curve.end());
        level->polylines.push_back(polyline);
    }
    return level;
}

// Three levels: a curve of two points and an empty curve; none; one curve.
void fillSample(OvContourCurveData& curves)
{
    // The trailing empty braces are a curve without points, which has to be stored and counted
    // like the others.
    curves.AddLevel(newLevel(10.5, {{{1, 2, 10.5}, {3, 4, 10.5}}, {}}));
    curves.AddLevel(newLevel(20, {}));
    curves.AddLevel(newLevel(-5, {{{0, 0, -5}}}));
}

QByteArray sampleBytes()
{
    // Must match fillSample. The header takes 53 bytes and the levels 18 + 58 + 10 = 86, then 18,
    // then 18 + 34 = 52, which makes 209 bytes in all.
    return kFlag + le16(1) + le64(3) +
           (le16(1) + leDouble(10.5) + le64(2) + polylineBytes({{1, 2, 10.5}, {3, 4, 10.5}}) + polylineBytes({})) +
           (le16(1) + leDouble(20) + le64(0)) + (le16(1) + leDouble(-5) + le64(1) + polylineBytes({{0, 0, -5}}));
}

// The archive form of a level 2.5 with the curve (1, 2, 3) and a level -1 without curves.
QByteArray archiveBytes()
{
    // There is no flag in front: the version is at offset 0, the level count at 2 and the first
    // level at 10. The damage rows for the archive form rely on these offsets.
    return le16(1) + le64(2) + le16(1) + leDouble(2.5) + le64(1) + polylineBytes({{1, 2, 3}}) + le16(1) +
           leDouble(-1) + le64(0);
}

// Comparing with == would treat -0.0 and 0.0 as equal and a NaN as different from itself, so the
// raw bytes are compared.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

} // namespace

class TestContourFile : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and removed with the test object. Names such as curves.bin are used more
    // than once, so each test writes its file before reading it.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void emptyCurveSet()
    {
        OvTestProject project;
        const QString name = path(QStringLiteral("empty.curdat"));
        QVERIFY(OvContourCurveDataFile(name).WriteCurves(OvContourCurveData()));
        const QByteArray bytes = OvReadFileBytes(name);
        QCOMPARE(bytes.size(), 53);
        QCOMPARE(bytes, kFlag + le16(1) + le64(0));

        OvContourCurveData curves;
        // This level has to be gone after the read, because a file without levels replaces the set
        // with an empty one.
        curves.AddLevel(newLevel(1, {}));
        QVERIFY(OvContourCurveDataFile(name).IsReadValid());
        QVERIFY(OvContourCurveDataFile(name).ReadCurves(curves));
        QCOMPARE(curves.GetLevelsCount(), 0u);
        QVERIFY(project.logs.isEmpty());
    }

    void storedFormByteForByte()
    {
        OvContourCurveData curves;
        fillSample(curves);
        const QString name = path(QStringLiteral("sample.curdat"));
        QVERIFY(OvContourCurveDataFile(name).WriteCurves(curves));
        QCOMPARE(OvReadFileBytes(name), sampleBytes());

        // A level without curves is 18 bytes.
        OvContourCurveData one;
        one.AddLevel(newLevel(3, {}));
        // The 71 bytes go over a file of 209, so a tail left from the longer content would show in
        // the size. The 18 bytes of the level are 2 for the version, 8 for the value and 8 for the
        // curve count.
        QVERIFY(OvContourCurveDataFile(name).WriteCurves(one));
        QCOMPARE(OvReadFileBytes(name).size(), 53 + 18);

        // Writing over an existing file replaces it.
        QVERIFY(OvContourCurveDataFile(name).WriteCurves(curves));
        QCOMPARE(OvReadFileBytes(name), sampleBytes());
    }

    void roundTripBitForBit()
    {
        // Values that a conversion to text or a careless comparison would lose: infinities,
        // negative zero, the smallest positive double and a NaN.
        const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 1.70141e38, DBL_MAX, -0.0, 5e-324, std::numeric_limits<double>::quiet_NaN()};
        OvContourCurveData curves;
        for (double v : values)
            curves.AddLevel(newLevel(v, {{{v, -v, v}, {0.1, 0.2, 0.3}}}));
        const QString name = path(QStringLiteral("bits.curdat"));
        QVERIFY(OvContourCurveDataFile(name).WriteCurves(curves));

        OvContourCurveData back;
        QVERIFY(OvContourCurveDataFile(name).ReadCurves(back));
        QCOMPARE(back.GetLevelsCount(), curves.GetLevelsCount());
        for (unsigned i = 0; i < back.GetLevelsCount(); ++i) {
            const OvContourLevel* a = curves.GetLevels()[i];
            const OvContourLevel* b = back.GetLevels()[i];
            QVERIFY(sameBits(a->value, b->value));
            QCOMPARE(b->polylines.size(), size_t(1));
            QCOMPARE(b->polylines[0]->size(), size_t(2));
            // Two points of three doubles are 48 bytes. Comparing them as memory also covers the
            // NaN coordinates, which never compare equal as numbers.
            QCOMPARE(std::memcmp(a->polylines[0]->data(), b->polylines[0]->data(), 48), 0);
        }
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("otherMessage");
        QTest::addColumn<int>("levelsAfter"); // -1: the caller's curve set is untouched

        const QString badFlag = QStringLiteral("Invalid file format [%1]. File flag is not [OV_KELVARI_MIRS_CONTOUR_CURVES_FILE_FLAG_V1]");
        const QString badVersion = QStringLiteral("File [%1] format is invalid.");
        const QString damaged = QStringLiteral("File [%1] is truncated or damaged.");
        const QByteArray good = sampleBytes();
        // Header 53, head of the first level 18, its two curves 58 and 10, so the second level
        // starts at offset 139.
        const int level1 = 53 + 18 + 58 + 10; // offset of the second level record

        QTest::newRow("empty file") << QByteArray() << badFlag << QString() << -1;
        QTest::newRow("flag in lower case") << QByteArray(kFlag.toLower() + le16(1) + le64(0)) << badFlag << QString() << -1;
        QTest::newRow("another flag") << QByteArray("OV_KELVARI_MIRS_SCATTERED_ATTR_POINTS_FLAG\0\1\0" + le64(0))
                                      << badFlag << QString() << -1;
        QTest::newRow("flag only") << kFlag << badVersion << QString() << -1;
        QTest::newRow("file version 2") << QByteArray(kFlag + le16(2) + le64(0)) << badVersion << QString() << -1;
        QTest::newRow("no level count") << QByteArray(kFlag + le16(1) + "\0\0\0") << damaged << QString() << -1;
        // Promises one level, but the file ends right after the count. The mismatch is noticed
        // before the caller's set is touched.
        QTest::newRow("level count beyond the file") << QByteArray(kFlag + le16(1) + le64(1)) << damaged << QString() << -1;
        // A count of 2 to the power of 62 can't fit in the file, so it must be refused, not used
        // to reserve memory.
        QTest::newRow("huge level count") << QByteArray(kFlag + le16(1) + le64(quint64(1) << 62)) << damaged << QString() << -1;
        QByteArray bad = good;
        // The first level is complete by the time the bad version is met, so it stays in the set
        // and one level is left.
        bad.replace(level1, 2, le16(2));
        QTest::newRow("second level version 2")
            << bad << damaged << QStringLiteral("Fail to read contour curve polyline, unknow version.") << 1;
        bad = good;
        // Offset 71 is the version of the very first curve. Its level is unfinished when reading
        // stops, so no level remains.
        bad.replace(53 + 18, 2, le16(2));
        QTest::newRow("polyline version 2") << bad << damaged << QStringLiteral("Fail to read polyline, unknow version.") << 0;
        bad = good;
        // Skips the 2-byte version and the 8-byte value of the first level to reach its curve
        // count.
        bad.replace(53 + 10, 8, le64(quint64(1) << 61));
        QTest::newRow("huge polyline count") << bad << damaged << QString() << 0;
        bad = good;
        // Offset 73 holds the point count of the first curve. A hundred points would need 2400
        // bytes, far more than the whole file has.
        bad.replace(53 + 18 + 2, 8, le64(100));
        QTest::newRow("point count beyond the file") << bad << damaged << QString() << 0;
        bad = good;
        // Removes half of the last z value. The first two levels are intact and stay in the set.
        bad.chop(4);
        QTest::newRow("cut in the last point") << bad << damaged << QString() << 2;
        bad = good;
        // Removes the whole last curve, 2 + 8 + 24 bytes, while its level still announces one.
        bad.chop(24 + 8 + 2);
        QTest::newRow("cut before the last polyline") << bad << damaged << QString() << 2;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, otherMessage);
        QFETCH(int, levelsAfter);
        OvTestProject project;
        const QString name = path(QStringLiteral("damaged.curdat"));
        QVERIFY(OvWriteFileBytes(name, bytes));

        OvContourCurveData curves;
        // A marker level: finding the value 99 afterwards shows that a failed read did not touch
        // the set.
        curves.AddLevel(newLevel(99, {{{9, 9, 9}}}));
        QVERIFY(!OvContourCurveDataFile(name).ReadCurves(curves));
        QVERIFY2(project.HasLog(message.arg(name)), qPrintable(message.arg(name)));
        if (!otherMessage.isEmpty())
            QVERIFY(project.HasLog(otherMessage) || project.HasDebugLog(otherMessage));
        if (levelsAfter < 0) {
            QCOMPARE(curves.GetLevelsCount(), 1u);
            QCOMPARE(curves.GetLevels()[0]->value, 99.0);
            // A wrong flag or version already fails the quick check. A damaged body may pass it,
            // so rows with the truncation message are let through here.
            QVERIFY(!OvContourCurveDataFile(name).IsReadValid() || message.startsWith(QStringLiteral("File [%1] is")));
        } else {
            // Once levels are being read, the marker is gone and the levels completed before the
            // damage remain, even though the read reports failure.
            QCOMPARE(int(curves.GetLevelsCount()), levelsAfter);
            if (levelsAfter > 0)
                QCOMPARE(curves.GetLevels()[0]->value, 10.5);
        }
    }

    void namesThatCannotServe()
    {
        OvTestProject project;
        OvContourCurveData curves;
        QVERIFY(!OvContourCurveDataFile().WriteCurves(curves));
        QVERIFY(!OvContourCurveDataFile().ReadCurves(curves));
        QVERIFY(!OvContourCurveDataFile().IsWriteValid());
        // An empty name gives one message for each of the three calls, whether it reads, writes or
        // only checks.
        QCOMPARE(project.logs.size(), 3);
        QVERIFY(project.HasLog(QStringLiteral("File name is empty.")));

        const QString missing = path(QStringLiteral("missing.curdat"));
        QVERIFY(!OvContourCurveDataFile(missing).ReadCurves(curves));
        QVERIFY(project.HasLog(QStringLiteral("Cannot open file [%1] for reading.").arg(missing)));
        // A file that does not exist yet can still be a target for writing.
        QVERIFY(OvContourCurveDataFile(missing).IsWriteValid());

        // The writer does not create missing folders, so opening the file fails.
        const QString noFolder = path(QStringLiteral("no/such/folder.curdat"));
        QVERIFY(!OvContourCurveDataFile(noFolder).WriteCurves(curves));
        QVERIFY(project.HasLog(QStringLiteral("Cannot open file [%1] for writing.").arg(noFolder)));
    }

    void readOnlyFileIsKept()
    {
        if (geteuid() == 0)
            QSKIP("root can write every file");
        OvTestProject project;
        const QString name = path(QStringLiteral("readonly.curdat"));
        QVERIFY(OvWriteFileBytes(name, QByteArray("keep")));
        QFile::setPermissions(name, QFile::ReadOwner);
        OvContourCurveData curves;
        // Only the file is read-only and its folder is not, so replacing the file by a rename
        // would have worked. The refusal has to come from the file's own permission.
        QVERIFY(!OvContourCurveDataFile(name).WriteCurves(curves));
        QVERIFY(project.HasLog(QStringLiteral("File [%1] is not writable.").arg(name)));
        QCOMPARE(OvReadFileBytes(name), QByteArray("keep"));
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
    }

    void levelAndCurveCopies()
    {
        OvContourLevel level;
        level.value = 4;
        QVERIFY(!level.Copy(nullptr));
        std::unique_ptr<OvContourLevel> source(newLevel(7, {{{1, 1, 7}}, {{2, 2, 7}, {3, 3, 7}}}));
        // This curve has to be gone after the copy: two curves are expected, not three.
        level.polylines.push_back(new Ov3DPolyline);
        QVERIFY(level.Copy(source.get()));
        QCOMPARE(level.value, 7.0);
        QCOMPARE(level.polylines.size(), size_t(2));
        QVERIFY(level.polylines[1] != source->polylines[1]);
        QCOMPARE(level.polylines[1]->at(1).x, 3.0);
        // Assigning a level to itself must not clear the curves before copying them.
        level = level;
        QCOMPARE(level.polylines.size(), size_t(2));
        level.RemovePolylines();
        QVERIFY(level.polylines.empty());
        QCOMPARE(level.value, 7.0);

        OvContourCurveData curves;
        fillSample(curves);
        OvContourCurveData copy(curves);
        QCOMPARE(copy.GetLevelsCount(), 3u);
        QVERIFY(copy.GetLevels()[0] != curves.GetLevels()[0]);
        QVERIFY(copy.GetLevels()[0]->polylines[0] != curves.GetLevels()[0]->polylines[0]);
        // Emptying the source first shows that the copy owns its curves. The 4 read next is the y
        // of the second point (3, 4, 10.5).
        curves.RemoveAllLevels();
        QCOMPARE(copy.GetLevels()[0]->polylines[0]->at(1).y, 4.0);
    }

    void archiveForms()
    {
        OvTestProject project;
        OvContourCurveData curves;
        curves.AddLevel(newLevel(2.5, {{{1, 2, 3}}}));
        curves.AddLevel(newLevel(-1, {}));
        const QString name = path(QStringLiteral("curves.bin"));
        {
            OrveArchive ar(name, OrveArchive::eStore);
            QVERIFY(curves.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QCOMPARE(OvReadFileBytes(name), archiveBytes());

        // Loading appends.
        OvContourCurveData back;
        back.AddLevel(newLevel(8, {}));
        {
            OrveArchive ar(name, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
        }
        QCOMPARE(back.GetLevelsCount(), 3u);
        // The level 8 added before loading keeps index 0, so the first loaded level is at index 1.
        QCOMPARE(back.GetLevels()[1]->value, 2.5);
        QCOMPARE(back.GetLevels()[1]->polylines[0]->at(0).z, 3.0);
    }

    void damagedArchiveForms_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("debugMessage"); // empty: none checked

        QTest::newRow("curves version") << 0 << le16(2) << QStringLiteral("OvContourCurveData::Serialize error!");
        QTest::newRow("level version") << 10 << le16(2) << QStringLiteral("OvContourLevel::Serialize error!");
        // Only the count at offset 2 changes, so the archive claims 2 to the power of 50 levels
        // with data for two.
        QTest::newRow("huge level count") << 2 << le64(quint64(1) << 50) << QString();
    }

    void damagedArchiveForms()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, field);
        QFETCH(QString, debugMessage);
        OvTestProject project;
        const QString name = path(QStringLiteral("curves.bin"));
        // The field replaces as many bytes as it has, so the rest of the archive stays at its
        // offsets and just one value is wrong.
        QVERIFY(OvWriteFileBytes(name, archiveBytes().replace(offset, field.size(), field)));
        OrveArchive ar(name, OrveArchive::eLoad);
        OvContourCurveData none;
        QVERIFY(!none.Serialize(ar));
        if (!debugMessage.isEmpty())
            QVERIFY(project.HasDebugLog(debugMessage));
        QCOMPARE(none.GetLevelsCount(), 0u);
    }
};

OV_DATA_TEST_MAIN(TestContourFile)
#include "tst_contourfile.moc"
