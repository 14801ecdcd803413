/*
 * Tests the custom colour maps of the catalogue: their naming, lookup and removal, and the text
 * file they are saved to and loaded from, then the colour templates with the same format under
 * other markers. The catalogues are shared objects, so init empties their custom part before each
 * test; the 53 built-in maps stay, and the first custom map is at index 53. A load goes from the
 * file through OvColormapFile::Read to blocks and then into the catalogue. LoadAllCustom takes
 * everything or nothing, while AddCustomFromFile keeps the whole blocks before a damage.
 */
#include "OvColorTemplate.h"
#include "OvColormap.h"
#include "OvColormapFile.h"
#include "OvFileWrites.h"
#include "OvNormColormap.h"
#include "OvStaticColorTemplate.h"
#include "OvStaticColormap.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include "../runtime/OvFailingSync.h"
#include "../runtime/OvFileSizeLimit.h"
#include "../runtime/OvPipeWatchdog.h"
#include "OvSwapOnFirstTouch.h"

#include <sys/stat.h>
#endif

namespace
{

// One colour point of a test map. newMap casts the colour parts to unsigned char, so they should
// be 0 to 255.
struct Pt
{
    float position;
    int red, green, blue;
};

// Returns a raw pointer because the catalogue takes ownership when the map is added. A map made
// here must be handed over and not deleted by the test.
OvColormap* newMap(const QString& name, const std::vector<Pt>& points)
{
    auto* map = new OvColormap(name, unsigned(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        map->m_pPosition[i] = points[i].position;
        map->m_pRed[i] = static_cast<unsigned char>(points[i].red);
        map->m_pGreen[i] = static_cast<unsigned char>(points[i].green);
        map->m_pBlue[i] = static_cast<unsigned char>(points[i].blue);
    }
    return map;
}

// The names after the built-in ones, in catalogue order. The list is empty when there are no
// custom maps.
QStringList customNames()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    QStringList names;
    for (unsigned int i = catalogue->GetDefaultColormapCount(); i < catalogue->GetColormapCount(); ++i)
        names << catalogue->IndexToName(i);
    return names;
}

// An unreadable file and an empty one both give an empty array, so callers compare with text that
// is not empty or check the save first.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces any earlier content. The file is closed when the function returns, so the data has left
// Qt's buffer before a loader opens it. A partial write counts as failure.
bool writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// What a save without custom maps writes, and also the smallest file that loads. Lines end in CR
// LF on all platforms.
const QByteArray kEmptyMapFile = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\n"
                                 "VERSION 1\r\n"
                                 "ALL_COLORMAPS_BEGIN\r\n"
                                 "\r\n"
                                 "ALL_COLORMAPS_END\r\n";

} // namespace

class TestColormapFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void uniqueNaming_data();
    void uniqueNaming();
    void nameLookups();
    void unknownMapsGiveDefaultTables();
    void removeCustomMaps();
    void addedMapGetsTables();

    void saveEmptyCatalogue();
    void saveBytes();
    void saveRoundTrip();
    void saveFailures();

    void loadPointLines();
    void loadUtf8AndLatin1Names();
    void loadKeepsCatalogueOnDamagedFile_data();
    void loadKeepsCatalogueOnDamagedFile();
    void loadKeepsCatalogueOnUnreadableFile();
    void sizeLimit_data();
    void sizeLimit();
    void readRefusesWhatIsNoPlainFile_data();
    void readRefusesWhatIsNoPlainFile();
    void loadReadsTheFileItLookedAt();
    void loadReplacesCustomMaps();

    void templateFile();

private:
    // Builds a path in the temporary folder without creating anything there. The folder serves all
    // tests and goes away with the test object.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Run by QtTest before each test function and each data row, so rows cannot see each other's maps.
void TestColormapFile::init()
{
    // As the application's libraries install it.
    OvColormapFile::SetDiskSync(&OvFileWrites::SyncToDisk);
    OvStaticColormap::Instance()->ClearCustomColormap();
    OvStaticColorTemplate::Instance()->ClearCustomColormap();
}

// Leaves the shared catalogues without custom entries after the last test.
void TestColormapFile::cleanupTestCase()
{
    init();
}

void TestColormapFile::uniqueNaming_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    // A taken name gets the first free number as a suffix. Rainbow 1 to 8 are built in, so the
    // first addition becomes 9 and the second 10.
    QTest::newRow("built-in Rainbow 1 to 8 taken")
        << QStringList{"Rainbow", "Rainbow"} << QStringList{"Rainbow 9", "Rainbow 10"};
    QTest::newRow("Seismic") << QStringList{"Seismic"} << QStringList{"Seismic 1"};
    // Names are compared without regard to letter case but keep their own spelling. The second
    // name is taken by "ZEBRA 1" and gets a suffix of its own; its number is not counted up to 2.
    QTest::newRow("other letter case") << QStringList{"ZEBRA", "zebra 1"} << QStringList{"ZEBRA 1", "zebra 1 1"};
    QTest::newRow("unnamed") << QStringList{"", "", ""} << QStringList{"Custom", "Custom 1", "Custom 2"};
    QTest::newRow("free name kept") << QStringList{"Mine", "mine", "Other"} << QStringList{"Mine", "mine 1", "Other"};
    QTest::newRow("both grays") << QStringList{"gray SCALE"} << QStringList{"gray SCALE 1"};
    // A name takes one line in the file, so it must not hold line breaks. CR and LF become one
    // space each, which leaves two between the words, and the ends are trimmed. A name of nothing
    // but spaces then counts as unnamed.
    QTest::newRow("line breaks and padding")
        << QStringList{"  Two\r\nLines  ", "   "} << QStringList{"Two  Lines", "Custom"};
}

