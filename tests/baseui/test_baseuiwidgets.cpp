/*
 * Tests the icon lookup functions, the line pattern box, the colour selector with its popup
 * palette, and two plain base widgets. The selector tests follow one path: the selector is shown
 * and exposed, dropPalette clicks it, palette finds the dock among its children, and a cell or
 * button in the dock is clicked. A signal spy and GetColor then tell what the choice did. Docks
 * are destroyed by deferred deletion, so flushDeletes has to run before a test can expect one to
 * be gone.
 */
#include "OvColorCell.h"
#include "OvColorCellsDock.h"
#include "OvColorSelector.h"
#include "OvImageResource.h"
#include "OvLinePatternBox.h"
#include "OvProgressBar.h"
#include "OvWidget.h"

#include <QColorDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Runs the slot protected in the selector, as a click on its button would.
void dropPalette(OvColorSelector* selector)
{
    QTest::mouseClick(selector, Qt::LeftButton);
}

// Gives null when the selector has no dock. A dock that is closed but not yet destroyed is still a
// child and is found, so flush the deletions first when it must not count.
OvColorCellsDock* palette(OvColorSelector* selector)
{
    return selector->findChild<OvColorCellsDock*>();
}

// Inside a test function no event loop gets to run the queued deletions. The null receiver
// delivers them for all objects, not just for one widget.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestBaseUiWidgets : public QObject
{
    Q_OBJECT

private slots:
    void imagePaths();
    void iconsFromIconFolder();
    void iconsFromWorkingFolder();

    void linePatternEntries();
    void linePatternStyles_data();
    void linePatternStyles();

    void selectorSetColorIsQuiet();
    void selectorPaletteCells();
    void selectorCellChoice();
    void selectorOnePaletteAtATime();
    void cellPassesOtherButtons();
    void selectorOtherColourCancelled();

    void plainBases();
};

void TestBaseUiWidgets::imagePaths()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/icon/");
    QCOMPARE(GetImagePath(), folder);
    // The name is simply appended to the folder, so an empty one gives the folder with its closing
    // slash.
    QCOMPARE(GetImageName(QString()), folder);
    QCOMPARE(GetImageName(QStringLiteral("orve_ok.png")), folder + QStringLiteral("orve_ok.png"));
    QCOMPARE(OvImageResource::GetImagePath(), QStringLiteral("../icon/"));
    QCOMPARE(OvImageResource::GetImageName(QStringLiteral("x")), QStringLiteral("../icon/x"));
}

void TestBaseUiWidgets::iconsFromIconFolder()
{
    for (const char* name : {"orve_ok", "orve_cancel", "orve_apply", "orve_help"}) {
        QVERIFY2(!GetPngIcon(QLatin1String(name)).isNull(), name);
        QVERIFY2(!GetPngPixmap(QLatin1String(name)).isNull(), name);
    }
    QVERIFY(GetPngIcon(QStringLiteral("no_such_icon")).isNull());
    QVERIFY(GetPngPixmap(QStringLiteral("no_such_icon")).isNull());
    // The extension is always appended, also to a name that has one.
    QVERIFY(GetPngIcon(QStringLiteral("orve_ok.png")).isNull());
    QVERIFY(GetOvIcon(QStringLiteral("no_such_icon")).isNull());
}

void TestBaseUiWidgets::iconsFromWorkingFolder()
{
    QTemporaryDir dir;
    // Creates a folder that bears the name of an image, and with it the parent "icon" that the
    // files below are written into.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("icon/folder.png")));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath(QStringLiteral("icon/only_here.png"))));
    QFile broken(dir.filePath(QStringLiteral("icon/broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
#ifdef Q_OS_UNIX
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath(QStringLiteral("icon/fifo.png"))}), 0);
#endif

    // The results are collected in flags and checked after the folder is restored. A failing
    // QVERIFY returns at once, which would leave the process in the temporary folder for the tests
    // that follow.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool fallback = !GetPngPixmap(QStringLiteral("only_here")).isNull();
    // The temporary folder has no orve_ok, so this shows that the working folder is searched in
    // addition to the usual place and does not replace it.
    const bool fromApplication = !GetPngIcon(QStringLiteral("orve_ok")).isNull();
    const bool folderIsEmpty = GetPngIcon(QStringLiteral("folder")).isNull();
    const bool brokenIsEmpty = GetPngPixmap(QStringLiteral("broken")).isNull();
    // A FIFO would block the decoder; it is not a regular file and is skipped.
    const bool fifoIsEmpty = GetPngIcon(QStringLiteral("fifo")).isNull() && GetPngPixmap(QStringLiteral("fifo")).isNull();
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY(fallback);
    QVERIFY(fromApplication);
    QVERIFY(folderIsEmpty);
    QVERIFY(brokenIsEmpty);
    QVERIFY(fifoIsEmpty);
}

