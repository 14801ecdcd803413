/*
 * Checks how a volume object keeps its voxels in side files, together with the byte-sized 3D
 * matrix and the info record it relies on. New voxels go to a temporary file, a project save turns
 * that into a permanent ".voldat" file named after the object id, and reading prefers the newest
 * of the two. Helpers build predictable voxels and hand-made file headers, so tests can compare
 * whole matrices or damage chosen bytes. Tests that change the global cell cap put it back before
 * checking anything, because a failed check leaves the function at once.
 */
#include "Ov3DVolumeBase.h"
#include "Ov3DVolumeBaseInfo.h"
#include "OrveArchive.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvTDataMatrix3D.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstring>

namespace {

using Voxels = OvTDataMatrix3D<signed char>;

// Compared as the whole message, so it has to stay identical to the text logged when a matrix
// request is refused.
const QString kAllocFailed = QStringLiteral("Fail to allocate memory to 3D data matrix.");

// Values stay within -100..99, the range that addVolume writes into the info. With seed 0, cell
// (1, 1, 1) gets 11 % 200 - 100 = -89. The differing weights 1, 3 and 7 make swapped axes show up
// as changed values.
Voxels makeVoxels(quint32 nx, quint32 ny, quint32 nz, int seed)
{
    // The fill value 127 lies outside the generated range, so a cell the loops missed could not
    // pass for a generated one.
    Voxels m(127);
    m.Create(nx, ny, nz);
    for (quint32 k = 0; k < nz; ++k)
        for (quint32 j = 0; j < ny; ++j)
            for (quint32 i = 0; i < nx; ++i)
                m.At(i, j, k) = static_cast<signed char>((seed + int(i) + 3 * int(j) + 7 * int(k)) % 200 - 100);
    return m;
}

// Compares shape first, then raw bytes; a cell is one byte, so the cell count is also the memcmp
// length. The fill value is left out on purpose of the comparison: matrices with different fill
// values can still be equal. Empty matrices never reach memcmp.
bool sameVoxels(const Voxels& a, const Voxels& b)
{
    return a.nx == b.nx && a.ny == b.ny && a.nz == b.nz &&
           (a.GetCellCount() == 0 || std::memcmp(a.data.get(), b.data.get(), a.GetCellCount()) == 0);
}

// Eight bytes, least significant first, whatever the byte order of the machine running the test.
QByteArray u64(quint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Header of a volume file with the given counts; voxels are appended by the caller.
QByteArray volumeHeader(quint64 nx, quint64 ny, quint64 nz, quint16 version = 1)
{
    // Layout is the flag, a 2-byte version, then three 8-byte counts, which makes 26 bytes after
    // the flag. The counts are 64-bit parameters so that tests can write values no 32-bit count
    // could hold.
    QByteArray b = Ov3DVolumeBase::VolumeFileFlag();
    QByteArray v(2, '\0');
    qToLittleEndian(version, v.data());
    return b + v + u64(nx) + u64(ny) + u64(nz);
}

// A volume with an id and voxels, handed to the current project.
Ov3DVolumeBase* addVolume(OvProject* project, const Voxels& voxels)
{
    auto* volume = new Ov3DVolumeBase;
    volume->SetID(OvObject::CreateUniqueID());
    volume->SetName(QStringLiteral("cube"));
    // The value range is filled in by hand here; the counts are not, since storing the voxels sets
    // them.
    Ov3DVolumeBaseInfo* info = volume->GetVolumeBaseInfo();
    info->dataMin = -100;
    info->dataMax = 99;
    info->comment = QStringLiteral("seismic amplitude");
    // The voxels are stored before the project gets the object. If either step fails the volume is
    // deleted here and the caller gets null; after success the caller must not delete it.
    if (!volume->SetVolumeDataArray(voxels) || !project->AddDataObj(volume)) {
        delete volume;
        return nullptr;
    }
    return volume;
}

// Depends on the id alone, so a test can find the file after a reload or after the volume object
// is gone.
QString permanentName(qint64 id)
{
    return GetDataObjectFileBaseName(id) + QStringLiteral(".voldat");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its namesake. Because the class is defined in a .cpp file with Q_OBJECT, the .moc include at
// the end is needed for it to link.
class TestVolume : public QObject
{
    Q_OBJECT

private slots:
    void matrixCreateFillsAndAssignResizes()
    {
        // Needed even though no object is stored: log entries are posted only while a project
        // exists, so the empty-log check at the end would otherwise prove nothing.
        OvTestProject project;
        Voxels a(127);
        QVERIFY(a.Create(3, 2, 2));
        QCOMPARE(a.GetCellCount(), quint64(12));
        for (quint64 n = 0; n < a.GetCellCount(); ++n)
            QCOMPARE(a.data[n], static_cast<signed char>(127));

        Voxels b(-1);
        b = a;
        // Assignment takes over shape and cells, but the target keeps its own fill value.
        QCOMPARE(b.fillValue, static_cast<signed char>(-1));
        QVERIFY(sameVoxels(a, b));
        // Writing to the source afterwards shows that the two matrices do not share a buffer.
        a.At(2, 1, 1) = 5;
        QCOMPARE(b.At(2, 1, 1), static_cast<signed char>(127));

        Voxels big = makeVoxels(5, 4, 3, 1);
        b = big;
        QVERIFY(sameVoxels(big, b));
        // Self-assignment must not release the buffer before copying from it.
        b = b;
        QVERIFY(sameVoxels(big, b));
        Voxels empty;
        b = empty;
        QVERIFY(b.IsEmpty());
        QCOMPARE(b.nx, 0u);
        QVERIFY(project.logs.isEmpty());
    }

    // The test sets the cap to 1000 cells: 10 * 10 * 10 just fits, while 10 * 10 * 11 = 1100 does
    // not. 65536 * 65536 is 2^32, which becomes 0 in 32-bit arithmetic and would slip under the
    // cap if the product were not formed in a wider type.
    void matrixRefusesOversizedRequests_data()
    {
        QTest::addColumn<quint32>("nx");
        QTest::addColumn<quint32>("ny");
        QTest::addColumn<quint32>("nz");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at the cap") << 10u << 10u << 10u << true;
        QTest::newRow("one plane over the cap") << 10u << 10u << 11u << false;
        QTest::newRow("product beyond 64 bits") << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu << false;
        QTest::newRow("product wraps to small in 32 bits") << 65536u << 65536u << 1u << false;
    }

    void matrixRefusesOversizedRequests()
    {
        QFETCH(quint32, nx);
        QFETCH(quint32, ny);
        QFETCH(quint32, nz);
        QFETCH(bool, fits);
        OvTestProject project;
        // The cap is static and so shared by all matrices of this type; a value left behind would
        // affect later tests.
        const quint64 previousCap = Voxels::GetMaxCells();
        Voxels::SetMaxCells(1000);
        // Starts with 8 cells, so a refused request is shown to drop the old contents instead of
        // keeping them.
        Voxels m = makeVoxels(2, 2, 2, 0);
        const bool created = m.Create(nx, ny, nz);
        // Restored before the first check, since a failing QCOMPARE returns from the function
        // straight away.
        Voxels::SetMaxCells(previousCap);
        QCOMPARE(created, fits);
        QCOMPARE(m.IsEmpty(), !fits);
        QCOMPARE(project.HasLog(kAllocFailed), !fits);
        if (!fits)
            QCOMPARE(m.nx + m.ny + m.nz, 0u);
    }

    // Equal minimum and maximum still count as a range; only a minimum above the maximum is
    // refused. A single zero count is enough to make the info invalid.
    void infoValidityNeedsRangeAndCounts_data()
    {
        QTest::addColumn<double>("dataMin");
        QTest::addColumn<double>("dataMax");
        QTest::addColumn<quint32>("nz");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << -1.0 << 1.0 << 4u << true;
        QTest::newRow("flat range") << 2.0 << 2.0 << 1u << true;
        QTest::newRow("no voxels along z") << -1.0 << 1.0 << 0u << false;
        QTest::newRow("empty range") << 1.0 << -1.0 << 4u << false;
    }

    void infoValidityNeedsRangeAndCounts()
    {
        QFETCH(double, dataMin);
        QFETCH(double, dataMax);
        QFETCH(quint32, nz);
        QFETCH(bool, valid);
        OvTestProject project;
        Ov3DVolumeBase source;
        source.SetID(OvObject::CreateUniqueID());
        QVERIFY(source.SetVolumeDataArray(makeVoxels(2, 2, 2, 0)));
        Ov3DVolumeBaseInfo* info = source.GetVolumeBaseInfo();
        info->dataMin = dataMin;
        info->dataMax = dataMax;
        // Overrides the count that storing the voxels had set to 2. The valid rows use 4 and 1, so
        // the copy below is expected to succeed even though the info no longer agrees with the
        // data file.
        info->nz = nz;
        QCOMPARE(info->IsValid(), valid);

        // Only a valid volume can be copied.
        Ov3DVolumeBase target;
        target.SetID(OvObject::CreateUniqueID());
        QCOMPARE(target.Copy(&source), valid);
        // A refused copy must not leave a data file name behind.
        QCOMPARE(target.GetDataFileName().isEmpty(), !valid);
    }

    void infoRoundTripAndOversizedCount()
    {
        OvTestProject project;
        const QString path = project.folder() + QStringLiteral("/info.bin");
        Ov3DVolumeBaseInfo info;
        // The largest 32-bit count, to show that widening to 64 bits and narrowing back loses
        // nothing and brings in no sign.
        info.nx = 0xFFFFFFFFu;
        info.ny = 2;
        info.nz = 3;
        info.dataMin = -5;
        info.dataMax = 5;
        {
            // The inner block ends the archive's life before the bytes are read back from the same
            // path.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
        }
        QByteArray bytes = OvReadFileBytes(path);
        // The counts are the last 24 bytes, each widened to 64 bits.
        QCOMPARE(bytes.right(24), u64(0xFFFFFFFFu) + u64(2) + u64(3));
        {
            Ov3DVolumeBaseInfo back;
            OrveArchive ar(path, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
            QCOMPARE(back.nx, 0xFFFFFFFFu);
            QCOMPARE(back.nz, 3u);
            QCOMPARE(back.dataMax, 5.0);
        }

        // A count that no 32-bit count widens to is damage, not a count to cut down.
        bytes.replace(bytes.size() - 24, 8, u64(quint64(1) << 32 | 7));
        // The x count on disk is now 2^32 + 7. Keeping only its low 32 bits would give a
        // believable 7, so loading has to fail rather than narrow the value.
        QVERIFY(OvWriteFileBytes(path, bytes));
        Ov3DVolumeBaseInfo back;
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(ar));
        QVERIFY(project.HasDebugLog(QStringLiteral("Ov3DVolumeBaseInfo -->> Ov3DVolumeBaseInfo::Serialize error!")));

        // A truncated count fails too.
        QVERIFY(OvWriteFileBytes(path, OvReadFileBytes(path).left(bytes.size() - 4)));
        Ov3DVolumeBaseInfo truncated;
        OrveArchive shortAr(path, OrveArchive::eLoad);
        QVERIFY(!truncated.Serialize(shortAr));
    }

    void wrongObjectVersionFails()
    {
        OvTestProject project;
        const QString path = project.folder() + QStringLiteral("/v.bin");
        {
            // Storing a plain base object first gives the loader a valid base part, so that the
            // failure comes from the version number 2 that follows it.
            Ov3DObject base;
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(base.Serialize(ar));
            ar << quint16(2);
        }
        Ov3DVolumeBase volume;
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!volume.Serialize(ar));
        QVERIFY(project.HasDebugLog(QStringLiteral("Ov3DVolumeBase -->> Ov3DVolumeBase::Serialize error!")));
    }

    void roundTripThroughProject()
    {
        OvTestProject project;
        const Voxels voxels = makeVoxels(5, 4, 3, 11);
        Ov3DVolumeBase* volume = addVolume(project.project(), voxels);
        QVERIFY(volume);
        const qint64 id = volume->GetID();
        const QString temp = volume->GetDataFileName();
        QVERIFY(QFileInfo::exists(temp));
        // 26 bytes are the version and the three counts, and 60 are the voxels, 5 * 4 * 3 at one
        // byte each.
        QCOMPARE(QFileInfo(temp).size(), qint64(Ov3DVolumeBase::VolumeFileFlag().size() + 26 + 60));

        QVERIFY(project.Save());
        // Saving leaves just one copy of the voxels: the temporary file is gone and the permanent
        // one is there.
        QVERIFY(!QFileInfo::exists(temp));
        QVERIFY(QFileInfo::exists(permanentName(id)));
        QStringList files;
        volume->GetDataObjDataFiles(files);
        QCOMPARE(files, QStringList{permanentName(id)});

        QVERIFY(project.Reload());
        // The object is looked up again by id after the reload; the pointer from before is not
        // used any more.
        auto* back = dynamic_cast<Ov3DVolumeBase*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetName(), QStringLiteral("cube"));
        Ov3DVolumeBaseInfo* info = back->GetVolumeBaseInfo();
        QVERIFY(info);
        QCOMPARE(info->nx, 5u);
        QCOMPARE(info->ny, 4u);
        QCOMPARE(info->nz, 3u);
        QCOMPARE(info->comment, QStringLiteral("seismic amplitude"));
        QVERIFY(info->IsValid());
        // The data file name stands for unsaved data only, so it is empty for a freshly loaded
        // volume and the voxels below come from the permanent file.
        QVERIFY(back->GetDataFileName().isEmpty());
        const Voxels* read = back->GetVolumeDataArray();
        QVERIFY(read);
        QVERIFY(sameVoxels(*read, voxels));
        QVERIFY(project.logs.isEmpty());
    }

    // The three matrices have different shapes, 27, 12 and 8 cells, so stale data would show in
    // the counts as well as in the values.
    void newestDataWinsAfterSave()
    {
        OvTestProject project;
        Ov3DVolumeBase* volume = addVolume(project.project(), makeVoxels(3, 3, 3, 1));
        QVERIFY(volume);
        const qint64 id = volume->GetID();
        QVERIFY(project.Save());
        const QByteArray firstSave = OvReadFileBytes(permanentName(id));

        // Saving again without new data leaves the side file as it is.
        QVERIFY(project.Save());
        QCOMPARE(OvReadFileBytes(permanentName(id)), firstSave);

        // Values set after the first save are the ones read back and saved.
        const Voxels second = makeVoxels(2, 6, 1, 40);
        QVERIFY(volume->SetVolumeDataArray(second));
        QVERIFY(sameVoxels(*volume->GetVolumeDataArray(), second));
        const Voxels third = makeVoxels(4, 1, 2, 77);
        const QString secondTemp = volume->GetDataFileName();
        QVERIFY(volume->SetVolumeDataArray(third));
        // New unsaved voxels replace earlier unsaved ones and their file is deleted, while the
        // permanent file keeps the first save until the project is saved again.
        QVERIFY(!QFileInfo::exists(secondTemp));
        QCOMPARE(OvReadFileBytes(permanentName(id)), firstSave);
        QVERIFY(project.Save());

        QVERIFY(project.Reload());
        auto* back = dynamic_cast<Ov3DVolumeBase*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        QCOMPARE(back->GetVolumeBaseInfo()->nx, 4u);
        const Voxels* read = back->GetVolumeDataArray();
        QVERIFY(read);
        QVERIFY(sameVoxels(*read, third));
    }

    void damagedSideFileFailsCleanly_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Exactly the 24 cells that counts of 2, 3 and 4 ask for, so one byte less or more is a
        // mismatch.
        const QByteArray cells(24, '\x05');
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("File [%1] size is too small.");
        QTest::newRow("header cut short")
            << volumeHeader(2, 3, 4).left(40) << QStringLiteral("File [%1] size is too small.");
        QByteArray wrongFlag = volumeHeader(2, 3, 4) + cells;
        wrongFlag[3] = 'X';
        QTest::newRow("wrong flag") << wrongFlag << QStringLiteral("Invalid file format [%1]. File flag is not [%2]");
        QTest::newRow("version 2") << volumeHeader(2, 3, 4, 2) + cells
                                   << QStringLiteral("File version error in file [%1].");
        QTest::newRow("voxels cut short")
            << volumeHeader(2, 3, 4) + cells.left(23) << QStringLiteral("Invalid file format [%1].");
        QTest::newRow("one byte extra") << volumeHeader(2, 3, 4) + cells + '\0'
                                        << QStringLiteral("Invalid file format [%1].");
        // The size agrees here, as no voxels are expected and none follow, so the zero count
        // itself has to be refused.
        QTest::newRow("zero count") << volumeHeader(0, 3, 4) << QStringLiteral("Invalid file format [%1].");
        QTest::newRow("huge counts in a small file") << volumeHeader(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu) + cells
                                                     << QStringLiteral("Invalid file format [%1].");
        // 2^32 does not fit a 32-bit count and would turn into 0 if it were cut down.
        QTest::newRow("count above 32 bits")
            << volumeHeader(quint64(1) << 32, 1, 1) + cells << QStringLiteral("Invalid file format [%1].");
        // 65536 * 65536 wraps to 0 in 32 bits, which would match the missing voxel bytes. The size
        // check has to use a wider product.
        QTest::newRow("counts whose 32-bit product wraps to 0")
            << volumeHeader(65536, 65536, 1) << QStringLiteral("Invalid file format [%1].");
    }