void TestColormapFile::uniqueNaming()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    // The maps are added one by one, since each new name has to be unique among the built-in ones
    // and those added before it.
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    for (const QString& name : added)
        catalogue->AddCustomColormap(newMap(name, {{0, 1, 2, 3}, {1, 4, 5, 6}}));
    QCOMPARE(customNames(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        // The final name has to be on both the map and its tables.
        QCOMPARE(catalogue->GetColormap(53 + i)->m_strName, expected[i]);
        QCOMPARE(catalogue->GetNormalColormap(53 + i)->m_strName, expected[i]);
    }
    const std::vector<QString> names = catalogue->GetColormapNames();
    QCOMPARE(names.size(), size_t(53 + expected.size()));
    QCOMPARE(names.back(), expected.back());
}

void TestColormapFile::nameLookups()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    unsigned int index = 7;
    // Lookup respects letter case, unlike the naming of new maps. It has to, because "Gray scale"
    // and "Gray Scale" are both built in. A failed lookup also sets the index to 0, so callers
    // must look at the returned value and not at the index.
    QVERIFY(!catalogue->NameToIndex(QStringLiteral("rainbow"), index));
    QCOMPARE(index, 0u);
    QVERIFY(catalogue->NameToIndex(QStringLiteral("Gray Scale"), index));
    QCOMPARE(index, 29u);
    // The count is the first index past the end; it gives an empty name here, and null pointers
    // for map and tables below.
    QCOMPARE(catalogue->IndexToName(catalogue->GetColormapCount()), QString());
    QCOMPARE(catalogue->IndexToName(0), QStringLiteral("Rainbow"));
    QVERIFY(!catalogue->GetColormap(53));
    QVERIFY(!catalogue->GetNormalColormap(53));
}

// An unknown name or index still succeeds and gives the tables of map 0, so drawing code gets
// usable pointers.
void TestColormapFile::unknownMapsGiveDefaultTables()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    unsigned char *r0, *g0, *b0, *r, *g, *b;
    QVERIFY(catalogue->GetNormalColormap(0u, false, r0, g0, b0));
    QVERIFY(catalogue->GetNormalColormap(QStringLiteral("No such map"), false, r, g, b));
    // Compares addresses, not colours: the very same tables are handed out.
    QCOMPARE(r, r0);
    QCOMPARE(b, b0);
    QVERIFY(catalogue->GetNormalColormap(70u, false, r, g, b));
    QCOMPARE(g, g0);
    QVERIFY(catalogue->GetNormalColormap(70u, true, r, g, b));
    // The direction asked for also holds for the fallback, so the first red value is the last one
    // of the normal table.
    QCOMPARE(int(r[0]), int(r0[255]));
    QVERIFY(catalogue->GetNormalColormap(QStringLiteral("Zebra"), false, r, g, b));
    QCOMPARE(r, catalogue->GetNormalColormap(52)->m_red);
}

void TestColormapFile::removeCustomMaps()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    catalogue->AddCustomColormap(newMap("A", {{0, 10, 0, 0}}));
    catalogue->AddCustomColormap(newMap("B", {{0, 20, 0, 0}}));
    catalogue->AddCustomColormap(newMap("C", {{0, 30, 0, 0}}));

    // None of these four calls may change anything: a built-in name, an empty name, an unknown
    // name and a built-in index.
    catalogue->RemoveCustomColormap(QStringLiteral("Zebra"));
    catalogue->RemoveCustomColormap(QString());
    catalogue->RemoveCustomColormap(QStringLiteral("D"));
    catalogue->RemoveCustomColormap(12u);
    QCOMPARE(catalogue->GetColormapCount(), 56u);
    QCOMPARE(catalogue->IndexToName(52), QStringLiteral("Zebra"));

    // Removing from the middle moves the maps above down with their tables.
    catalogue->RemoveCustomColormap(QStringLiteral("B"));
    QCOMPARE(customNames(), (QStringList{"A", "C"}));
    QCOMPARE(catalogue->GetColormap(54)->m_strName, QStringLiteral("C"));
    // Each test map has a single point, so its red value fills the whole table and tells whose
    // tables these are. 30 belongs to C, which moved from 55 to 54.
    QCOMPARE(int(catalogue->GetNormalColormap(54)->m_red[100]), 30);
    QVERIFY(!catalogue->GetColormap(55));

    // The freed name can be taken again without a suffix.
    catalogue->AddCustomColormap(newMap("b", {{0, 40, 0, 0}}));
    QCOMPARE(customNames(), (QStringList{"A", "C", "b"}));

    catalogue->ClearCustomColormap();
    QCOMPARE(catalogue->GetColormapCount(), 53u);
    QCOMPARE(catalogue->GetColormapNames().size(), size_t(53));
}