void TestBaseUiWidgets::linePatternEntries()
{
    OvLinePatternBox box;
    const QStringList texts{"_______ Solid Line", "------- Dash Line", "....... Dot Line", "_._._._ Dash Dot Line",
                            "_.._.._ Dash Dot Dot Line"};
    QCOMPARE(box.count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(box.itemText(i), texts[i]);
        // The stored number is the Qt::PenStyle value: entry 0 holds 1, Qt::SolidLine, and entry 4
        // holds 5, Qt::DashDotDotLine.
        QCOMPARE(box.itemData(i).toInt(), i + 1);
    }
    // With nothing selected there is no item data to read, and a solid line is the fallback.
    box.setCurrentIndex(-1);
    QCOMPARE(box.GetLineStyle(), Qt::SolidLine);
}

void TestBaseUiWidgets::linePatternStyles_data()
{
    // The style to set, the entry it should select and the style read back. Styles without an
    // entry, such as Qt::NoPen or 0xFFFF, which is outside the enumeration, select entry 0 and so
    // come back as solid.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("readBack");
    QTest::newRow("no pen") << int(Qt::NoPen) << 0 << int(Qt::SolidLine);
    QTest::newRow("solid") << int(Qt::SolidLine) << 0 << int(Qt::SolidLine);
    QTest::newRow("dash") << int(Qt::DashLine) << 1 << int(Qt::DashLine);
    QTest::newRow("dot") << int(Qt::DotLine) << 2 << int(Qt::DotLine);
    QTest::newRow("dash dot") << int(Qt::DashDotLine) << 3 << int(Qt::DashDotLine);
    QTest::newRow("dash dot dot") << int(Qt::DashDotDotLine) << 4 << int(Qt::DashDotDotLine);
    QTest::newRow("custom dash") << int(Qt::CustomDashLine) << 0 << int(Qt::SolidLine);
    QTest::newRow("0xFFFF") << 0xFFFF << 0 << int(Qt::SolidLine);
}

void TestBaseUiWidgets::linePatternStyles()
{
    QFETCH(int, style);
    QFETCH(int, entry);
    QFETCH(int, readBack);
    OvLinePatternBox box;
    // Starts on another entry, so a style that falls back to entry 0 has to move the selection and
    // cannot pass just because the box began there.
    box.setCurrentIndex(3);
    box.SetLineStyle(static_cast<Qt::PenStyle>(style));
    QCOMPARE(box.currentIndex(), entry);
    QCOMPARE(int(box.GetLineStyle()), readBack);
}

void TestBaseUiWidgets::selectorSetColorIsQuiet()
{
    OvColorSelector defaults;
    QCOMPARE(defaults.GetColor(), QColor(0, 255, 0));

    OvColorSelector selector(nullptr, QColor(1, 2, 3));
    QSignalSpy spy(&selector, &OvColorSelector::SigColorSelected);
    QCOMPARE(selector.GetColor(), QColor(1, 2, 3));
    // A colour set from code must not emit the signal, or listeners would take it for a choice
    // made by the user.
    selector.SetColor(Qt::blue);
    QCOMPARE(selector.GetColor(), QColor(Qt::blue));
    QCOMPARE(spy.count(), 0);
}

