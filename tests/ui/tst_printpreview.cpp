/*
 * Tests the print preview dialog: its single shared instance, the page layout, the zoom commands,
 * and printing to a PDF file with and without failures. The tests get the dialog from Instance(),
 * give it an image through UpdateGraphics(), and then inspect the scene, the view or the printed
 * file. cleanup() deletes the instance after each test, so zoom and printer settings do not carry
 * over. Print dialogs and message boxes are answered by hooks, which the tests put back once the
 * printing is done.
 */
#include "OvDlgScenePrinter.h"
#include "OvUiPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "../runtime/OvFileSizeLimit.h"

#include <cerrno>

namespace {

// One solid colour, so a single pixel tells the image from the white page and the black frame.
QImage redImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

// The cast gives null for items of another kind, such as the frame lines, so the first pixmap
// found is returned, or null if the scene has none.
QGraphicsPixmapItem* pixmapItem(QGraphicsScene* scene)
{
    for (QGraphicsItem* item : scene->items()) {
        if (auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
            return pixmap;
    }
    return nullptr;
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    // Also runs after each data row. Current() is null when no dialog is left, and deleting null
    // does nothing.
    void cleanup() { delete OvDlgScenePrinter::Current(); }

    void oneInstance()
    {
        OvDlgScenePrinter* first = OvDlgScenePrinter::Instance(nullptr);
        QCOMPARE(OvDlgScenePrinter::Instance(nullptr), first);
        QCOMPARE(first->objectName(), QStringLiteral("OvDlgScenePrinterClass"));
        QCOMPARE(first->windowTitle(), QStringLiteral("OvDlgScenePrinter"));
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        QStringList buttons;
        for (QPushButton* b : first->findChildren<QPushButton*>())
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"Zoom In", "Zoom Out", "Fit to Window", "Fit to Width", "Fit to Height",
                                       "Actual Size", "Print"}));
        // The pointer turns null when the dialog is deleted. Closing only asks for the deletion,
        // so QTRY_VERIFY below keeps events running until it has happened.
        QPointer<OvDlgScenePrinter> watch = first;
        first->show();
        first->close();
        QTRY_VERIFY(!watch);
        QVERIFY(!OvDlgScenePrinter::Current());
        // After the first dialog is gone, asking again must make a new one.
        QVERIFY(OvDlgScenePrinter::Instance(nullptr));
    }

    void pageLayout_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("expected");
        // The 793-pixel page leaves 693 pixels between two margins of 50, and 693 * 500 / 2000 is
        // 173.25, cut to 173.
        QTest::newRow("wide") << QSize(2000, 500) << QSize(693, 173);
        // A tall image stops 50 pixels above the page's bottom, inside the inner frame.
        QTest::newRow("tall") << QSize(500, 2000) << QSize(243, 973);
        // A small image is enlarged to the full width as well: 693 * 50 / 100 = 346.5, cut to 346.
        QTest::newRow("small") << QSize(100, 50) << QSize(693, 346);
    }
    void pageLayout()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, expected);
        QCOMPARE(OvDlgScenePrinter::PageSize(96, 96), QSize(793, 1123));
        OvDlgScenePrinter* preview = OvDlgScenePrinter::Instance(nullptr);
        // The page follows the resolution of the screen the test runs on. The exact image sizes in
        // the table hold for a 793 x 1123 page alone, so they are compared only then, while the
        // margins are checked for any page.
        const QSize page = OvDlgScenePrinter::PageSize(preview->GetView()->logicalDpiX(), preview->GetView()->logicalDpiY());
        // Updated twice on purpose: the second image must replace the first, or the scene would
        // hold more than 6 items.
        preview->UpdateGraphics(redImage(100, 100));
        preview->UpdateGraphics(redImage(image.width(), image.height()));
        QGraphicsScene* scene = preview->GetScene();
        QCOMPARE(scene->sceneRect(), QRectF(QPointF(0, 0), page));
        QCOMPARE(scene->items().size(), 6); // page, four frame lines, the image
        QGraphicsPixmapItem* item = pixmapItem(scene);
        QVERIFY(item);
        QCOMPARE(item->pos(), QPointF(50, 100));
        QCOMPARE(item->zValue(), 2.0);
        if (page == QSize(793, 1123))
            QCOMPARE(item->pixmap().size(), expected);
        QVERIFY(item->pixmap().width() <= page.width() - 100);
        // The 150 is the image's top at 100 plus the 50 left free at the bottom.
        QVERIFY(item->pixmap().height() <= page.height() - 150);
    }

    void zoomSteps()
    {
        OvDlgScenePrinter* preview = OvDlgScenePrinter::Instance(nullptr);
        preview->UpdateGraphics(redImage(300, 200));
        QGraphicsView* view = preview->GetView();
        const QTransform before = view->transform();
        preview->slotZoomIn();
        QCOMPARE(view->transform().m11(), before.m11() * 1.1);
        preview->slotZoomOut();
        QVERIFY(qFuzzyCompare(view->transform().m11(), before.m11()));
        preview->slotFitWidth();
        // Fitting the width sets the scale from the view's width alone and uses it for both
        // directions, so the page is not stretched.
        QVERIFY(qFuzzyCompare(view->transform().m11(), view->width() / view->sceneRect().width()));
        QCOMPARE(view->transform().m22(), view->transform().m11());
        preview->slotFitHeight();
        QVERIFY(qFuzzyCompare(view->transform().m22(), view->height() / view->sceneRect().height()));
        preview->slotActualSize();
        QVERIFY(view->transform().isIdentity());
        // Fitted to the dialog the page keeps its true shape, as it prints.
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->slotFitWindow();
        QVERIFY(!view->transform().isIdentity());
        QVERIFY(qFuzzyCompare(view->transform().m11(), view->transform().m22()));
        // The page's outline in viewport pixels. One pixel of rounding may stick out, and at least
        // one direction must come within 6 pixels of filling the viewport; the other may fall
        // short, because the page keeps its shape.
        const QRectF shown = view->mapFromScene(view->sceneRect()).boundingRect();
        QVERIFY(shown.width() <= view->viewport()->width() + 1 && shown.height() <= view->viewport()->height() + 1);
        QVERIFY(shown.width() >= view->viewport()->width() - 6 || shown.height() >= view->viewport()->height() - 6);
    }

    // The page as printed: rendered into an image, and printed to a PDF file.
    void printsThePage()
    {
        OvDlgScenePrinter* preview = OvDlgScenePrinter::Instance(nullptr);
        preview->UpdateGraphics(redImage(400, 200));
        const QSize page = preview->GetScene()->sceneRect().size().toSize();
        QImage rendered(page, QImage::Format_RGB32);
        // Grey first, so that a white pixel proves the page background was painted.
        rendered.fill(Qt::gray);
        QPainter painter(&rendered);
        preview->RenderPage(&painter, QRectF(QPointF(0, 0), page));
        painter.end();
        // The image starts at (50, 100), so this point lies 10 pixels inside it. The next ones hit
        // the page between frame and image, and the left frame line at x = 20.
        QCOMPARE(rendered.pixel(60, 110), qRgb(255, 0, 0));
        QCOMPARE(rendered.pixel(30, 30), qRgb(255, 255, 255));
        QCOMPARE(rendered.pixel(20, page.height() / 2), qRgb(0, 0, 0));
        // Below the image: at 96 dpi the image ends at about y = 446 and this point is at y =
        // 1043, so nothing but the page may show.
        QCOMPARE(rendered.pixel(30, page.height() - 80), qRgb(255, 255, 255));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        preview->GetPrinter()->setOutputFormat(QPrinter::PdfFormat);
        preview->GetPrinter()->setOutputFileName(file);
        int asked = 0;
        // The first dialog is refused and the second accepted, so the same printer settings first
        // leave no file and then write one.
        const auto previous = OvUiPrompts::SetDialogHook([&](QDialog*) {
            ++asked;
            return int(asked == 1 ? QDialog::Rejected : QDialog::Accepted);
        });
        preview->slotPrint();
        QVERIFY(!QFile::exists(file));
        preview->slotPrint();
        // Put back before the checks, because a failing check leaves the test at once and the hook
        // refers to a local counter.
        OvUiPrompts::SetDialogHook(previous);
        QCOMPARE(asked, 2);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Image"));
        QVERIFY(bytes.size() > 1000);
    }

    void failedPrintIsTold_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("the disk is full") << true;
        QTest::newRow("the folder is missing") << false;
    }

    // A page the PDF file could not take is told, naming the file and the system's reason, and
    // leaves no file behind; once the cause is gone, Print from the same preview writes the page.
    void failedPrintIsTold()
    {
        QFETCH(bool, fullDisk);
        OvDlgScenePrinter* preview = OvDlgScenePrinter::Instance(nullptr);
        preview->UpdateGraphics(redImage(400, 200));
        QTemporaryDir dir;
        const QString file = dir.filePath(fullDisk ? QStringLiteral("page.pdf") : QStringLiteral("later/page.pdf"));
        preview->GetPrinter()->setOutputFormat(QPrinter::PdfFormat);
        preview->GetPrinter()->setOutputFileName(file);
        QStringList told;
        const auto previousBox = OvUiPrompts::SetMessageBoxHook(
            [&told](OvUiPrompts::EBoxKind kind, QWidget*, const QString& title, const QString& text,
                    QMessageBox::StandardButtons) {
                told << QStringLiteral("%1|%2|%3").arg(int(kind)).arg(title, text);
                return QMessageBox::Ok;
            });
        const auto previousDialog = OvUiPrompts::SetDialogHook([](QDialog*) { return int(QDialog::Accepted); });
        {
            // The limit lasts for this block only. A file that may not grow beyond 512 bytes plays
            // the full disk, and the write then fails with EFBIG.
            const FileSizeLimit limit(fullDisk ? 512 : RLIM_INFINITY);
            preview->slotPrint();
        }
        QVERIFY(!QFileInfo::exists(file));
        // Looks at the folder as a whole, so a partial or temporary file under another name would
        // be noticed too.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        const QString reason = qt_error_string(fullDisk ? EFBIG : ENOENT);
        QCOMPARE(told, QStringList{QStringLiteral("%1|Print|The page could not be printed to the file [%2]: %3.")
                                       .arg(int(OvUiPrompts::eWarning))
                                       .arg(file, reason)});

        told.clear();
        // Makes the "later" folder for the second row; for the first the folder already exists and
        // nothing changes.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        preview->slotPrint();
        OvUiPrompts::SetDialogHook(previousDialog);
        OvUiPrompts::SetMessageBoxHook(previousBox);
        QCOMPARE(told, QStringList());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Image"));
        // The end mark must close the file, so a PDF cut short would not pass.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
