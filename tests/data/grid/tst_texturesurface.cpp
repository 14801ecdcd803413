#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// Creates the parent folders first, so a name such as "sub/deep.png" works and leaves the folder
// "sub" behind. The content is plain text, not a picture: rows that expect a valid image pass with
// it, so validity must not depend on decoding the file.
QString makeFile(const QString& folder, const QString& name)
{
    // An absolute name would come back unchanged from filePath, so callers pass names relative to
    // the folder.
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("picture");
    return path;
}

// Corners go in as x0, y0, x1, y1 and are not sorted here, which lets a test build a reversed
// rectangle on purpose.
std::unique_ptr<OvTextureSurfaceImage> makeImage(const QString& name, double x0, double y0, double x1, double y1)
{
    auto image = std::make_unique<OvTextureSurfaceImage>();
    image->SetImageName(name);
    image->SetImageCoordinate(x0, y0, x1, y1);
    return image;
}

// Adds the image when the info accepts it; the caller keeps a refused one.
bool add(OvTextureSurfaceInfo& info, std::unique_ptr<OvTextureSurfaceImage> image)
{
    // The info gets a raw pointer while the unique_ptr still owns the image. On a refusal the
    // parameter goes out of scope and destroys the image, so a refused one does not leak.
    if (!info.AddImage(image.get()))
        return false;
    // Ownership moves only after acceptance. Without this release the unique_ptr would delete an
    // image that the info still holds.
    image.release();
    return true;
}

