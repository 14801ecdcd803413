/*
 * Tests the surface menu commands: the entries offered, conversion to points, triangulation,
 * texture surfaces, and export to grid and point files. A typical test builds a small surface,
 * hands it to the menu agency through a node, invokes a slot by name, then inspects the data tree
 * or reads the written file back. A hook stands in for the file dialog: it records each request in
 * m_dialogs and answers with m_answer, so the answer must be set before an export is triggered.
 * The format numbers 0 to 8 tie things together, being at once the position in the export menu,
 * the index of the filter and the number given to readers and writers.
 */
#include "OvUiTestFixture.h"

#include "OvDelaunayTriangle.h"
#include "OvFolderObject.h"
#include "OvGridFormats.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencySurface.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextFileLoadThread.h"
#include "OvTextureSurface.h"
#include "OvUiPrompts.h"
#include "../../runtime/OvFileSizeLimit.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cerrno>
#include <cfloat>

// xyzLines_data passes whole cell vectors through a test data column, and such columns go by Qt's
// meta type system.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Marks a node without a value. The tests compare it exactly, with ==, so cells and expectations
// must both use this constant rather than a rounded copy.
constexpr double kBlank = 1.70141e38;

// An action without text still adds an empty string, so the lists compared in the tests fix the
// position of the entries as well as their wording.
QStringList textsOf(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << action->text();
    return texts;
}

