/*
 * Fills archives that keep their data in memory, copies that data to a file or stream and back,
 * and checks that the values survive. The memory grows in sections by a set step up to a maximum,
 * and the file copy holds a total, a count and then the sections with their lengths. A file
 * archive and a memory archive must go in the same direction for a copy. The tests use small steps
 * and limits, and damaged headers, to reach the edges of these rules.
 */
#include "OrveArchive.h"
#include "OvArchive.h"
#include "OvStreamArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// Counts the calls of AlertError in place of what the base class does there, so a test can ask
// whether and how often an error was raised.
class RecordingArchive : public OvArchive
{
public:
    using OvArchive::OvArchive;
    void AlertError() override { ++errors; }
    // Gives -1 when there is no buffer manager, which sets that case apart from a manager with no
    // sections.
    int SectionCount() const { return GetBufferMgr() ? GetBufferMgr()->GetSectCount() : -1; }
    int errors = 0;
};

class RecordingStreamArchive : public OvStreamArchive
{
public:
    using OvStreamArchive::OvStreamArchive;
    void AlertError() override { ++errors; }
    int errors = 0;
};

// Writes the sample that checkSample reads back. The two must name the same types in the same
// order, so change them together.
void fillSample(OvArchive& ar)
{
    ar << 42 << 2.5 << QStringLiteral("memory") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
       << QColor(1, 2, 3, 4) << QRect(1, 2, 3, 4) << static_cast<qint64>(-9);
}

// A failed check returns from this function only; the calling test goes on, though the failure is
// recorded.
void checkSample(OvArchive& ar)
{
    int i = 0;
    double d = 0;
    QString s;
    QStringList l;
    QColor c;
    QRect r;
    qint64 q = 0;
    ar >> i >> d >> s >> l >> c >> r >> q;
    QVERIFY(ar.IsOk());
    QCOMPARE(i, 42);
    QCOMPARE(d, 2.5);
    QCOMPARE(s, QStringLiteral("memory"));
    QCOMPARE(l, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(c, QColor(1, 2, 3, 4));
    QCOMPARE(r, QRect(1, 2, 3, 4));
    QCOMPARE(q, qint64(-9));
}

} // namespace

class TestMemoryArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void sectionsFollowWrites()
    {
        RecordingArchive store(OvArchive::eStore, 1024, 1u << 20);
        QByteArray a(1000, 'a');
        QByteArray b(30, 'b');
        store.WriteToBuffer(a.constData(), 1000);
        // The first 1000 bytes leave 1024 - 1000 = 24 in the first section, too few for these 30,
        // so a second section is needed.
        store.WriteToBuffer(b.constData(), 30);
        QCOMPARE(store.SectionCount(), 2);
        QCOMPARE(store.errors, 0);

        const QString path = m_dir.filePath(QStringLiteral("chain.bin"));
        {
            OrveArchive file(path, OrveArchive::eStore);
            QVERIFY(file.Serialize(store));
            QVERIFY(file.Commit());
        }
        // T, k, then each section whole with its allocated length.
        QCOMPARE(QFileInfo(path).size(), qint64(4 + 4 + 2 * (4 + 1024)));
        // The cursor stands past the end: no more writes until the buffer is cleared.
        store << 1;
        QVERIFY(store.errors > 0);
        store.ClearBuffer();
        QVERIFY(store.IsOk());
        store << 1;
        QVERIFY(store.IsOk());

        RecordingArchive load(OvArchive::eLoad, 1024, 1u << 20);
        OrveArchive file(path, OrveArchive::eLoad);
        QVERIFY(file.Serialize(load));
        QByteArray ra(1000, '\0');
        QByteArray rb(30, '\0');
        // Read in the same sizes as written, 1000 and then 30, so the second read has to find its
        // way into the next section.
        load.ReadFromBuffer(ra.data(), 1000);
        load.ReadFromBuffer(rb.data(), 30);
        QCOMPARE(ra, a);
        QCOMPARE(rb, b);
        QCOMPARE(load.errors, 0);
    }

    void valuesRoundTripThroughFile()
    {
        // The sample is larger than the 16-byte step, so the values spread over more than one
        // section.
        OvArchive store(OvArchive::eStore, 16, 1u << 20);
        fillSample(store);
        const QString path = m_dir.filePath(QStringLiteral("values.bin"));
        {
            OrveArchive file(path, OrveArchive::eStore);
            QVERIFY(file.Serialize(store));
        }
        OvArchive load(OvArchive::eLoad, 16, 1u << 20);
        OrveArchive file(path, OrveArchive::eLoad);
        QVERIFY(file.Serialize(load));
        checkSample(load);
    }

    void limitsAndRefusals()
    {
        // The first section is the larger of the write and the auto-increase size.
        RecordingArchive small(OvArchive::eStore, 1024, 1000);
        // An int needs 4 bytes, but the first section would be the larger of 4 and 1024, and 1024
        // is over the maximum of 1000.
        small << 1;
        QVERIFY(small.HasError());
        RecordingArchive fits(OvArchive::eStore, 100, 1000);
        QByteArray block(1000, 'x');
        // Here the larger of 1000 and 100 is 1000, just the maximum, so the write fits. The int
        // that follows finds no room left.
        fits.WriteToBuffer(block.constData(), 1000);
        QVERIFY(fits.IsOk());
        fits << 1;
        QVERIFY(fits.HasError());

        RecordingArchive noChain(OvArchive::eLoad, 16, 100);
        int v = 7;
        // Nothing was loaded, so the read has no data to take: the value stays and the error is
        // raised exactly once.
        noChain >> v;
        QCOMPARE(v, 7);
        QCOMPARE(noChain.errors, 1);

        // A step of zero could never make room; it is refused and the old step of 16 stays in
        // force.
        QVERIFY(!noChain.SetAutoIncreaseSize(0));
        QCOMPARE(noChain.GetAutoIncreaseSize(), 16u);
        QVERIFY(noChain.SetAutoIncreaseSize(32));

        // Mismatched directions copy nothing.
        OvArchive store(OvArchive::eStore, 16, 100);
        OrveArchive loading(m_dir.filePath(QStringLiteral("absent")), OrveArchive::eLoad);
        QVERIFY(!loading.Serialize(store));
    }

    void damagedFileCopies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint64>("maxSize");
        // The total is 0x1000 = 4096 against a maximum of 100.
        QTest::newRow("total over maximum") << QByteArray::fromHex("00100000 01000000 00100000") << quint64(100);
        // Announces 4294967295 sections with no bytes behind the header.
        QTest::newRow("count past end") << QByteArray::fromHex("10000000 ffffffff") << quint64(1000);
        // The section's length is 2147483647 in a total of 4. The maximum is set one higher, at
        // 2147483648, so that it is not what refuses the section.
        QTest::newRow("section over total") << QByteArray::fromHex("04000000 01000000 ffffff7f 00") << quint64(1u << 31);
        // Total and section length agree at 64 and lie under the maximum, but only two bytes
        // follow.
        QTest::newRow("section past end") << QByteArray::fromHex("40000000 01000000 40000000 0102") << quint64(1000);
        QTest::newRow("truncated") << QByteArray::fromHex("0400") << quint64(1000);
    }

    void damagedFileCopies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint64, maxSize);
        const QString path = m_dir.filePath(QStringLiteral("damaged.bin"));
        QFile f(path);
        // The rows share one file name; truncating keeps the tail of a longer row out of a shorter
        // one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        RecordingArchive load(OvArchive::eLoad, 16, maxSize);
        OrveArchive file(path, OrveArchive::eLoad);
        QVERIFY(!file.Serialize(load));
        int v = 3;
        load >> v;
        QCOMPARE(v, 3);
    }

    // Storing runs from BeginStoring through the writes to EndStoring, which is given the stream;
    // loading runs from BeginLoading, which is given the stream, to EndLoading and then the reads.
    // The input stream is already closed when the sample is checked, so the values come from
    // memory.
    void streamArchive()
    {
        const std::string path = m_dir.filePath(QStringLiteral("stream.txt")).toStdString();
        OvStreamArchive store(OvArchive::eStore, 8, 1u << 20);
        QVERIFY(store.BeginStoring());
        fillSample(store);
        {
            std::fstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
            QVERIFY(store.EndStoring(out));
        }
        RecordingStreamArchive load(OvArchive::eLoad, 8, 1u << 20);
        {
            std::fstream in(path, std::ios::in | std::ios::binary);
            QVERIFY(load.BeginLoading(in));
        }
        QVERIFY(load.EndLoading());
        checkSample(load);
        QCOMPARE(load.errors, 0);

        // A total above the maximum, and a store-mode archive, refuse to load.
        RecordingStreamArchive tooSmall(OvArchive::eLoad, 8, 4);
        std::fstream in(path, std::ios::in | std::ios::binary);
        QVERIFY(!tooSmall.BeginLoading(in));
        QVERIFY(tooSmall.errors > 0);
        // A fresh stream, since the refused load before may have moved the other one from its
        // start.
        std::fstream in2(path, std::ios::in | std::ios::binary);
        QVERIFY(!store.BeginLoading(in2));
    }
};

QTEST_GUILESS_MAIN(TestMemoryArchive)
#include "tst_memoryarchive.moc"
