#include "OvUiTestFixture.h"

#include "Ov3DElectricProspecsectionViewinfo.h"
#include "Ov3DMagneticSectionViewinfo.h"
#include "OvElectricProspectSection.h"
#include "OvElectricProspectSectionInfo.h"
#include "OvGl3DElectricProspectSectionBuilder.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSecMagneticSectionBuilder.h"
#include "OvGlTestViewer.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvObjBuildersMgr.h"
#include "OvSecMagneticSectionViewinfo.h"
#include "OvThreadMagneticDataReader.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr qint64 k3DWindow = 10;
constexpr qint64 kSectionWindow = 30;
constexpr unsigned int kGrayScale = 12;

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

void gray(Ov3DObjectViewinfo& info)
{
    info.SetColorIndex(kGrayScale);
    info.SetColorInDataRange(false);
    info.SetDisplayMaxMin(10, 0);
}

struct Vertex
{
    double x, y, z;
};

// The vertex count of every strip, in order.
std::vector<qint64> stripSizes(const OvMagneticGlStrips& strips)
{
    std::vector<qint64> sizes;
    for (const OvMagneticGlStrips::Strip& strip : strips.GetStrips())
        sizes.push_back(strip.count);
    return sizes;
}

std::vector<Vertex> stripVertices(const OvMagneticGlStrips& strips, size_t index)
{
    std::vector<Vertex> out;
    const OvMagneticGlStrips::Strip& strip = strips.GetStrips()[index];
    for (qint64 i = strip.first; i < strip.first + strip.count; ++i) {
        Vertex v{};
        strips.GetVertex(i, v.x, v.y, v.z);
        out.push_back(v);
    }
    return out;
}

} // namespace