void TestColormapFile::addedMapGetsTables()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    // The points are out of order on purpose; adding the map sorts them in place and builds the
    // tables.
    OvColormap* map = newMap("Mine", {{255, 255, 0, 0}, {0, 0, 0, 255}, {128, 255, 255, 255}});
    catalogue->AddCustomColormap(map);
    catalogue->AddCustomColormap(map); // already held: ignored, not owned twice
    QCOMPARE(catalogue->GetColormapCount(), 54u);
    // The pointer is still good to read, as the catalogue holds this very object and not a copy.
    QCOMPARE(map->m_pPosition[0], 0.0f);
    unsigned char *r, *g, *b;
    QVERIFY(catalogue->GetNormalColormap(QStringLiteral("Mine"), false, r, g, b));
    // Entry 200 lies between white at 128 and red at 255: 255 * 55 / 127 = 110.4, cut to 110.
    QCOMPARE(QColor(r[200], g[200], b[200]), QColor(255, 110, 110));
    // Null is ignored and adds no entry.
    catalogue->AddCustomColormap(nullptr);
    QCOMPARE(catalogue->GetColormapCount(), 54u);
}

void TestColormapFile::saveEmptyCatalogue()
{
    const QString file = path("empty.ovclr");
    // Having nothing to save is no failure: the frame is written, and loading it succeeds with no
    // custom maps.
    QVERIFY(OvStaticColormap::Instance()->SaveAllCustom(file));
    QCOMPARE(readAll(file), kEmptyMapFile);
    QVERIFY(OvStaticColormap::Instance()->LoadAllCustom(file));
    QCOMPARE(OvStaticColormap::Instance()->GetColormapCount(), 53u);
}

void TestColormapFile::saveBytes()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    // Adding sorts the points, so the file lists 0, 20.197 and 255 although they are given in
    // another order.
    catalogue->AddCustomColormap(newMap("Mine", {{255, 255, 0, 0}, {0, 0, 0, 255}, {20.197f, 1, 22, 133}}));
    catalogue->AddCustomColormap(newMap(QString::fromUtf8("Gr\xc3\xbcn"), {{1e-05f, 0, 255, 0}, {100, 9, 9, 9}}));
    const QString file = path("bytes.ovclr");
    QVERIFY(catalogue->SaveAllCustom(file));
    // Compared byte by byte, because the layout is the file format: names are indented by one tab,
    // point fields by two, blocks are parted by a blank line, and the name is UTF-8. Small
    // positions use exponent form, 1e-05.
    const QByteArray expected = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\n"
                                "VERSION 1\r\n"
                                "ALL_COLORMAPS_BEGIN\r\n"
                                "\r\n"
                                "COLORMAPBEGIN\r\n"
                                "\tMine\r\n"
                                "\t{\r\n"
                                "\t\t0\t\t0\t\t0\t\t255\r\n"
                                "\t\t20.197\t\t1\t\t22\t\t133\r\n"
                                "\t\t255\t\t255\t\t0\t\t0\r\n"
                                "\t}\r\n"
                                "COLORMAPEND\r\n"
                                "\r\n"
                                "COLORMAPBEGIN\r\n"
                                "\tGr\xc3\xbcn\r\n"
                                "\t{\r\n"
                                "\t\t1e-05\t\t0\t\t255\t\t0\r\n"
                                "\t\t100\t\t9\t\t9\t\t9\r\n"
                                "\t}\r\n"
                                "COLORMAPEND\r\n"
                                "\r\n"
                                "ALL_COLORMAPS_END\r\n";
    QCOMPARE(readAll(file), expected);
}

void TestColormapFile::saveRoundTrip()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    catalogue->AddCustomColormap(newMap("First", {{0, 1, 2, 3}, {0.1234567f, 4, 5, 6}, {3, 7, 8, 9}}));
    catalogue->AddCustomColormap(newMap("", {{-5, 255, 255, 255}, {5, 0, 0, 0}}));
    catalogue->AddCustomColormap(newMap("Rainbow", {{0, 1, 1, 1}}));
    const QString file = path("roundtrip.ovclr");
    QVERIFY(catalogue->SaveAllCustom(file));

    // Copied before the catalogue is cleared, since clearing destroys the maps these values come
    // from.
    std::vector<std::vector<float>> positions;
    for (unsigned int i = 53; i < catalogue->GetColormapCount(); ++i) {
        const OvColormap* map = catalogue->GetColormap(i);
        positions.emplace_back(map->m_pPosition.get(), map->m_pPosition.get() + map->m_nCount);
    }
    catalogue->ClearCustomColormap();
    // A map that is not in the file, to show that loading replaces the custom maps and does not
    // add to them.
    catalogue->AddCustomColormap(newMap("Lost on load", {{0, 0, 0, 0}}));

    QVERIFY(catalogue->LoadAllCustom(file));
    // The file holds the final names. "Rainbow 9" is free again after the replacement and comes
    // back without a further suffix.
    QCOMPARE(customNames(), (QStringList{"First", "Custom", "Rainbow 9"}));
    const OvColormap* first = catalogue->GetColormap(53);
    QCOMPARE(first->m_nCount, 3u);
    // Positions come back rounded to six significant digits.
    QCOMPARE(first->m_pPosition[1], 0.123457f);
    QCOMPARE(int(first->m_pRed[1]), 4);
    QCOMPARE(int(first->m_pBlue[2]), 9);
    // A negative position with few digits survives exactly.
    QCOMPARE(catalogue->GetColormap(54)->m_pPosition[0], positions[1][0]);
    QCOMPARE(int(catalogue->GetColormap(54)->m_pGreen[0]), 255);
    QCOMPARE(catalogue->GetColormap(55)->m_nCount, 1u);

    // A second save of what was loaded gives the same bytes.
    const QString again = path("roundtrip2.ovclr");
    // The rounding happens once: a value already cut to six digits is written the same way again.
    QVERIFY(catalogue->SaveAllCustom(again));
    QCOMPARE(readAll(again), readAll(file));
}

