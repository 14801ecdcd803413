/*
 * Tests how irregular survey lines and image-textured surfaces are turned into vertices, colours
 * and pixels by the builders of a 3D scene. A case makes a small data object, wraps it in a node
 * and asks the scene's builder manager to show it, then examines either the builder's arrays and
 * limits or the pixels of a rendered frame. The helpers showIrregular and showTexture do that
 * setup and leave the object, node and viewer in members, which cleanup releases after the case.
 * The project, the main window and the temporary folder are shared by the whole run, so files
 * written by one case remain visible to later ones unless removed.
 */
#include "OvUiTestFixture.h"

#include "OvGl3DIrreSurfaceBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlTestViewer.h"
#include "OvGlTextSurfaceBuilder.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceLine.h"
#include "OvObjBuildersMgr.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceImage.h"
#include "OvTextureSurfaceInfo.h"
#include "../../runtime/OvPipeWatchdog.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The viewer is constructed with this pair of ids and showIrregular asks the node for its view
// info by the same pair, so the settings a case makes are those of the window under test.
constexpr qint64 kWindowId = 20;
constexpr qint64 kBridgeId = 21; // the test window's bridge, of type 1001
constexpr unsigned int kGrayScale = 12;
constexpr double kBlank = 1.70141e38;

// QColor built from a QRgb ignores the alpha and is opaque, so a sample can be compared directly
// with colours such as QColor(0, 0, 0).
QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

// Two survey lines of three stations at UTM coordinates, 10 m apart both ways, values 1
// to 6 in row order and z 100 + value; the coordinates the flags leave out are missing.
// A station a line lacks is left out when gap is set.
std::unique_ptr<OvIrreSurface> surveyLines(bool hasX, bool hasY, bool hasZ, bool gap = false)
{
    // At this size neighbouring floats are 0.5 apart, so the builder's float positions are only
    // meaningful together with a double origin.
    const double x0 = 4788712.5, y0 = 5921003.5;
    OvIrreSurfaceData data;
    data.hasX = hasX;
    data.hasY = hasY;
    data.hasZ = hasZ;
    data.fillValue = kBlank;
    for (int l = 0; l < 2; ++l) {
        auto line = std::make_unique<OvIrreSurfaceLine>();
        line->lineID = l;
        line->hasX = hasX;
        line->hasY = hasY;
        line->hasZ = hasZ;
        for (int s = 0; s < 3; ++s) {
            if (gap && l == 1 && s == 2)
                continue;
            const double value = 1 + l * 3 + s;
            line->stationIDs.push_back(s);
            if (hasX)
                line->x.push_back(x0 + s * 10);
            if (hasY)
                line->y.push_back(y0 + l * 10);
            if (hasZ)
                line->z.push_back(100 + value);
            line->values.push_back(value);
        }
        // The line is handed over to data; without the release, the unique_ptr would delete it at
        // the end of this pass while data still pointed to it.
        data.lines.push_back(line.release());
    }
    auto surface = std::make_unique<OvIrreSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Amp"));
    OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
    // The counts and the data range describe the full grid of 3 x 2, also when gap leaves out the
    // station with value 6.
    info->colCount = 3;
    info->rowCount = 2;
    info->hasX = hasX;
    info->hasY = hasY;
    info->hasZ = hasZ;
    info->dataMin = 1;
    info->dataMax = 6;
    info->invalidValue = kBlank;
    // An axis without coordinates takes the value range instead. With x and z only, the box runs
    // from x0 to x0 + 20 in x, 1 to 6 in y and 101 to 106 in z.
    info->limit.SetLimit(hasX ? x0 : 1, hasY ? y0 : 1, hasZ ? 101 : 1, hasX ? x0 + 20 : 6, hasY ? y0 + 10 : 6,
                         hasZ ? 106 : 6);
    // A refusal comes back as null, which showIrregular reports as a failure.
    if (!surface->SetIrreSurfaceData(data))
        return nullptr;
    return surface;
}

} // namespace

