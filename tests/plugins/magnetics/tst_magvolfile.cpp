/*
 * Checks that magnetic line lists survive the trip to a volume file and back, and that volumes and
 * their handles keep hold of that data. The helpers build the expected bytes field by field
 * without the writer, and the same station tables also feed the list given to it, so the two can
 * be compared byte for byte. Damaged variants of those bytes then go to the reader, which must
 * refuse them with one exact message. The remaining tests follow the data file through saving,
 * continuing and copying, and the shared list through the lives of its handles.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvMagneticProspectVolumeFile.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"

#include <QtTest>

namespace {

// The reader matches this flag without regard to case: the lower-case row below must load.
const QString kFlag = QStringLiteral("OV_MAGNETIC_PROSPECTING_DATA_FILE_FLAG_VERSION_1");

// Each station writes its own value count, so the format does not rest on all stations having
// equally many values.
struct Station
{
    double number, x, y;
    std::vector<float> values;
};

// Hands over the float's four bytes as they lie in memory, so the expected bytes follow the byte
// order of the machine running the test.
OvBytes& f32(OvBytes& b, float v)
{
    return b.raw(&v, 4);
}

OvBytes& f64(OvBytes& b, double v)
{
    return b.raw(&v, 8);
}

// One line record as the file holds it; the counts can be overridden to damage it.
OvBytes& record(OvBytes& b, qint64 number, const std::vector<Station>& stations, qint16 version = 1,
                quint64 xCount = ~0ull)
{
    // The part that does not grow with the stations is 2 + 8 + 4 bytes here plus four counts of 8
    // bytes, 46 in all.
    b.u16(quint16(version)).i64(number);
    f32(b, 1.70141e38f);
    b.u64(stations.size());
    for (const Station& s : stations)
        f64(b, s.number);
    // Only the count is changed by the override; every x is still written, so a wrong count leaves
    // the bytes after it out of step. The default of all ones means the true count.
    b.u64(xCount == ~0ull ? stations.size() : xCount);
    for (const Station& s : stations)
        f64(b, s.x);
    b.u64(stations.size());
    for (const Station& s : stations)
        f64(b, s.y);
    b.u64(stations.size());
    for (const Station& s : stations) {
        b.u64(s.values.size());
        for (float v : s.values)
            f32(b, v);
    }
    return b;
}

// Stops before the has-data byte. The caller adds b(false), or b(true) with a line count and that
// many records.
OvBytes header(const QString& flag = kFlag, quint16 version = 1)
{
    OvBytes b;
    b.str(flag).u16(version);
    return b;
}

const std::vector<Station> kLine7 = {{1, 0, 5, {1.5f, 2.5f}}, {2, 10, 5, {3.5f, 4.5f}}};
const std::vector<Station> kLine8 = {{1, 0, 15, {5.5f, 6.5f}}, {2, 10, 15, {7.5f, 8.5f}}};

std::unique_ptr<OvMagneticLineList> twoLines()
{
    auto lines = std::make_unique<OvMagneticLineList>();
    // The pairs hold pointers, so the station tables are not copied into the loop.
    for (const auto& pair : {std::make_pair(7, &kLine7), std::make_pair(8, &kLine8)}) {
        auto line = std::make_unique<OvMagneticLineNo>();
        line->lineNumber = pair.first;
        // The four vectors of a line run in parallel: index i must mean the same station in each,
        // so every pass pushes to all of them.
        for (const Station& s : *pair.second) {
            line->stationNumbers.push_back(s.number);
            line->x.push_back(s.x);
            line->y.push_back(s.y);
            line->values.push_back(s.values);
        }
        lines->push_back(std::move(line));
    }
    return lines;
}

} // namespace

class TestMagVolFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    // The file byte for byte: flag (104 bytes), version, has data, line count and the
    // records of 46 + 32 S + 4 N S bytes each.
    void writesTheSpecifiedBytes()
    {
        const QString path = m_project->folder() + QStringLiteral("/written.magvol");
        OvMagneticVolumeData handle;
        handle.SetLines(twoLines());
        OvMagneticProspectVolumeFile file;
        QVERIFY(file.WriteVolumeFile(path, &handle));
        OvBytes expected = header();
        expected.b(true).u64(2);
        record(expected, 7, kLine7);
        record(expected, 8, kLine8);
        const QByteArray bytes = ovReadFile(path);
        // 107 bytes of flag, version and has-data byte, 8 of line count, then 46 + 64 + 16 = 126
        // for each record: 367 in all.
        QCOMPARE(bytes.size(), 107 + 8 + 2 * (46 + 32 * 2 + 4 * 2 * 2));
        QCOMPARE(bytes, expected.bytes);

        // A second, empty handle takes the result, so nothing checked below can come from the list
        // that was written.
        OvMagneticVolumeData back;
        QVERIFY(file.ReadVolumeFile(path, &back));
        QVERIFY(back.GetLines());
        QCOMPARE(back.GetLines()->size(), size_t(2));
        const OvMagneticLineNo& second = *back.GetLines()->at(1);
        QCOMPARE(second.lineNumber, qint64(8));
        QCOMPARE(second.y, (std::vector<double>{15, 15}));
        QCOMPARE(second.values[1], (std::vector<float>{7.5f, 8.5f}));
    }

    void readsDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString format = QStringLiteral("File format error. [%1] is not magnetic volume file format.");
        const QString version = QStringLiteral("File version error. Version of file [%1] is not 1.");
        const QString records = QStringLiteral("File to read file [%1].");

        QTest::newRow("empty file") << QByteArray() << false << format;
        QTest::newRow("other flag") << header(QStringLiteral("OV_SOMETHING_ELSE")).b(false).bytes << false << format;
        QTest::newRow("version 2") << header(kFlag, 2).b(false).bytes << false << version;
        // The case of the flag is the one difference from a good file that the reader must accept.
        QTest::newRow("lower-case flag") << header(kFlag.toLower()).b(false).bytes << true << QString();
        QTest::newRow("no data") << header().b(false).bytes << true << QString();
        OvBytes third = header();
        third.b(true).u64(3);
        // The innermost call runs first, so the records come out as 1, 2, 3. Two good records
        // precede the bad one, which shows that lines already read are dropped as well.
        record(record(record(third, 1, kLine7), 2, kLine8), 3, kLine7, 2);
        QTest::newRow("third record of version 2") << third.bytes << false << records;
        OvBytes whole = header();
        whole.b(true).u64(1);
        record(whole, 1, kLine7);
        // Leaves one byte of the last float, so everything up to the final value reads well before
        // the file ends.
        QTest::newRow("truncated in the values") << whole.bytes.left(whole.bytes.size() - 3) << false << records;
        QTest::newRow("truncated after the line count") << whole.bytes.left(107 + 8) << false << records;
        // The file ends right after this count of 2^62 lines; it must end in the usual message,
        // not in an attempt to make room for them.
        QTest::newRow("huge line count") << header().b(true).u64(quint64(1) << 62).bytes << false << records;
        OvBytes hugeStations = header();
        hugeStations.b(true).u64(1).u16(1).i64(1);
        // 2^61 stations of 8 bytes are 2^64 bytes, which wraps to 0 in 64 bits, so a size check
        // that multiplies first would let the count through.
        f32(hugeStations, 0).u64(quint64(1) << 61);
        QTest::newRow("huge station count") << hugeStations.bytes << false << records;
        OvBytes ragged = header();
        ragged.b(true).u64(1);
        // Two stations, but an x count of 1: the counts within a record must agree.
        record(ragged, 1, kLine7, 1, 1);
        QTest::newRow("fewer x than stations") << ragged.bytes.left(ragged.bytes.size()) << false << records;
    }

    void readsDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        const QString path = m_project->folder() + QStringLiteral("/damaged.magvol");
        QVERIFY(ovMagWrite(path, bytes));
        OvMagLogRecorder log;
        OvMagneticVolumeData handle;
        OvMagneticProspectVolumeFile file;
        QCOMPARE(file.ReadVolumeFile(path, &handle), ok);
        // A failure hands over nothing: no partial list.
        if (!ok) {
            QVERIFY(!handle.GetLines());
            // The whole list is compared, so a second message for the same failure would also fail
            // the row.
            QCOMPARE(log.texts, QStringList{message.arg(path)});
        } else {
            QVERIFY(log.texts.isEmpty());
        }
    }

    void unopenableFileIsReported()
    {
        const QString path = m_project->folder() + QStringLiteral("/missing.magvol");
        OvMagLogRecorder log;
        OvMagneticVolumeData handle;
        QVERIFY(!OvMagneticProspectVolumeFile().ReadVolumeFile(path, &handle));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for reading.").arg(path)});
    }

    // A volume whose values cannot be read writes nothing and says so, never "no data".
    void volumeWithoutValuesWritesNothing()
    {
        OvMagneticProspectVolume volume;
        volume.SetID(OvObject::CreateUniqueID());
        const QString path = m_project->folder() + QStringLiteral("/nothing.magvol");
        OvMagLogRecorder log;
        OvMagneticVolumeData handle(&volume);
        // The volume has an ID but was given no data, so the handle has nothing to load.
        QVERIFY(!OvMagneticProspectVolumeFile().WriteVolumeFile(path, &handle));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Fail to find data file to read!")});
    }

    // A continued volume that was saved before keeps its new slice through a save and a
    // reload: the newest data file is the one read and the one the save moves into place.
    void continuedVolumeSurvivesSaveAndReload()
    {
        // Two lines of three stations with one value each; the value l * 10 + s tells line and
        // station apart.
        auto volume = ovMakeVolume(2, 3, 1, [](int l, int s, int) { return l * 10 + s; });
        QVERIFY(volume);
        const QString objectFile = m_project->folder() + QStringLiteral("/volume.obj");
        {
            OrveArchive ar(objectFile, OrveArchive::eStore);
            QVERIFY(volume->Serialize(ar));
            QVERIFY(ar.Commit());
        }
        const QString permanent = volume->getMagneticVolumeFileName();
        QVERIFY(QFile::exists(permanent));
        // An empty pending name means that the save has moved the data file to its permanent
        // place.
        QVERIFY(volume->GetPendingFileName().isEmpty());

        QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        QCOMPARE(volume->GetSliceCount(), 2u);
        QVERIFY(!volume->GetPendingFileName().isEmpty());
        {
            // The handle lives only in this block, so its hold on the lines ends before the volume
            // is saved again.
            OvMagneticVolumeData handle(volume.get());
            QVERIFY(handle.GetLines());
            QCOMPARE(handle.GetLines()->at(1)->values[2].size(), size_t(2));
        }
        {
            OrveArchive ar(objectFile, OrveArchive::eStore);
            QVERIFY(volume->Serialize(ar));
            QVERIFY(ar.Commit());
        }
        OvMagneticVolumeData reread;
        // Reads the permanent file through a handle without a volume, so the second slice must
        // really be on disk and not just in a shared list.
        QVERIFY(OvMagneticProspectVolumeFile().ReadVolumeFile(permanent, &reread));
        QCOMPARE(reread.GetLines()->at(1)->values[2].size(), size_t(2));
    }

    void copyTakesItsOwnDataFile()
    {
        auto volume = ovMakeVolume(1, 2, 1, [](int, int s, int) { return s; });
        OvMagneticProspectVolume copy;
        copy.SetID(OvObject::CreateUniqueID());
        QVERIFY(copy.Copy(volume.get()));
        QVERIFY(!copy.GetPendingFileName().isEmpty());
        // Equal contents under different names: neither volume may depend on the other's pending
        // file.
        QVERIFY(copy.GetPendingFileName() != volume->GetPendingFileName());
        QCOMPARE(ovReadFile(copy.GetPendingFileName()), ovReadFile(volume->GetPendingFileName()));
    }

    // Handles share one list, released with the last; a volume that goes detaches them.
    void handlesShareTheLines()
    {
        auto volume = ovMakeVolume(1, 2, 1, [](int, int s, int) { return s; });
        auto first = std::make_unique<OvMagneticVolumeData>(volume.get());
        auto second = std::make_unique<OvMagneticVolumeData>(volume.get());
        QVERIFY(first->GetLines());
        // Compares the pointers, not the contents: both handles must give the very same list.
        QCOMPARE(second->GetLines(), first->GetLines());
        second.reset();
        QVERIFY(volume->GetSharedLines());
        first.reset();
        QVERIFY(!volume->GetSharedLines());
        OvMagneticVolumeData orphan(volume.get());
        QVERIFY(orphan.GetLines());
        // The handle outlives its volume here, and must then answer null for both volume and lines
        // instead of keeping stale pointers.
        volume.reset();
        QVERIFY(!orphan.GetVolume());
        QVERIFY(!orphan.GetLines());
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestMagVolFile)
#include "tst_magvolfile.moc"