void TestColormapFile::saveFailures()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    QVERIFY(!catalogue->SaveAllCustom(QString()));
    // The user is told why, in the system's words.
    for (const QString& place : {path("no/such/folder/x.ovclr"), m_dir.path()}) {
        // The first place lies in a folder that does not exist, the second is itself a folder.
        // Both must fail with a reason.
        QString why;
        QVERIFY(!catalogue->SaveAllCustom(place, nullptr, &why));
        QVERIFY2(!why.isEmpty(), qPrintable(place));
    }
    // A file the system lets grow to only part of its bytes is no success cut short: the old
    // file stays, and the reason is the system's. Small or large, buffered or not.
    const QString kept = path("kept.ovclr");
    // The catalogue is empty here, so the kept file holds just the frame. It is the old content
    // that each failed save below must leave in place.
    QVERIFY(catalogue->SaveAllCustom(kept));
    const QByteArray before = [&kept] {
        QFile file(kept);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The text before the first point takes 95 bytes and a point line at least 14, so even three
    // points exceed the limit of 100. The small file can fit in a write buffer and may fail late;
    // the large one exceeds common buffers and can fail while writing.
    for (unsigned int points : {3u, 4096u}) {
        catalogue->ClearCustomColormap();
        catalogue->AddCustomColormap(new OvColormap(QStringLiteral("Held"), points));
        QString why;
        bool saved = true;
        {
            // The limit holds for the whole process, so it is lifted at the end of this block,
            // before the checks read files and report results.
            const FileSizeLimit limit(100);
            saved = catalogue->SaveAllCustom(kept, nullptr, &why);
        }
        QVERIFY2(!saved, qPrintable(QString::number(points)));
        // The reason must be the system's code for a file grown too large, not a general message.
        QCOMPARE(why, qt_error_string(EFBIG));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
    // Every byte went, but the disk then refused to hold them (a network share or a quota tells
    // a failed write back only at the sync, or at the close): the old file stays, nothing else
    // is left, and the reason is the system's.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const OvFileWrites::EStep failing : {OvFileWrites::eSync, OvFileWrites::eClose}) {
        // The hook is asked at each step and returns an error number to make that step fail, or 0
        // to let it pass. Sync and close get different errors, so a reason taken from the wrong
        // step is noticed.
        OvFileWrites::SetFaultHook([failing](OvFileWrites::EStep step, const QString&) {
            return step == failing ? (failing == OvFileWrites::eSync ? EIO : EDQUOT) : 0;
        });
        QString why;
        const bool saved = catalogue->SaveAllCustom(kept, nullptr, &why);
        // Removed before the first check, because a failing check returns at once and would leave
        // the hook set for later tests.
        OvFileWrites::SetFaultHook(nullptr);
        QVERIFY(!saved);
        QCOMPARE(why, qt_error_string(failing == OvFileWrites::eSync ? EIO : EDQUOT));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The listing includes hidden files, so a temporary file left behind under such a name
        // would be found.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }
    // The same from the system's own calls, with the hook silent, and with the hook changing
    // errno as it runs: the reason is still the one the system gave.
    for (const FailingSync::ECall call : {FailingSync::eSync, FailingSync::eClose}) {
        for (const bool hookChangesErrno : {false, true}) {
            if (hookChangesErrno) {
                OvFileWrites::SetFaultHook([](OvFileWrites::EStep, const QString&) {
                    // A return of 0 reports no fault, but errno is now changed. A save that reads
                    // errno only after calling the hook would report EINTR in place of EIO.
                    errno = EINTR;
                    return 0;
                });
            }
            QString why;
            bool saved = true;
            {
                const FailingSync failing(call, m_dir.path(), EIO);
                saved = catalogue->SaveAllCustom(kept, nullptr, &why);
                // Proves that the failure was really injected. Without this the save could have
                // failed for another reason and the test would still pass.
                QVERIFY(failing.Failed(call) > 0);
                // A failing close comes after a sync that went through.
                if (call == FailingSync::eClose) {
                    QCOMPARE(failing.Failed(FailingSync::eSync), 0);
                    QVERIFY(failing.Made(FailingSync::eSync) > 0);
                }
            }
            // A failed save must not leave a file open either, even when it was the close that
            // failed.
            QCOMPARE(FailingSync::OpenUnder(m_dir.path()), 0);
            OvFileWrites::SetFaultHook(nullptr);
            QVERIFY(!saved);
            QCOMPARE(why, qt_error_string(EIO));
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        }
    }
    catalogue->ClearCustomColormap();
}

void TestColormapFile::loadPointLines()
{
    // The markers are matched in any letter case and with blanks around them, and blank lines are
    // skipped. The lines that open and close a block are not compared with anything; the braces
    // and their place after the name give the structure.
    const QByteArray text = "  ov_kelvari_mirs_color_map_flag_v1  \n"
                            "\n"
                            "version\t1 extra words\n"
                            "all_colormaps_begin\n"
                            "anything\n"
                            "  Odd Lines  \n"
                            "{\n"
                            "0 300 1 2\n"                 // 300 keeps its low byte, 44
                            "10 1 2\n"                    // three fields: ignored
                            "20 1 2 3 4\n"                // five fields: ignored
                            " \t 50\t \t x \t-1  70000 \n" // words that are not 0..65535 give 0
                            "abc 7 8 9\n"                 // a position that is not a number gives 0
                            "inf 1 1 1\n"                 // nor does infinity count as one
                            "}\n"
                            "end line, not examined\n"
                            "\n"
                            "whatever\n"
                            "Empty\n"
                            "{\n"
                            "no point here\n"
                            "}\n"
                            "COLORMAPEND\n"
                            "  All_Colormaps_End  \n"
                            "trailing lines are not read\n";
    const QString file = path("points.ovclr");
    QVERIFY(writeAll(file, text));
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    QVERIFY(catalogue->LoadAllCustom(file));
    // The second block has no usable point line and is dropped without making the load fail.
    QCOMPARE(customNames(), QStringList{"Odd Lines"});
    const OvColormap* map = catalogue->GetColormap(53);
    // Six lines stand between the braces; the ones with three and five fields are ignored, which
    // leaves four points.
    QCOMPARE(map->m_nCount, 4u);
    // Sorted by position; the three zero positions keep their file order.
    QCOMPARE(map->m_pPosition[0], 0.0f);
    // 300 - 256 = 44. The order 44, 7, 1 of the red values shows that the points sharing position
    // 0 were not swapped by the sort.
    QCOMPARE(int(map->m_pRed[0]), 44);
    QCOMPARE(int(map->m_pGreen[0]), 1);
    QCOMPARE(int(map->m_pRed[1]), 7);
    QCOMPARE(int(map->m_pRed[2]), 1);
    QCOMPARE(map->m_pPosition[3], 50.0f);
    // None of "x", "-1" and "70000" is a number from 0 to 65535, so all three parts are 0. 70000
    // is not reduced to its low byte as 300 is.
    QCOMPARE(int(map->m_pRed[3]), 0);
    QCOMPARE(int(map->m_pGreen[3]), 0);
    QCOMPARE(int(map->m_pBlue[3]), 0);
}

void TestColormapFile::loadUtf8AndLatin1Names()
{
    const QByteArray head = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\nALL_COLORMAPS_BEGIN\r\n"
                            "COLORMAPBEGIN\r\n\t";
    const QByteArray tail = "\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\nALL_COLORMAPS_END\r\n";
    OvStaticColormap* catalogue = OvStaticColormap::Instance();

    const QString utf8 = path("utf8.ovclr");
    // Valid UTF-8 is taken as such, including a character of three bytes.
    QVERIFY(writeAll(utf8, head + "F\xc3\xa4rbung \xe2\x82\xac" + tail));
    QVERIFY(catalogue->LoadAllCustom(utf8));
    QCOMPARE(customNames(), QStringList{QString::fromUtf8("F\xc3\xa4rbung \xe2\x82\xac")});

    const QString latin1 = path("latin1.ovclr");
    // The byte e4 followed by "r" is not valid UTF-8, so the name is read as Latin-1 and gives the
    // same letter as the two bytes c3 a4 above.
    QVERIFY(writeAll(latin1, head + "F\xe4rbung" + tail));
    QVERIFY(catalogue->LoadAllCustom(latin1));
    QCOMPARE(customNames(), QStringList{QString::fromUtf8("F\xc3\xa4rbung")});
}

void TestColormapFile::loadKeepsCatalogueOnDamagedFile_data()
{
    const QByteArray head = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\nALL_COLORMAPS_BEGIN\r\n";
    const QByteArray good = "COLORMAPBEGIN\r\n\tGood\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\n";
    QTest::addColumn<QByteArray>("text");
    // Why the file was refused, as the user is told.
    QTest::addColumn<QString>("why");
    // The names of the whole blocks before the damage.
    QTest::addColumn<QStringList>("kept");
    const QString ends = QStringLiteral("it ends at line %1, before ALL_COLORMAPS_END");
    QTest::newRow("empty file") << QByteArray() << "it is empty" << QStringList();
    QTest::newRow("blank lines only") << QByteArray("\r\n \r\n\t\r\n") << "it is empty" << QStringList();
    QTest::newRow("template flag") << QByteArray("OV_KELVARI_MIRS_COLOR_TEMPLATE_FLAG_V1\r\nVERSION 1\r\n")
                                   << "it is not a colour maps file" << QStringList();
    QTest::newRow("version 2") << QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 2\r\nALL_COLORMAPS_BEGIN\r\n") + good
                               << "reading stopped at line 2: its version is not 1" << QStringList();
    QTest::newRow("version word alone") << QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\n\r\nVERSION\r\n")
                                        << "reading stopped at line 3: its version is not 1" << QStringList();
    QTest::newRow("no begin marker") << QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\n") + good
                                     << "reading stopped at line 3: ALL_COLORMAPS_BEGIN expected" << QStringList();
    QTest::newRow("no brace after name")
        << head + good + "COLORMAPBEGIN\r\n\tBroken\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\nALL_COLORMAPS_END\r\n"
        << "reading stopped at line 12: \"{\" expected after the name \"Broken\"" << QStringList{"Good"};
    QTest::newRow("ends inside braces") << head + good + "COLORMAPBEGIN\r\n\tCut\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n"
                                        << ends.arg(13) << QStringList{"Good"};
    // The closing brace completes a block. The line after it is not needed for the block to be
    // kept, though the file still counts as cut short.
    QTest::newRow("ends after closing brace: the block is whole")
        << head + "COLORMAPBEGIN\r\n\tCut\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}" << ends.arg(8) << QStringList{"Cut"};
    QTest::newRow("no end marker") << head + good + good << ends.arg(15) << QStringList{"Good", "Good"};
    QTest::newRow("ends after block opener") << head + "COLORMAPBEGIN\r\n" << ends.arg(4) << QStringList();
    static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe";
    // The size is given explicitly because the data contains zero bytes, at which a plain C string
    // would end. The closing zero of the literal is left out.
    QTest::newRow("binary") << QByteArray(binary, sizeof(binary) - 1) << "it is not a colour maps file" << QStringList();

    QByteArray many = head;
    QStringList firstMany;
    for (int i = 0; i <= 10000; ++i) {
        many += "B\n" + QByteArray::number(i) + "\n{\n0 1 2 3\n}\nE\n";
        if (i < 10000)
            firstMany << QString::number(i);
    }
    many += "ALL_COLORMAPS_END\n";
    QTest::newRow("more blocks than names can tell apart")
        << many << "reading stopped at line 60008: it holds more than 10000 entries" << firstMany;
}

// The Colormap page's load changes nothing with a file it cannot read whole; the reader hands
// on the whole blocks before the damage, which a project's opening keeps.
void TestColormapFile::loadKeepsCatalogueOnDamagedFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, why);
    QFETCH(QStringList, kept);
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    catalogue->AddCustomColormap(newMap("Kept", {{0, 5, 6, 7}, {1, 8, 9, 10}}));
    // Remembers the object itself. The address check after the load shows that the tables were not
    // thrown away and rebuilt.
    const OvNormColormap* tables = catalogue->GetNormalColormap(53);

    const QString file = path("damaged.ovclr");
    QVERIFY(writeAll(file, text));
    QString told;
    // The load fails as a whole, even when good blocks came before the damage.
    QVERIFY(!catalogue->LoadAllCustom(file, &told));
    QCOMPARE(told, why);
    QCOMPARE(customNames(), QStringList{"Kept"});
    QCOMPARE(catalogue->GetNormalColormap(53), tables);
    QCOMPARE(int(tables->m_red[0]), 5);

    std::vector<OvColormapFile::Block> blocks;
    // The same file through the reader alone: the same failure and reason, but the blocks read so
    // far are handed on.
    QVERIFY(!OvColormapFile::Read(file, OvColormapFile::kColormapMarkers, blocks, &told));
    QCOMPARE(told, why);
    QStringList names;
    for (const OvColormapFile::Block& block : blocks)
        names << block.name;
    QCOMPARE(names, kept);
    // Unique naming of thousands of maps is slow and tested apart.
    if (kept.size() > 2)
        return;
    told.clear();
    // Adds the whole blocks and still returns false, so a false result here does not mean that
    // nothing changed.
    QVERIFY(!catalogue->AddCustomFromFile(file, &told));
    QCOMPARE(told, why);
    QStringList added{"Kept"};
    // At most two blocks reach this point, so a repeated name needs no suffix beyond 1: two blocks
    // "Good" become "Good" and "Good 1".
    for (const QString& name : kept)
        added << (added.contains(name) ? name + QStringLiteral(" 1") : name);
    QCOMPARE(customNames(), added);
}