class TestMagneticBuilders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, k3DWindow));
        // A window whose one view is a section view.
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kSectionWindow));
        auto* window = dynamic_cast<OvTestWindow*>(GetMdiWindowsManager()->GetMdiWindow(kSectionWindow));
        QVERIFY(window);
        window->m_pBridge = std::make_unique<OvTestBridge>(1003, kSectionWindow);
        window->m_pBridge->SetBridgeID(kSectionWindow + 1);
    }

    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    void cleanup()
    {
        m_viewer.reset();
        m_nodes.clear();
        m_objects.clear();
    }

    // A horizontal slice fills the view in the colour of its values; moving the slice
    // index moves it to the next slice's values and height.
    void volumeSliceInTheColourMap()
    {
        auto* volume = addVolume(3, 3, 2, [](int, int, int k) { return k == 0 ? 8.0 : 2.0; });
        OvObjNode* node = addNode(volume);
        open(k3DWindow);
        auto* info = viewInfo<OvMagneticProspectVolumeViewinfo>(node, k3DWindow);
        gray(*info);
        info->m_bLineDisplay = info->m_bStationDisplay = false;
        info->m_nSliceIndex = 0;
        show(node);
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(204, 204, 204));
        QCOMPARE(m_viewer->scene()->MakeSelect(100, 100), magneticBuilder()->GetUinqueGlName());
        info->m_nSliceIndex = 1;
        show(node);
        QCOMPARE(pixel(m_viewer->frame(), 100, 100), QColor(51, 51, 51));
        double x = 0, y = 0, z = 0;
        magneticBuilder()->GetStrips().GetVertex(0, x, y, z);
        QCOMPARE(z, 2.0 + info->m_dSliceSpacing);
    }

    void volumeWithEveryDisplayOffBuildsNothing()
    {
        OvObjNode* node = addNode(addVolume(3, 3, 2, [](int l, int s, int k) { return l + s + k; }));
        open(k3DWindow);
        auto* info = viewInfo<OvMagneticProspectVolumeViewinfo>(node, k3DWindow);
        info->m_bLineDisplay = info->m_bStationDisplay = info->m_bSliceDisplay = false;
        show(node);
        QVERIFY(magneticBuilder()->GetStrips().GetStrips().empty());
        // Indices beyond the counts draw nothing for that display, the others still draw.
        info->m_bLineDisplay = info->m_bSliceDisplay = true;
        info->m_nLineIndex = 99;
        show(node);
        QCOMPARE(magneticBuilder()->GetStrips().GetStrips().size(), size_t(2));
    }

    // A survey whose middle line is one station short, as the reader loads it: every
    // display stops at the last station that line has, in 3D and in section windows.
    void shorterLineStopsEveryDisplay()
    {
        const QString file = m_project->folder() + QStringLiteral("/ragged.csv");
        QVERIFY(ovMagWrite(file, "Line,Station,X,Y,T1,T2\n"
                                 "100,1,0,0,1,2\n100,2,10,0,3,4\n100,3,20,0,5,6\n"
                                 "101,1,0,100,1,2\n101,2,10,100,3,4\n"
                                 "102,1,0,200,1,2\n102,2,10,200,3,4\n102,3,20,200,5,6\n"));
        OvMagneticProspectVolume* volume = readVolume(file);
        QVERIFY(volume);
        QCOMPARE(volume->GetStationCount(), 3u);

        OvObjNode* node = addNode(volume);
        open(k3DWindow);
        // The short line's one interval; station 3 pairs with no neighbour; the slice's
        // second interval has no two neighbouring lines that hold it.
        QCOMPARE(volumeStrips(node, true, false, false, 1), (std::vector<qint64>{4}));
        QCOMPARE(volumeStrips(node, false, true, false, 2), std::vector<qint64>{});
        QCOMPARE(volumeStrips(node, false, true, false, 1), (std::vector<qint64>{4, 4}));
        QCOMPARE(volumeStrips(node, false, false, true, 0), (std::vector<qint64>{6}));

        // Sections of the short line and of the slice, as planes and as waves.
        struct Case
        {
            qint64 window;
            int orientation;
            int index;
            bool wave;
            std::vector<qint64> sizes;
        };
        const Case cases[] = {
            {k3DWindow, 1, 1, false, {4}},
            {k3DWindow, 3, 0, false, {6}},
            // Per slice a base line and a fill through the line's two stations.
            {k3DWindow, 1, 1, true, {2, 4, 2, 4}},
            {kSectionWindow, 1, 1, false, {4}},
            {kSectionWindow, 3, 0, false, {6}},
        };
        for (const Case& c : cases) {
            OvObjNode* sectionNode = addNode(section(volume, c.orientation));
            static_cast<OvMagneticSection*>(sectionNode->GetEmbedObject())->SetSectionIndex(c.index);
            open(c.window);
            if (c.window == k3DWindow)
                viewInfo<Ov3DMagneticSectionViewinfo>(sectionNode, c.window)->m_bWaveDisplay = c.wave;
            else
                viewInfo<OvSecMagneticSectionViewinfo>(sectionNode, c.window)->m_bWaveDisplay = c.wave;
            show(sectionNode);
            QCOMPARE(stripSizes(magneticBuilder()->GetStrips()), c.sizes);
        }
        // The section window's wave of the short line: four frame pieces, then a fill
        // through two stations, for each of the two slices.
        OvObjNode* waveNode = addNode(section(volume, 1));
        static_cast<OvMagneticSection*>(waveNode->GetEmbedObject())->SetSectionIndex(1);
        open(kSectionWindow);
        show(waveNode);
        const std::vector<qint64> sizes = stripSizes(magneticBuilder()->GetStrips());
        QCOMPARE(sizes.size(), size_t(9));
        QCOMPARE(sizes.back(), qint64(4));
    }

    // Lines of 5, 7, 3, 7 and 7 stations: the volume is seven stations wide, so the longer
    // lines are drawn to their last station, and a slice or station section goes on past
    // a shorter line with the lines beyond it.
    void longerLinesAreDrawnToTheirEnd()
    {
        const QString file = m_project->folder() + QStringLiteral("/uneven.csv");
        QVERIFY(ovMagWrite(file, ovSurveyTable({5, 7, 3, 7, 7})));
        OvMagneticProspectVolume* volume = readVolume(file);
        QVERIFY(volume);
        QCOMPARE(volume->GetStationCount(), 7u);
        OvObjNode* node = addNode(volume);
        open(k3DWindow);
        QCOMPARE(volumeStrips(node, true, false, false, 1), std::vector<qint64>(6, 4));
        double x = 0, y = 0, z = 0;
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        strips.GetVertex(strips.GetVertexCount() - 1, x, y, z);
        QCOMPARE(x, 500060.0);
        // Per interval the runs of neighbouring lines that hold both its stations.
        QCOMPARE(volumeStrips(node, false, false, true, 0), (std::vector<qint64>{10, 10, 4, 4, 4, 4, 4, 4}));
        QCOMPARE(volumeStrips(node, false, true, false, 6), (std::vector<qint64>{4}));

        // The waves of station 7: line 2 alone, then lines 4 and 5, for each slice; in the
        // section window after the trace frame.
        OvObjNode* sectionNode = addNode(section(volume, 2));
        static_cast<OvMagneticSection*>(sectionNode->GetEmbedObject())->SetSectionIndex(6);
        open(k3DWindow);
        viewInfo<Ov3DMagneticSectionViewinfo>(sectionNode, k3DWindow)->m_bWaveDisplay = true;
        show(sectionNode);
        QCOMPARE(stripSizes(magneticBuilder()->GetStrips()), (std::vector<qint64>{2, 2, 4, 2, 2, 4}));
        open(kSectionWindow);
        show(sectionNode);
        QCOMPARE(stripSizes(magneticBuilder()->GetStrips()),
                 (std::vector<qint64>{2, 2, 2, 2, 2, 4, 2, 2, 2, 2, 4}));
    }

    // A line lacking stations 1, 2 and 5 of the survey's six: its wave in a 3D window is drawn in
    // runs between the gaps, from its first measured station, so every measured station is drawn;
    // a slice's waves likewise, line by line.
    void wavesGoOnAfterAGap()
    {
        const QString file = m_project->folder() + QStringLiteral("/gaps.csv");
        QVERIFY(ovMagWrite(file, "Line,Station,X,Y,T1,T2\n"
                                 "1,1,0,0,1,2\n1,2,10,0,3,4\n1,3,20,0,5,6\n1,4,30,0,7,8\n1,5,40,0,9,10\n1,6,50,0,11,12\n"
                                 "2,3,20,100,5,6\n2,4,30,100,7,8\n2,6,50,100,11,12\n"));
        OvMagneticProspectVolume* volume = readVolume(file);
        QVERIFY(volume);
        QCOMPARE(volume->GetStationCount(), 6u);
        struct Case
        {
            int orientation;
            int index;
            std::vector<qint64> sizes;
        };
        // Per run a base line through its stations and a fill of two vertices a station; a station
        // alone between gaps (station 6 of line 2) a mark of two vertices from its base to its value.
        const Case cases[] = {
            {1, 1, {2, 4, 2, 2, 4, 2}},
            {1, 0, {6, 12, 6, 12}},
            {3, 0, {6, 12, 2, 4, 2}},
        };
        for (const Case& c : cases) {
            OvObjNode* node = addNode(section(volume, c.orientation));
            static_cast<OvMagneticSection*>(node->GetEmbedObject())->SetSectionIndex(c.index);
            open(k3DWindow);
            viewInfo<Ov3DMagneticSectionViewinfo>(node, k3DWindow)->m_bWaveDisplay = true;
            show(node);
            QCOMPARE(stripSizes(magneticBuilder()->GetStrips()), c.sizes);
        }
        // The last run is station 6 of line 2 alone: a line from its place to its value, off it.
        double x = 0, y = 0, z = 0, x1 = 0, y1 = 0, z1 = 0;
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        QCOMPARE(strips.GetStrips().back().mode, OvMagneticGlStrips::eLineStrip);
        strips.GetVertex(strips.GetVertexCount() - 2, x, y, z);
        QCOMPARE(x, 50.0);
        QCOMPARE(y, 100.0);
        strips.GetVertex(strips.GetVertexCount() - 1, x1, y1, z1);
        QVERIFY(x1 != x || y1 != y || z1 != z);
    }

    // Values 2 and -2 on neighbouring stations: the base line and the fill get the
    // crossing halfway, the fill twice in the colour of 0.
    void waveCrossesHalfway()
    {
        auto* volume = addVolume(1, 2, 1, [](int, int s, int) { return s == 0 ? 2.0 : -2.0; });
        OvObjNode* node = addNode(section(volume, 1));
        open(k3DWindow);
        auto* info = viewInfo<Ov3DMagneticSectionViewinfo>(node, k3DWindow);
        info->m_bWaveDisplay = true;
        show(node);
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        QCOMPARE(strips.GetStrips().size(), size_t(2));
        const std::vector<Vertex> base = stripVertices(strips, 0);
        QCOMPARE(base.size(), size_t(3));
        QCOMPARE(base[1].x, 5.0);
        const std::vector<Vertex> fill = stripVertices(strips, 1);
        QCOMPARE(fill.size(), size_t(6));
        QCOMPARE(fill[2].x, 5.0);
        QCOMPARE(fill[3].x, 5.0);
        QCOMPARE(fill[0].z - fill[1].z, 2.0);
        quint8 r = 0, g = 0, b = 0;
        info->GetRGBColor(0.0, r, g, b);
        QCOMPARE(strips.GetColor(strips.GetStrips()[1].first + 2)[0], r);
    }

    void amplitudeLiftsTheWave()
    {
        auto* volume = addVolume(1, 2, 10, [](int, int, int k) { return k == 0 ? 50.0 : 40.0; });
        OvObjNode* node = addNode(section(volume, 1));
        open(k3DWindow);
        auto* info = viewInfo<Ov3DMagneticSectionViewinfo>(node, k3DWindow);
        info->m_bWaveDisplay = true;
        info->m_dAmplitudeScale = 2;
        show(node);
        const std::vector<Vertex> fill = stripVertices(magneticBuilder()->GetStrips(), 1);
        QCOMPARE(fill[0].z - fill[1].z, 10.0);
    }

    // Neighbouring values 1 and -3 on a trace with step 10: the crossing lies 2.5 to
    // the right of the first sample, on the base line.
    void sectionWindowTraceCrossing()
    {
        auto* volume = addVolume(1, 2, 1, [](int, int s, int) { return s == 0 ? 1.0 : -3.0; });
        volume->GetMagneticVolumeObjInfo()->lineLength = 20;
        OvObjNode* node = addNode(section(volume, 1));
        open(kSectionWindow);
        show(node);
        QVERIFY(dynamic_cast<OvGlSecMagneticSectionBuilder*>(builder()));
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        // Four grey frame pieces, then the fill.
        QCOMPARE(strips.GetStrips().size(), size_t(5));
        const std::vector<Vertex> fill = stripVertices(strips, 4);
        QCOMPARE(fill.size(), size_t(6));
        QCOMPARE(fill[2].x, 2.5);
        QCOMPARE(fill[2].y, 0.0);
    }

    // Line length 1000 with three slices: traces at 0, 333 and 666, a box from -100 to 1000.
    void sectionWindowStacksTraces()
    {
        auto* volume = addVolume(1, 4, 3, [](int, int s, int k) { return s + 10.0 * k; });
        volume->GetMagneticVolumeObjInfo()->lineLength = 1000;
        OvObjNode* node = addNode(section(volume, 1));
        open(kSectionWindow);
        show(node);
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        QList<double> bases;
        for (size_t i = 0; i < strips.GetStrips().size(); ++i) {
            const std::vector<Vertex> v = stripVertices(strips, i);
            if (v.size() == 2 && std::fabs(v[0].x - 1000.0 / -30) < 1e-3)
                bases << v[0].y;
        }
        QCOMPARE(bases, (QList<double>{0, 333, 666}));
        const Ov3DLimit& limit = builder()->GetLimit();
        QCOMPARE(limit.GetMinX(), -100.0);
        QCOMPARE(limit.GetMaxX(), 1000.0);
        QCOMPARE(limit.GetMaxY(), 1000.0);
    }

    // A constant volume has no value range to scale traces by: flat traces, no NaN.
    void constantVolumeDrawsFlatTraces()
    {
        auto* volume = addVolume(2, 3, 2, [](int, int, int) { return 5.0; });
        for (int orientation : {1, 3}) {
            OvObjNode* node = addNode(section(volume, orientation));
            open(kSectionWindow);
            show(node);
            const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
            QVERIFY(strips.GetVertexCount() > 0);
            for (qint64 i = 0; i < strips.GetVertexCount(); ++i) {
                double x = 0, y = 0, z = 0;
                strips.GetVertex(i, x, y, z);
                QVERIFY(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
            }
            const Ov3DLimit& limit = builder()->GetLimit();
            QVERIFY(std::isfinite(limit.GetMinY()) && std::isfinite(limit.GetMaxY()));
            QVERIFY(builder()->IsLimitValid());
        }
    }

    // A plane line section in a section window: slices stacked upward over the value
    // range, drawn flat in the colour map.
    void sectionWindowPlaneInTheColourMap()
    {
        auto* volume = addVolume(1, 3, 3, [](int, int, int k) { return 2.0 + 2.0 * k; });
        OvObjNode* node = addNode(section(volume, 1));
        open(kSectionWindow);
        auto* info = viewInfo<OvSecMagneticSectionViewinfo>(node, kSectionWindow);
        gray(*info);
        info->m_bWaveDisplay = false;
        show(node);
        QCOMPARE(info->m_dSliceSpacing, 2.0);
        // Every drawn pixel is a gray between the colours of 2 and 6, lighter upward.
        const QImage image = m_viewer->frame();
        int drawn = 0;
        double upper = 0, lower = 0;
        int upperCount = 0, lowerCount = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = pixel(image, x, y);
                if (c == QColor(0, 0, 0))
                    continue;
                ++drawn;
                QCOMPARE(c.green(), c.red());
                QVERIFY2(c.red() >= 45 && c.red() <= 160, qPrintable(c.name()));
                (y < image.height() / 2 ? upper : lower) += c.red();
                ++(y < image.height() / 2 ? upperCount : lowerCount);
            }
        }
        QVERIFY(drawn > 500);
        QVERIFY(upperCount > 0 && lowerCount > 0);
        QVERIFY(upper / upperCount > lower / lowerCount);
    }

    void electricColumns_data()
    {
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("along x") << QList<double>{0, 40, 100} << QList<double>{0, 0, 0} << QList<int>{4, 6};
        QTest::newRow("short in x, along y") << QList<double>{0, 20, 30} << QList<double>{0, 40, 100}
                                             << QList<int>{4, 6};
        QTest::newRow("backwards in x, along y") << QList<double>{100, 60, 0} << QList<double>{0, 40, 100}
                                                 << QList<int>{4, 6};
        QTest::newRow("no extent") << QList<double>{5, 5} << QList<double>{7, 7} << QList<int>{};
        QTest::newRow("a segment against the direction") << QList<double>{0, 120, 100} << QList<double>{0, 0, 0}
                                                         << QList<int>{10, 0};
    }

    void electricColumns()
    {
        QFETCH(QList<double>, xs);
        QFETCH(QList<double>, ys);
        QFETCH(QList<int>, counts);
        const std::vector<int> got = OvGl3DElectricProspectSectionBuilder::SegmentColumns(
            std::vector<double>(xs.begin(), xs.end()), std::vector<double>(ys.begin(), ys.end()), 11);
        QCOMPARE(QList<int>(got.begin(), got.end()), counts);
    }

    // A curtain along the x axis, rows from z 0 to 10; the value the view hides leaves holes.
    void electricCurtain()
    {
        auto* section = new OvElectricProspectSection;
        section->SetID(OvObject::CreateUniqueID());
        OvElectricProspectSectionInfo* info = section->GetElectricSectionObjInfo();
        info->cols = 3;
        info->rows = 2;
        info->controlPoints = {Ov2DPoint(0, 0), Ov2DPoint(100, 0)};
        info->dataMin = 0;
        info->dataMax = 10;
        info->limit.SetLimit(0, 0, 0, 100, 0, 10);
        section->SetSectionData({4, 4, 4, 4, 4, 4});
        m_objects.emplace_back(section);
        OvObjNode* node = addNode(section);
        open(k3DWindow);
        auto* settings = viewInfo<Ov3DElectricProspecsectionViewinfo>(node, k3DWindow);
        gray(*settings);
        show(node);
        const OvMagneticGlStrips& strips = magneticBuilder()->GetStrips();
        QCOMPARE(strips.GetStrips().size(), size_t(1));
        QCOMPARE(strips.GetVertexCount(), qint64(6));
        const std::vector<Vertex> v = stripVertices(strips, 0);
        QCOMPARE(v[4].x, 100.0);
        QCOMPARE(v[5].z, 10.0);
        QCOMPARE(strips.GetColor(0)[0], quint8(102));
        // A hidden value splits the strip around its column.
        section->SetSectionData({4, 20, 4, 4, 4, 4});
        settings->SetTransparentLarger(true);
        show(node);
        QCOMPARE(strips.GetStrips().size(), size_t(2));
        // One row of values has no row pair to draw.
        info->rows = 1;
        section->SetSectionData({4, 4, 4});
        show(node);
        QVERIFY(magneticBuilder()->GetStrips().GetStrips().empty());
    }

