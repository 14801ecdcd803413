/*
 * Checks the two kinds of scattered point objects, plain and attributed, against real files in a
 * test project's folder. Setting points writes a temporary file, saving the project turns it into
 * the permanent .scadat or .scaatt file, and reading has to return the newest points whichever
 * file holds them. The byte layout is compared with files built here by hand, and damaged files
 * are planted under the permanent name to see what a reader accepts, reports and leaves untouched.
 * The remaining tests cover copying, removal, destruction, histograms and layer extremes. Each
 * test makes its own project, so no state passes from one to the next.
 */
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cfloat>
#include <memory>
#include <unistd.h>

namespace {
// These flags open the stored files, so changing a letter here means changing the file format. The
// reader has to ignore case and surrounding spaces, but each kind of object must reject the flag
// of the other kind.
const QString kPointsFlag = QStringLiteral("OV_KELVARI_MIRS_SCATTERED_POINT_DATA_BINARY_FILE_VERSION1");
const QString kAttrFlag = QStringLiteral("OV_KELVARI_MIRS_SCATTERED_ATTR_POINTS_FLAG");

// The stored form written independently of the code under test.
class Bytes
{
public:
    // QDataStream writes big-endian unless told otherwise, so the byte order has to be set before
    // the first value goes in.
    Bytes() : m_stream(&m_data, QIODevice::WriteOnly) { m_stream.setByteOrder(QDataStream::LittleEndian); }
    Bytes& text(const QString& s)
    {
        // The length is a 64-bit count of characters, not bytes: the 57 characters of the point
        // flag take 8 + 2 * 57 = 122 bytes.
        m_stream << qint64(s.size());
        // Characters go out one by one as 16-bit units, because QDataStream's own form of a
        // QString starts with a 32-bit length in bytes and would not match this layout.
        for (QChar c : s)
            m_stream << quint16(c.unicode());
        // Returning the builder itself lets a test chain the fields in the order they stand in the
        // file.
        return *this;
    }
    Bytes& i16(qint16 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes& u64(quint64 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes& f64(double v)
    {
        m_stream << v;
        return *this;
    }
    QByteArray data() const { return m_data; }

private:
    // Must stay declared before m_stream: members are built in the order of declaration, and the
    // stream writes into this array through a pointer taken in the constructor.
    QByteArray m_data;
    QDataStream m_stream;
};

// Names of the temporary files directly in the folder. The tests use it to see that a save or a
// destroyed object leaves none behind.
QStringList tempFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files);
}

template <class T>
T* addNew(OvTestProject& p)
{
    auto* object = new T;
    // The ID comes first because the names of the object's data files are derived from it, and
    // because the tests use it to find the object again after a reload.
    object->SetID(OvObject::CreateUniqueID());
    p.project()->AddDataObj(object);
    return object;
}
} // namespace

Q_DECLARE_METATYPE(QByteArray)

class TestScatteredPoints : public QObject
{
    Q_OBJECT

private slots:
    // Pins the plain format: flag, 16-bit version, 64-bit count, then x, y and z of each point as
    // doubles. The file is looked at after the save, since the permanent name is filled only then.
    void pointFileLayoutByteForByte()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        const qint64 id = points->GetID();
        const QString permanent = GetDataObjectFileBaseName(id) + QStringLiteral(".scadat");

        // An empty list is a valid value, not a failure: it is written as a file with a count of
        // zero.
        QVERIFY(points->SetScatteredPoints({}));
        QCOMPARE(points->GetScatteredPointsCount(), quint64(0));
        QVERIFY(p.Save());
        const QByteArray empty = OvReadFileBytes(permanent);
        // The header alone is 122 bytes of flag, 2 of version and 8 of count, which makes 132.
        QCOMPARE(empty.size(), 132);
        QCOMPARE(empty, Bytes().text(kPointsFlag).i16(1).u64(0).data());
        // Starts with a point in it, so the check for an empty result proves that a successful
        // read replaces the caller's vector instead of adding to it.
        std::vector<Ov3DPoint> read{Ov3DPoint(9, 9, 9)};
        QVERIFY(points->GetScatteredPoints(read));
        QVERIFY(read.empty());

