/*
 * Checks how view infos are stored, initialised from data objects and copied. The storage tests
 * write an object to a file in the shared project folder, read the raw bytes back and compare them
 * with bytes put together by hand, so a change of field order or width shows up. The other tests
 * work in memory on small volumes whose slice spacing and middle indices can be worked out by
 * hand.
 */
#include "OvUiTestFixture.h"

#include "Ov3DElectricProspecsectionViewinfo.h"
#include "Ov3DMagneticSectionViewinfo.h"
#include "OrveArchive.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvSecMagneticSectionViewinfo.h"

#include <QtTest>

namespace {

// Returns the file's bytes after storing the object, or an empty array if serialising or
// committing fails. The inner block ends the archive's life before the file is read. Each call
// writes the path anew, so one path can serve several objects in turn.
QByteArray stored(OvObject& object, const QString& path)
{
    {
        OrveArchive ar(path, OrveArchive::eStore);
        if (!object.Serialize(ar) || !ar.Commit())
            return QByteArray();
    }
    return ovReadFile(path);
}

// Appends the eight bytes of the double as they lie in memory and returns the same buffer, so
// calls can be nested or chained: the innermost value is written first.
OvBytes& f64(OvBytes& b, double v)
{
    return b.raw(&v, 8);
}

} // namespace

class TestMagneticViewinfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    // New section view infos: the colour part with the data-range flag off, then
    // version 1, the wave flag, amplitude 1 and spacing 100.
    void newSectionViewinfoBytes_data()
    {
        QTest::addColumn<bool>("sectionWindow");
        QTest::newRow("3D") << false;
        QTest::newRow("section window") << true;
    }

    void newSectionViewinfoBytes()
    {
        QFETCH(bool, sectionWindow);
        const QString path = m_project->folder() + QStringLiteral("/vi.bin");
        Ov3DObjectViewinfo base;
        base.SetColorInDataRange(false);
        OvBytes expected;
        // Both calls store the same unchanged object, so the length fits the data. The temporary
        // array behind constData() lives until the end of this statement.
        expected.raw(stored(base, path).constData(), stored(base, path).size());
        expected.u16(1).b(sectionWindow);
        f64(f64(expected, 1.0), 100.0);
        QByteArray bytes;
        // Both classes must give the same layout; only the wave flag differs, off for 3D and on
        // for the section window.
        if (sectionWindow) {
            OvSecMagneticSectionViewinfo info;
            bytes = stored(info, path);
        } else {
            Ov3DMagneticSectionViewinfo info;
            bytes = stored(info, path);
        }
        QCOMPARE(bytes, expected.bytes);
    }

    void volumeViewinfoRoundTrip()
    {
        const QString path = m_project->folder() + QStringLiteral("/volume.bin");
        OvMagneticProspectVolumeViewinfo info;
        info.m_dSliceSpacing = 12.5;
        info.m_bLineDisplay = false;
        info.m_nSliceIndex = 3;
        info.m_nStationIndex = 7;
        const QByteArray bytes = stored(info, path);
        // The expected end of the file: version, spacing, three flags with the line display in the
        // middle, then three indices. The middle index is not set by this test and is stored as 0.
        // The colour part before this tail is not compared here.
        OvBytes tail;
        tail.u16(1);
        f64(tail, 12.5).b(true).b(false).b(true).i32(3).i32(0).i32(7);
        QVERIFY(bytes.endsWith(tail.bytes));
        OvMagneticProspectVolumeViewinfo back;
        {
            // The block closes the loading archive before the same file is overwritten further
            // down.
            OrveArchive ar(path, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
        }
        QCOMPARE(back.m_dSliceSpacing, 12.5);
        QVERIFY(!back.m_bLineDisplay);
        QCOMPARE(back.m_nStationIndex, 7);
        // Another version is refused before its fields are read.
        QByteArray wrong = bytes;
        // The tail starts with the version, so this offset hits its first byte and leaves the rest
        // of the file valid.
        wrong[bytes.size() - tail.bytes.size()] = 2;
        QVERIFY(ovWriteFile(path, wrong));
        OvMagneticProspectVolumeViewinfo refused;
        OrveArchive ar(path, OrveArchive::eLoad);
        QVERIFY(!refused.Serialize(ar));
        // The spacing is still the default 100, not the 12.5 that the file holds.
        QCOMPARE(refused.m_dSliceSpacing, 100.0);
    }

    void volumeInitialisation_data()
    {
        QTest::addColumn<int>("slices");
        QTest::addColumn<double>("spacing");
        QTest::newRow("one slice") << 1 << 1.0;
        QTest::newRow("eleven slices over 0..500") << 11 << 50.0;
    }

    // Indices start in the middle by integer division: 4 lines give 2, 7 stations give 3, 11
    // slices give 5 and a single slice gives 0. Eleven slices from 0 to 500 lie 50 apart; a single
    // slice has no step, and 1 is expected instead.
    void volumeInitialisation()
    {
        QFETCH(int, slices);
        QFETCH(double, spacing);
        auto volume = ovMakeVolume(4, 7, slices, [](int, int, int k) { return 50.0 * k; });
        OvMagneticProspectVolumeViewinfo info;
        info.m_bLineDisplay = false;
        QVERIFY(info.InitByDataObject(volume.get()));
        QVERIFY(info.IsInitedByObject());
        QCOMPARE(info.m_dSliceSpacing, spacing);
        QCOMPARE(info.m_nSliceIndex, slices / 2);
        QCOMPARE(info.m_nLineIndex, 2);
        QCOMPARE(info.m_nStationIndex, 3);
        // The display flags are the user's and survive.
        QVERIFY(!info.m_bLineDisplay);
    }

    void sectionInitialisation()
    {
        auto volume = ovMakeVolume(4, 7, 11, [](int, int, int k) { return 50.0 * k; });
        std::unique_ptr<OvMagneticSection> section(OvMenuAgencyMagnetics::CreateSection(volume.get(), 1));
        OvSecMagneticSectionViewinfo info;
        // Unlike the volume's display flags, this one is set again by initialisation, so it is
        // switched off first to make the change visible.
        info.m_bWaveDisplay = false;
        QVERIFY(info.InitByDataObject(section.get()));
        QVERIFY(info.m_bWaveDisplay);
        QCOMPARE(info.m_dSliceSpacing, 50.0);
        // Without its volume a section cannot be initialised.
        section->SetMagneticVolume(nullptr);
        // A fresh object, so that IsInitedByObject() cannot be true from the earlier success.
        Ov3DMagneticSectionViewinfo orphan;
        QVERIFY(!orphan.InitByDataObject(section.get()));
        QVERIFY(!orphan.IsInitedByObject());
    }

    void copyBetweenClassesCopiesOnlyTheColours()
    {
        Ov3DMagneticSectionViewinfo source;
        source.SetColorIndex(5);
        source.m_dAmplitudeScale = 3;
        OvSecMagneticSectionViewinfo target;
        // A false result does not mean that nothing changed: the colour index 5 has arrived, while
        // the amplitude keeps its own 1 instead of the source's 3.
        QVERIFY(!target.copy(&source));
        QCOMPARE(target.GetColorIndex(), 5u);
        QCOMPARE(target.m_dAmplitudeScale, 1.0);
        Ov3DMagneticSectionViewinfo same;
        QVERIFY(same.copy(&source));
        QCOMPARE(same.m_dAmplitudeScale, 3.0);
        // Copying an object onto itself is also reported as false.
        QVERIFY(!same.copy(&same));
    }

    void electricViewinfoWritesOnlyItsVersion()
    {
        const QString path = m_project->folder() + QStringLiteral("/electric.bin");
        Ov3DObjectViewinfo base;
        Ov3DElectricProspecsectionViewinfo info;
        // Both calls use the same path, which works in either order because each returns its own
        // array of bytes after writing and reading the file.
        QCOMPARE(stored(info, path), stored(base, path) + OvBytes().u16(1).bytes);
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestMagneticViewinfo)
#include "tst_magneticviewinfo.moc"
