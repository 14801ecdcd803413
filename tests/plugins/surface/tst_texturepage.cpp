/*
 * Drives the page that edits a texture surface's images, without showing it, and checks what it
 * accepts, what it warns about and what it writes back. Each test gets a new surface, node and
 * page from init; pictures go in through AddImageFile or straight into the surface's info followed
 * by RefreshPages. Edits reach the page through its child widgets, found by object name.
 * CheckParameterValid then judges the list, and GetProperties stores it and returns whether
 * anything changed. Messages are caught by a log recorder that has to exist before the call under
 * test.
 */
#include "OvUiTestFixture.h"

#include "OvPageTextureSurface.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceImage.h"
#include "OvTextureSurfaceInfo.h"

#include "../../runtime/OvPipeWatchdog.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestTexturePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The pictures are written once and shared by the tests, which only read them.
        QVERIFY(m_dir.isValid());
        m_project = std::make_unique<OvUiTestProject>();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        m_image = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(image.save(m_image));
        image.fill(Qt::green);
        m_other = m_dir.filePath(QStringLiteral("aerial.png"));
        QVERIFY(image.save(m_other));
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        // The surface covers x 100 to 300 and y 200 to 400, the rectangle a newly added image
        // starts with.
        m_surface = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 1.0), 100, 200, 300, 400);
        m_node = std::make_unique<OvObjNode>();
        // The node gets a plain pointer while m_surface stays the owner, so the surface must
        // outlive the node.
        m_node->SetEmbedObject(m_surface.get());
        m_page = std::make_unique<OvPageTextureSurface>();
        m_page->SetEmbedNode(m_node.get());
        m_page->RefreshPages();
    }

    void cleanup()
    {
        // Taken down in the reverse order of init, as the page refers to the node and the node to
        // the surface.
        m_page.reset();
        m_node.reset();
        m_surface.reset();
    }

    void emptyListPassesWithAWarning()
    {
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // An empty list is valid in spite of the warning, so the return value alone does not tell
        // the two apart.
        QVERIFY(m_page->CheckParameterValid());
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("No Image found.")});
        // No image over none: nothing was stored.
        QVERIFY(!m_page->GetProperties(m_node.get()));
        QCOMPARE(info()->GetImageCount(), 0u);
    }

    // A new image covers the whole surface, so a second one overlaps the first.
    void identicalRectanglesOverlap()
    {
        // With repeats allowed the same-file check lets both rows through, and the overlap check
        // is reached.
        m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"))->setChecked(true);
        QVERIFY(m_page->AddImageFile(m_image));
        QVERIFY(m_page->AddImageFile(m_image));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMax"))->text(), QStringLiteral("300"));
        OvLogRecorder criticals;
        QVERIFY(!m_page->CheckParameterValid());
        QCOMPARE(criticals.texts, QStringList{QStringLiteral("Images coordination overlapped at row 0 and row 1.")});
        // Adding the second image had selected row 1, so the failed check itself moved the
        // selection to the first row of the clash.
        QCOMPARE(m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->currentRow(), 0);
    }

    void repeatedFileNeedsTheRepeatFlag()
    {
        // Without the flag the same two rows also overlap, but only the repeated file is reported:
        // the check stops at the first fault it finds.
        QVERIFY(m_page->AddImageFile(m_image));
        QVERIFY(m_page->AddImageFile(m_image));
        OvLogRecorder criticals;
        QVERIFY(!m_page->CheckParameterValid());
        QCOMPARE(criticals.texts, QStringList{QStringLiteral("Image at row 0 and row 1 are the same file.")});
    }

    // The second image moved to the right half: valid, and applying writes both with their rectangles.
    void editedRectanglesAreApplied()
    {
        m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"))->setChecked(true);
        QVERIFY(m_page->AddImageFile(m_image));
        auto* xMax = m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMax"));
        xMax->setText(QStringLiteral("200"));
        // setText does not emit editingFinished, which Qt sends on Enter or loss of focus, so the
        // test emits it for the page to take the new text.
        emit xMax->editingFinished();
        QVERIFY(m_page->AddImageFile(m_image));
        auto* xMin = m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMin"));
        // The second image starts as 100 to 300 and becomes 200 to 300, next to the first at 100
        // to 200. The shared edge at 200 does not count as an overlap.
        xMin->setText(QStringLiteral("200"));
        emit xMin->editingFinished();
        QVERIFY(m_page->CheckParameterValid());
        QVERIFY(m_page->GetProperties(m_node.get()));
        QCOMPARE(info()->GetImageCount(), 2u);
        QVERIFY(info()->IsRepeatEnable());
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        info()->GetImage(1)->GetImageCoordinate(minX, minY, maxX, maxY);
        QCOMPARE(minX, 200.0);
        QCOMPARE(maxX, 300.0);
        // The y boxes were not touched, so the image keeps the surface's lower edge.
        QCOMPARE(minY, 200.0);
        // A refresh shows what the info holds, ids kept.
        const qint64 id = info()->GetImage(0)->GetImageID();
        m_page->RefreshPages();
        QCOMPARE(m_page->GetImageCount(), 2);
        QCOMPARE(m_page->GetImage(0)->GetImageID(), id);
        // Applied as shown, the images are those stored: nothing changed.
        QVERIFY(!m_page->GetProperties(m_node.get()));
        QCOMPARE(info()->GetImageCount(), 2u);
    }

    // A file that gives no picture is refused with the reason and the file looked for, added
    // or previewed; a pipe in a picture's place is not waited on, a picture too large to hold
    // is not decoded, and one named by a Windows path is looked for in the project folder.
    void unreadablePictureIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("windowsPath");
        QTest::addColumn<QString>("reason");
        // A picture of this size has 400 million pixels, or 1.6 GB at four bytes each.
        const QString large = QStringLiteral("the picture of 20000 x 20000 pixels is too large");
        QTest::newRow("not a picture, added") << "text" << true << false << "Unsupported image format";
        QTest::newRow("a pipe, added") << "pipe" << true << false << "it is a pipe, not a plain file";
        QTest::newRow("a pipe, previewed") << "pipe" << false << false << "it is a pipe, not a plain file";
        QTest::newRow("gone, previewed") << "gone" << false << false << "No such file or directory";
        QTest::newRow("too large, added") << "large" << true << false << large;
        QTest::newRow("too large, previewed") << "large" << false << false << large;
        QTest::newRow("a Windows path, gone, previewed") << "gone" << false << true << "No such file or directory";
    }

    void unreadablePictureIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, added);
        QFETCH(bool, windowsPath);
        QFETCH(QString, reason);
        // The row's name makes the file name, so each row works on a file of its own.
        const QString fileName = QStringLiteral("%1.png").arg(QTest::currentDataTag());
        // For a Windows path the warning must name the bare file name within the project folder,
        // not the stored path.
        const QString file = windowsPath ? GetProject()->GetProjectPath() + fileName : m_dir.filePath(fileName);
        std::unique_ptr<PipeWatchdog> watchdog;
        if (kind == QLatin1String("pipe")) {
            // Opening a pipe for reading blocks until a writer comes, so a page that tried it
            // would hang the test. The watchdog is set up before the page sees the file.
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
            watchdog = std::make_unique<PipeWatchdog>(file);
        } else if (kind == QLatin1String("text")) {
            QVERIFY(ovWriteFile(file, "not a picture"));
        } else if (kind == QLatin1String("large")) {
            // Nothing is written for the kind "gone", so that file does not exist.
            QVERIFY(ovWriteClaimingPng(file, 20000, 20000));
        }
        // Recording starts ahead of both ways in, and the comparison at the end demands exactly
        // one warning.
        OvLogRecorder warnings(OvEventsLog::eWarning);
        if (added) {
            QVERIFY(!m_page->AddImageFile(file));
            QCOMPARE(m_page->GetImageCount(), 0);
        } else {
            // Placed straight into the info, the image gets past the checks of AddImageFile, as
            // one from a saved project would.
            auto image = std::make_unique<OvTextureSurfaceImage>();
            image->SetImageName(windowsPath ? QStringLiteral("D:\\photos\\") + fileName : file);
            image->SetImageCoordinate(100, 200, 300, 400);
            QVERIFY(info()->AddImage(image.get()));
            // The info owns the image once AddImage has succeeded. Released only after that check,
            // the image is still deleted here if adding fails.
            image.release();
            m_page->RefreshPages();
            // A stored image that cannot be read stays in the list and only its preview is empty,
            // whereas a file being added is turned away.
            QCOMPARE(m_page->GetImageCount(), 1);
            QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("LabImgPreview"))->pixmap(Qt::ReturnByValue).isNull());
        }
        // Stop returns true if the pipe was read. Rows without a pipe have no watchdog and pass.
        QVERIFY2(!watchdog || !watchdog->Stop(), "the picture was read from a pipe");
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Cannot load %1: %2.").arg(file, reason)});
    }

    // One stored field changed alone is a change, a row each, so that a comparison the page
    // forgets fails its row. Boxes passed through as shown change nothing, though the
    // coordinates have more digits than the boxes show.
    void eachFieldChangedAloneIsAChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("changed");
        // The empty field name matches no branch below, so this row only passes the boxes through.
        QTest::newRow("nothing, the boxes passed through") << "" << false;
        QTest::newRow("repeat flag") << "repeat" << true;
        QTest::newRow("x min") << "TxtXMin" << true;
        QTest::newRow("y min") << "TxtYMin" << true;
        QTest::newRow("x max") << "TxtXMax" << true;
        QTest::newRow("y max") << "TxtYMax" << true;
        QTest::newRow("image added") << "added" << true;
        QTest::newRow("image erased") << "erased" << true;
        QTest::newRow("file name") << "name" << true;
    }

    void eachFieldChangedAloneIsAChange()
    {
        QFETCH(QString, field);
        QFETCH(bool, changed);
        // Two pictures side by side at UTM coordinates.
        const double x[3] = {500000.123456, 500050.654321, 500100.987654};
        // The first picture spans x[0] to x[1] and the second x[1] to x[2], both over the same y
        // range.
        const double y[2] = {4100000.246813, 4100025.135792};
        const QString files[2] = {m_image, m_other};
        for (int i = 0; i < 2; ++i) {
            auto image = std::make_unique<OvTextureSurfaceImage>();
            image->SetImageName(files[i]);
            image->SetImageCoordinate(x[i], y[0], x[i + 1], y[1]);
            QVERIFY(info()->AddImage(image.get()));
            image.release();
        }
        m_page->RefreshPages();
        // The box rounds 500000.123456 to four decimals, and it also shows that the first image is
        // the selected one.
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMin"))->text(), QStringLiteral("500000.1235"));
        // Nothing was typed, so the page must keep the stored values. Reading the x min box back
        // would move it by 0.000044 and count as a change.
        for (const char* name : {"TxtXMin", "TxtYMin", "TxtXMax", "TxtYMax"})
            emit m_page->findChild<QLineEdit*>(QLatin1String(name))->editingFinished();
        if (field == QLatin1String("repeat")) {
            auto* repeat = m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"));
            // Flipped rather than set, so that it is a change whatever the flag was.
            repeat->setChecked(!repeat->isChecked());
        } else if (field.startsWith(QLatin1String("Txt"))) {
            auto* box = m_page->findChild<QLineEdit*>(field);
            // The format with four decimals matters, since the default of six significant digits
            // would lose the fraction. A larger x max reaches into the second picture, which does
            // no harm here because CheckParameterValid is not called.
            box->setText(QString::number(box->text().toDouble() + 0.5, 'f', 4));
            emit box->editingFinished();
        } else if (field == QLatin1String("added")) {
            QImage blue(4, 4, QImage::Format_RGB32);
            blue.fill(Qt::blue);
            const QString third = m_dir.filePath(QStringLiteral("blue.png"));
            QVERIFY(blue.save(third));
            QVERIFY(m_page->AddImageFile(third));
        } else if (field == QLatin1String("erased")) {
            // The result tells only that the slot was found and called; that an image is gone
            // shows in GetProperties below.
            QVERIFY(QMetaObject::invokeMethod(m_page.get(), "slotEraseImage"));
        } else if (field == QLatin1String("name")) {
            // The stored image renamed behind the page: applying writes the page's name back.
            info()->GetImage(0)->SetImageName(m_dir.filePath(QStringLiteral("renamed.png")));
        }
        // Cleared right before applying, so that messages from the set-up are not counted.
        ovDeliveryLog().clear();
        QCOMPARE(m_page->GetProperties(m_node.get()), changed);
        // No view drapes a picture white: the page itself tells the views nothing, changed or not.
        QVERIFY2(!ovDeliveryLog().contains(QStringLiteral("mdi")), qPrintable(ovDeliveryLog().join(' ')));
        if (!changed) {
            double minX = 0, minY = 0, maxX = 0, maxY = 0;
            info()->GetImage(0)->GetImageCoordinate(minX, minY, maxX, maxY);
            // QCOMPARE allows doubles a relative difference of about 1e-12, here 0.0000005, far
            // below the 0.000044 that rounding in the box would cause.
            QCOMPARE(minX, x[0]);
            QCOMPARE(minY, y[0]);
            QCOMPARE(maxX, x[1]);
            QCOMPARE(maxY, y[1]);
        }
    }

    void erasingSelectsTheNewLastRow()
    {
        m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"))->setChecked(true);
        QVERIFY(m_page->AddImageFile(m_image));
        QVERIFY(m_page->AddImageFile(m_image));
        auto* table = m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        // Adding an image selects it, so the erase below takes the second row.
        QCOMPARE(table->currentRow(), 1);
        QVERIFY(QMetaObject::invokeMethod(m_page.get(), "slotEraseImage"));
        QCOMPARE(m_page->GetImageCount(), 1);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->currentRow(), 0);
    }

private:
    OvTextureSurfaceInfo* info() const { return dynamic_cast<OvTextureSurfaceInfo*>(m_surface->GetDataObjInfo()); }

    QTemporaryDir m_dir;
    QString m_image;
    QString m_other;
    // Members are destroyed in reverse order, so page, node and surface go before the project even
    // if cleanup did not run.
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTextureSurface> m_surface;
    std::unique_ptr<OvObjNode> m_node;
    std::unique_ptr<OvPageTextureSurface> m_page;
};

OV_UI_TEST_MAIN(TestTexturePage)
#include "tst_texturepage.moc"