// Sets just enough for the surface part to pass validation: 2 by 2 nodes, upper bounds of 20 and a
// data range of 0 to 1. The lower bounds keep the values they got at construction.
void makeValidSurfaceInfo(OvSurfaceInfo& info)
{
    info.colCount = 2;
    info.rowCount = 2;
    info.xMax = 20;
    info.yMax = 20;
    info.dataMin = 0;
    info.dataMax = 1;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields, so a test can be moved or run alone.
class TestTextureSurface : public QObject
{
    Q_OBJECT

private slots:
    // The flag is consulted when an image is added, not applied afterwards to images already in
    // the list. The test walks through off, on and off again to show that switching never changes
    // the count.
    void repeatGovernsDuplicates()
    {
        OvTextureSurfaceInfo info;
        QVERIFY(!info.IsRepeatEnable());
        QVERIFY(!info.AddImage(nullptr));
        QVERIFY(add(info, makeImage(QStringLiteral("a.png"), 0, 0, 1, 1)));
        QVERIFY(!add(info, makeImage(QStringLiteral("a.png"), 2, 2, 3, 3)));
        QVERIFY(add(info, makeImage(QStringLiteral("A.png"), 2, 2, 3, 3))); // names are case-sensitive
        QCOMPARE(info.GetImageCount(), 2u);
        info.EnableRepeat(true);
        QCOMPARE(info.GetImageCount(), 2u);
        QVERIFY(add(info, makeImage(QStringLiteral("a.png"), 4, 4, 5, 5)));
        // Switching repeat off with two images named a.png in the list keeps both, so the count
        // stays at 3.
        info.EnableRepeat(false);
        QCOMPARE(info.GetImageCount(), 3u);

        // The id belongs to A.png at index 1. Erasing it moves the later a.png from index 2 to
        // index 1, which is why the id is read before the list changes.
        const qint64 second = info.GetImage(1)->GetImageID();
        info.EraseImage(second);
        QCOMPARE(info.GetImageCount(), 2u);
        QCOMPARE(info.GetImage(1)->GetImageName(), QStringLiteral("a.png"));
        // Erasing an id that is no longer in the list does nothing.
        info.EraseImage(second);
        QCOMPARE(info.GetImageCount(), 2u);
        // With two images left, index 2 is one past the end and gives null.
        QVERIFY(!info.GetImage(2));
        info.ClearImages();
        QCOMPARE(info.GetImageCount(), 0u);
    }

    // Rows vary one thing at a time: the first three change the rectangle and keep a readable
    // file, the others keep a good rectangle and change the name.
    void imageValidity_data()
    {
        QTest::addColumn<QString>("name"); // "%1" stands for the project folder
        QTest::addColumn<QVector<double>>("rectangle");
        QTest::addColumn<QString>("resolved"); // empty when no file is found

        const QVector<double> square{0, 0, 10, 10};
        QTest::newRow("readable file") << "%1/pic.png" << square << "%1/pic.png";
        // Equal x values still make a valid rectangle, because the test is x1 >= x0 and 5 >= 5
        // holds.
        QTest::newRow("zero width") << "%1/pic.png" << QVector<double>{5, 0, 5, 10} << "%1/pic.png";
        // Here 5 < 10 makes the image invalid although its file is found, so the path and the
        // validity are separate results.
        QTest::newRow("reversed x") << "%1/pic.png" << QVector<double>{10, 0, 5, 10} << "%1/pic.png";
        QTest::newRow("empty name") << "" << square << "";
        // The folder exists, since writing sub/deep.png created it. It must still not count as an
        // image file.
        QTest::newRow("folder") << "%1/sub" << square << "";
        QTest::newRow("missing file") << "%1/none.png" << square << "";
        QTest::newRow("backslashes") << "%1\\sub\\deep.png" << square << "%1/sub/deep.png";
        // The drive path itself leads nowhere, so the lookup falls back to the bare file name,
        // pic.png, in the project folder. The next row has no such file there and resolves to
        // nothing.
        QTest::newRow("windows drive, file in project") << "C:\\maps\\pic.png" << square << "%1/pic.png";
        QTest::newRow("windows drive, missing") << "D:\\maps\\none.png" << square << "";
    }

    void imageValidity()
    {
        QFETCH(QString, name);
        QFETCH(QVector<double>, rectangle);
        QFETCH(QString, resolved);
        OvTestProject fixture;
        // Going through QDir removes a trailing or doubled slash, so the paths built from the rows
        // can be compared as text.
        const QString folder = QDir(fixture.folder()).path();
        makeFile(folder, QStringLiteral("pic.png"));
        makeFile(folder, QStringLiteral("sub/deep.png"));
        // Rows without the place marker skip arg(), which would print a warning when there is
        // nothing to replace.
        const QString stored = name.contains(QLatin1String("%1")) ? name.arg(folder) : name;
        auto image = makeImage(stored, rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
        const QString expectedPath = resolved.isEmpty() ? resolved : resolved.arg(folder);
        QCOMPARE(image->GetImageFilePath(), expectedPath);
        // Expected validity is worked out from the row: both sides must be zero or longer, and a
        // file must have been found.
        const bool rectangleValid = rectangle[2] >= rectangle[0] && rectangle[3] >= rectangle[1];
        QCOMPARE(image->IsValid(), rectangleValid && !expectedPath.isEmpty());
    }

    // Each row gives the rectangles of two images as x0, y0, x1, y1, and the one message expected
    // when the pair is refused.
    void pairwiseChecks_data()
    {
        QTest::addColumn<QVector<double>>("first");
        QTest::addColumn<QVector<double>>("second");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("message"); // empty: valid

        const QString overlap = QStringLiteral("Images coordination overlapped at row 0 and row 1.");
        QTest::newRow("second's minimum inside") << QVector<double>{0, 0, 10, 10} << QVector<double>{5, 5, 20, 20}
                                                 << false << false << overlap;
        QTest::newRow("second's maximum inside") << QVector<double>{0, 0, 10, 10} << QVector<double>{-5, -5, 5, 5}
                                                 << false << false << overlap;
        // The rectangles share only the line x = 10, which does not count as an overlap.
        QTest::newRow("touching edges") << QVector<double>{0, 0, 10, 10} << QVector<double>{10, 0, 20, 10} << false
                                        << false << QString();
        QTest::newRow("equal rectangles") << QVector<double>{0, 0, 10, 10} << QVector<double>{0, 0, 10, 10} << false
                                          << false << overlap;
        QTest::newRow("earlier inside later") << QVector<double>{5, 5, 6, 6} << QVector<double>{0, 0, 10, 10} << false
                                              << false << QString();
        // The rectangles lie apart, so nothing but the shared file can make this pair invalid. The
        // next row differs only in the flag.
        QTest::newRow("one file twice, repeat off")
            << QVector<double>{0, 0, 1, 1} << QVector<double>{5, 5, 6, 6} << true << false
            << QStringLiteral("Image file [%1] at row 0 and image file [%1] at row 1 are duplicated.");
        QTest::newRow("one file twice, repeat on") << QVector<double>{0, 0, 1, 1} << QVector<double>{5, 5, 6, 6}
                                                   << true << true << QString();
    }

    // Both files really exist, because an image without a file would make the info invalid for
    // another reason.
    void pairwiseChecks()
    {
        QFETCH(QVector<double>, first);
        QFETCH(QVector<double>, second);
        QFETCH(bool, sameFile);
        QFETCH(bool, repeat);
        QFETCH(QString, message);
        OvTestProject fixture;
        const QString a = makeFile(fixture.folder(), QStringLiteral("a.png"));
        const QString b = sameFile ? a : makeFile(fixture.folder(), QStringLiteral("b.png"));
        OvTextureSurfaceInfo info;
        makeValidSurfaceInfo(info);
        // Repeat has to be on while adding, or the second image of a same-file row would be
        // refused before validation could see it. The flag of the row is set afterwards and leaves
        // the stored images in place.
        info.EnableRepeat(true);
        QVERIFY(add(info, makeImage(a, first[0], first[1], first[2], first[3])));
        QVERIFY(add(info, makeImage(b, second[0], second[1], second[2], second[3])));
        info.EnableRepeat(repeat);
        QCOMPARE(info.IsValid(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(fixture.logs.size(), 1);
            QCOMPARE(fixture.logs[0].type, int(OvEventsLog::eCritical));
            // One arg() call fills both places in the duplicate message, since it replaces every
            // occurrence of the lowest marker.
            QCOMPARE(fixture.logs[0].text, message.contains(QLatin1String("%1")) ? message.arg(a) : message);
        } else {
            QVERIFY(fixture.logs.isEmpty());
        }
    }

    // An info without images is valid once its surface part is. A missing file is accepted when
    // added and only found during validation, which then fails without writing to the log.
    void invalidImageOrSurfaceMakesInfoInvalid()
    {
        OvTestProject fixture;
        OvTextureSurfaceInfo info;
        QVERIFY(!info.IsValid());
        makeValidSurfaceInfo(info);
        QVERIFY(info.IsValid());
        QVERIFY(add(info, makeImage(QStringLiteral("/no/such/file.png"), 0, 0, 1, 1)));
        QVERIFY(!info.IsValid());
        QVERIFY(fixture.logs.isEmpty());
    }

    void copyKeepsImageIds()
    {
        OvTestProject fixture;
        OvTextureSurfaceInfo source;
        makeValidSurfaceInfo(source);
        source.EnableRepeat(true);
        QVERIFY(add(source, makeImage(QStringLiteral("a.png"), 0, 0, 1, 1)));
        QVERIFY(add(source, makeImage(QStringLiteral("a.png"), 1, 1, 2, 2)));
        OvTextureSurfaceInfo copy;
        // This image has to disappear: a count of 2 after the copy, not 3, shows that copying
        // replaces the list.
        QVERIFY(add(copy, makeImage(QStringLiteral("old.png"), 0, 0, 1, 1)));
        QVERIFY(copy.Copy(&source));
        QCOMPARE(copy.GetImageCount(), 2u);
        QVERIFY(copy.IsRepeatEnable());
        QCOMPARE(copy.GetImage(1)->GetImageID(), source.GetImage(1)->GetImageID());
        // The ids match but the objects differ, so source and copy each have their own image to
        // free.
        QVERIFY(copy.GetImage(1) != source.GetImage(1));
        QCOMPARE(copy.xMax, 20.0);

        OvTextureSurfaceInfo assigned;
        assigned = source;
        QCOMPARE(assigned.GetImageCount(), 2u);
        QCOMPARE(assigned.GetImage(0)->GetImageID(), source.GetImage(0)->GetImageID());

        OvSurfaceInfo plain;
        // A plain surface info is refused, and the check below shows that the refusal leaves the
        // images already held alone.
        QVERIFY(!copy.Copy(&plain));
        QCOMPARE(copy.GetImageCount(), 2u);
    }

    void storeAndLoadInfo()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("info.bin"));
        OvTextureSurfaceInfo info;
        makeValidSurfaceInfo(info);
        info.EnableRepeat(true);
        // Names must come back as they were stored, so a drive path is not rewritten to a local
        // one on the way through the archive.
        QVERIFY(add(info, makeImage(QStringLiteral("C:\\maps\\one.png"), 0, 0, 1, 1)));
        QVERIFY(add(info, makeImage(QStringLiteral("two.png"), 4788712.55, 512000.25, 4789712.55, 513000.25)));
        QVERIFY(add(info, makeImage(QStringLiteral("one.png"), 2, 2, 3, 3)));
        {
            // The block ends the storing archive's life before the same file is opened for
            // loading.
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        OvTextureSurfaceInfo back;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(back.Serialize(in));
        QCOMPARE(back.GetImageCount(), 3u);
        QVERIFY(back.IsRepeatEnable());
        for (quint32 i = 0; i < 3; ++i) {
            QCOMPARE(back.GetImage(i)->GetImageID(), info.GetImage(i)->GetImageID());
            QCOMPARE(back.GetImage(i)->GetImageName(), info.GetImage(i)->GetImageName());
            double a[4], b[4];
            back.GetImage(i)->GetImageCoordinate(a[0], a[1], a[2], a[3]);
            info.GetImage(i)->GetImageCoordinate(b[0], b[1], b[2], b[3]);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(a[k], b[k]);
        }
    }

    void damagedInfoIsRefused()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("info.bin"));
        OvTextureSurfaceInfo info;
        {
            OrveArchive ar(path, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        // The image count is the last field of an info without images.
        QFile f(path);
        // ReadWrite keeps the existing content, whereas WriteOnly alone would truncate the file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(f.size() - 8));
        uchar count[8];
        // Claims 2 to the power of 40 images in a file that holds none. Loading has to fail and
        // leave the list empty.
        qToLittleEndian<quint64>(quint64(1) << 40, count);
        QVERIFY(f.write(reinterpret_cast<const char*>(count), 8) == 8);
        f.close();
        OvTextureSurfaceInfo back;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(in));
        QCOMPARE(back.GetImageCount(), 0u);
    }

    void imageVersionCheck()
    {
        OvTestProject fixture;
        const QString path = QDir(fixture.folder()).filePath(QStringLiteral("image.bin"));
        {
            OrveArchive ar(path, OrveArchive::eStore);
            // Written by hand: 2 in the 16-bit version field, then 5 as the id. The object must
            // keep its own id, so the version has to be checked before the id is taken over.
            ar << quint16(2) << qint64(5);
            QVERIFY(ar.Commit());
        }
        OvTextureSurfaceImage image;
        const qint64 id = image.GetImageID();
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!image.Serialize(in));
        QCOMPARE(image.GetImageID(), id);
        QVERIFY(fixture.HasDebugLog(QStringLiteral("OvTextureSurfaceImage::Serialize error!")));
    }

    void textureSurfaceInProject()
    {
        OvTestProject fixture;
        auto surface = std::make_unique<OvTextureSurface>();
        surface->SetID(OvObject::CreateUniqueID());
        const qint64 id = surface->GetID();
        auto* info = dynamic_cast<OvTextureSurfaceInfo*>(surface->GetSurfaceObjInfo());
        QVERIFY(info);
        makeValidSurfaceInfo(*info);
        QVERIFY(add(*info, makeImage(QStringLiteral("pic.png"), 0, 0, 20, 20)));
        OvTDataMatrix2D<double> m;
        // Nodes 1 and 2 are not assigned below, and the last check expects node 1 to come back
        // from the saved project as this value.
        m.invalidValue = 1.70141e38;
        QVERIFY(m.Create(2, 2));
        m.data[0] = 1;
        m.data[3] = 2;
        QVERIFY(surface->SetGridDataArray(m));

        // Derived surfaces are plain surfaces with the surface part of the info.
        std::unique_ptr<OvSurface> derived(*surface * 2.0);
        QVERIFY(derived);
        QCOMPARE(derived->GetRuntimeClass(), OvSurface::GetThisClass());
        QVERIFY(!dynamic_cast<OvTextureSurfaceInfo*>(derived->GetDataObjInfo()));
        QCOMPARE(derived->GetSurfaceObjInfo()->xMax, 20.0);
        std::unique_ptr<OvSurface> moved(surface->CreateOffset(1, 1, 0));
        QVERIFY(!dynamic_cast<OvTextureSurfaceInfo*>(moved->GetDataObjInfo()));

        // The project owns the surface from here on and the local pointer is null, so later steps
        // find the surface by its id.
        QVERIFY(fixture.project()->AddDataObj(surface.release()));
        QVERIFY(fixture.Save());
        QVERIFY(fixture.Reload());
        auto* loaded = dynamic_cast<OvTextureSurface*>(fixture.project()->FindDataObj(id));
        QVERIFY(loaded);
        auto* loadedInfo = dynamic_cast<OvTextureSurfaceInfo*>(loaded->GetSurfaceObjInfo());
        QVERIFY(loadedInfo);
        QCOMPARE(loadedInfo->GetImageCount(), 1u);
        // No pic.png was created in this test, so the name is saved and loaded whether or not the
        // file can be found.
        QCOMPARE(loadedInfo->GetImage(0)->GetImageName(), QStringLiteral("pic.png"));
        OvTDataMatrix2D<double> back;
        QVERIFY(loaded->GetGridDataArray(back));
        QCOMPARE(back.data[3], 2.0);
        QCOMPARE(back.data[1], 1.70141e38);
    }
};

// The macro supplies main. The class is declared in a .cpp file, so the moc output has to be
// included below it.
OV_DATA_TEST_MAIN(TestTextureSurface)
#include "tst_texturesurface.moc"
