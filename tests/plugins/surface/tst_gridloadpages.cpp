/*
 * Tests the pages on which a user loads a surface grid, by working their line edits as a user
 * would and comparing the texts shown and the parameters handed on. One small grid is written once
 * in eight formats, and a format number from 0 to 7 ties together the row data, the file name and
 * the page built. Most tests then follow one path: build the page on a sheet, give it a file so
 * that it reads the header, and look at its boxes, at whether it accepts and at the parameter
 * object it fills. Prompts do not stop a run, because a hook records them in a list that is
 * emptied before each row, so a test can also assert that a page stayed silent or complained once.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvGridFormats.h"
#include "OvPageSurfaceCPS3Load.h"
#include "OvPageSurfaceGridLoad.h"
#include "OvPageSurfaceLoadParam.h"
#include "OvPageSurfaceZmapLoad.h"
#include "OvPageSurfer7GridLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvSurfaceTestSupport.h"
#include "OvTaskSurfaceLoader.h"
#include "OvTaskSurfaceLoaderParam.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Indexed by format number, so the order must follow the numbers given to the writer: index 4 is
// ZMAP, for example. Used only as row tags.
const char* const kFormatNames[] = {"DSAA", "DSBB", "DSRB", "CPS-3", "ZMAP", "IRAP classic", "IRAP RMS", "EarthVision"};

// Object names of the boxes filled from a header: minimum, maximum, increment and node count for x
// and y, and the z range. The file name box is left out, so a loop over these names checks
// geometry alone.
const char* const kGeometryBoxes[] = {"TxtMinX", "TxtMaxX", "TxtIncreaseX", "TxtCellX", "TxtMinY",
                                      "TxtMaxY", "TxtIncreaseY", "TxtCellY", "TxtMinZ", "TxtMaxZ"};

// Gives null when the page has no line edit of that object name. Callers use the result at once,
// so the names here have to follow the object names set in the pages.
QLineEdit* box(QWidget* page, const char* name)
{
    return page->findChild<QLineEdit*>(QLatin1String(name));
}

// The load page of a format as the load task makes it, before it is given a file.
OvPageTaskWidgetBase* makePage(int format, OvSheetTaskBaseDialog* sheet)
{
    // The DSAA, DSRB and CPS-3 pages are not told a format. The other two classes are, because
    // formats 4 to 7 share one page class and need the number to tell them apart.
    switch (format) {
    case OvDlgSurfaceFormatSelect::GS_ASCII_DSAA:
        return new OvPageSurfaceLoadParam(sheet);
    case OvDlgSurfaceFormatSelect::Surfer7_Binary_DSRB:
        return new OvPageSurfer7GridLoad(sheet);
    case OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII:
        return new OvPageSurfaceCPS3Load(sheet);
    case OvDlgSurfaceFormatSelect::GS_Binary_DSBB: {
        auto* page = new OvPageSurfaceGridLoad(sheet);
        // The format has to be set before the file name, since setting the file name reads the
        // header and the format decides whether that happens.
        page->SetFormat(format);
        return page;
    }
    default: {
        auto* page = new OvPageSurfaceZmapLoad(sheet);
        page->SetFormat(format);
        return page;
    }
    }
}

// Setting the name also probes the file, so the boxes are filled, or an error is raised, by the
// time this returns.
void setFileName(OvPageTaskWidgetBase* page, const QString& path)
{
    // The DSAA page is handled apart because it is not reached through the grid load class; the
    // pages of the other formats are, and the second cast relies on that without a check.
    if (auto* dsaa = qobject_cast<OvPageSurfaceLoadParam*>(page))
        dsaa->SetFileName(path);
    else
        qobject_cast<OvPageSurfaceGridLoad*>(page)->SetFileName(path);
}

} // namespace

// The load pages of the grid formats: one page class per format family, the geometry
// they show and hand on, and what they show when a header cannot be read.
class TestGridLoadPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any row data is built. The rows for damaged headers read the files written
    // here, so they depend on that order.
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        // Answering Ok straight away keeps a modal prompt from blocking the run. Title and text
        // are joined with a bar, the form in which the damaged header test looks for "Error!|".
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        // Four columns and three rows 50 apart at map coordinates, one blank node.
        auto surface = ovMakeSurface(4, 3, {1.5, 2, 1.70141e38, 4, 5, 6, 7, 8, 9, 10, 11, 1706.857}, 403500.5,
                                     4788712.55, 403650.5, 4788812.55);
        OvTDataMatrix2D<double> values;
        QVERIFY(surface->GetGridDataArray(values));
        // All formats get the same matrix and extents, so the tests can expect the same figures
        // whatever the format: 4 columns, 3 rows, and increments of 150 / 3 = 50 in x and 100 / 2
        // = 50 in y.
        for (int format = 0; format < 8; ++format) {
            QString error;
            QVERIFY2(OvGridFormats::Write(format, gridFile(format), values, *surface->GetSurfaceObjInfo(),
                                          QStringLiteral("G"), error),
                     qPrintable(error));
        }
    }

    void cleanupTestCase()
    {
        // The hook captures this object, so it is taken out before the object goes away.
        OvUiPrompts::SetMessageBoxHook({});
        m_project.reset();
    }

    // Qt Test calls this before each data row, not just before each function, so no row sees the
    // prompts of the one before.
    void init() { m_boxes.clear(); }

    // The load task gives each format the page of its family; the CPS-3 and ZMAP family
    // pages hand on the blank value 1e30 in single precision, the others leave it.
    void taskMakesThePageOfTheFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<double>("blank");
        // Read from a default parameter object rather than written as a number, so the rows follow
        // the default if it changes.
        const double kept = OvTaskSurfaceLoaderParam().m_dInvalidValue;
        // The nearest float to 1e30, widened to double. It differs from 1e30 by about 1.5 parts in
        // 1e8, which the comparison of doubles in Qt Test, at about 1 part in 1e12, does tell
        // apart.
        const double single = 1.0000000150474662e30;
        QTest::newRow("DSAA") << 0 << "OvPageSurfaceLoadParam" << kept;
        QTest::newRow("DSBB") << 1 << "OvPageSurfaceGridLoad" << kept;
        QTest::newRow("DSRB") << 2 << "OvPageSurfer7GridLoad" << kept;
        QTest::newRow("CPS-3") << 3 << "OvPageSurfaceCPS3Load" << single;
        QTest::newRow("ZMAP") << 4 << "OvPageSurfaceZmapLoad" << single;
        QTest::newRow("IRAP classic") << 5 << "OvPageSurfaceZmapLoad" << single;
        QTest::newRow("IRAP RMS") << 6 << "OvPageSurfaceZmapLoad" << single;
        QTest::newRow("EarthVision") << 7 << "OvPageSurfaceZmapLoad" << single;
    }

    void taskMakesThePageOfTheFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, pageClass);
        QFETCH(double, blank);
        OvTestMainWindow main;
        // A guarded pointer, because the task is destroyed during the test and the last step waits
        // for this to turn null.
        QPointer<OvTaskSurfaceLoader> task = new OvTaskSurfaceLoader;
        task->Execute();
        // The task's parent is the window it currently works in: the format dialog after Execute,
        // and the sheet once a format has been selected. That is why the parent is read twice.
        QPointer<QWidget> formatDialog = qobject_cast<QWidget*>(task->parent());
        QVERIFY(formatDialog);
        // Format and file are handed over through the slots, without using the dialog's controls.
        // Both must be in place before the selection is confirmed.
        task->slotGetFormat(format);
        task->slotGetFileName(gridFile(format));
        QVERIFY(task->slotFormatSelected());
        formatDialog->close();
        auto* sheet = qobject_cast<OvSheetTaskBaseDialog*>(task->parent());
        QVERIFY(sheet);
        auto* page = sheet->findChild<OvPageTaskWidgetBase*>();
        QVERIFY(page);
        // The exact class name is compared because a cast would also accept a derived class: the
        // ZMAP page would pass as the grid load page.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QCOMPARE(box(page, "TxtCellX")->text(), QStringLiteral("4"));
        QCOMPARE(box(page, "TxtMinY")->text(), QStringLiteral("4788712.55"));
        OvTaskSurfaceLoaderParam param;
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_dInvalidValue, blank);
        // The literal is unsigned because QCOMPARE wants both sides to be of the same type.
        QCOMPARE(param.m_nRowCount, 3u);
        QCOMPARE(param.m_dXMax, 403650.5);
        QVERIFY(m_boxes.isEmpty());
        sheet->close();
        // The task goes away some time after the sheet closes, so the event loop is kept running
        // until the pointer is null, for at most a minute.
        QTRY_VERIFY_WITH_TIMEOUT(task.isNull(), 60000);
    }

    // A page runs a probe only for the formats of its family: given another format it
    // reads no header, shows no geometry and does not accept.
    void probeOnlyForItsFormats_data()
    {
        QTest::addColumn<int>("pageFormat");
        QTest::addColumn<int>("setFormat");
        QTest::newRow("DSBB page told DSRB") << 1 << 2;
        QTest::newRow("ZMAP page told XYZ points") << 4 << 8;
        QTest::newRow("ZMAP page told Photon") << 4 << 9;
        QTest::newRow("ZMAP page told CPS-3") << 4 << 3;
    }

    void probeOnlyForItsFormats()
    {
        QFETCH(int, pageFormat);
        QFETCH(int, setFormat);
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        auto* page = qobject_cast<OvPageSurfaceGridLoad*>(makePage(pageFormat, &sheet));
        // Replaces the format that makePage gave the page, before any file is read.
        page->SetFormat(setFormat);
        // Files exist only for formats 0 to 7, so numbers 8 and 9 get the ZMAP file. The ZMAP page
        // could read that file under its own format, so the refusal must come from the format
        // number.
        page->SetFileName(gridFile(setFormat < 8 ? setFormat : 4));
        // A foreign format is passed over silently, unlike a damaged header, which raises an error
        // box.
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!page->IsHeaderRead());
        for (const char* name : kGeometryBoxes)
            QVERIFY2(box(page, name)->text().isEmpty(), name);
        QVERIFY(!page->GetPageParameters(&param));
    }

    // Each geometry slot of every page of the family: the box that lost focus, the node
    // count and bounds of its axis as they stand, the increment the slot writes and
    // whether the page then accepts. The other axis keeps the increment of the header.
    void geometrySlots_data()
    {
        // The values are texts as typed into the boxes, and the increment is compared as text, so
        // its number of digits and its notation are tested too.
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("increment");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("x minimum") << "TxtMinX" << "4" << "403500" << "403650" << "50" << true;
        // 100 / 3 shown to fifteen significant digits.
        QTest::newRow("x maximum, a third") << "TxtMaxX" << "4" << "403500" << "403600" << "33.3333333333333" << true;
        // Leaving the increment box does not keep what it held: the increment is worked out again
        // from the count, here 3 / (7 - 1) = 0.5.
        QTest::newRow("x increment recounts") << "TxtIncreaseX" << "7" << "0" << "3" << "0.5" << true;
        // One node has no interval to divide by, so the increment is 0 and the page still accepts.
        QTest::newRow("x one node") << "TxtMaxX" << "1" << "403500" << "403650" << "0" << true;
        QTest::newRow("x no node") << "TxtMinX" << "0" << "403500" << "403650" << "0" << false;
        QTest::newRow("x count not a number") << "TxtMinX" << "many" << "403500" << "403650" << "0" << false;
        QTest::newRow("x minimum not a number") << "TxtMinX" << "4" << "nan" << "403650" << "0" << false;
        // The minimum is negative on purpose. If "abc" were taken as 0, the span would be a valid
        // 403650 and the row would not notice.
        QTest::newRow("x maximum not a number") << "TxtMaxX" << "4" << "-403650" << "abc" << "0" << false;
        // Each bound is a valid double, but their difference, 2e308, overflows to infinity.
        QTest::newRow("x span past the doubles") << "TxtMinX" << "4" << "-1e308" << "1e308" << "0" << false;
        // Equal bounds are accepted with increment 0, while reversed bounds, in the next row, give
        // the same 0 and are refused. The increment alone therefore does not tell whether a page
        // accepts.
        QTest::newRow("x equal bounds") << "TxtMaxX" << "4" << "403500" << "403500" << "0" << true;
        QTest::newRow("x reversed") << "TxtMinX" << "4" << "403650" << "403500" << "0" << false;
        QTest::newRow("x degrees") << "TxtMaxX" << "3" << "0" << "0.0001" << "5e-05" << true;
        QTest::newRow("x wide") << "TxtMinX" << "2" << "0" << "5000000" << "5000000" << true;
        // At map scale the count's recount leaves neither the subtraction's noise
        // (496.616666666659) nor a rounding to six digits (496.617).
        QTest::newRow("x count recounts at map scale")
            << "TxtIncreaseX" << "4" << "500000.1" << "501489.95" << "496.616666666667" << true;
        QTest::newRow("x one node at map scale") << "TxtIncreaseX" << "1" << "500000.1" << "501489.95" << "0" << true;
        QTest::newRow("y minimum") << "TxtMinY" << "3" << "4788700" << "4788800" << "50" << true;
        QTest::newRow("y maximum") << "TxtMaxY" << "6" << "4788700" << "4788800" << "20" << true;
        QTest::newRow("y increment recounts") << "TxtIncreaseY" << "11" << "4788700" << "4788800" << "10" << true;
        QTest::newRow("y reversed") << "TxtMaxY" << "3" << "4788800" << "4788700" << "0" << false;
        QTest::newRow("y minimum infinite") << "TxtMinY" << "3" << "-inf" << "4788800" << "0" << false;
        QTest::newRow("y maximum not a number") << "TxtMaxY" << "3" << "-4788800" << "abc" << "0" << false;
        QTest::newRow("y span past the doubles") << "TxtMaxY" << "3" << "-1e308" << "1e308" << "0" << false;
        QTest::newRow("y map scale") << "TxtMaxY" << "3" << "4100000.3" << "4100020.1" << "9.9" << true;
        // 19800000000 / 3 = 6600000000, written out in full without an exponent.
        QTest::newRow("y scaled by 1e12")
            << "TxtIncreaseY" << "4" << "4100000300000000" << "4100020100000000" << "6600000000" << true;
    }

    void geometrySlots()
    {
        QFETCH(QString, finished);
        QFETCH(QString, cells);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, increment);
        QFETCH(bool, accepted);
        // The last letter of the box name gives the axis: TxtMaxX works on x, TxtMaxY on y.
        const bool x = finished.endsWith(QLatin1Char('X'));
        // These five formats cover each page class once; formats 5 to 7 would only repeat the ZMAP
        // page.
        for (int format : {0, 1, 2, 3, 4}) {
            OvTaskSurfaceLoaderParam param;
            OvSheetTaskBaseDialog sheet(&param);
            OvPageTaskWidgetBase* page = makePage(format, &sheet);
            // The header is loaded first so that the axis not under test holds a known increment,
            // which the slot must leave alone.
            setFileName(page, gridFile(format));
            const QString other = box(page, x ? "TxtIncreaseY" : "TxtIncreaseX")->text();
            QCOMPARE(other, QStringLiteral("50"));
            box(page, x ? "TxtCellX" : "TxtCellY")->setText(cells);
            box(page, x ? "TxtMinX" : "TxtMinY")->setText(minimum);
            box(page, x ? "TxtMaxX" : "TxtMaxY")->setText(maximum);
            // setText does not emit editingFinished, so the signal is sent by hand once all three
            // boxes hold their values. The slot thus sees the whole row and not a half-edited
            // state.
            emit box(page, qPrintable(finished))->editingFinished();
            const QString where = QStringLiteral("page of format %1").arg(format);
            QVERIFY2(box(page, x ? "TxtIncreaseX" : "TxtIncreaseY")->text() == increment, qPrintable(where));
            QVERIFY2(box(page, x ? "TxtIncreaseY" : "TxtIncreaseX")->text() == other, qPrintable(where));
            QVERIFY2(page->IsParameterOK() == accepted, qPrintable(where));
        }
    }

    // The DSAA page's probe shows a header's increments as the other pages do: from the
    // header's numbers in double precision, without the subtraction's noise, and the span
    // for one node.
    void dsaaProbeShowsTheIncrements_data()
    {
        // Holds the counts, the x extent and the y extent as three lines of a DSAA header.
        QTest::addColumn<QByteArray>("extents");
        QTest::addColumn<QString>("incrementX");
        QTest::addColumn<QString>("incrementY");
        // (501489.9 - 500000.1) / 3 = 496.6 and (4100020.1 - 4100000.3) / 2 = 9.9. In plain double
        // arithmetic such differences carry stray last digits, which must not reach the box.
        QTest::newRow("map coordinates") << QByteArray("4 3\n500000.1 501489.9\n4100000.3 4100020.1") << "496.6" << "9.9";
        QTest::newRow("degrees") << QByteArray("5 3\n-122.5 -122.4\n37.75 37.8") << "0.025" << "0.025";
        QTest::newRow("scaled by 1e-6") << QByteArray("4 3\n0.5000001 0.5014899\n4.1000003 4.1000201") << "0.0004966"
                                        << "9.9e-06";
        QTest::newRow("scaled by 1e12") << QByteArray("4 3\n500000100000000 501489900000000\n4100000300000000 "
                                                      "4100020100000000")
                                        << "496600000000" << "9900000000";
        // With one column there is no interval, so the whole span 500001 - 500000.1 = 0.9 is
        // shown.
        QTest::newRow("one node") << QByteArray("1 3\n500000.1 500001\n4100000.3 4100020.1") << "0.9" << "9.9";
        QTest::newRow("one row in degrees") << QByteArray("3 1\n-122.5 -122.4\n37.75 37.8") << "0.05" << "0.05";
    }

    void dsaaProbeShowsTheIncrements()
    {
        QFETCH(QByteArray, extents);
        QFETCH(QString, incrementX);
        QFETCH(QString, incrementY);
        const QString file = m_dir.filePath(QStringLiteral("increments %1.grd").arg(QTest::currentDataTag()));
        // The node counts come from the first line of the extents, so the number of values written
        // always matches the header: "4 3" gives twelve.
        const QList<QByteArray> counts = extents.left(extents.indexOf('\n')).split(' ');
        QByteArray values;
        for (int i = counts[0].toInt() * counts[1].toInt(); i > 0; --i)
            values += "1 ";
        QVERIFY(ovWriteFile(file, "DSAA\n" + extents + "\n1 1\n" + values + "\n"));
        // German writes a decimal comma. The same texts are expected under both locales, so
        // neither reading the header nor filling the boxes may follow the default locale.
        for (const char* locale : {"en_US", "de_DE"}) {
            const OvDefaultLocale inLocale(QString::fromLatin1(locale));
            OvTaskSurfaceLoaderParam param;
            OvSheetTaskBaseDialog sheet(&param);
            OvPageTaskWidgetBase* page = makePage(0, &sheet);
            setFileName(page, file);
            QVERIFY(m_boxes.isEmpty());
            QCOMPARE(box(page, "TxtIncreaseX")->text(), incrementX);
            QCOMPARE(box(page, "TxtIncreaseY")->text(), incrementY);
            QVERIFY(page->GetPageParameters(&param));
            QCOMPARE(param.m_nColCount, counts[0].toUInt());
        }
    }

    // A header of a single column shows the span of its x extent as the increment where the
    // header states both ends of it (Surfer ASCII and 6 binary, CPS-3, ZMAP); the headers that
    // give a spacing, or none, show 0. The rows' spacing is shown whatever the format.
    void oneColumnShowsItsSpan_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("incrementX");
        for (int format = 0; format < 8; ++format)
            QTest::newRow(kFormatNames[format]) << format
                                                << (format == 0 || format == 1 || format == 3 || format == 4
                                                        ? QStringLiteral("499.9")
                                                        : QStringLiteral("0"));
    }

    void oneColumnShowsItsSpan()
    {
        QFETCH(int, format);
        QFETCH(QString, incrementX);
        const QString file = m_dir.filePath(QStringLiteral("one column %1.grd").arg(format));
        OvTDataMatrix2D<double> values;
        values.invalidValue = 1.70141e38;
        QVERIFY(values.Create(1, 3));
        // Gives 1.5, 2.5 and 3.5, which the data range set below has to match.
        for (int i = 0; i < 3; ++i)
            values.data[i] = 1.5 + i;
        // Filled by hand, so its counts and blank value must agree with the matrix written
        // alongside it.
        OvSurfaceInfo info;
        info.colCount = 1;
        info.rowCount = 3;
        info.xMin = 500000.1;
        info.xMax = 500500;
        info.yMin = 4100000.3;
        info.yMax = 4100020.1;
        info.invalidValue = values.invalidValue;
        info.dataMin = 1.5;
        info.dataMax = 3.5;
        QString error;
        QVERIFY2(OvGridFormats::Write(format, file, values, info, QStringLiteral("G"), error), qPrintable(error));
        for (const char* locale : {"en_US", "de_DE"}) {
            const OvDefaultLocale inLocale(QString::fromLatin1(locale));
            OvTaskSurfaceLoaderParam param;
            OvSheetTaskBaseDialog sheet(&param);
            OvPageTaskWidgetBase* page = makePage(format, &sheet);
            setFileName(page, file);
            QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
            QCOMPARE(box(page, "TxtCellX")->text(), QStringLiteral("1"));
            QCOMPARE(box(page, "TxtIncreaseX")->text(), incrementX);
            // Three rows over 19.8 give 9.9 in every format.
            QCOMPARE(box(page, "TxtIncreaseY")->text(), QStringLiteral("9.9"));
            QVERIFY(page->IsParameterOK());
            // Once a bound is edited, the page's own rule holds: no spacing for one node.
            emit box(page, "TxtMaxX")->editingFinished();
            QCOMPARE(box(page, "TxtIncreaseX")->text(), QStringLiteral("0"));
        }
    }

    // The geometry of a header is seen whole in its boxes, exactly as read: a float grid's
    // value, a value scaled by 1e12, a coordinate at map scale, and the spacings they make.
    void geometryShownWhole_data()
    {
        QTest::addColumn<double>("number");
        QTest::newRow("8.80000006873161e-05") << 8.80000006873161e-05;
        QTest::newRow("1500000000000") << 1500000000000.0;
        QTest::newRow("-4100000.123456") << -4100000.123456;
    }
    void geometryShownWhole()
    {
        QFETCH(double, number);
        const QString file = m_dir.filePath(QStringLiteral("whole.grd"));
        // Seventeen significant digits are enough for any double to survive the trip through text
        // and back.
        const QString n = QString::number(number, 'g', 17);
        // Adding three sevenths of the magnitude keeps the far end above the near one for a
        // negative number too: -4100000.123456 gives about -2342857.2134. Sevenths also produce
        // long fractions, which make the spacings hard to fit.
        const QString far = QString::number(number + 3 * std::fabs(number) / 7, 'g', 17);
        // The same pair serves as the x, y and z range. With three columns and two rows, the x
        // increment is half the span and the y increment all of it.
        QVERIFY(ovWriteFile(file, QStringLiteral("DSAA\n3 2\n%1 %2\n%1 %2\n%1 %2\n1 2 3\n4 5 6\n")
                                      .arg(n, far)
                                      .toLatin1()));
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        OvPageTaskWidgetBase* page = makePage(0, &sheet);
        // Here the page is placed in the sheet and the sheet is shown, because whether a text fits
        // its box depends on the width the layout gives it.
        sheet.AddPage(page, QStringLiteral("General"));
        setFileName(page, file);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(OvNumberField::Value(box(page, "TxtMinX")), number);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        for (const char* name : kGeometryBoxes)
            QVERIFY2(ovShowsWhole(box(page, name)), qPrintable(name + QStringLiteral(" ") + box(page, name)->text()));
    }

    // A page shows no geometry before a header is read, and a file whose header cannot
    // be read (cut short, or an x minimum that is no number) leaves nothing of another
    // file's geometry on it, nor the page accepting.
    void damagedHeaderShowsNoGeometry_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        const char* const names[] = {"DSAA", "DSBB", "DSRB", "CPS-3", "ZMAP", "IRAP classic", "IRAP RMS", "EarthVision"};
        for (int format = 0; format < 8; ++format)
            QTest::newRow(qPrintable(QStringLiteral("%1 cut short").arg(names[format])))
                << format << ovReadFile(gridFile(format)).left(12);
        // The leading line break and trailing blank tie the match to the x minimum at the start of
        // its line. This relies on how the writer prints the number: without a match the file
        // would stay valid and the row would fail for lack of an error.
        QTest::newRow("DSAA x minimum nan") << 0 << ovReadFile(gridFile(0)).replace("\n403500.5 ", "\nnan ");
        // Both numbers can be read, but the span between them overflows a double, and that counts
        // as an unreadable header as well.
        QTest::newRow("DSAA x from -1e308 to 1e308")
            << 0 << ovReadFile(gridFile(0)).replace("\n403500.5 403650.5", "\n-1e308 1e308");
    }

    void damagedHeaderShowsNoGeometry()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        const QString truncated = m_dir.filePath(QStringLiteral("damaged %1.grd").arg(format));
        QVERIFY(ovWriteFile(truncated, bytes));
        OvTaskSurfaceLoaderParam param;
        OvSheetTaskBaseDialog sheet(&param);
        OvPageTaskWidgetBase* page = makePage(format, &sheet);
        for (const char* name : kGeometryBoxes)
            QVERIFY2(box(page, name)->text().isEmpty(), name);
        if (format == 0)
            QVERIFY(box(page, "TxtFileName")->text().isEmpty());
        // A good file goes first, so that the boxes hold geometry which the failed read then has
        // to remove.
        setFileName(page, gridFile(format));
        QCOMPARE(box(page, "TxtCellY")->text(), QStringLiteral("3"));
        QVERIFY(m_boxes.isEmpty());
        setFileName(page, truncated);
        // Exactly one box: the good file raised none, and the failure must not be reported twice.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].startsWith(QStringLiteral("Error!|")) && m_boxes[0].contains(truncated),
                 qPrintable(m_boxes[0]));
        for (const char* name : kGeometryBoxes)
            QVERIFY2(box(page, name)->text().isEmpty(), name);
        // Both ways of asking are checked, since a caller may go straight to GetPageParameters
        // without asking IsParameterOK first.
        QVERIFY(!page->IsParameterOK());
        QVERIFY(!page->GetPageParameters(&param));
    }

private:
    // Only builds the path; the files themselves are written in initTestCase under these same
    // names.
    QString gridFile(int format) const { return m_dir.filePath(QStringLiteral("Grid %1.grd").arg(format)); }

    // Deletes its directory when the test object is destroyed, together with all the grids written
    // into it.
    QTemporaryDir m_dir;
    // One "title|text" entry for each prompt since the current row began.
    QStringList m_boxes;
    std::unique_ptr<OvUiTestProject> m_project;
};

// The test class is declared in a source file, so the moc output for its slots has to be included
// after it, as the next line does.
OV_UI_TEST_MAIN(TestGridLoadPages)
#include "tst_gridloadpages.moc"