        // Values that a detour through text or float would spoil. Comparing bytes also catches a
        // lost sign on -0.0, which a comparison of doubles would let pass because -0.0 == 0.0.
        const std::vector<Ov3DPoint> values{Ov3DPoint(1.5, -2.25, 1e10), Ov3DPoint(-0.0, DBL_MAX, 1.70141e38)};
        QVERIFY(points->SetScatteredPoints(values));
        QVERIFY(p.Save());
        Bytes expected;
        expected.text(kPointsFlag).i16(1).u64(2);
        for (const Ov3DPoint& v : values)
            expected.f64(v.x).f64(v.y).f64(v.z);
        // Two points of 24 bytes follow the 132-byte header, 180 bytes in all.
        QCOMPARE(OvReadFileBytes(permanent), expected.data());
        QCOMPARE(points->GetScatteredPointsCount(), quint64(2));
    }

    // Pins the attributed format, which differs from the plain one in its flag and in the 64-bit
    // value count that each point carries between its z and its values.
    void attrPointFileLayoutByteForByte()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const QString permanent = GetDataObjectFileBaseName(points->GetID()) + QStringLiteral(".scaatt");

        QVERIFY(points->SetScatteredPoints({}));
        QVERIFY(p.Save());
        QCOMPARE(OvReadFileBytes(permanent), Bytes().text(kAttrFlag).i16(1).u64(0).data());

        // Points may carry different numbers of values.
        const std::vector<OvNDPoint> values{OvNDPoint(1, 2, 3, {4, 5}), OvNDPoint(6, 7, 8), OvNDPoint(9, 10, 11, {12})};
        QVERIFY(points->SetScatteredPoints(values));
        QVERIFY(p.Save());
        Bytes expected;
        expected.text(kAttrFlag).i16(1).u64(3);
        // Each line is one point. They take 48, 32 and 40 bytes, so a reader can't jump to the nth
        // point by multiplying but has to walk through the value counts.
        expected.f64(1).f64(2).f64(3).u64(2).f64(4).f64(5);
        expected.f64(6).f64(7).f64(8).u64(0);
        expected.f64(9).f64(10).f64(11).u64(1).f64(12);
        QCOMPARE(OvReadFileBytes(permanent), expected.data());

        std::vector<OvNDPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(3));
        QCOMPARE(read[0].values, std::vector<double>({4, 5}));
        // A point stored with a value count of zero must come back with no values and without
        // shifting the point after it, which the next check reads.
        QVERIFY(read[1].values.empty());
        QCOMPARE(read[2].z, 11.0);
    }

    // Enough points that the writer hands over more than one block.
    void attrPointsPastOneWriteBlock()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const QString permanent = GetDataObjectFileBaseName(points->GetID()) + QStringLiteral(".scaatt");
        // Each point takes 24 + 8 + 8 = 40 bytes, so 30000 of them and the 102-byte header make
        // 1200102 bytes, past the 1048576 that the size check below asks for. Keep the product
        // above that limit if the count or the values change.
        const int count = 30000;
        std::vector<OvNDPoint> values;
        Bytes expected;
        expected.text(kAttrFlag).i16(1).u64(count);
        for (int i = 0; i < count; ++i) {
            values.emplace_back(i, -i, 0.5 * i, std::vector<double>{3.0 * i});
            expected.f64(i).f64(-i).f64(0.5 * i).u64(1).f64(3.0 * i);
        }
        QVERIFY(points->SetScatteredPoints(values));
        QVERIFY(p.Save());
        QVERIFY(expected.data().size() > (1 << 20));
        QVERIFY(OvReadFileBytes(permanent) == expected.data());

        std::vector<OvNDPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            QCOMPARE(read[size_t(i)].x, double(i));
            // A value is tied to its index, so a block that was lost, repeated or written out of
            // order shows up at the first point it affects.
            QCOMPARE(read[size_t(i)].values, std::vector<double>{3.0 * i});
        }
    }

    // Rows for damagedPointFiles: the raw file, whether it must be readable, and the message
    // expected if not. The %1 in a message is filled in by the test, as the path is known only
    // once the object has an ID.
    void damagedPointFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("message");
        const QString format = QStringLiteral("File format error. [%1] is not scattered file format.");
        const QString version = QStringLiteral("File version error. Version of file [%1] is not 1.");
        const QString damaged = QStringLiteral("Data file [%1] is damaged or truncated.");
        const QByteArray onePoint = Bytes().f64(1).f64(2).f64(3).data();

        QTest::newRow("lower-case flag") << Bytes().text(kPointsFlag.toLower()).i16(1).u64(1).data() + onePoint << true
                                         << QString();
        QTest::newRow("padded flag") << Bytes().text(QStringLiteral(" %1 ").arg(kPointsFlag)).i16(1).u64(1).data() +
                                            onePoint
                                     << true << QString();
        QTest::newRow("attribute flag") << Bytes().text(kAttrFlag).i16(1).u64(0).data() << false << format;
        QTest::newRow("empty file") << QByteArray() << false << format;
        // The claimed length of 2^62 characters would be 2^63 bytes, more than a signed 64-bit
        // size can hold. It has to end as a format error, without an attempt to read or allocate
        // that much.
        QTest::newRow("huge flag length") << Bytes().u64(quint64(1) << 62).data() << false << format;
        QTest::newRow("version 2") << Bytes().text(kPointsFlag).i16(2).u64(0).data() << false << version;
        // With nothing after the flag there is no version to compare, so the file counts as
        // damaged and not as having the wrong version.
        QTest::newRow("ends after flag") << Bytes().text(kPointsFlag).data() << false << damaged;
        QTest::newRow("no count") << Bytes().text(kPointsFlag).i16(1).data() << false << damaged;
        QTest::newRow("count beyond data")
            << Bytes().text(kPointsFlag).i16(1).u64(2).data() + onePoint << false << damaged;
        // The count is (2^64 - 1) / 3. Multiplied by 24 bytes a point it wraps around to 2^64 - 8,
        // which is -8 as a signed number, so a check that multiplies first could take it for small
        // enough.
        QTest::newRow("impossible count")
            << Bytes().text(kPointsFlag).i16(1).u64(~quint64(0) / 3).data() << false << damaged;
        // The 12 bytes kept are x and the first half of y.
        QTest::newRow("half a point") << Bytes().text(kPointsFlag).i16(1).u64(1).data() + onePoint.left(12) << false
                                      << damaged;
    }

    // Plants the bytes under the permanent name of an object that was never given points, so both
    // ways of reading find them there.
    void damagedPointFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, message);
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        const QString permanent = GetDataObjectFileBaseName(points->GetID()) + QStringLiteral(".scadat");
        QVERIFY(OvWriteFileBytes(permanent, bytes));

        // Counting the points is quiet: the same answer, nothing told.
        quint64 counted = 99;
        QCOMPARE(points->CountPoints([](const Ov3DPoint& q) { return q.z == 3.0; }, counted), readable);
        QCOMPARE(counted, readable ? quint64(1) : quint64(99));
        // Has to stand before the full read below, which does log a message for a damaged file.
        QVERIFY(p.logs.isEmpty());

        // Another marker point: a failed read must leave the caller's vector exactly as it was.
        std::vector<Ov3DPoint> read{Ov3DPoint(7, 7, 7)};
        QCOMPARE(points->GetScatteredPoints(read), readable);
        if (readable) {
            QCOMPARE(read.size(), size_t(1));
            QCOMPARE(read[0].z, 3.0);
            QVERIFY(p.logs.isEmpty());
        } else {
            QCOMPARE(read.size(), size_t(1));
            QCOMPARE(read[0].x, 7.0);
            QVERIFY2(p.HasLog(message.arg(permanent)), qPrintable(p.logs.isEmpty() ? QString() : p.logs.last().text));
        }
    }

    // Rows for damagedAttrPointFiles. All of them must fail, so there is no column for a readable
    // result.
    void damagedAttrPointFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("Data file [%1] is damaged or truncated.");
        QTest::newRow("scattered flag") << Bytes().text(kPointsFlag).i16(1).u64(0).data()
                                        << QStringLiteral("File format error. [%1] is not scattered file format.");
        QTest::newRow("count beyond data")
            << Bytes().text(kAttrFlag).i16(1).u64(5).f64(1).f64(2).f64(3).u64(0).data() << damaged;
        // 2^61 values of 8 bytes make 2^64, which wraps to 0 in 64 bits. A size check on the
        // product would find room for them, so the count has to be compared in another way.
        QTest::newRow("impossible value count")
            << Bytes().text(kAttrFlag).i16(1).u64(1).f64(1).f64(2).f64(3).u64(quint64(1) << 61).f64(4).data()
            << damaged;
        QTest::newRow("values cut short")
            << Bytes().text(kAttrFlag).i16(1).u64(1).f64(1).f64(2).f64(3).u64(2).f64(4).data() << damaged;
    }

    void damagedAttrPointFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const QString permanent = GetDataObjectFileBaseName(points->GetID()) + QStringLiteral(".scaatt");
        QVERIFY(OvWriteFileBytes(permanent, bytes));

        std::vector<OvNDPoint> read(2);
        QVERIFY(!points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(2));
        QVERIFY(p.HasLog(message.arg(permanent)));
        // The extremes are worked out from the same file, so they fail too, with a message of
        // their own on top of the reader's.
        double maximum = 0;
        double minimum = 0;
        QVERIFY(!points->GetMaxMinLayersValue(maximum, minimum));
        QVERIFY(p.HasLog(QStringLiteral("Fail to calculate layer max and min value.")));
    }

    // Without a temporary or a permanent file a read fails with a message, while the count is
    // simply zero.
    void noPointsYet()
    {
        OvTestProject p;
        OvScatteredPoints points;
        points.SetID(OvObject::CreateUniqueID());
        std::vector<Ov3DPoint> read;
        QVERIFY(!points.GetScatteredPoints(read));
        QVERIFY(p.HasLog(QStringLiteral("Fail to find data file to read!")));
        QCOMPARE(points.GetScatteredPointsCount(), quint64(0));
    }

    // Values set after the first save are the ones read back and saved.
    void newestPointsWinAcrossSaves()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        const qint64 id = points->GetID();
        points->SetName(QStringLiteral("wells"));
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(1, 1, 1)}));
        QVERIFY(p.Save());
        QVERIFY(tempFiles(p.folder()).isEmpty());

        // From here the permanent file still holds the first point and a temporary one holds the
        // two new ones. The read must prefer the temporary file, before the save has merged them.
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(2, 2, 2), Ov3DPoint(3, 3, 3)}));
        std::vector<Ov3DPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(2));
        QVERIFY(p.Save());
        QVERIFY(tempFiles(p.folder()).isEmpty());

        QVERIFY(p.Reload());
        // Objects are looked up by ID after each reload; pointers from before it must not be used
        // again.
        auto* loaded = dynamic_cast<OvScatteredPoints*>(p.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetName(), QStringLiteral("wells"));
        QCOMPARE(loaded->GetScatteredPointsCount(), quint64(2));
        // The vector still holds two points from the earlier read, so a reader that appended would
        // give four.
        QVERIFY(loaded->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[1].z, 3.0);

        // Replacing the points of a loaded object works the same way.
        QVERIFY(loaded->SetScatteredPoints({Ov3DPoint(4, 4, 4)}));
        QVERIFY(p.Save());
        QVERIFY(p.Reload());
        loaded = dynamic_cast<OvScatteredPoints*>(p.project()->FindDataObj(id));
        QVERIFY(loaded->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read[0].x, 4.0);
    }

    // The second set of values is the one that must survive, while the layer names live only in
    // the object's info and are gone after a reload.
    void attrPointsAcrossSavesKeepValuesButNotLayerNames()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const qint64 id = points->GetID();
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        info->layerNames = QStringList{QStringLiteral("porosity"), QStringLiteral("gamma")};
        // The layer count comes from the names in the info: it is already 2 although no points
        // have been set.
        QCOMPARE(points->GetLayerCount(), 2u);
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 1, {0.2, 50}), OvNDPoint(1, 0, 2, {0.3, 70})}));
        QVERIFY(p.Save());
        QVERIFY(points->SetScatteredPoints({OvNDPoint(0, 0, 1, {0.1, 40}), OvNDPoint(1, 0, 2, {0.4, 90})}));
        QVERIFY(p.Save());
        QVERIFY(p.Reload());

        auto* loaded = dynamic_cast<OvScatteredAttrPoints*>(p.project()->FindDataObj(id));
        QVERIFY(loaded);
        // The stored form has no layer names.
        QCOMPARE(loaded->GetLayerCount(), 0u);
        QCOMPARE(loaded->GetScatteredPointsCount(), quint64(2));
        double maximum = 0;
        double minimum = 0;
        QVERIFY(loaded->GetMaxMinLayersValue(maximum, minimum));
        // These are the extremes over all layers of the second set. The first set would have given
        // 70 and 0.2.
        QCOMPARE(maximum, 90.0);
        QCOMPARE(minimum, 0.1);
    }

    // A failed save must not cost the points: they stay readable from the temporary file, and a
    // later save can still bring them to their place.
    void saveFailsWhenThePointFileCannotBeMoved()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(1, 2, 3)}));
        // A folder where the permanent file belongs: the move fails whoever runs the test.
        const QString permanent = GetDataObjectFileBaseName(points->GetID()) + QStringLiteral(".scadat");
        QVERIFY(QDir().mkdir(permanent));
        QVERIFY(!p.Save());
        QVERIFY(QDir().rmdir(permanent));
        std::vector<Ov3DPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(1));
        QVERIFY(p.Save());
        // Asks for a file and not just for existence, since a folder of the same name stood here a
        // moment ago.
        QVERIFY(QFileInfo(permanent).isFile());
    }

    // Makes the folder read-only so that no new file can be created in it, then checks that the
    // object still has its first point and its first count.
    void failedWriteKeepsPreviousPoints()
    {
        // File permissions don't hold back root, so the write would succeed and the test would
        // fail for no fault of the code.
        if (geteuid() == 0)
            QSKIP("root can write into a read-only folder");
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(1, 2, 3)}));
        QFile::Permissions before = QFile::permissions(p.folder());
        QVERIFY(QFile::setPermissions(p.folder(), QFile::ReadOwner | QFile::ExeOwner));
        const bool written = points->SetScatteredPoints({Ov3DPoint(4, 5, 6), Ov3DPoint(7, 8, 9)});
        // The permissions are restored before the result is checked. QVERIFY returns from the test
        // on failure, which would otherwise leave the folder read-only.
        QFile::setPermissions(p.folder(), before);
        QVERIFY(!written);
        QCOMPARE(points->GetScatteredPointsCount(), quint64(1));
        std::vector<Ov3DPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read[0].x, 1.0);
    }

    void copyTakesItsOwnFile()
    {
        OvTestProject p;
        auto* source = addNew<OvScatteredPoints>(p);
        source->SetName(QStringLiteral("source"));
        auto* copy = addNew<OvScatteredPoints>(p);

        // A source without a file has nothing to copy. The copy fails, names the permanent file it
        // looked for, and the target stays without points.
        QVERIFY(!copy->Copy(source));
        const QString sourcePermanent = GetDataObjectFileBaseName(source->GetID()) + QStringLiteral(".scadat");
        QVERIFY(p.HasLog(QStringLiteral("Data file [%1] doesn't exist.").arg(sourcePermanent)));
        std::vector<Ov3DPoint> read;
        QVERIFY(!copy->GetScatteredPoints(read));

        QVERIFY(source->SetScatteredPoints({Ov3DPoint(1, 2, 3), Ov3DPoint(4, 5, 6)}));
        QVERIFY(copy->Copy(source));
        QCOMPARE(copy->GetName(), QStringLiteral("source"));
        QCOMPARE(copy->GetScatteredPointsCount(), quint64(2));
        // Changing the source after the copy shows that the two don't share a file: the copy still
        // has its two points.
        QVERIFY(source->SetScatteredPoints({Ov3DPoint(0, 0, 0)}));
        QVERIFY(copy->GetScatteredPoints(read));
        QCOMPARE(read.size(), size_t(2));
        QVERIFY(!copy->Copy(nullptr));

        QVERIFY(p.Save());
        QStringList files;
        copy->GetDataObjDataFiles(files);
        // After the save the copy names one data file, built from its own ID and not from the
        // source's.
        QCOMPARE(files, QStringList{GetDataObjectFileBaseName(copy->GetID()) + QStringLiteral(".scadat")});
        QVERIFY(QFileInfo::exists(files.first()));
    }

    // Removing an object only puts its file on the project's list. The file stays on disk until
    // the next save, so a project closed without saving still finds it.
    void removedObjectsFilesGoAtTheNextSave()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const qint64 id = points->GetID();
        QVERIFY(points->SetScatteredPoints({OvNDPoint(1, 2, 3, {4})}));
        QVERIFY(p.Save());
        const QString permanent = GetDataObjectFileBaseName(id) + QStringLiteral(".scaatt");
        QVERIFY(QFileInfo::exists(permanent));
        QVERIFY(p.project()->RemoveDataObj(id));
        QVERIFY(p.project()->GetToBeDeletedFiles().contains(permanent));
        QVERIFY(p.Save());
        QVERIFY(!QFileInfo::exists(permanent));
    }

    void destroyingAnObjectDeletesOnlyItsTemporaryFile()
    {
        OvTestProject p;
        // Kept out of the project so that the test decides when the object dies.
        auto points = std::make_unique<OvScatteredPoints>();
        points->SetID(OvObject::CreateUniqueID());
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(1, 2, 3)}));
        QCOMPARE(tempFiles(p.folder()).size(), 1);
        // Setting points again before a save must not pile up temporary files: there is still one
        // afterwards.
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(1, 2, 3)}));
        QCOMPARE(tempFiles(p.folder()).size(), 1);
        points.reset();
        QVERIFY(tempFiles(p.folder()).isEmpty());
    }

    // An empty list of bins stands for a range that gives no histogram. The range comes from the
    // object's info and not from its points, so it can be wrong while the points are fine.
    void histogram_data()
    {
        QTest::addColumn<double>("dataMin");
        QTest::addColumn<double>("dataMax");
        QTest::addColumn<QVector<int>>("bins"); // bin, count pairs
        // The expected bins agree with z scaled to 0..255 and rounded: 5 / 10 * 255 = 127.5 gives
        // 128, and 1 / 10 * 255 = 25.5 gives 26. The upper end falls into the last bin, not past
        // it.
        QTest::newRow("ends and middle") << 0.0 << 10.0 << QVector<int>{0, 1, 128, 1, 255, 2, 26, 1};
        QTest::newRow("min equals max") << 5.0 << 5.0 << QVector<int>{};
        QTest::newRow("invalid range") << 10.0 << 0.0 << QVector<int>{};
    }

    void histogram()
    {
        QFETCH(double, dataMin);
        QFETCH(double, dataMax);
        QFETCH(QVector<int>, bins);
        OvTestProject p;
        // 0 -> bin 0, 5 -> 128, 10 -> 255 (twice), 1 -> 26; -1 and 11 lie outside the range.
        const std::vector<double> zs{0, 5, 10, 10, 1, -1, 11};

        auto* points = addNew<OvScatteredPoints>(p);
        std::vector<Ov3DPoint> p3;
        for (double z : zs)
            p3.emplace_back(0, 0, z);
        QVERIFY(points->SetScatteredPoints(p3));
        auto* info = dynamic_cast<Ov3DObjectInfo*>(points->GetDataObjInfo());
        info->dataMin = dataMin;
        info->dataMax = dataMax;

        // The same z values again, now with attribute values a hundred times as large. Both
        // objects must give the same bins, which shows that the histogram counts z: of the
        // attribute values only 0 would lie within 0..10.
        auto* attr = addNew<OvScatteredAttrPoints>(p);
        std::vector<OvNDPoint> pn;
        for (double z : zs)
            pn.emplace_back(0, 0, z, std::vector<double>{z * 100});
        QVERIFY(attr->SetScatteredPoints(pn));
        auto* attrInfo = dynamic_cast<Ov3DObjectInfo*>(attr->GetDataObjInfo());
        attrInfo->dataMin = dataMin;
        attrInfo->dataMax = dataMax;

        for (OvHistgram* h : {points->GetHistgram(), attr->GetHistgram()}) {
            if (bins.isEmpty()) {
                QVERIFY(!h->IsAvailable());
                continue;
            }
            QVERIFY(h->IsAvailable());
            QCOMPARE(int(h->GetSize()), 256);
            int total = 0;
            for (int i = 0; i < 256; ++i)
                total += h->GetValue(quint16(i));
            // Five of the seven points are counted. The two outside the range are dropped and not
            // pushed into the end bins.
            QCOMPARE(total, 5);
            for (int i = 0; i < bins.size(); i += 2)
                QCOMPARE(h->GetValue(quint16(bins[i])), bins[i + 1]);
        }
    }

    // The histogram is asked for once before the points change, so one kept from that first call
    // would still show a point in bin 0 and none in bin 255.
    void histogramFollowsNewPoints()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredPoints>(p);
        auto* info = dynamic_cast<Ov3DObjectInfo*>(points->GetDataObjInfo());
        info->dataMin = 0;
        info->dataMax = 1;
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(0, 0, 0)}));
        QCOMPARE(points->GetHistgram()->GetValue(0), 1);
        QVERIFY(points->SetScatteredPoints({Ov3DPoint(0, 0, 1), Ov3DPoint(0, 0, 1)}));
        QCOMPARE(points->GetHistgram()->GetValue(0), 0);
        QCOMPARE(points->GetHistgram()->GetValue(255), 2);
    }

    // The range and the point would make a good histogram here. Only the missing entry in the
    // project makes it unavailable.
    void histogramNeedsTheOwnerInTheProject()
    {
        OvTestProject p;
        OvScatteredPoints points;
        points.SetID(OvObject::CreateUniqueID());
        QVERIFY(points.SetScatteredPoints({Ov3DPoint(0, 0, 1)}));
        auto* info = dynamic_cast<Ov3DObjectInfo*>(points.GetDataObjInfo());
        info->dataMin = 0;
        info->dataMax = 2;
        QVERIFY(!points.GetHistgram()->IsAvailable());
    }

    // Layers from 0 up pick an attribute value, while -1, -2 and -3 pick z, y and x. Any other
    // number falls back to x. The y values of the three points are 1, 2 and 3.
    void layerExtremes_data()
    {
        QTest::addColumn<qint64>("layer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("minimum");
        // Points (x 10, z 100, values {1, 2}), (x 20, z -5, values {5}), (x 30, z 7, values {blank, blank}).
        QTest::newRow("layer 0") << qint64(0) << true << 5.0 << 1.0;
        // The fallback is decided point by point: the first point gives its value 2, the second
        // has no second value and gives its x of 20, and the third is blank and skipped. The
        // maximum therefore mixes a coordinate with the values.
        QTest::newRow("layer 1 falls back to x") << qint64(1) << true << 20.0 << 2.0;
        QTest::newRow("z") << qint64(-1) << true << 100.0 << -5.0;
        QTest::newRow("y") << qint64(-2) << true << 3.0 << 1.0;
        QTest::newRow("x") << qint64(-3) << true << 30.0 << 10.0;
        QTest::newRow("below -3 gives x") << qint64(-4) << true << 30.0 << 10.0;
        QTest::newRow("beyond every point gives x") << qint64(7) << true << 30.0 << 10.0;
    }

    void layerExtremes()
    {
        QFETCH(qint64, layer);
        QFETCH(bool, found);
        QFETCH(double, maximum);
        QFETCH(double, minimum);
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        // Blank is whatever the object itself reports as its invalid value, so the test doesn't
        // depend on the number.
        const double blank = points->GetInvalidValue();
        QVERIFY(points->SetScatteredPoints(
            {OvNDPoint(10, 1, 100, {1, 2}), OvNDPoint(20, 2, -5, {5}), OvNDPoint(30, 3, 7, {blank, blank})}));
        double max = 0;
        double min = 0;
        QCOMPARE(points->GetMaxMinLayerValue(layer, max, min), found);
        QCOMPARE(max, maximum);
        QCOMPARE(min, minimum);
    }

    // Having nothing to compare is an ordinary false and leaves the log empty, unlike a file that
    // can't be read.
    void layerExtremesWithoutValues()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        const double blank = points->GetInvalidValue();
        QVERIFY(points->SetScatteredPoints({OvNDPoint(1, 1, 1, {blank}), OvNDPoint(2, 2, 2, {blank})}));
        double max = 0;
        double min = 0;
        QVERIFY(!points->GetMaxMinLayerValue(0, max, min));
        // With every value skipped the outputs keep the starting limits, the maximum below the
        // minimum. Callers have to look at the returned result before they use the numbers.
        QCOMPARE(max, -DBL_MAX);
        QCOMPARE(min, DBL_MAX);
        QVERIFY(!points->GetMaxMinLayersValue(max, min));

        QVERIFY(points->SetScatteredPoints({}));
        QVERIFY(!points->GetMaxMinLayersValue(max, min));
        QVERIFY(!points->GetMaxMinLayerValue(-1, max, min));
        QVERIFY(p.logs.isEmpty());

        // Blanks are skipped one value at a time: the second point still adds its 9 although its
        // first value is blank.
        QVERIFY(points->SetScatteredPoints({OvNDPoint(1, 1, 1, {3, -4}), OvNDPoint(2, 2, 2, {blank, 9})}));
        QVERIFY(points->GetMaxMinLayersValue(max, min));
        QCOMPARE(max, 9.0);
        QCOMPARE(min, -4.0);
    }

    void infoCopiesAndStoresItsCount()
    {
        OvTestProject p;
        auto* points = addNew<OvScatteredAttrPoints>(p);
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo());
        info->layerNames = QStringList{QStringLiteral("a")};
        info->pointCount = 12;
        OvScatteredAttrPointsInfo copy;
        QVERIFY(copy.Copy(info));
        QCOMPARE(copy.layerNames, info->layerNames);
        QCOMPARE(copy.pointCount, quint64(12));
        OvScatteredPointsInfo other;
        // Each info refuses to copy from the other kind, in both directions, although both carry a
        // point count.
        QVERIFY(!other.Copy(info));
        QVERIFY(!copy.Copy(&other));

        auto* plain = addNew<OvScatteredPoints>(p);
        // This object has no point file at all, so the 99 found after the reload can only come
        // from the stored info. The count is not taken from the data file.
        dynamic_cast<OvScatteredPointsInfo*>(plain->GetDataObjInfo())->pointCount = 99;
        const qint64 id = plain->GetID();
        QVERIFY(p.Save());
        QVERIFY(p.Reload());
        QCOMPARE(dynamic_cast<OvScatteredPoints*>(p.project()->FindDataObj(id))->GetScatteredPointsCount(),
                 quint64(99));
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated .moc has to be included
// after it, or its meta-object code would be missing at link time.
OV_DATA_TEST_MAIN(TestScatteredPoints)
#include "tst_scatteredpoints.moc"
