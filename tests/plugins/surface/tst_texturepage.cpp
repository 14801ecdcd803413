#include "OvUiTestFixture.h"

#include "OvPageTextureSurface.h"
#include "OvSurfaceTestSupport.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceImage.h"
#include "OvTextureSurfaceInfo.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestTexturePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = std::make_unique<OvUiTestProject>();
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        m_image = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(image.save(m_image));
    }

    void cleanupTestCase() { m_project.reset(); }

    void init()
    {
        m_surface = ovMakeSurface<OvTextureSurface>(3, 3, std::vector<double>(9, 1.0), 100, 200, 300, 400);
        m_node = std::make_unique<OvObjNode>();
        m_node->SetEmbedObject(m_surface.get());
        m_page = std::make_unique<OvPageTextureSurface>();
        m_page->SetEmbedNode(m_node.get());
        m_page->RefreshPages();
    }

    void cleanup()
    {
        m_page.reset();
        m_node.reset();
        m_surface.reset();
    }

    void emptyListPassesWithAWarning()
    {
        OvLogRecorder warnings(OvEventsLog::eWarning);
        QVERIFY(m_page->CheckParameterValid());
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("No Image found.")});
        // No image over none: nothing was stored.
        QVERIFY(!m_page->GetProperties(m_node.get()));
        QCOMPARE(info()->GetImageCount(), 0u);
    }

    // A new image covers the whole surface, so a second one overlaps the first.
    void identicalRectanglesOverlap()
    {
        m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"))->setChecked(true);
        QVERIFY(m_page->AddImageFile(m_image));
        QVERIFY(m_page->AddImageFile(m_image));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMax"))->text(), QStringLiteral("300"));
        OvLogRecorder criticals;
        QVERIFY(!m_page->CheckParameterValid());
        QCOMPARE(criticals.texts, QStringList{QStringLiteral("Images coordination overlapped at row 0 and row 1.")});
        QCOMPARE(m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->currentRow(), 0);
    }

    void repeatedFileNeedsTheRepeatFlag()
    {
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
        emit xMax->editingFinished();
        QVERIFY(m_page->AddImageFile(m_image));
        auto* xMin = m_page->findChild<QLineEdit*>(QStringLiteral("TxtXMin"));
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

    void notAnImageIsNotAdded()
    {
        const QString text = m_dir.filePath(QStringLiteral("notes.png"));
        QVERIFY(ovWriteFile(text, "not a picture"));
        OvLogRecorder warnings(OvEventsLog::eWarning);
        QVERIFY(!m_page->AddImageFile(text));
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("Cannot load %1.").arg(text)});
        QCOMPARE(m_page->GetImageCount(), 0);
    }

    void erasingSelectsTheNewLastRow()
    {
        m_page->findChild<QCheckBox*>(QStringLiteral("ChkEnableRepeat"))->setChecked(true);
        QVERIFY(m_page->AddImageFile(m_image));
        QVERIFY(m_page->AddImageFile(m_image));
        auto* table = m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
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
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTextureSurface> m_surface;
    std::unique_ptr<OvObjNode> m_node;
    std::unique_ptr<OvPageTextureSurface> m_page;
};

OV_UI_TEST_MAIN(TestTexturePage)
#include "tst_texturepage.moc"