void TestColormapFile::loadKeepsCatalogueOnUnreadableFile()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    catalogue->AddCustomColormap(newMap("Kept", {{0, 5, 6, 7}}));
    // A missing file, an empty path and a folder are all refused, and the map stays.
    QVERIFY(!catalogue->LoadAllCustom(path("missing.ovclr")));
    QVERIFY(!catalogue->LoadAllCustom(QString()));
    QVERIFY(!catalogue->LoadAllCustom(m_dir.path()));

    // Too large to be a colour-map file: refused before it is read.
    const QString big = path("big.ovclr");
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(kEmptyMapFile) > 0);
        // The file begins with valid text and is then stretched, so its size is the one reason to
        // refuse it. The enclosing block closes it before the load.
        QVERIFY(file.resize(65 * 1024 * 1024));
    }
    QString told;
    QVERIFY(!catalogue->LoadAllCustom(big, &told));
    QCOMPARE(told, QStringLiteral("it is larger than 64 MiB"));
    QFile::remove(big);

#ifdef Q_OS_UNIX
    const QString fifo = path("fifo.ovclr");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
    // Opening a pipe for reading normally waits for a writer, so a careless loader would hang here
    // for good. The watchdog is set before the load, and Stop tells afterwards whether a reader
    // had to wait.
    PipeWatchdog watchdog(fifo);
    const bool loaded = catalogue->LoadAllCustom(fifo);
    QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
    QVERIFY(!loaded);