    void damagedSideFileFailsCleanly()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        OvTestProject project;
        Ov3DVolumeBase* volume = addVolume(project.project(), makeVoxels(2, 3, 4, 9));
        QVERIFY(volume);
        const qint64 id = volume->GetID();
        QVERIFY(project.Save());
        // Only the side file is damaged. The object file stays intact, so the volume still loads
        // and the error appears when its voxels are requested.
        QVERIFY(OvWriteFileBytes(permanentName(id), content));

        QVERIFY(project.Reload());
        auto* back = dynamic_cast<Ov3DVolumeBase*>(project.project()->FindDataObj(id));
        QVERIFY(back);
        // Drops whatever was logged so far, so that the count of one entry below covers the read
        // alone.
        project.ClearLogs();
        QVERIFY(!back->GetVolumeDataArray());
        // Uses replace instead of arg because some messages have no second marker, and arg warns
        // when its marker is missing.
        const QString expected =
            QString(message)
                .replace(QLatin1String("%1"), permanentName(id))
                .replace(QLatin1String("%2"), QString::fromLatin1(Ov3DVolumeBase::VolumeFileFlag()));
        QVERIFY2(project.HasLog(expected), qPrintable(expected));
        QCOMPARE(project.logs.size(), 1);
        QCOMPARE(project.logs.first().type, int(OvEventsLog::eCritical));
    }

    void sideFileBeyondTheCellCapIsRefused()
    {
        OvTestProject project;
        Ov3DVolumeBase* volume = addVolume(project.project(), makeVoxels(10, 10, 10, 3));
        QVERIFY(volume);
        const quint64 previousCap = Voxels::GetMaxCells();
        // One below the 1000 cells of the volume. The refusal shows that storing voxels does not
        // keep them in memory: the matrix is allocated when they are requested.
        Voxels::SetMaxCells(999);
        const Voxels* read = volume->GetVolumeDataArray();
        Voxels::SetMaxCells(previousCap);
        QVERIFY(!read);
        QVERIFY(project.HasLog(kAllocFailed));
        // A refused read is not remembered; with the old cap back, the same volume reads normally.
        QVERIFY(volume->GetVolumeDataArray());
    }

    void missingDataIsReported()
    {
        OvTestProject project;
        Ov3DVolumeBase volume;
        volume.SetID(OvObject::CreateUniqueID());
        QVERIFY(!volume.GetVolumeDataArray());
        QVERIFY(project.HasLog(QStringLiteral("Fail to find data file to read!")));
        // An empty matrix is refused and leaves neither a data file nor counts behind.
        QVERIFY(!volume.SetVolumeDataArray(Voxels()));
        QVERIFY(volume.GetDataFileName().isEmpty());
        QCOMPARE(volume.GetVolumeBaseInfo()->nx, 0u);
    }

    void copyTakesTheNewestFile()
    {
        OvTestProject project;
        const Voxels voxels = makeVoxels(3, 2, 2, 5);
        Ov3DVolumeBase* source = addVolume(project.project(), voxels);
        QVERIFY(source);

        // From the unsaved data file.
        Ov3DVolumeBase fromTemp;
        fromTemp.SetID(OvObject::CreateUniqueID());
        QVERIFY(fromTemp.Copy(source));
        QCOMPARE(fromTemp.GetName(), QStringLiteral("cube"));
        QCOMPARE(fromTemp.GetVolumeBaseInfo()->ny, 2u);
        // The info is copied too, but it must point to the copy's own id and not to the source's.
        QCOMPARE(fromTemp.GetVolumeBaseInfo()->objectID, fromTemp.GetID());
        // Each volume deletes its own temporary file, so two volumes must never name the same one.
        QVERIFY(fromTemp.GetDataFileName() != source->GetDataFileName());
        QVERIFY(sameVoxels(*fromTemp.GetVolumeDataArray(), voxels));

        // After a save the temporary file is gone and the ".voldat" file is copied.
        QVERIFY(project.Save());
        QVERIFY(source->GetDataFileName().isEmpty());
        Ov3DVolumeBase fromSaved;
        fromSaved.SetID(OvObject::CreateUniqueID());
        QVERIFY(fromSaved.Copy(source));
        QVERIFY(sameVoxels(*fromSaved.GetVolumeDataArray(), voxels));

        // Copying again replaces this object's unsaved file only once the new one is there.
        const QString previous = fromSaved.GetDataFileName();
        QVERIFY(fromSaved.Copy(&fromTemp));
        QVERIFY(!QFileInfo::exists(previous));
        QVERIFY(QFileInfo::exists(fromSaved.GetDataFileName()));

        // Neither file: reported with the permanent name.
        QVERIFY(QFile::remove(permanentName(source->GetID())));
        Ov3DVolumeBase none;
        none.SetID(OvObject::CreateUniqueID());
        QVERIFY(!none.Copy(source));
        QVERIFY(project.HasLog(QStringLiteral("Data file [%1] doesn't exist.").arg(permanentName(source->GetID()))));
        QVERIFY(none.GetDataFileName().isEmpty());

        // Copy accepts any base object, so a wrong type or null is turned down at run time with a
        // false result.
        Ov3DObject notAVolume;
        QVERIFY(!none.Copy(&notAVolume));
        QVERIFY(!none.Copy(nullptr));
    }

    void destructionDeletesOnlyTheTemporaryFile()
    {
        OvTestProject project;
        QString temp;
        QString permanent;
        {
            // Has an id but no unsaved data. A file under its permanent name must outlive it, as
            // that file belongs to the saved project.
            Ov3DVolumeBase empty;
            empty.SetID(OvObject::CreateUniqueID());
            permanent = permanentName(empty.GetID());
            QVERIFY(OvWriteFileBytes(permanent, "keep"));
        }
        QVERIFY(QFileInfo::exists(permanent));
        {
            Ov3DVolumeBase volume;
            volume.SetID(OvObject::CreateUniqueID());
            QVERIFY(volume.SetVolumeDataArray(makeVoxels(1, 1, 1, 0)));
            temp = volume.GetDataFileName();
            QVERIFY(QFileInfo::exists(temp));
        }
        QVERIFY(!QFileInfo::exists(temp));
    }

    void assignmentDoesNotShareTheDataFile()
    {
        OvTestProject project;
        const Voxels voxels = makeVoxels(2, 2, 2, 8);
        Ov3DVolumeBase target;
        target.SetID(OvObject::CreateUniqueID());
        {
            Ov3DVolumeBase source;
            source.SetID(OvObject::CreateUniqueID());
            source.SetName(QStringLiteral("assigned"));
            QVERIFY(source.SetVolumeDataArray(voxels));
            // The source dies at the end of this block and takes its temporary file with it. The
            // target can be read afterwards only because assignment gave it a file of its own.
            target = source;
            QVERIFY(target.GetDataFileName() != source.GetDataFileName());
        }
        QCOMPARE(target.GetName(), QStringLiteral("assigned"));
        const Voxels* read = target.GetVolumeDataArray();
        QVERIFY(read);
        QVERIFY(sameVoxels(*read, voxels));

        // A source without unsaved data leaves none here either.
        Ov3DVolumeBase plain;
        const QString temp = target.GetDataFileName();
        // The target's earlier temporary file has to be deleted here, or nothing would refer to it
        // any longer.
        target = plain;
        QVERIFY(target.GetDataFileName().isEmpty());
        QVERIFY(!QFileInfo::exists(temp));
    }

    void removalSchedulesTheSideFile()
    {
        OvTestProject project;
        Ov3DVolumeBase* volume = addVolume(project.project(), makeVoxels(2, 2, 2, 2));
        QVERIFY(volume);
        const qint64 id = volume->GetID();
        QVERIFY(project.Save());
        QVERIFY(project.project()->RemoveDataObj(id));
        // Removing the object only queues its side file. The files on disk go away with the next
        // save.
        QVERIFY(project.project()->GetToBeDeletedFiles().contains(permanentName(id)));
        QVERIFY(project.Save());
        QVERIFY(!QFileInfo::exists(permanentName(id)));
        QVERIFY(!QFileInfo::exists(GetDataObjectFileName(id)));
    }

    void damagedObjectFileFailsCleanly()
    {
        OvTestProject project;
        Ov3DVolumeBase* volume = addVolume(project.project(), makeVoxels(2, 2, 2, 2));
        QVERIFY(volume);
        const qint64 id = volume->GetID();
        QVERIFY(project.Save());
        const QString objectFile = GetDataObjectFileName(id);
        const QByteArray bytes = OvReadFileBytes(objectFile);
        // Cuts the end off the object file, not the side file. The reload as a whole still
        // succeeds; just this object is left out and reported.
        QVERIFY(OvWriteFileBytes(objectFile, bytes.left(bytes.size() - 10)));
        QVERIFY(project.Reload());
        QVERIFY(!project.project()->FindDataObj(id));
        QVERIFY(project.HasLog(QStringLiteral("Fail to serialize object [Ov3DVolumeBase] from file [%1].")
                                   .arg(GetDataObjectFileName(id))));
    }

    void classesAreCreatedByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("volume") << QStringLiteral("Ov3DVolumeBase") << QStringLiteral("Ov3DObject");
        QTest::newRow("volume info") << QStringLiteral("Ov3DVolumeBaseInfo") << QStringLiteral("Ov3DObjectInfo");
    }

    void classesAreCreatedByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        OvVerifyCreatedByName(name, base);
    }
};

OV_DATA_TEST_MAIN(TestVolume)
#include "tst_volume.moc"