// The title is compared as written, mnemonic ampersand included. An action with the right text but
// no menu of its own is passed over, and null comes back when nothing matches, so callers check
// the result before using it.
QMenu* submenu(QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The object of the data tree's last top-level item.
template <class T>
T* lastAdded(OvTestTree& tree)
{
    // Commands are expected to append their result at the top level, so this has to be called
    // before the next command adds another object behind it.
    const int count = tree.topLevelItemCount();
    if (count == 0)
        return nullptr;
    // The static_cast relies on the top-level items being OvTreeViewItem. The dynamic_cast below
    // gives null for an object of another class, so a QVERIFY on the result checks the type as
    // well as the presence.
    auto* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(count - 1))->GetEmbedNode();
    return node ? dynamic_cast<T*>(node->GetEmbedObject()) : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row, with init() before each run.
class TestSurfaceCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. Project and dialog hook stay in place for the whole class.
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        OvUiPrompts::SetFileDialogHook(
            [this](bool save, QWidget*, const QString& caption, const QString& dir, const QString& filter) {
                // A record reads "save|caption|folder|filters", with 1 for a save dialog. The
                // three strings go into one arg() call so that a percent sign inside a path or
                // filter is not taken for a further placeholder.
                m_dialogs << QStringLiteral("%1|%2|%3|%4").arg(save).arg(caption, dir, filter);
                // An empty answer plays the user cancelling the dialog.
                return m_answer;
            });
    }
    void cleanupTestCase()
    {
        // The hook captures this, so it is taken out before the test object can go away.
        OvUiPrompts::SetFileDialogHook({});
        m_project.reset();
    }
    // Each test and each data row starts with no recorded dialogs and with a cancelling answer.
    // Files in m_dir are not removed here; they last for the whole run.
    void init()
    {
        m_dialogs.clear();
        m_answer.clear();
    }

    void menus()
    {
        auto surface = ovMakeSurface(3, 2, {1, 2, 3, 4, 5, 6}, 0, 0, 2, 1);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        // The data tree's own entries follow the plug-in's.
        QCOMPARE(textsOf(menu.actions()).mid(0, 5),
                 (QStringList{"&View Data Sheet", "&Convert to Scattered", "&Delaunay Triangulation(XY)",
                              "New &Texture Surface", "&Export to File"}));
        // Looked up in the same menu the factory filled, by the exact text checked just above.
        QMenu* exports = submenu(menu, QStringLiteral("&Export to File"));
        QVERIFY(exports);
        QCOMPARE(textsOf(exports->actions()),
                 (QStringList{"&GS ASCII - DSAA", "&GS Binary - DSBB", "&Surfer7 Binary - DSRB", "&CPS-3 Grid ASCII",
                              "&Zmap Grid ASCII", "&Irap Classic ASCII", "&Irap Rms ASCII", "&EarthVison Grid ASCII",
                              "&Scattered Points ASCII XYZ"}));
        OvTextureSurface texture;
        texture.SetID(OvObject::CreateUniqueID());
        node.SetEmbedObject(&texture);
        QMenu textureMenu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &textureMenu);
        // A texture surface is offered the conversion but neither triangulation nor export: the
        // entry right after the conversion has no text.
        QCOMPARE(textsOf(textureMenu.actions()).mid(0, 2), (QStringList{"&Convert to Scattered", ""}));
        // The texture is declared after the node and is therefore destroyed first; without this
        // the node would be left holding a pointer to a dead object.
        node.SetEmbedObject(nullptr);
    }

    // Values 1 to 6 on three columns and two rows: points row by row from the least y.
    void convertToScattered()
    {
        // Has to exist before the slot runs, because the new points object is looked up in it
        // afterwards.
        OvTestTree tree(1, true);
        // Three columns over x 500 to 520 give a step of 10, two rows over y 1000 to 1005 a step
        // of 5. The blank at index 4 is column 1 of row 1, so the point (510, 1005) is the one
        // missing from the expected list.
        auto surface = ovMakeSurface(3, 2, {1, 2, 3, 4, kBlank, 6}, 500, 1000, 520, 1005);
        OvMenuAgencySurface agency;
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        // No menu is needed here; the call tells the agency which node its slots work on.
        // exportWithoutSurface shows that the export refuses when this step is left out.
        agency.AppendPopupMenu(&node, nullptr);
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotConvertToScattered"));
        auto* points = lastAdded<OvScatteredPoints>(tree);
        QVERIFY(points);
        QCOMPARE(points->GetName(), QStringLiteral("Test Surface_scattered"));
        std::vector<Ov3DPoint> read;
        QVERIFY(points->GetScatteredPoints(read));
        const std::vector<std::array<double, 3>> expected{
            {500, 1000, 1}, {510, 1000, 2}, {520, 1000, 3}, {500, 1005, 4}, {520, 1005, 6}};
        QCOMPARE(read.size(), expected.size());
        for (size_t i = 0; i < read.size(); ++i)
            QCOMPARE((std::array<double, 3>{read[i].x, read[i].y, read[i].z}), expected[i]);
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
        // The range has to match the points that were kept: 1 and 6 are the extremes, and the
        // blank value must not turn up as the maximum.
        QCOMPARE(info->dataMin, 1.0);
        QCOMPARE(info->dataMax, 6.0);
        node.SetEmbedObject(nullptr);
    }

    // With no valid node the two commands differ: the conversion warns, returns false and adds
    // nothing, while the triangulation succeeds and adds an object without points.
    void allBlankSurface()
    {
        OvTestTree tree(1, true);
        OvLogRecorder warnings(OvEventsLog::eWarning);
        auto surface = ovMakeSurface(2, 2, {kBlank, kBlank, kBlank, kBlank}, 0, 0, 1, 1);
        OvMenuAgencySurface agency;
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        agency.AppendPopupMenu(&node, nullptr);
        // Starts at the opposite of the expected result, so a slot that never sets its return
        // value fails the test. The other result flags here follow the same pattern.
        bool converted = true;
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotConvertToScattered", Q_RETURN_ARG(bool, converted)));
        QVERIFY(!converted);
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("No valid point found.")});
        // Checked before the triangulation, which does add an item to this tree.
        QCOMPARE(tree.topLevelItemCount(), 0);
        bool triangulated = false;
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotSurfaceDelaunayXY", Q_RETURN_ARG(bool, triangulated)));
        QVERIFY(triangulated);
        auto* triangles = lastAdded<OvDelaunayTriangle>(tree);
        QVERIFY(triangles);
        QCOMPARE(triangles->GetName(), QStringLiteral("Test Surface_delaunay"));
        QVERIFY(triangles->GetPoints().empty());
        node.SetEmbedObject(nullptr);
    }

    void delaunayAndTexture()
    {
        OvTestTree tree(1, true);
        auto surface = ovMakeSurface(3, 2, {1, 2, 3, 4, 5, kBlank}, 0, 0, 2, 1);
        OvMenuAgencySurface agency;
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        agency.AppendPopupMenu(&node, nullptr);
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotSurfaceDelaunayXY"));
        auto* triangles = lastAdded<OvDelaunayTriangle>(tree);
        QVERIFY(triangles);
        // Six nodes less the blank one leave five points for the triangulation.
        QCOMPARE(triangles->GetPoints().size(), size_t(5));
        QVERIFY(!triangles->GetIndexTriangles().empty());

        bool made = false;
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotNewTextureSurface", Q_RETURN_ARG(bool, made)));
        QVERIFY(made);
        // The triangles were added first, so the last item is now the texture.
        auto* texture = lastAdded<OvTextureSurface>(tree);
        QVERIFY(texture);
        QCOMPARE(texture->GetName(), QStringLiteral("Test Surface_Texture"));
        // The texture refers back to its source surface by object ID.
        QCOMPARE(texture->GetParentObjID(), surface->GetID());
        OvSurfaceInfo* info = texture->GetSurfaceObjInfo();
        QCOMPARE(info->colCount, 3u);
        QCOMPARE(info->xMax, 2.0);
        QCOMPARE(info->invalidValue, kBlank);
        QCOMPARE(info->dataMax, 5.0);
        // Unlike the points, the texture keeps the full grid, blank cell included, while its
        // dataMax of 5 above leaves the blank out.
        QCOMPARE(ovValuesOf(*texture), (std::vector<double>{1, 2, 3, 4, 5, kBlank}));
        node.SetEmbedObject(nullptr);
    }

    // Every entry of the export menu asks for a file with its filter and writes its format.
    void exportDispatch()
    {
        // The values are sums of powers of two, so they come back unchanged even from a format
        // that stores single precision. One blank among six cells checks that blanks survive the
        // round trip.
        const std::vector<double> cells{1.5, -2, kBlank, 4, 5.25, 6};
        auto surface = ovMakeSurface(3, 2, cells, 403500, 4788712.55, 403600, 4788762.55);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        // The position of an entry in this list is used below as its format number, so the order
        // of the menu matters as much as its texts.
        const QList<QAction*> entries = submenu(menu, QStringLiteral("&Export to File"))->actions();
        // Indexed by format number; each string offers the format's own extension first, then any
        // file.
        const char* const filters[] = {"GS ASCII - DSAA(*.grd);;GS ASCII - DSAA(*.*)",
                                       "GS Binary - DSBB(*.grd);;GS Binary - DSBB(*.*)",
                                       "Surfer7 Binary - DSRB(*.grd);;Surfer7 Binary - DSRB(*.*)",
                                       "CPS-3 Grid ASCII(*.grd);;CPS-3 Grid ASCII(*.*)",
                                       "Zmap Grid ASCII(*.grd);;Zmap Grid ASCII(*.*)",
                                       "Irap Classic ASCII(*.dat);;Irap Classic ASCII(*.*)",
                                       "Irap Rms ASCII(*.rms);;Irap Rms ASCII(*.*)",
                                       "EarthVison Grid ASCII(*.grd);;EarthVison Grid ASCII(*.*)",
                                       "ASCII XYZ(*.dat);;ASCII XYZ(*.*)"};
        QCOMPARE(entries.size(), 9);
        for (int format = 0; format < 9; ++format) {
            m_dialogs.clear();
            m_answer = m_dir.filePath(QStringLiteral("export%1.out").arg(format));
            entries[format]->trigger();
            // The dialog opens in the project's folder, on the surface's name.
            QCOMPARE(m_dialogs, QStringList{QStringLiteral("1|Export|%1/Test Surface|%2")
                                                .arg(m_project->folder(), QLatin1String(filters[format]))});
            // The point format has no grid header to read back, so its lines are counted instead:
            // six cells less one blank make 5.
            if (format == 8) {
                QCOMPARE(ovReadFile(m_answer).count('\n'), 5);
                continue;
            }
            OvGridFileHeader header;
            OvTDataMatrix2D<double> values;
            QString error;
            QVERIFY2(OvGridFormats::Read(format, m_answer, header, values, error), qPrintable(error));
            QCOMPARE(header.cols, 3u);
            // QCOMPARE allows doubles a relative difference of about 1e-12, here roughly 0.000005,
            // so a coordinate cut to single precision or to a few digits would fail.
            QCOMPARE(header.yMin, 4788712.55);
            // A format may use a blank value of its own, so cells read back are compared with
            // header.blank, and just the pattern of blanks is compared with the source.
            for (size_t i = 0; i < cells.size(); ++i)
                QCOMPARE(values.data[i] == header.blank, cells[i] == kBlank);
            QCOMPARE(values.data[4], 5.25);
        }
        // A cancelled dialog writes nothing.
        m_dialogs.clear();
        m_answer.clear();
        // The dialog is still expected to open once, which the count below confirms.
        entries[0]->trigger();
        QCOMPARE(m_dialogs.size(), 1);
        node.SetEmbedObject(nullptr);
    }

    // The export slot with a node, a format and a filter sends binary formats to their writer too.
    void exportSlotWithArguments()
    {
        auto surface = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvMenuAgencySurface agency;
        m_answer = m_dir.filePath(QStringLiteral("slot.dat"));
        bool written = false;
        // The node is passed as an argument, so the agency needs no AppendPopupMenu call first.
        // invokeMethod finds the overload by the type names given to Q_ARG, which must therefore
        // match the slot's declaration.
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotExport", Q_RETURN_ARG(bool, written),
                                          Q_ARG(OvObjNode*, &node),
                                          Q_ARG(OvDlgSurfaceFormatSelect::enum_SURF_FORMAT,
                                                OvDlgSurfaceFormatSelect::GS_Binary_DSBB),
                                          Q_ARG(QString, QStringLiteral("GS Binary - DSBB(*.*)"))));
        QVERIFY(written);
        QVERIFY(ovReadFile(m_answer).startsWith("DSBB\x02\x00\x02\x00"));
        // Node, format and answered file are the same as in the call above; the filter argument
        // alone turns the result to false.
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotExport", Q_RETURN_ARG(bool, written),
                                          Q_ARG(OvObjNode*, &node),
                                          Q_ARG(OvDlgSurfaceFormatSelect::enum_SURF_FORMAT,
                                                OvDlgSurfaceFormatSelect::GS_Binary_DSBB),
                                          Q_ARG(QString, QString())));
        QVERIFY(!written);
        node.SetEmbedObject(nullptr);
    }

    // A format of -1 marks a row in which nothing may be written. The %1 in a message is filled in
    // by the test, since the full path depends on the temporary folder.
    void exportByChosenFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("message");
        // Listed by format number, switching between a format's own extension and *.*, so that
        // both kinds of filter are seen to select a writer.
        const char* const chosen[] = {"GS ASCII - DSAA(*.grd)",       "GS Binary - DSBB(*.*)",
                                      "Surfer7 Binary - DSRB(*.grd)", "CPS-3 Grid ASCII(*.*)",
                                      "Zmap Grid ASCII(*.grd)",       "Irap Classic ASCII(*.*)",
                                      "Irap Rms ASCII(*.rms)",        "EarthVison Grid ASCII(*.*)",
                                      "ASCII XYZ(*.dat)"};
        // The name's extension never decides: every file is named ".dat".
        for (int format = 0; format < 9; ++format)
            QTest::newRow(chosen[format]) << QString::fromLatin1(chosen[format])
                                          << QStringLiteral("chosen%1.dat").arg(format) << format << QString();
        // The filter is a valid one; the missing file name alone makes this a cancelled dialog.
        QTest::newRow("cancelled") << QStringLiteral("GS ASCII - DSAA(*.grd)") << QString() << -1 << QString();
        QTest::newRow("unknown filter")
            << QStringLiteral("Surfer 6 (*.grd)") << QStringLiteral("unknown.grd") << -1
            << QStringLiteral("No export format has the filter [Surfer 6 (*.grd)]; [%1] is not written.");
    }

    // The general export lists every format's filters in one dialog; the chosen filter picks the writer.
    void exportByChosenFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(QString, message);
        const std::vector<double> cells{1.5, -2, kBlank, 4, 5.25, 6};
        auto surface = ovMakeSurface(3, 2, cells, 403500, 4788712.55, 403600, 4788762.55);
        OvObjNode node;
        node.SetEmbedObject(surface.get());
        OvMenuAgencySurface agency;
        agency.AppendPopupMenu(&node, nullptr);
        m_answer = file.isEmpty() ? QString() : m_dir.filePath(file);
        QStringList offered;
        // Records the filters on offer and returns the row's filter as the chosen one. offered is
        // captured by reference, so the hook must not outlive this function.
        OvUiPrompts::SetSelectedFilterHook([&offered, filter](const QString& filters) {
            offered << filters;
            return filter;
        });
        OvLogRecorder log(OvEventsLog::eWarning);
        bool written = true;
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotExport", Q_RETURN_ARG(bool, written)));
        // Removed before the first check that follows, because a failing QCOMPARE returns from the
        // function at once and would leave the hook pointing at a dead local.
        OvUiPrompts::SetSelectedFilterHook({});
        node.SetEmbedObject(nullptr);
        const QString all = QStringLiteral(
            "GS ASCII - DSAA(*.grd);;GS ASCII - DSAA(*.*);;GS Binary - DSBB(*.grd);;GS Binary - DSBB(*.*);;"
            "Surfer7 Binary - DSRB(*.grd);;Surfer7 Binary - DSRB(*.*);;CPS-3 Grid ASCII(*.grd);;"
            "CPS-3 Grid ASCII(*.*);;Zmap Grid ASCII(*.grd);;Zmap Grid ASCII(*.*);;Irap Classic ASCII(*.dat);;"
            "Irap Classic ASCII(*.*);;Irap Rms ASCII(*.rms);;Irap Rms ASCII(*.*);;EarthVison Grid ASCII(*.grd);;"
            "EarthVison Grid ASCII(*.*);;ASCII XYZ(*.dat);;ASCII XYZ(*.*)");
        // Unlike the single-format entries, this dialog opens on the project folder without
        // suggesting the surface's name.
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("1|Save File|%1|").arg(m_project->folder()) + all});
        QCOMPARE(offered, QStringList{all});
        QCOMPARE(written, format >= 0);
        QCOMPARE(log.texts, message.isEmpty() ? QStringList() : QStringList{message.arg(m_answer)});
        // An unknown filter must not leave even an empty file behind; a cancelled dialog has no
        // path to look for.
        if (format < 0) {
            QVERIFY(m_answer.isEmpty() || !QFile::exists(m_answer));
            return;
        }
        if (format == 8) {
            QCOMPARE(ovReadFile(m_answer).count('\n'), 5);
            return;
        }
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        QVERIFY2(OvGridFormats::Read(format, m_answer, header, values, error), qPrintable(error));
        QCOMPARE(header.cols, 3u);
        QCOMPARE(values.data[4], 5.25);
        QVERIFY(values.data[2] == header.blank);
    }

    // The agency was never given a node, so the slot has to return false before it opens a dialog.
    void exportWithoutSurface()
    {
        OvMenuAgencySurface agency;
        bool written = true;
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotExport", Q_RETURN_ARG(bool, written)));
        QVERIFY(!written);
        QVERIFY(m_dialogs.isEmpty());
    }

    void xyzLines_data()
    {
        QTest::addColumn<std::vector<double>>("cells");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<QByteArray>("text");
        // Cells run along x first, so index 0 is (x0, y0) and index 3 is (x0 + 1, y0 + 1). With
        // the middle two blank, the second line therefore reads 500001 4100001.5 13. A space
        // follows each number, the last one too, and lines end in CR LF.
        QTest::newRow("plain numbers") << std::vector<double>{12.25, kBlank, kBlank, 13} << 500000.0 << 4100000.5
                                       << QByteArray("500000 4100000.5 12.25 \r\n500001 4100001.5 13 \r\n");
        QTest::newRow("every digit") << std::vector<double>{123456.7890123456, -1.23456789012345e-05, kBlank, kBlank}
                                     << 0.0 << 0.0
                                     << QByteArray("0 0 123456.7890123456 \r\n1 0 -1.23456789012345e-05 \r\n");
    }

    // Every number keeps all its digits; blank nodes have no line.
    void xyzLines()
    {
        QFETCH(std::vector<double>, cells);
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(QByteArray, text);
        auto surface = ovMakeSurface(2, 2, cells, x0, y0, x0 + 1, y0 + 1);
        const QString path = m_dir.filePath(QStringLiteral("points.xyz"));
        OvMenuAgencySurface agency;
        QVERIFY(agency.ExportToXYZFile(surface.get(), path));
        // The whole file is compared byte by byte, so a change in number format, spacing or line
        // ending shows here.
        QCOMPARE(ovReadFile(path), text);
    }

    // Checks the line order, an inverted value range, a path that cannot be opened and a null
    // surface.
    void xyzOrderAndEdges()
    {
        OvMenuAgencySurface agency;
        auto surface = ovMakeSurface(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 10, 3, 11);
        const QString path = m_dir.filePath(QStringLiteral("order.xyz"));
        QVERIFY(agency.ExportToXYZFile(surface.get(), path));
        const QList<QByteArray> lines = ovReadFile(path).split('\n');
        // Eight lines, plus the empty piece that split() yields after the final line feed.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QByteArray("0 10 1 \r"));
        // With four columns, index 4 starts the second row: x is back at 0 and y has moved to 11.
        // The CR stays on the piece because the split is at the line feed.
        QCOMPARE(lines[4], QByteArray("0 11 5 \r"));

        // A value range below its minimum: nothing to write, an empty file.
        surface->GetSurfaceObjInfo()->dataMin = 10;
        surface->GetSurfaceObjInfo()->dataMax = 0;
        // The same path held eight lines a moment ago, so this also checks that the old content is
        // gone.
        QVERIFY(agency.ExportToXYZFile(surface.get(), path));
        QCOMPARE(ovReadFile(path), QByteArray());

        OvLogRecorder log;
        const QString missing = m_dir.filePath(QStringLiteral("nofolder/points.xyz"));
        QVERIFY(!agency.ExportToXYZFile(surface.get(), missing));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Can not open file [%1] for writting to export surface "
                                                       "[Test Surface] !")
                                            .arg(missing)});
        QVERIFY(!agency.ExportToXYZFile(nullptr, path));
    }

    // The text thread's export writes the text grids, points (format 8) are not its own,
    // and binary formats belong to the binary thread; write failures name the file.
    void threadExportDispatch()
    {
        auto surface = ovMakeSurface(2, 2, {1, 2, 3, 4}, 0, 0, 1, 1);
        OvTextFileLoadThread thread;
        const QString path = m_dir.filePath(QStringLiteral("thread.out"));
        QVERIFY(thread.ExportToFile(surface.get(), path, 5));
        QVERIFY(ovReadFile(path).startsWith("-996 2 1.000000 1.000000\n"));
        // Removed so that the existence check after the next call shows whether that call wrote
        // anything.
        QFile::remove(path);
        // Format 8 counts as success although no file appears, so a true result does not by itself
        // mean a file was written.
        QVERIFY(thread.ExportToFile(surface.get(), path, 8));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!thread.ExportToFile(surface.get(), path, 1));
        OvLogRecorder log;
        const QString missing = m_dir.filePath(QStringLiteral("nofolder/grid.dat"));
        QVERIFY(!thread.ExportToFile(surface.get(), missing, 4));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Cannot open file [%1] for writing.").arg(missing)});
    }

    void cutShortExportTellsWhy_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("ASCII XYZ") << int(OvDlgSurfaceFormatSelect::Scattered_Points_ASCII_XYZ);
        QTest::newRow("Surfer ASCII") << int(OvDlgSurfaceFormatSelect::GS_ASCII_DSAA);
        QTest::newRow("CPS-3") << int(OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII);
        QTest::newRow("Surfer 6 binary") << int(OvDlgSurfaceFormatSelect::GS_Binary_DSBB);
    }

    // An export the disk cuts short says so in the system's words, and the file exported
    // before stays as it was.
    void cutShortExportTellsWhy()
    {
        // The format joins the file name, so no row finds the output of another.
        QFETCH(int, format);
        // Enough cells to pass the 2048-byte limit in the compact format too: at four bytes a
        // value, 1200 cells take 4800 bytes.
        std::vector<double> cells(40 * 30);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = -1250.0 - 0.125 * double(i);
        auto surface = ovMakeSurface(40, 30, cells, 500000, 4100000, 500390, 4100290);
        const QString path = m_dir.filePath(QStringLiteral("cut short %1.out").arg(format));
        OvMenuAgencySurface agency;
        // The first export runs without a limit and leaves the complete file that the second one
        // must not damage.
        QVERIFY(agency.ExportSurface(surface.get(), path, format));
        const QByteArray before = ovReadFile(path);
        // The second export writes the same data, so a file larger than the limit here means that
        // one is bound to hit it.
        QVERIFY(before.size() > 2048);
        OvLogRecorder log;
        bool written = true;
        {
            // Holds for this block alone, so the checks afterwards, and whatever the test run
            // itself writes, are not subject to it.
            const FileSizeLimit limit(2048);
            written = agency.ExportSurface(surface.get(), path, format);
        }
        QVERIFY(!written);
        // EFBIG is the system's error for a file grown past the allowed size. Comparing the full
        // list also rules out a second message for the same failure.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Fail to write file [%1]: %2.").arg(path, qt_error_string(EFBIG))});
        QCOMPARE(ovReadFile(path), before);
    }

private:
    // Holds the exported files; QTemporaryDir deletes the folder when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QStringList m_dialogs;
    // Path the dialog hook returns next. It is not used up by a dialog, so it serves later ones
    // too until changed.
    QString m_answer;
    std::unique_ptr<OvUiTestProject> m_project;
};

// Supplies the program's entry point. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file rather than a header.
OV_UI_TEST_MAIN(TestSurfaceCommands)
#include "tst_surfacecommands.moc"