#endif
    QCOMPARE(customNames(), QStringList{"Kept"});
}

void TestColormapFile::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("why");
    // The limit itself is still allowed; one byte more is refused.
    QTest::newRow("at the limit: read") << OvColormapFile::kMaxFileBytes << QString();
    QTest::newRow("a byte more: refused") << OvColormapFile::kMaxFileBytes + 1 << "it is larger than 64 MiB";
}

// What follows the end line is not read, so a file of any size up to the limit loads.
void TestColormapFile::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, why);
    const QString file = path("limit.ovclr");
    QByteArray text = "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\nVERSION 1\nALL_COLORMAPS_BEGIN\n"
                      "COLORMAPBEGIN\n\tLarge\n\t{\n\t\t0\t\t1\t\t2\t\t3\n\t}\nCOLORMAPEND\nALL_COLORMAPS_END\n";
    // Pads with spaces after the end marker to reach exactly the wanted size, so the content is
    // valid at both sizes.
    text.append(int(size - text.size()), ' ');
    QVERIFY(writeAll(file, text));
    QString told;
    // An empty reason in the row means that the load should succeed, and the reason told must then
    // stay empty too.
    QCOMPARE(OvStaticColormap::Instance()->LoadAllCustom(file, &told), why.isEmpty());
    QCOMPARE(told, why);
    QCOMPARE(customNames(), why.isEmpty() ? QStringList{"Large"} : QStringList());
    QFile::remove(file);
}