// One viewer, one node and one object exist per case. Qt Test calls init and cleanup around each
// case and each data row, so no builder from an earlier row is left in the scene.
class TestDrapedBuilders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
    }

    // Released in the reverse order of creation: the main window goes while the project still
    // exists.
    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    // The window has to be exposed before its context is made current, and the context has to be
    // current before a case builds or draws.
    void init()
    {
        m_viewer = std::make_unique<OvGlTestViewer>(kWindowId, kBridgeId);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->makeCurrent();
    }

    // The order matters: the viewer goes first, while the node and object its builders were made
    // from still exist, and the node goes before the object it points to.
    void cleanup()
    {
        m_viewer.reset();
        m_node.reset();
        m_object.reset();
    }

    // Each case puts the value, the z column or the plane on the axis the data leaves free.
    void irregularVertices_data()
    {
        QTest::addColumn<QString>("coordinates");
        QTest::addColumn<int>("mode");
        // freeAxis is 0 for x, 1 for y and 2 for z. lastNode is the coordinate expected there for
        // node 5, and the two limits are the builder's extent along that axis.
        QTest::addColumn<int>("freeAxis");
        QTest::addColumn<double>("lastNode");
        QTest::addColumn<double>("limitLow");
        QTest::addColumn<double>("limitHigh");
        // Mode 0 stands the value on the free axis, mode 1 the line's own z and mode 2 the plane
        // at -7. Node 5 therefore lies at 6, 106 or -7, and the extent is 1 to 6, 101 to 106, or
        // -7 at both ends.
        QTest::newRow("xy, values as heights") << "xy" << 0 << 2 << 6.0 << 1.0 << 6.0;
        QTest::newRow("xyz, values as heights") << "xyz" << 0 << 2 << 6.0 << 1.0 << 6.0;
        QTest::newRow("xyz, own z") << "xyz" << 1 << 2 << 106.0 << 101.0 << 106.0;
        // Mode 1 needs a z column; without one the vertices land on the plane, so the extent
        // shrinks to the single height -7.
        QTest::newRow("xy, own z falls back to the plane") << "xy" << 1 << 2 << -7.0 << -7.0 << -7.0;
        QTest::newRow("xz, values stand on y") << "xz" << 0 << 1 << 6.0 << 1.0 << 6.0;
        QTest::newRow("yz, plane on x") << "yz" << 2 << 0 << -7.0 << -7.0 << -7.0;
    }

    void irregularVertices()
    {
        QFETCH(QString, coordinates);
        QFETCH(int, mode);
        QFETCH(int, freeAxis);
        QFETCH(double, lastNode);
        QFETCH(double, limitLow);
        QFETCH(double, limitHigh);
        const bool has[3] = {coordinates.contains(QLatin1Char('x')), coordinates.contains(QLatin1Char('y')),
                             coordinates.contains(QLatin1Char('z'))};
        showIrregular(surveyLines(has[0], has[1], has[2]), [mode](OvIrreSurface3DViewinfo& info) {
            info.m_nZCoordMode = qint16(mode);
            info.m_dZPlaneCoord = -7;
            info.m_nDisplayType = OvIrreSurface3DViewinfo::ePoints;
        });
        OvGl3DIrreSurfaceBuilder* builder = irregularBuilder();
        const OvGlVertexArrays& arrays = builder->GetArrays();
        // Two lines of three stations give one vertex per station, numbered line by line: line l,
        // station s is vertex l * 3 + s.
        QCOMPARE(arrays.GetVertexCount(), qint64(6));
        double origin[3];
        arrays.GetOrigin(origin[0], origin[1], origin[2]);
        const std::vector<float>& positions = arrays.GetPositions();
        // Node 5 is line 1, station 2: x0 + 20, y0 + 10, z 106, value 6.
        const double own[3] = {4788712.5 + 20, 5921003.5 + 10, 106};
        for (int k = 0; k < 3; ++k) {
            const double expected = k == freeAxis ? lastNode : own[k];
            // The stored float is an offset from the origin; adding the double origin makes the
            // sum a double, so a tolerance of a millimetre is possible at coordinates in the
            // millions.
            QVERIFY2(qAbs(positions[5 * 3 + k] + origin[k] - expected) < 1e-3, qPrintable(QString::number(k)));
        }
        const Ov3DLimit& limit = builder->GetLimit();
        const double low[3] = {limit.GetMinX(), limit.GetMinY(), limit.GetMinZ()};
        const double high[3] = {limit.GetMaxX(), limit.GetMaxY(), limit.GetMaxZ()};
        QCOMPARE(low[freeAxis], limitLow);
        QCOMPARE(high[freeAxis], limitHigh);
        // The builder reports the mode that was asked for, also in the row where it fell back to
        // the plane.
        QCOMPARE(builder->GetLastZCoordMode(), qint16(mode));
    }

    // With x alone there is no surface to span. The builder is still created and still knows the x
    // extent of the data, but it has no case and no vertices.
    void oneCoordinateDrawsNothing()
    {
        showIrregular(surveyLines(true, false, false));
        OvGl3DIrreSurfaceBuilder* builder = irregularBuilder();
        QCOMPARE(builder->GetCase(), OvGl3DIrreSurfaceBuilder::eNoCase);
        QVERIFY(builder->GetArrays().IsEmpty());
        QCOMPARE(builder->GetLimit().GetMaxX(), 4788712.5 + 20);
    }

    // A station that a line lacks is a hole: the facies covers only the cell with four corners.
    void missingStationLeavesAHole()
    {
        showIrregular(surveyLines(true, true, false, true), [](OvIrreSurface3DViewinfo& info) {
            info.m_nZCoordMode = OvIrreSurface3DViewinfo::eZPlane;
            info.m_dZPlaneCoord = 0;
            info.m_nDisplayType = OvIrreSurface3DViewinfo::eFacies;
        });
        const OvGlVertexArrays& arrays = irregularBuilder()->GetArrays();
        QCOMPARE(arrays.GetStripCounts(), std::vector<qint32>{4});
        // The missing station keeps its place as vertex 5. Colours take four bytes a vertex, so
        // byte 5 * 4 + 3 = 23 is its alpha, and 0 makes it transparent.
        QCOMPARE(arrays.GetColors()[5 * 4 + 3], quint8(0));
        // Drawn flat and facing the camera: grey by value at the left cell, nothing at the right one.
        const QImage image = m_viewer->frame();
        QVERIFY(pixel(image, 60, 100).red() > 0);
        QCOMPARE(pixel(image, 60, 100).red(), pixel(image, 60, 100).blue());
        QCOMPARE(pixel(image, 150, 100), QColor(0, 0, 0));
    }

    // An image of four coloured quarters over a flat 3 x 3 surface: each quarter shows
    // where its rectangle says, the top of the image at the largest y.
    void textureDrapesTheImage()
    {
        const QString file = quarters(64, 64);
        showTexture({file}, {{0, 0, 2, 2}});
        OvGlTextSurfaceBuilder* builder = textureBuilder();
        QVERIFY(builder);
        QCOMPARE(builder->GetTextureCount(), size_t(1));
        const QImage image = m_viewer->frame();
        // Rows of a QImage count downwards, so y 70 is the upper half of the frame and must show
        // the red and green quarters.
        const QColor topLeft = pixel(image, 70, 70), topRight = pixel(image, 130, 70);
        const QColor bottomLeft = pixel(image, 70, 130), bottomRight = pixel(image, 130, 130);
        QVERIFY2(topLeft.red() > 200 && topLeft.green() < 60 && topLeft.blue() < 60, qPrintable(topLeft.name()));
        QVERIFY2(topRight.green() > 200 && topRight.red() < 60, qPrintable(topRight.name()));
        QVERIFY2(bottomLeft.blue() > 200 && bottomLeft.red() < 60, qPrintable(bottomLeft.name()));
        QVERIFY2(bottomRight.red() > 200 && bottomRight.green() > 200 && bottomRight.blue() > 200,
                 qPrintable(bottomRight.name()));
        // Outside the grid is background.
        QCOMPARE(pixel(image, 5, 100), QColor(0, 0, 0));
    }

    // An image over the left half only; a missing file drapes white; an image beside the
    // grid and one narrower than a cell draw nothing and divide by nothing.
    void textureRectanglesAndMissingFiles()
    {
        const QString missing = m_dir.filePath(QStringLiteral("moved.png"));
        // The grid spans 0 to 2 with nodes 1 apart. The first two rectangles cover its left and
        // right halves, the third lies wholly outside, and the fourth is 0.2 wide, a fifth of a
        // cell.
        showTexture({quarters(32, 32), missing, quarters(8, 8), quarters(4, 4)},
                    {{0, 0, 1, 2}, {1, 0, 2, 2}, {10, 10, 12, 12}, {0, 0, 0.2, 2}});
        OvGlTextSurfaceBuilder* builder = textureBuilder();
        QVERIFY(builder);
        // Images that draw nothing are still counted.
        QCOMPARE(builder->GetImageCount(), 4);
        const QImage image = m_viewer->frame();
        QVERIFY2(pixel(image, 52, 70).red() > 200 && pixel(image, 52, 70).green() < 60, qPrintable(pixel(image, 52, 70).name()));
        QCOMPARE(pixel(image, 130, 70), QColor(255, 255, 255));
    }

    // An image that cannot be read drapes white, and the events log says why once, naming the
    // file looked for, however often the surface is built and drawn again. A picture named by
    // a Windows path is looked for in the project folder.
    void unreadableTextureImageIsSaidOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("windowsPath");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "pipe" << false << "it is a pipe, not a plain file";
        QTest::newRow("too large to hold") << "large" << false << "the picture of 20000 x 20000 pixels is too large";
        QTest::newRow("a Windows path, missing") << "gone" << true << "No such file or directory";
        QTest::newRow("a Windows path, a pipe in the project") << "pipe" << true << "it is a pipe, not a plain file";
    }

    void unreadableTextureImageIsSaidOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, windowsPath);
        QFETCH(QString, reason);
        // The data tag makes the file name, so each row works on its own path and cannot meet a
        // file left by another.
        const QString fileName = QStringLiteral("%1.png").arg(QTest::currentDataTag());
        // The name is appended without a separator, so the project path has to end in one. For the
        // Windows rows, the file looked for differs from the stored name, and the message must
        // give the former.
        const QString file = windowsPath ? GetProject()->GetProjectPath() + fileName : m_dir.filePath(fileName);
        const QString stored = windowsPath ? QStringLiteral("D:\\photos\\") + fileName : file;
        std::unique_ptr<PipeWatchdog> watchdog;
        if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
            // The watchdog starts before the surface is shown, so it covers the first attempt to
            // read the image as well as the later ones.
            watchdog = std::make_unique<PipeWatchdog>(file);
        } else if (kind == QLatin1String("large")) {
            // The header claims 20000 x 20000 x 3 = 1.2 billion bytes of samples, while the file
            // packs only 4 * (1 + 60000) = 240004 bytes.
            QVERIFY(ovWriteClaimingPng(file, 20000, 20000));
        }
        // Recording has to begin before showTexture, whose first build is the one that logs the
        // message.
        OvLogRecorder warnings(OvEventsLog::eWarning);
        showTexture({stored}, {{0, 0, 2, 2}});
        // The id is kept because IsDrapedWhite is static and is asked by image, also after the
        // surface is hidden.
        const qint64 id = dynamic_cast<OvTextureSurfaceInfo*>(m_object->GetDataObjInfo())->GetImage(0)->GetImageID();
        OvObjBuildersMgr* builders = m_viewer->scene()->GetObjBuilderMgr();
        // A second build of a node already shown; it must not repeat the message.
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        m_viewer->frame();
        // Hidden and shown again, as unticked and ticked: a new drawing of the same image.
        QVERIFY(builders->UpdateBuilder(m_node.get(), false));
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        const QImage image = m_viewer->frame();
        // Rows without a pipe have no watchdog and pass. It is stopped before the path is removed
        // and used again for a plain file.
        QVERIFY2(!watchdog || !watchdog->Stop(), "the image was read from a pipe");
        // The result is not checked, since in the missing-file row there is nothing to remove. The
        // path must be free here because QFile::copy does not overwrite.
        QFile::remove(file);
        QCOMPARE(pixel(image, 100, 100), QColor(255, 255, 255));
        QVERIFY(OvGlTextSurfaceBuilder::IsDrapedWhite(id));
        const QStringList said{QStringLiteral("Cannot read the texture image [%1]: %2.").arg(file, reason)};
        // Exactly one message after three builds: the first showing, the update while shown, and
        // the showing after hiding.
        QCOMPARE(warnings.texts, said);
        // Put back, the picture is draped at the next build; once read, its loss is news again.
        QVERIFY(QFile::copy(quarters(16, 16), file));
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        const QImage back = m_viewer->frame();
        QVERIFY2(pixel(back, 70, 70).red() > 200 && pixel(back, 70, 70).green() < 60,
                 qPrintable(pixel(back, 70, 70).name()));
        // A successful read adds no message, and the image no longer counts as draped white.
        QCOMPARE(warnings.texts, said);
        QVERIFY(!OvGlTextSurfaceBuilder::IsDrapedWhite(id));
        QVERIFY(QFile::remove(file));
        QVERIFY(builders->UpdateBuilder(m_node.get(), false));
        QVERIFY(builders->UpdateBuilder(m_node.get(), true));
        const QString gone = QStringLiteral("Cannot read the texture image [%1]: No such file or directory.").arg(file);
        // The reason is now the missing file whatever the row began with, and it is added to the
        // first message because the good read in between ended the earlier failure.
        QCOMPARE(warnings.texts, said + QStringList{gone});
        QVERIFY(OvGlTextSurfaceBuilder::IsDrapedWhite(id));
        // Hidden, the surface is draped nowhere.
        QVERIFY(builders->UpdateBuilder(m_node.get(), false));
        QVERIFY(!OvGlTextSurfaceBuilder::IsDrapedWhite(id));
    }

    // A project written on Windows names its picture by drive and backslashes; the
    // picture of that name in the project folder is draped.
    void textureFindsAWindowsPathInTheProject()
    {
        const QString inProject = GetProject()->GetProjectPath() + QStringLiteral("orthophoto.png");
        // The project folder serves the whole run, so the copy is removed at the end of the case.
        QVERIFY(QFile::copy(quarters(16, 16), inProject));
        showTexture({QStringLiteral("D:\\maps\\orthophoto.png")}, {{0, 0, 2, 2}});
        const QImage image = m_viewer->frame();
        QVERIFY2(pixel(image, 70, 70).red() > 200 && pixel(image, 70, 70).green() < 60,
                 qPrintable(pixel(image, 70, 70).name()));
        QFile::remove(inProject);
    }

    void textureWithoutImagesIsNotDrawn()
    {
        // Built by hand, because showTexture requires the update to succeed. Here UpdateBuilder
        // must return false and leave no builder behind.
        m_object = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 0.0), 0, 0, 2, 2);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_object.get());
        QVERIFY(!m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(!m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    void textureImagesFitTheLargestTexture()
    {
        // The longer side is brought to the limit and the other follows in proportion: 100 * 64 /
        // 300 = 21.3, so 21.
        const QImage wide = OvGlTextSurfaceBuilder::TextureImage(quarters(300, 100), 64);
        QCOMPARE(wide.size(), QSize(64, 21));
        const QImage missing = OvGlTextSurfaceBuilder::TextureImage(m_dir.filePath(QStringLiteral("none.png")), 64);
        // An unreadable image is replaced by a white one of 16 x 16, so callers get something to
        // drape.
        QCOMPARE(missing.size(), QSize(16, 16));
        QCOMPARE(QColor(missing.pixel(3, 3)), QColor(255, 255, 255));
        // An image already within the limit keeps its size; it is not enlarged.
        QVERIFY(OvGlTextSurfaceBuilder::TextureImage(quarters(8, 8), 64).size() == QSize(8, 8));
        // A pipe under an image's name is not waited on: it gives no image.
        const QString pipe = m_dir.filePath(QStringLiteral("pipe.png"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        PipeWatchdog watchdog(pipe);
        const QImage piped = OvGlTextSurfaceBuilder::TextureImage(pipe, 64);
        QVERIFY2(!watchdog.Stop(), "the image was read from a pipe");
        QCOMPARE(piped.size(), QSize(16, 16));
        QCOMPARE(QColor(piped.pixel(3, 3)), QColor(255, 255, 255));
    }

private:
    // A PNG of red, green (top), blue, white (bottom) quarters.
    QString quarters(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
        // The right and lower parts take what the halving leaves, so an odd size has no unpainted
        // column or row.
        painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
        painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
        painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
        // The painter has to finish with the image before it is saved.
        painter.end();
        // The size is part of the name, so several images can be used in one case; a second call
        // with the same size writes the same file again.
        const QString file = m_dir.filePath(QStringLiteral("quarters%1x%2.png").arg(width).arg(height));
        image.save(file);
        return file;
    }

    // Shows the lines in grey over a fixed range of 0 to 10, wider than the values 1 to 6, so that
    // a colour depends on the value alone. The settings callback runs after these defaults and
    // before the build, so a case can override them.
    template <class Settings = void (*)(OvIrreSurface3DViewinfo&)>
    void showIrregular(std::unique_ptr<OvIrreSurface> surface,
                       Settings settings = [](OvIrreSurface3DViewinfo&) {})
    {
        QVERIFY(surface);
        // The node gets a plain pointer. Moving the surface into m_object passes on the ownership
        // without moving the object, so that pointer stays valid.
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(surface.get());
        m_object = std::move(surface);
        auto* info = dynamic_cast<OvIrreSurface3DViewinfo*>(m_node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->SetColorIndex(kGrayScale);
        info->SetColorInDataRange(false);
        info->SetDisplayMaxMin(10, 0);
        settings(*info);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        QVERIFY(irregularBuilder());
        // Fits the camera to the object. The pixel positions sampled by the cases rely on this
        // view.
        m_viewer->scene()->ViewAll();
    }

    // Drapes files[i] over rectangles[i], given as least x, least y, greatest x, greatest y, so
    // there must be a rectangle for each file. The surface is flat, with 3 x 3 nodes over 0 to 2
    // both ways.
    void showTexture(const QStringList& files, const std::vector<std::array<double, 4>>& rectangles)
    {
        auto surface = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 0.0), 0, 0, 2, 2);
        auto* info = dynamic_cast<OvTextureSurfaceInfo*>(surface->GetDataObjInfo());
        QVERIFY(info);
        info->EnableRepeat(true);
        for (int i = 0; i < files.size(); ++i) {
            auto image = std::make_unique<OvTextureSurfaceImage>();
            image->SetImageName(files[i]);
            const auto& r = rectangles[size_t(i)];
            image->SetImageCoordinate(r[0], r[1], r[2], r[3]);
            QVERIFY(info->AddImage(image.get()));
            // Given up only once AddImage has accepted it; if it is refused, the check returns and
            // the unique_ptr still deletes the image.
            image.release();
        }
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(surface.get());
        m_object = std::move(surface);
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(m_node.get(), true));
        m_viewer->scene()->ViewAll();
    }

    // A case shows a single object, so its builder is the one at index 0. The result is null if
    // there is none or it is of another kind.
    OvGl3DIrreSurfaceBuilder* irregularBuilder() const
    {
        return dynamic_cast<OvGl3DIrreSurfaceBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    OvGlTextSurfaceBuilder* textureBuilder() const
    {
        return dynamic_cast<OvGlTextSurfaceBuilder*>(m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0));
    }

    // Holds the pictures and pipes of the whole run and is deleted with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    // Owns the surface that m_node only points to. Being declared before m_node, it would also be
    // destroyed after it.
    std::unique_ptr<OvDataObject> m_object;
    std::unique_ptr<OvObjNode> m_node;
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// it.
OV_UI_TEST_MAIN(TestDrapedBuilders)
#include "tst_drapedbuilders.moc"