void TestBaseUiWidgets::selectorPaletteCells()
{
    OvColorSelector selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    dropPalette(&selector);
    OvColorCellsDock* cells = palette(&selector);
    QVERIFY(cells);
    QVERIFY(cells->isVisible());
    QVERIFY(cells->windowFlags() & Qt::Popup);

    const QList<OvColorCell*> list = cells->findChildren<OvColorCell*>();
    // The index checks rely on findChildren returning the cells in creation order, six to a row,
    // so a cell is at row * 6 + column. The last one, 47, is row 7, column 5.
    QCOMPARE(list.size(), 48);
    QCOMPARE(list[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(list[47]->palette().color(QPalette::Inactive, QPalette::Window), QColor(255, 255, 255));
    // Row 6 holds 64,0,64 twice.
    QCOMPARE(list[6 * 6 + 4]->palette().color(QPalette::Window), QColor(64, 0, 64));
    QCOMPARE(list[6 * 6 + 5]->palette().color(QPalette::Window), QColor(64, 0, 64));
    QCOMPARE(list[0]->size(), QSize(24, 24));
}

void TestBaseUiWidgets::selectorCellChoice()
{
    OvColorSelector selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy spy(&selector, &OvColorSelector::SigColorSelected);
    dropPalette(&selector);
    // QPointer turns null when the dock is destroyed, so it can be tested after the flush, where a
    // plain pointer would dangle.
    QPointer<OvColorCellsDock> cells = palette(&selector);
    QVERIFY(cells);

    // 27 is 4 * 6 + 3: row 4, column 3, the pure blue cell.
    OvColorCell* cell = cells->findChildren<OvColorCell*>().at(27);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(selector.GetColor(), QColor(0, 0, 255));
    QVERIFY(!cells->isVisible());
    flushDeletes();
    QVERIFY(cells.isNull());

    // The next click builds a new palette.
    dropPalette(&selector);
    QVERIFY(palette(&selector));
    QVERIFY(palette(&selector)->isVisible());
}

void TestBaseUiWidgets::selectorOnePaletteAtATime()
{
    OvColorSelector selector;
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    dropPalette(&selector);
    OvColorCellsDock* first = palette(&selector);
    // Runs the slot again while the first dock is still open. That dock must stay the one and only
    // child of its kind.
    QVERIFY(QMetaObject::invokeMethod(&selector, "slotDropCellsDock"));
    QCOMPARE(selector.findChildren<OvColorCellsDock*>().size(), 1);
    QCOMPARE(palette(&selector), first);

    // A palette closed without a choice (a click elsewhere) is gone; the colour stays.
    first->close();
    // The pointer first dangles from here on and must not be used again.
    flushDeletes();
    QVERIFY(!palette(&selector));
    QCOMPARE(selector.GetColor(), QColor(0, 255, 0));
    dropPalette(&selector);
    QVERIFY(palette(&selector));
}

void TestBaseUiWidgets::cellPassesOtherButtons()
{
    OvColorCell cell;
    QPalette p = cell.palette();
    p.setColor(QPalette::Window, QColor(10, 20, 30));
    cell.setPalette(p);
    QSignalSpy spy(&cell, &OvColorCell::SigColorSelected);

    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    // Accepted beforehand, so the check below proves that the cell itself ignored the event. A
    // right release still emits the colour but leaves the event to the parent.
    right.accept();
    QApplication::sendEvent(&cell, &right);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!right.isAccepted());

    // A release beyond the cell's edge, as when the button is pressed on it and let go elsewhere,
    // chooses nothing: the count stays at 1.
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(40, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &outside);
    QCOMPARE(spy.count(), 1);

    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&cell, &left);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<QColor>(), QColor(10, 20, 30));
}

void TestBaseUiWidgets::selectorOtherColourCancelled()
{
    OvColorSelector selector(nullptr, QColor(9, 8, 7));
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy spy(&selector, &OvColorSelector::SigColorSelected);
    dropPalette(&selector);
    QPointer<OvColorCellsDock> cells = palette(&selector);
    QPushButton* other = cells->findChild<QPushButton*>();
    QVERIFY(other);
    QCOMPARE(other->text(), QStringLiteral("Colors..."));

    bool dialogSeen = false;
    QTimer closer;
    closer.setInterval(10);
    // The dialog runs its own event loop inside the click below, which does not return until the
    // dialog closes. The timer fires in that inner loop every 10 ms until the dialog is the active
    // modal widget, then rejects it.
    connect(&closer, &QTimer::timeout, [&]() {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dialog->reject();
        }
    });
    closer.start();
    QTest::mouseClick(other, Qt::LeftButton);
    closer.stop();

    QVERIFY(dialogSeen);
    // Cancelling emits nothing and keeps the old colour, yet the palette still goes away.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(selector.GetColor(), QColor(9, 8, 7));
    flushDeletes();
    QVERIFY(cells.isNull());
}

void TestBaseUiWidgets::plainBases()
{
    OvWidget widget;
    QVERIFY(!widget.HandleHelper());
    // Declared after its parent so that it is destroyed first. In the other order the parent would
    // delete a child that lives on the stack.
    OvProgressBar bar(&widget);
    QCOMPARE(bar.parentWidget(), &widget);
}

QTEST_MAIN(TestBaseUiWidgets)
#include "test_baseuiwidgets.moc"