void TestColormapFile::readRefusesWhatIsNoPlainFile_data()
{
    // The kind tells the test what to create under the path; "missing" creates nothing.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing" << qt_error_string(ENOENT);
    QTest::newRow("folder") << "folder" << "it is a folder, not a plain file";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "pipe" << "it is a pipe, not a plain file";
    QTest::newRow("device") << "device" << "it is a device, not a plain file";
#endif
    QTest::newRow("plain but damaged: where the reading stopped") << "damaged" << "reading stopped at line 2: its version is not 1";
#ifdef Q_OS_LINUX
    // A plain file whose reading the system refuses: its reason, not an empty one.
    QTest::newRow("a read error") << "read error" << qt_error_string(EIO);
#endif
}

// Refused at once, each with the reason the user is told; a pipe is not waited on.
void TestColormapFile::readRefusesWhatIsNoPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QString file = path(kind + QStringLiteral(".ovclr"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    else if (kind == QLatin1String("damaged"))
        QVERIFY(writeAll(file, "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 2\r\n"));
    else if (kind == QLatin1String("device"))
        file = QStringLiteral("/dev/null");
    else if (kind == QLatin1String("read error"))
        file = QStringLiteral("/proc/self/mem"); // a plain file; reading its start fails with EIO
#ifdef Q_OS_UNIX
    std::unique_ptr<PipeWatchdog> watchdog;
    if (kind == QLatin1String("pipe")) {
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0666) == 0);
        // Only the pipe needs a watchdog, which has to be in place before the read begins.
        watchdog = std::make_unique<PipeWatchdog>(file);
    }
#endif
    // Starts with one block and with some text as the reason, so the checks below prove that the
    // reader clears the list and replaces the text and does not just leave them alone.
    std::vector<OvColormapFile::Block> blocks(1);
    QString told = QStringLiteral("not told");
    const bool read = OvColormapFile::Read(file, OvColormapFile::kColormapMarkers, blocks, &told);
#ifdef Q_OS_UNIX
    if (watchdog)
        QVERIFY2(!watchdog->Stop(), "a reader waited on the pipe");
#endif
    QVERIFY(!read);
    QCOMPARE(told, why);
    QVERIFY(blocks.empty());
}

// The file is looked at and read through one opening: a pipe moved into its place once it
// was first touched by its name is neither opened nor waited on, and the file first touched
// is the one read.
void TestColormapFile::loadReadsTheFileItLookedAt()
{
#ifdef Q_OS_LINUX
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    const QString file = path("swapped.ovclr");
    QVERIFY(writeAll(file, "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\nVERSION 1\nALL_COLORMAPS_BEGIN\n"
                           "COLORMAPBEGIN\n\tLooked at\n\t{\n\t\t0\t\t1\t\t2\t\t3\n\t}\nCOLORMAPEND\n"
                           "ALL_COLORMAPS_END\n"));
    const QString pipe = path("swapped.pipe");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0);
    // Watches the file's own path and not the pipe's present one, because the pipe will be under
    // that name when something waits on it.
    PipeWatchdog watchdog(file);
    bool loaded = false;
    bool swapped = false;
    {
        // Puts the pipe in the file's place when the path is first touched. The block ends the
        // swapping before the checks touch the path again.
        SwapOnFirstTouch swap(file, pipe);
        loaded = catalogue->LoadAllCustom(file);
        swapped = swap.Swapped();
    }
    QVERIFY2(!watchdog.Stop(), "the pipe moved into the file's place was opened by name and waited on");
    // If no swap took place, the load was an ordinary one and the test would show nothing.
    QVERIFY(swapped);
    // The pipe is now under the file's name, yet the map that came in is the one from the original
    // file.
    QVERIFY(!QFileInfo(file).isFile());
    QVERIFY(loaded);
    QCOMPARE(customNames(), QStringList{"Looked at"});