private:
    OvMagneticProspectVolume* addVolume(int lines, int stations, int slices,
                                        const std::function<double(int, int, int)>& value)
    {
        auto volume = ovMakeVolume(lines, stations, slices, value);
        OvMagneticProspectVolume* raw = volume.get();
        m_objects.push_back(std::move(volume));
        return raw;
    }

    // The strips of a volume node in the open 3D view with the chosen displays, all at index.
    std::vector<qint64> volumeStrips(OvObjNode* node, bool lines, bool stations, bool slices, int index)
    {
        auto* info = viewInfo<OvMagneticProspectVolumeViewinfo>(node, k3DWindow);
        info->m_bLineDisplay = lines;
        info->m_bStationDisplay = stations;
        info->m_bSliceDisplay = slices;
        info->m_nLineIndex = info->m_nStationIndex = info->m_nSliceIndex = index;
        show(node);
        return stripSizes(magneticBuilder()->GetStrips());
    }

    // A volume read from a survey table, kept until the test ends.
    OvMagneticProspectVolume* readVolume(const QString& file)
    {
        std::unique_ptr<OvMagneticProspectVolume> read = OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file));
        OvMagneticProspectVolume* volume = read.get();
        if (read)
            m_objects.push_back(std::move(read));
        return volume;
    }

    OvMagneticSection* section(OvMagneticProspectVolume* volume, int orientation)
    {
        OvMagneticSection* made = OvMenuAgencyMagnetics::CreateSection(volume, orientation);
        made->SetSectionIndex(0);
        m_objects.emplace_back(made);
        return made;
    }

    OvObjNode* addNode(OvObject* object)
    {
        m_nodes.push_back(std::make_unique<OvObjNode>());
        m_nodes.back()->SetEmbedObject(object);
        return m_nodes.back().get();
    }

    template <class Info>
    Info* viewInfo(OvObjNode* node, qint64 window)
    {
        return dynamic_cast<Info*>(node->GetViewInfo(window, window + 1));
    }

    void open(qint64 window)
    {
        m_viewer = std::make_unique<OvGlTestViewer>(window, window + 1);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
        m_viewer->makeCurrent();
    }

    void show(OvObjNode* node)
    {
        QVERIFY(m_viewer->scene()->GetObjBuilderMgr()->UpdateBuilder(node, true));
        QVERIFY(builder());
        m_viewer->scene()->ViewAll();
    }

    OvDataObjBuilder* builder() const { return m_viewer->scene()->GetObjBuilderMgr()->GetBuilder(0); }
    OvGlMagneticBuilderBase* magneticBuilder() const { return dynamic_cast<OvGlMagneticBuilderBase*>(builder()); }

    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvGlTestViewer> m_viewer;
    std::vector<std::unique_ptr<OvObjNode>> m_nodes;
    std::vector<std::unique_ptr<OvObject>> m_objects;
};

OV_UI_TEST_MAIN(TestMagneticBuilders)
#include "tst_magneticbuilders.moc"
