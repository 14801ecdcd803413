/*
 * Checks the geometry value types: how extents validate, grow and relate, how points order and
 * combine, and how both are laid out in an archive. The byte-level cases write through an
 * OrveArchive to a file in a temporary directory, then compare the raw bytes or load them back. An
 * archive must go out of scope before its file is reopened, which is why the writes sit in their
 * own blocks.
 */
#include "OrveArchive.h"
#include "Ov1DPoint.h"
#include "Ov2DPoint.h"
#include "Ov3DLimit.h"
#include "Ov3DPoint.h"
#include "Ov4DPoint.h"
#include "OvDataTestFixture.h"
#include "OvNDPoint.h"
#include "OvNDPolyline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <cmath>

// QTest::addColumn and QFETCH carry Ov3DLimit inside a QVariant, so the type has to be declared to
// the meta-type system before they are used.
Q_DECLARE_METATYPE(Ov3DLimit)

class TestGeometry : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    template <class Write>
    QByteArray bytesOf(Write write)
    {
        // Successive calls reuse this one file. storedForms expects 16 bytes right after a 50-byte
        // result, so storing must replace the old content.
        const QString path = m_dir.filePath(QStringLiteral("g.bin"));
        {
            OrveArchive ar(path, OrveArchive::eStore);
            write(ar);
        }
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void limitValidityAndExpansion()
    {
        // An empty extent is inverted, with min at DBL_MAX and max at -DBL_MAX, so the first point
        // added becomes both corners.
        Ov3DLimit limit;
        QVERIFY(!limit.IsLimitValid());
        QCOMPARE(limit.GetMinX(), DBL_MAX);
        QCOMPARE(limit.GetMaxZ(), -DBL_MAX);
        // The 7s are sentinels: a failed GetLimit must leave its output arguments untouched.
        double a = 7, b = 7, c = 7, d = 7, e = 7, f = 7;
        QVERIFY(!limit.GetLimit(a, b, c, d, e, f));
        QCOMPARE(a, 7.0);
        QCOMPARE(limit.GetCornLen(), 0.0);

        limit.ExpandLimit(1, 2, 3);
        QVERIFY(limit.IsLimitValid());
        QVERIFY(limit.GetLimit(a, b, c, d, e, f));
        QCOMPARE(QVector<double>({a, b, c, d, e, f}), QVector<double>({1, 2, 3, 1, 2, 3}));

        Ov3DLimit other;
        // The corner length is the box diagonal: sqrt(9 + 16 + 144) = 13.
        other.ExpandLimit(Ov3DLimit(0, 0, 0, 3, 4, 12));
        QCOMPARE(other.GetCornLen(), 13.0);
        other.ExpandLimit(Ov3DLimit()); // an invalid extent changes nothing
        QCOMPARE(other.GetMaxZ(), 12.0);

        // NaN does not make an extent invalid.
        QVERIFY(Ov3DLimit(NAN, 0, 0, 1, 1, 1).IsLimitValid());
        // Zero thickness is still valid; an axis fails only when min exceeds max, as z does below
        // with 2 > 1.
        QVERIFY(Ov3DLimit(5, 0, 0, 5, 1, 1).IsLimitValid());
        QVERIFY(!Ov3DLimit(0, 0, 2, 1, 1, 1).IsLimitXZValid());
        QVERIFY(Ov3DLimit(0, 0, 2, 1, 1, 1).IsLimitXYValid());
    }

    void checkRelation_data()
    {
        QTest::addColumn<Ov3DLimit>("other");
        QTest::addColumn<int>("relation");
        QTest::newRow("same") << Ov3DLimit(0, 0, 0, 10, 10, 10) << 1;
        QTest::newRow("inside me") << Ov3DLimit(1, 1, 1, 9, 9, 10) << 2;
        QTest::newRow("I am inside") << Ov3DLimit(-1, -1, -1, 11, 11, 11) << 3;
        // Code 4 needs separation on all three axes, and touching at 10 counts. A gap on x alone,
        // 11 against 10, still gives 5.
        QTest::newRow("beyond on all axes") << Ov3DLimit(10, 10, 10, 20, 20, 20) << 4;
        QTest::newRow("before on all axes") << Ov3DLimit(-20, -20, -20, -1, -1, 0) << 4;
        QTest::newRow("shifted along x only") << Ov3DLimit(11, 0, 0, 21, 10, 10) << 5;
        QTest::newRow("overlap") << Ov3DLimit(5, 5, 5, 15, 15, 15) << 5;
        QTest::newRow("invalid") << Ov3DLimit() << 0;
    }

    void checkRelation()
    {
        QFETCH(Ov3DLimit, other);
        QFETCH(int, relation);
        QCOMPARE(static_cast<int>(Ov3DLimit(0, 0, 0, 10, 10, 10).CheckRelation(other)), relation);
    }

    void pointOrderingAndComparators()
    {
        // x values this close count as equal, so y decides: 5 < 3 is false, while 3 < 5 in the
        // next check is true.
        QVERIFY(!(Ov2DPoint(1e-30, 5) < Ov2DPoint(2e-30, 3)));
        QVERIFY(Ov2DPoint(1e-30, 3) < Ov2DPoint(2e-30, 5));
        QVERIFY(Ov3DPoint(1, 2, 3) < Ov3DPoint(1, 2, 4));
        QVERIFY(Ov4DPoint(9, 9, 9, 1) < Ov4DPoint(0, 0, 0, 2)); // v orders first
        // These comparators describe the second argument relative to the first: XGreater(1, 2)
        // holds because 2 is greater.
        QVERIFY(Ov1DPoint::XGreater(Ov1DPoint(1), Ov1DPoint(2)));
        QVERIFY(!Ov1DPoint::XLess(Ov1DPoint(1), Ov1DPoint(2)));
        QVERIFY(Ov4DPoint::VLess(Ov4DPoint(0, 0, 0, 2), Ov4DPoint(0, 0, 0, 1)));
        QVERIFY(Ov4DPoint(1, 2, 3, 4).IsSameCoordination(Ov4DPoint(1, 2, 3, 5)));
        QCOMPARE(Ov3DPoint(0, 0, 0).GetDistance(Ov3DPoint(2, 3, 6)), 7.0);
        // v takes no part in the distance: sqrt(4 + 9 + 36) = 7 despite 100 against -5.
        QCOMPARE(Ov4DPoint(0, 0, 0, 100).GetDistance(Ov4DPoint(2, 3, 6, -5)), 7.0);
        QCOMPARE(Ov1DPoint(3).GetDistance(Ov1DPoint(-1)), 4.0);
        const Ov4DPoint sum = Ov4DPoint(1, 2, 3, 4) + Ov4DPoint(1, 1, 1, 1);
        QCOMPARE(sum.v, 5.0);

        OvNDPoint p(1, 1, 1, {1, 2});
        // With differing value counts the coordinates are still added, but the left side's values
        // stay as they were.
        p += OvNDPoint(1, 1, 1, {5, 5, 5});
        QCOMPARE(p.values, std::vector<double>({1, 2}));
        QCOMPARE(p.x, 2.0);
        p += OvNDPoint(0, 0, 0, {1, 1});
        QCOMPARE(p.values, std::vector<double>({2, 3}));
        // Subtraction keeps the left side's values even when the counts match, so the result is 7,
        // not 6.
        const OvNDPoint q = OvNDPoint(1, 1, 1, {7}) - OvNDPoint(1, 1, 1, {1});
        QCOMPARE(q.values, std::vector<double>({7}));
    }

    void storedForms()
    {
        // Three little-endian doubles are followed by an 8-byte value count, here zero.
        QCOMPARE(bytesOf([](OrveArchive& ar) { OvNDPoint p(1, 2, 3); p.Serialize(ar); }).toHex(),
                 QByteArray::fromHex("000000000000f03f 0000000000000040 0000000000000840 0000000000000000").toHex());
        const QByteArray limit = bytesOf([](OrveArchive& ar) { Ov3DLimit(1, 2, 3, 4, 5, 6).Serialize(ar); });
        // A 2-byte version, 1, plus six 8-byte doubles makes 50.
        QCOMPARE(limit.size(), 50);
        QCOMPARE(limit.left(10).toHex(), QByteArray::fromHex("0100 000000000000f03f").toHex());
        QCOMPARE(bytesOf([](OrveArchive& ar) { Ov2DPoint p(1, 2); p.Serialize(ar); }).size(), 16);
        QCOMPARE(bytesOf([](OrveArchive& ar) { Ov4DPoint p(1, 2, 3, 4); p.Serialize(ar); }).size(), 32);

        const QString path = m_dir.filePath(QStringLiteral("poly.bin"));
        OvNDPolyline line;
        line.points = {OvNDPoint(1, 2, 3, {4}), OvNDPoint(5, 6, 7)};
        Ov3DLimit limitIn(1, 2, 3, 4, 5, 6);
        {
            OrveArchive ar(path, OrveArchive::eStore);
            ar << line;
            limitIn.Serialize(ar);
        }
        OrveArchive ar(path, OrveArchive::eLoad);
        OvNDPolyline back;
        Ov3DLimit limitOut;
        ar >> back;
        // Serialize reads or writes according to the archive's mode, so loading must follow the
        // order of storing: polyline first, then limit.
        QVERIFY(limitOut.Serialize(ar));
        QVERIFY(ar.IsOk());
        QCOMPARE(back.points.size(), size_t(2));
        QCOMPARE(back.points[0].values, std::vector<double>({4}));
        QCOMPARE(back.points[1].z, 7.0);
        QCOMPARE(limitOut.CheckRelation(limitIn), Ov3DLimit::eSame);
    }

    void damagedForms()
    {
        OvTestProject project;
        const QString path = m_dir.filePath(QStringLiteral("bad.bin"));
        {
            OrveArchive ar(path, OrveArchive::eStore);
            // Version 2 is not accepted: the load must fail, log an error and leave the limit's
            // earlier values in place.
            ar << static_cast<quint16>(2) << 1.0;
        }
        {
            OrveArchive ar(path, OrveArchive::eLoad);
            Ov3DLimit limit(0, 0, 0, 1, 1, 1);
            QVERIFY(!limit.Serialize(ar));
            QCOMPARE(limit.GetMaxX(), 1.0);
            QVERIFY(project.HasDebugLog(QStringLiteral("Ov3DLimit::Serialize error!")));
        }
        {
            // A point claiming more values than the file holds.
            OrveArchive store(path, OrveArchive::eStore);
            store << 1.0 << 2.0 << 3.0 << static_cast<quint64>(1) << 4 + 0.0;
        }
        {
            QFile f(path);
            f.open(QIODevice::ReadWrite);
            // Offset 24 skips x, y and z to reach the count. ReadWrite keeps the rest of the file,
            // which WriteOnly would truncate.
            f.seek(24);
            // Read as little-endian this is 2^60 - 1 values, though only one follows, so loading
            // must fail without leaving any values behind.
            f.write(QByteArray::fromHex("ffffffffffffff0f"));
        }
        OrveArchive ar(path, OrveArchive::eLoad);
        OvNDPoint p;
        QVERIFY(!p.Serialize(ar));
        QVERIFY(p.values.empty());
    }
};

OV_DATA_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
