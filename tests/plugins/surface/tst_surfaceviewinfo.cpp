/*
 * Checks how the 3D view infos of regular, irregular and texture surfaces set their defaults, take
 * a plane height from the data, copy from one another and pass through an archive. The record
 * tests store an object with storeTo, compare the file with bytes built by hand, then load it into
 * a fresh object with loadFrom. Records to be refused are made by putting a wrong own part behind
 * a valid stored base part. The tests share one temporary folder but use different file names, so
 * none depends on another's file.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceInfo.h"
#include "OvSurface3DViewinfo.h"
#include "OvTextureSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Commit runs only after Serialize has succeeded, and a failure of either gives false.
bool storeTo(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eStore);
    return object.Serialize(ar) && ar.Commit();
}

bool loadFrom(const QString& file, OvObject& object)
{
    OrveArchive ar(file, OrveArchive::eLoad);
    return object.Serialize(ar);
}

// The surface's own part of a record: version, z mode, plane z, display type, point
// size, line width and line style.
QByteArray ownPart(qint16 version, qint16 mode, double plane, qint16 type, quint16 point, quint16 width,
                   quint16 style)
{
    // The fields take 2 + 2 + 8 + 2 + 2 + 2 + 2 = 20 bytes, the count that irregularViewinfo cuts
    // off. The plane is copied as it lies in memory, so its bytes follow the machine's own order.
    OvBytes b;
    b.u16(quint16(version)).u16(quint16(mode)).raw(&plane, 8).u16(quint16(type)).u16(point).u16(width).u16(style);
    return b.bytes;
}

} // namespace

class TestSurfaceViewinfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    void defaultsAndPlaneFromTheData()
    {
        OvSurface3DViewinfo info;
        QCOMPARE(info.m_nZCoordMode, qint16(0));
        QCOMPARE(info.m_nDisplayType, qint16(2));
        QCOMPARE(info.m_nPointSize, quint16(2));
        QCOMPARE(info.m_nLineWidth, quint16(1));
        QCOMPARE(info.m_nLineStyle, quint16(0xFFFF));
        // The plane is expected midway between the lowest and the highest value: (100 + 300) / 2 =
        // 200.
        auto surface = ovMakeSurface(2, 2, {100, 300, 150, 250}, 0, 0, 1, 1);
        QVERIFY(info.InitByDataObject(surface.get()));
        QVERIFY(info.IsInitedByObject());
        QCOMPARE(info.m_dZPlaneCoord, 200.0);
        QCOMPARE(info.GetPlanePoint().z, 200.0);
        QCOMPARE(info.m_nDisplayType, qint16(2));
        QCOMPARE(info.m_nLineStyle, quint16(0xFFFF));
    }

    void recordLayout()
    {
        OvSurface3DViewinfo info;
        info.m_nZCoordMode = 2;
        info.m_dZPlaneCoord = -1234.5;
        info.m_nDisplayType = 1;
        info.m_nPointSize = 7;
        info.m_nLineWidth = 3;
        info.m_nLineStyle = 4;
        const QString file = m_dir.filePath(QStringLiteral("record.bin"));
        QVERIFY(storeTo(file, info));
        // A base object stored by itself gives the length of the inherited part, so the size check
        // proves that exactly the own 20 bytes follow it.
        OvTransformViewinfo base;
        const QString baseFile = m_dir.filePath(QStringLiteral("base.bin"));
        QVERIFY(storeTo(baseFile, base));
        const QByteArray bytes = ovReadFile(file);
        const QByteArray own = ownPart(1, 2, -1234.5, 1, 7, 3, 4);
        QCOMPARE(bytes.size(), ovReadFile(baseFile).size() + own.size());
        QVERIFY(bytes.endsWith(own));

        // The stored values all differ from a fresh object's defaults, so a field that is not read
        // back fails its comparison.
        OvSurface3DViewinfo back;
        QVERIFY(loadFrom(file, back));
        QCOMPARE(back.m_nZCoordMode, qint16(2));
        QCOMPARE(back.m_dZPlaneCoord, -1234.5);
        QCOMPARE(back.m_nDisplayType, qint16(1));
        QCOMPARE(back.m_nPointSize, quint16(7));
        QCOMPARE(back.m_nLineWidth, quint16(3));
        QCOMPARE(back.m_nLineStyle, quint16(4));
    }

    void refusedRecords_data()
    {
        QTest::addColumn<QByteArray>("own");
        QTest::newRow("version 2") << ownPart(2, 1, 5, 0, 9, 9, 2);
        // Eleven bytes hold the version, the mode and seven of the plane's eight bytes. The mode
        // can still be read, yet it must not reach the object.
        QTest::newRow("cut short") << ownPart(1, 1, 5, 0, 9, 9, 2).left(11);
    }

    void refusedRecords()
    {
        QFETCH(QByteArray, own);
        OvTransformViewinfo base;
        const QString file = m_dir.filePath(QStringLiteral("refused.bin"));
        QVERIFY(storeTo(file, base));
        // The base part stays valid, so only the own part behind it can cause the refusal.
        QVERIFY(ovWriteFile(file, ovReadFile(file) + own));
        OvSurface3DViewinfo info;
        QVERIFY(!loadFrom(file, info));
        // The refused records hold mode 1, plane 5, point size 9 and style 2, so finding the
        // defaults here shows that nothing was taken over.
        QCOMPARE(info.m_nZCoordMode, qint16(0));
        QCOMPARE(info.m_dZPlaneCoord, 0.0);
        QCOMPARE(info.m_nPointSize, quint16(2));
        QCOMPARE(info.m_nLineStyle, quint16(0xFFFF));
    }

    void irregularViewinfo()
    {
        OvIrreSurface3DViewinfo info;
        QCOMPARE(info.m_nDisplayType, qint16(1));
        OvIrreSurface surface;
        surface.GetSurfaceObjInfo()->dataMin = -10;
        surface.GetSurfaceObjInfo()->dataMax = 30;
        QVERIFY(info.InitByDataObject(&surface));
        // Midway between -10 and 30.
        QCOMPARE(info.m_dZPlaneCoord, 10.0);
        info.m_nLineStyle = 5;
        const QString file = m_dir.filePath(QStringLiteral("irregular.bin"));
        QVERIFY(storeTo(file, info));
        QVERIFY(ovReadFile(file).endsWith(ownPart(1, 0, 10, 1, 2, 1, 5)));
        OvIrreSurface3DViewinfo back;
        QVERIFY(loadFrom(file, back));
        QCOMPARE(back.m_nLineStyle, quint16(5));
        QCOMPARE(back.m_dZPlaneCoord, 10.0);
        // Cutting 20 bytes removes the whole own part and leaves the base, behind which a complete
        // record of version 2 is put.
        QVERIFY(ovWriteFile(file, ovReadFile(file).chopped(20) + ownPart(2, 1, 5, 0, 9, 9, 2)));
        OvIrreSurface3DViewinfo refused;
        QVERIFY(!loadFrom(file, refused));
        QCOMPARE(refused.m_nDisplayType, qint16(1));
    }

    void textureViewinfoRecord()
    {
        OvTextureSurface3DViewinfo info;
        const QString file = m_dir.filePath(QStringLiteral("texture.bin"));
        QVERIFY(storeTo(file, info));
        OvTransformViewinfo base;
        const QString baseFile = m_dir.filePath(QStringLiteral("texturebase.bin"));
        QVERIFY(storeTo(baseFile, base));
        // The texture kind adds nothing to the base but a two-byte version number, 1.
        QCOMPARE(ovReadFile(file), ovReadFile(baseFile) + OvBytes().u16(1).bytes);
        OvTextureSurface3DViewinfo back;
        QVERIFY(loadFrom(file, back));
        QVERIFY(ovWriteFile(file, ovReadFile(baseFile) + OvBytes().u16(2).bytes));
        QVERIFY(!loadFrom(file, back));
        OvTextureSurface3DViewinfo other;
        // The argument is the source. The same kind is accepted, a plain surface's view info is
        // not.
        QVERIFY(back.copy(&other));
        OvSurface3DViewinfo surface;
        QVERIFY(!back.copy(&surface));
    }

    // A surface's settings given to an irregular surface's view info: the colours and
    // transform come over, the display fields do not.
    void copyAcrossKinds()
    {
        OvSurface3DViewinfo source;
        source.SetColorIndex(9);
        source.m_nPointSize = 8;
        OvIrreSurface3DViewinfo target;
        // False here means that the copy was not complete, not that the target is unchanged: the
        // colour index has already come over.
        QVERIFY(!target.copy(&source));
        QCOMPARE(target.GetColorIndex(), 9u);
        QCOMPARE(target.m_nPointSize, quint16(2));
        QCOMPARE(target.m_nDisplayType, qint16(1));
    }

    void copy()
    {
        OvSurface3DViewinfo source;
        source.m_nZCoordMode = 1;
        source.m_dZPlaneCoord = 42;
        source.m_nDisplayType = 0;
        source.m_nPointSize = 5;
        source.m_nLineWidth = 4;
        source.m_nLineStyle = 3;
        source.SetColorIndex(7);
        OvSurface3DViewinfo target;
        QVERIFY(target.copy(&source));
        QCOMPARE(target.m_nZCoordMode, qint16(1));
        QCOMPARE(target.m_dZPlaneCoord, 42.0);
        QCOMPARE(target.m_nDisplayType, qint16(0));
        QCOMPARE(target.m_nPointSize, quint16(5));
        QCOMPARE(target.m_nLineWidth, quint16(4));
        QCOMPARE(target.m_nLineStyle, quint16(3));
        QCOMPARE(target.GetColorIndex(), 7u);
        // Copying from itself or from null is refused.
        QVERIFY(!target.copy(&target));
        QVERIFY(!target.copy(nullptr));
        // Another transform view info gives its colours but not the surface's fields.
        OvTransformViewinfo other;
        other.SetColorIndex(3);
        QVERIFY(!target.copy(&other));
        QCOMPARE(target.GetColorIndex(), 3u);
        // Still the 5 from the full copy above.
        QCOMPARE(target.m_nPointSize, quint16(5));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestSurfaceViewinfo)
#include "tst_surfaceviewinfo.moc"
