/*
 * Exercises Ov3DPolyline: its measurements, hit and containment tests, splitting and joining, and
 * its two stored forms. The geometric tests mostly run from tables, where Qt Test calls a slot
 * once for each row of its _data partner. The storage tests write a polyline through OrveArchive
 * and through a plain Qt device, expect identical bytes, then read them back. Damaged input goes
 * through both readers, which must fail and leave the polyline as it was. The only state tests
 * share is a temporary directory for their files.
 */
#include "Ov3DPolyline.h"
#include "OrveArchive.h"
#include "OvDataTestFixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

// Test columns and QFETCH work only with types known to Qt's meta-type system, which these two
// declarations provide for.
Q_DECLARE_METATYPE(Ov3DPolyline)
Q_DECLARE_METATYPE(Qt::FillRule)

using namespace OvTestBytes;

namespace {

Ov3DPolyline makePolyline(std::initializer_list<Ov3DPoint> points)
{
    Ov3DPolyline polyline;
    polyline.assign(points.begin(), points.end());
    return polyline;
}

} // namespace

class TestPolyline : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed. File names are reused between
    // rows, so a test has to write its file before reading it.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // The length adds up 3D segments and does not close the line. The second 3D row is sqrt(1 + 4
    // + 4) = 3 plus 3 along z, and a line that returns to its start counts both ways.
    void length_data()
    {
        QTest::addColumn<Ov3DPolyline>("polyline");
        QTest::addColumn<double>("length");
        QTest::newRow("empty") << Ov3DPolyline() << 0.0;
        QTest::newRow("one point") << makePolyline({{4, 5, 6}}) << 0.0;
        QTest::newRow("3-4-5") << makePolyline({{0, 0, 0}, {3, 4, 0}}) << 5.0;
        QTest::newRow("two 3D segments") << makePolyline({{0, 0, 0}, {1, 2, 2}, {1, 2, 5}}) << 6.0;
        QTest::newRow("back and forth") << makePolyline({{0, 0, 0}, {2, 0, 0}, {0, 0, 0}}) << 4.0;
    }

    void length()
    {
        QFETCH(Ov3DPolyline, polyline);
        QFETCH(double, length);
        QCOMPARE(polyline.GetLength(), length);
    }

    // A polygon needs at least three points, with the last one on the first. The tolerance for
    // meeting is tiny: a gap of 1e-21 still closes the ring, 1e-19 does not.
    void isPolygon_data()
    {
        QTest::addColumn<Ov3DPolyline>("polyline");
        QTest::addColumn<bool>("polygon");
        QTest::newRow("two coinciding points") << makePolyline({{1, 1, 1}, {1, 1, 1}}) << false;
        QTest::newRow("closed ring") << makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}) << true;
        QTest::newRow("last off by 1e-19 in x") << makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1e-19, 0, 0}}) << false;
        QTest::newRow("last off by 1e-21 in z") << makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1e-21}}) << true;
        QTest::newRow("open") << makePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}) << false;
        QTest::newRow("three points, first on last") << makePolyline({{2, 2, 2}, {3, 3, 3}, {2, 2, 2}}) << true;
    }

    void isPolygon()
    {
        QFETCH(Ov3DPolyline, polyline);
        QFETCH(bool, polygon);
        QCOMPARE(polyline.IsPolygon(), polygon);
    }

    // The result is 0 for no hit, 1 for a vertex and 2 for a segment. The index names the vertex,
    // or the point where the segment starts, and is left alone when nothing is hit.
    void hitTest_data()
    {
        QTest::addColumn<Ov3DPolyline>("polyline");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("index");

        const Ov3DPolyline corner = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        // index 77 means: not written.
        QTest::newRow("far from the segment, inside its length sphere") << corner << 0.0 << 9.9 << 0.0 << 0 << 77;
        // This point lies on segment 0 as well, so a vertex takes precedence over a segment.
        QTest::newRow("near vertex 0") << corner << 0.05 << 0.0 << 0.0 << 1 << 0;
        QTest::newRow("near vertex 1") << corner << 10.0 << 0.05 << 0.0 << 1 << 1;
        QTest::newRow("near the last vertex") << corner << 10.0 << 10.09 << 0.0 << 1 << 2;
        QTest::newRow("near segment 0") << corner << 5.0 << 0.05 << 0.0 << 2 << 0;
        // The distance equals the tolerance of 0.1, so the limit itself counts as a hit. It lies
        // in z, so the test is not made in the xy plane only.
        QTest::newRow("on the tolerance in z") << corner << 5.0 << 0.0 << 0.1 << 2 << 0;
        QTest::newRow("near segment 1") << corner << 10.05 << 5.0 << 0.0 << 2 << 1;
        QTest::newRow("beside segment 0, too far") << corner << 5.0 << 0.2 << 0.0 << 0 << 77;
        // The distance to the infinite line is 0, but the point is 0.5 before the segment's start,
        // so the hit must be limited to the segment's extent.
        QTest::newRow("on the line beyond the start") << corner << -0.5 << 0.0 << 0.0 << 0 << 77;
        QTest::newRow("inside the corner") << corner << 5.0 << 5.0 << 0.0 << 0 << 77;
        QTest::newRow("empty") << Ov3DPolyline() << 0.0 << 0.0 << 0.0 << 0 << 77;
        // With fewer than two points there is no segment, and even a point exactly on the single
        // vertex is no hit.
        QTest::newRow("one point, hit on it") << makePolyline({{1, 1, 1}}) << 1.0 << 1.0 << 1.0 << 0 << 77;
        QTest::newRow("zero-length segment") << makePolyline({{1, 1, 1}, {1, 1, 1}}) << 1.5 << 1.0 << 1.0 << 0 << 77;
    }

    void hitTest()
    {
        QFETCH(Ov3DPolyline, polyline);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(int, result);
        QFETCH(int, index);
        unsigned hitIndex = 77;
        QCOMPARE(int(polyline.HitTest(0.1, x, y, z, hitIndex)), result);
        QCOMPARE(int(hitIndex), index);
    }

    // The plane column selects the projection: 0 for XY, 1 for XZ and 2 for YZ. The coordinate
    // left out is ignored, and the outline is closed without repeating the first point.
    void containPoint_data()
    {
        QTest::addColumn<Ov3DPolyline>("polyline");
        QTest::addColumn<int>("plane");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<Qt::FillRule>("rule");
        QTest::addColumn<bool>("inside");

        // A small triangle: integer polygons would lose it.
        const Ov3DPolyline xy = makePolyline({{0, 0, 7}, {1, 0, 7}, {0, 1, 7}});
        QTest::newRow("xy inside") << xy << 0 << 0.2 << 0.2 << Qt::OddEvenFill << true;
        QTest::newRow("xy outside") << xy << 0 << 0.8 << 0.8 << Qt::OddEvenFill << false;
        const Ov3DPolyline xz = makePolyline({{0, 5, 0}, {1, 5, 0}, {0, 5, 1}});
        QTest::newRow("xz inside") << xz << 1 << 0.2 << 0.2 << Qt::OddEvenFill << true;
        // Seen in XY this triangle shrinks to a line at y = 5, so the point that is inside in XZ
        // is outside here.
        QTest::newRow("xz outside in xy") << xz << 0 << 0.2 << 0.2 << Qt::OddEvenFill << false;
        const Ov3DPolyline yz = makePolyline({{5, 0, 0}, {5, 1, 0}, {5, 0, 1}});
        QTest::newRow("yz inside") << yz << 2 << 0.2 << 0.2 << Qt::WindingFill << true;
        QTest::newRow("yz outside") << yz << 2 << -0.2 << 0.2 << Qt::WindingFill << false;

        // A pentagram: its centre is covered twice.
        Ov3DPolyline star;
        for (int k = 0; k < 5; ++k) {
            // Steps of 144 degrees visit every second corner of a pentagon, which draws the star.
            // The outline winds twice around the centre: an even number is outside for odd-even
            // filling, a non-zero one is inside for winding.
            const double angle = k * 4.0 * M_PI / 5.0;
            star.push_back(Ov3DPoint(std::cos(angle), std::sin(angle), 0));
        }
        QTest::newRow("star centre, odd-even") << star << 0 << 0.0 << 0.0 << Qt::OddEvenFill << false;
        QTest::newRow("star centre, winding") << star << 0 << 0.0 << 0.0 << Qt::WindingFill << true;
    }

    void containPoint()
    {
        QFETCH(Ov3DPolyline, polyline);
        QFETCH(int, plane);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(Qt::FillRule, rule);
        QFETCH(bool, inside);
        const bool result = plane == 0   ? polyline.ContainPointProjectXY(a, b, rule)
                            : plane == 1 ? polyline.ContainPointProjectXZ(a, b, rule)
                                         : polyline.ContainPointProjectYZ(a, b, rule);
        QCOMPARE(result, inside);
    }

    void limitValueAndTranslate()
    {
        Ov3DPolyline polyline;
        // Without points there is no extent, and the limit reports itself as invalid.
        QVERIFY(!polyline.GetLimit().IsLimitValid());
        polyline = makePolyline({{1, 5, -2}, {3, -1, 4}});
        const Ov3DLimit limit = polyline.GetLimit();
        QCOMPARE(QVector<double>({limit.GetMinX(), limit.GetMinY(), limit.GetMinZ(), limit.GetMaxX(), limit.GetMaxY(),
                                  limit.GetMaxZ()}),
                 QVector<double>({1, -1, -2, 3, 5, 4}));
        // An index past the end returns the second argument. Two points make index 2 the first one
        // out of range.
        QCOMPARE(polyline.Value(1, Ov3DPoint(9, 9, 9)).x, 3.0);
        QCOMPARE(polyline.Value(2, Ov3DPoint(9, 8, 7)).y, 8.0);
        polyline.Translate(1, 2, 3);
        QCOMPARE(polyline[0].x, 2.0);
        QCOMPARE(polyline[1].y, 1.0);
        QCOMPARE(polyline[1].z, 7.0);
    }

    void breakAppendPrepend()
    {
        const Ov3DPolyline line = makePolyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        Ov3DPolyline first = makePolyline({{9, 9, 9}});
        Ov3DPolyline second = first;
        // A split index must be below the number of points. On refusal the two output lines keep
        // what they held.
        QVERIFY(!line.BreakPolyline(3, first, second));
        QCOMPARE(first.size(), size_t(1));
        QVERIFY(!Ov3DPolyline().BreakPolyline(0, first, second));

        // The point at the index goes to the second part only. Splitting at 0 therefore leaves the
        // first part empty, and splitting three points at 2 gives two and one. Old contents of the
        // outputs are replaced.
        QVERIFY(line.BreakPolyline(0, first, second));
        QVERIFY(first.empty());
        QCOMPARE(second.size(), size_t(3));
        QVERIFY(line.BreakPolyline(2, first, second));
        QCOMPARE(first.size(), size_t(2));
        QCOMPARE(second.size(), size_t(1));
        QCOMPARE(second[0].x, 2.0);

        Ov3DPolyline self = line;
        // Source and target are the same object, so the points must not be read through references
        // or iterators that growing the vector would invalidate. The reversed copy gives 0, 1, 2,
        // 2, 1, 0.
        self.AppendPolyline(self, true);
        QCOMPARE(self.size(), size_t(6));
        QCOMPARE(QVector<double>({self[0].x, self[2].x, self[3].x, self[5].x}), QVector<double>({0, 2, 2, 0}));

        Ov3DPolyline front = makePolyline({{5, 0, 0}});
        front.PrependPolyline(line, false);
        QCOMPARE(QVector<double>({front[0].x, front[2].x, front[3].x}), QVector<double>({0, 2, 5}));
        // Only the inserted points are reversed: 7, 8 goes in as 8, 7 ahead of the existing 0, 1,
        // 2, 5.
        front.PrependPolyline(makePolyline({{7, 0, 0}, {8, 0, 0}}), true);
        QCOMPARE(QVector<double>({front[0].x, front[1].x, front[2].x}), QVector<double>({8, 7, 0}));
        front.AppendPolyline(Ov3DPolyline(), false);
        QCOMPARE(front.size(), size_t(6));
    }

    // The archive form and the raw file form are the same bytes.
    void storedForms()
    {
        const Ov3DPolyline polyline = makePolyline({{1, 2, 3}, {-4.5, std::numeric_limits<double>::infinity(), 1.70141e38}});
        // The form is a 16-bit version of 1, a 64-bit point count and then the coordinates, all
        // little-endian. The infinity shows that coordinates are stored as they are, with no range
        // check.
        const QByteArray expected = le16(1) + le64(2) + pointBytes(1, 2, 3) +
                                    pointBytes(-4.5, std::numeric_limits<double>::infinity(), 1.70141e38);
        {
            // The inner scope destroys the storing archive before the file is read back.
            OrveArchive ar(path("a.bin"), OrveArchive::eStore);
            ar << polyline;
            QVERIFY(ar.Commit());
        }
        QCOMPARE(OvReadFileBytes(path("a.bin")), expected);

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(polyline.WriteToFile(&buffer));
        QCOMPARE(buffer.data(), expected);

        OrveArchive in(path("a.bin"), OrveArchive::eLoad);
        Ov3DPolyline back;
        in >> back;
        QVERIFY(in.IsOk());
        // Nothing may be left over, since whatever follows a polyline in an archive is read from
        // that position.
        QCOMPARE(in.BytesLeft(), qint64(0));
        QCOMPARE(back.size(), size_t(2));
        // Compares the bits and not the values, over 2 points of 3 doubles of 8 bytes each, 48 in
        // all.
        QCOMPARE(std::memcmp(back.data(), polyline.data(), 48), 0);

        QBuffer source(&buffer.buffer());
        source.open(QIODevice::ReadOnly);
        Ov3DPolyline raw;
        QVERIFY(raw.ReadFromFile(&source));
        QCOMPARE(std::memcmp(raw.data(), polyline.data(), 48), 0);

        QBuffer empty;
        empty.open(QIODevice::WriteOnly);
        QVERIFY(Ov3DPolyline().WriteToFile(&empty));
        // An empty polyline is a valid form of ten bytes, version and count only.
        QCOMPARE(empty.data(), le16(1) + le64(0));
    }

    // A null device, or one opened for the wrong direction, is reported by the return value.
    void devicesThatCannotServe()
    {
        const Ov3DPolyline polyline = makePolyline({{1, 2, 3}});
        QVERIFY(!polyline.WriteToFile(nullptr));
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY(!polyline.WriteToFile(&readOnly));
        Ov3DPolyline target;
        QVERIFY(!target.ReadFromFile(nullptr));
        QBuffer writeOnly;
        writeOnly.open(QIODevice::WriteOnly);
        QVERIFY(!target.ReadFromFile(&writeOnly));
    }

    // Only version 1 is accepted, and only a wrong version has a message to check. An empty text
    // in the other rows means that no log entry is looked for.
    void damagedForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archiveMessage");
        QTest::addColumn<QString>("rawMessage");
        const QString debugText = QStringLiteral("Serialize Ov3DPolyline::operator>> error!");
        const QString rawText = QStringLiteral("Fail to read polyline, unknow version.");
        QTest::newRow("version 2") << QByteArray(le16(2) + le64(0)) << debugText << rawText;
        QTest::newRow("version 0") << QByteArray(le16(0) + le64(1) + pointBytes(1, 2, 3)) << debugText << rawText;
        QTest::newRow("count beyond the file") << QByteArray(le16(1) + le64(2) + pointBytes(1, 2, 3)) << QString() << QString();
        // 2^60 points of 24 bytes exceed 64 bits, so a check that multiplies first could wrap
        // round and accept the count.
        QTest::newRow("huge count") << QByteArray(le16(1) + le64(quint64(1) << 60)) << QString() << QString();
        // Taken as a signed number this count is -1, which a test for too many points alone would
        // let through.
        QTest::newRow("count above int64") << QByteArray(le16(1) + le64(~quint64(0))) << QString() << QString();
        // Three of the eight count bytes are there, so the reader runs out in the middle of the
        // count.
        QTest::newRow("no count") << QByteArray(le16(1) + QByteArray(3, '\0')) << QString() << QString();
        QTest::newRow("empty file") << QByteArray() << QString() << QString();
    }

    // A damaged form never changes the polyline and never allocates for its count.
    void damagedForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archiveMessage);
        QFETCH(QString, rawMessage);
        OvTestProject project;
        QVERIFY(OvWriteFileBytes(path("bad.bin"), bytes));
        const Ov3DPolyline original = makePolyline({{7, 8, 9}});

        // Starts with one known point, so a reader that clears or resizes before it has checked
        // the input is caught.
        Ov3DPolyline polyline = original;
        OrveArchive ar(path("bad.bin"), OrveArchive::eLoad);
        ar >> polyline;
        QVERIFY(ar.HasError());
        QCOMPARE(polyline.size(), size_t(1));
        QCOMPARE(polyline[0].z, 9.0);
        if (!archiveMessage.isEmpty())
            QVERIFY(project.HasDebugLog(archiveMessage));

        // The same bytes go through the raw reader, which reports failure by its return value
        // where the archive keeps an error state.
        QFile file(path("bad.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Ov3DPolyline raw = original;
        QVERIFY(!raw.ReadFromFile(&file));
        QCOMPARE(raw.size(), size_t(1));
        QCOMPARE(raw[0].x, 7.0);
        if (!rawMessage.isEmpty())
            QVERIFY(project.HasLog(rawMessage));
    }
};

OV_DATA_TEST_MAIN(TestPolyline)
#include "tst_polyline.moc"