#else
    QSKIP("the file is swapped by standing in for the C library's calls");
#endif
}

void TestColormapFile::loadReplacesCustomMaps()
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    // Has the same name as a map in the file. The old maps no longer count when the loaded ones
    // are named, so the file's "Old" stays "Old" and is not numbered.
    catalogue->AddCustomColormap(newMap("Old", {{0, 5, 6, 7}}));
    const QString file = path("replace.ovclr");
    QVERIFY(writeAll(file, "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\nVERSION 1\nALL_COLORMAPS_BEGIN\n"
                           "COLORMAPBEGIN\n\tOld\n\t{\n\t\t0\t\t1\t\t2\t\t3\n\t}\nCOLORMAPEND\n"
                           "COLORMAPBEGIN\n\told\n\t{\n\t\t0\t\t1\t\t2\t\t3\n\t}\nCOLORMAPEND\n"
                           "ALL_COLORMAPS_END\n"));
    QVERIFY(catalogue->LoadAllCustom(file));
    // The two names in the file differ only in letter case, so the second gets a suffix as if it
    // were added by hand.
    QCOMPARE(customNames(), (QStringList{"Old", "old 1"}));
}

void TestColormapFile::templateFile()
{
    OvStaticColorTemplate* templates = OvStaticColorTemplate::Instance();
    // There are no built-in templates, so custom ones start at index 0 and numbers need no offset
    // of 53.
    QCOMPARE(templates->GetDefaultColormapCount(), 0u);
    QCOMPARE(templates->GetColormapCount(), 0u);

    auto* t = new OvColorTemplate(QStringLiteral("Warm"), 2);
    // Positions are doubles here, with more digits than the file keeps. The values left unset are
    // written as 0 in the expected text below.
    t->m_pPosition[0] = 0.123456789;
    t->m_pRed[0] = 200;
    t->m_pPosition[1] = -1.5;
    t->m_pBlue[1] = 7;
    templates->AddCustomColormap(t);
    templates->AddCustomColormap(new OvColorTemplate(QStringLiteral("warm"), 1));
    QCOMPARE(templates->IndexToName(0), QStringLiteral("Warm"));
    QCOMPARE(templates->IndexToName(1), QStringLiteral("warm 1"));
    // Adding sorts templates as well: the second point moved to the front.
    QCOMPARE(t->m_pPosition[0], -1.5);

    const QString file = path("templates.ovclr");
    QVERIFY(templates->SaveAllCustom(file));
    // The layout is that of the colour maps with other markers. The flag in the first line is what
    // keeps the two kinds of file apart.
    const QByteArray expected = "OV_KELVARI_MIRS_COLOR_TEMPLATE_FLAG_V1\r\n"
                                "VERSION 1\r\n"
                                "ALL_COLOR_TEMPLATE_BEGIN\r\n"
                                "\r\n"
                                "COLOR_TEMPLATE_BEGIN\r\n"
                                "\tWarm\r\n"
                                "\t{\r\n"
                                "\t\t-1.5\t\t0\t\t0\t\t7\r\n"
                                "\t\t0.123457\t\t200\t\t0\t\t0\r\n"
                                "\t}\r\n"
                                "COLOR_TEMPLATE_END\r\n"
                                "\r\n"
                                "COLOR_TEMPLATE_BEGIN\r\n"
                                "\twarm 1\r\n"
                                "\t{\r\n"
                                "\t\t0\t\t0\t\t0\t\t0\r\n"
                                "\t}\r\n"
                                "COLOR_TEMPLATE_END\r\n"
                                "\r\n"
                                "ALL_COLOR_TEMPLATE_END\r\n";
    QCOMPARE(readAll(file), expected);

    // A colour-map file is not a template file, and the templates survive it.
    const QString mapFile = path("maps.ovclr");
    QVERIFY(writeAll(mapFile, kEmptyMapFile));
    QVERIFY(!templates->LoadAllCustom(mapFile));
    QCOMPARE(templates->GetColormapCount(), 2u);

    // Index 0 is a custom entry in this catalogue and can be removed, and the next template moves
    // down to it.
    templates->RemoveCustomColormap(0u);
    QCOMPARE(templates->IndexToName(0), QStringLiteral("warm 1"));
    // Replaces the remaining "warm 1", so both names come back from the file unchanged.
    QVERIFY(templates->LoadAllCustom(file));
    QCOMPARE(templates->GetColormapCount(), 2u);
    QCOMPARE(templates->IndexToName(0), QStringLiteral("Warm"));
    QCOMPARE(templates->IndexToName(1), QStringLiteral("warm 1"));
    // Read in single precision and kept as double.
    QCOMPARE(templates->GetColormap(0)->m_pPosition[1], double(0.123457f));
    // Loading templates adds nothing to the colour map catalogue.
    QCOMPARE(OvStaticColormap::Instance()->GetColormapCount(), 53u);
}

QTEST_GUILESS_MAIN(TestColormapFile)
#include "test_colormapfile.moc"
