#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvConfigProperties.h"
#include "OvPageColormap.h"
#include "OvPageScatteredPoints.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

} // namespace

class TestScatteredViewinfo : public QObject
{
    Q_OBJECT

    // A point set in the data tree and a 3D window; the dialog shows the window's view.
    struct Scene
    {
        Scene()
        {
            points->SetID(OvObject::CreateUniqueID());
            auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
            info->limit.SetLimit(0, 0, 10, 500, 200, 30);
            info->dataMin = 10;
            info->dataMax = 30;
            points->SetScatteredPoints({{0, 0, 10}, {500, 200, 30}});
            data.AddItem(nullptr, QStringLiteral("points"), points->GetID(), 500);
            node()->SetEmbedObject(points.get());
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        ~Scene()
        {
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(points->GetID()); }
        OvScatteredPointsViewinfo* viewInfo()
        {
            return dynamic_cast<OvScatteredPointsViewinfo*>(node()->GetViewInfo(kWindowId, kBridgeId));
        }
        OvPageScatteredPoints* page()
        {
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* found = qobject_cast<OvPageScatteredPoints*>(p))
                    return found;
            }
            return nullptr;
        }

        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvScatteredPoints> points = std::make_unique<OvScatteredPoints>();
        QPointer<OvConfigProperties> dialog;
    };

private slots:
    void initTestCase()
    {
        OvUiPrompts::SetMessageBoxHook(
            [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
                return QMessageBox::Ok;
            });
    }

    void recordsKeepTheirLayout_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("readBack");
        QTest::newRow("star") << 4 << 4;
        QTest::newRow("0xFFFF reads back as -1") << 0xFFFF << -1;
    }

    void recordsKeepTheirLayout()
    {
        QFETCH(int, shape);
        QFETCH(int, readBack);
        OvUiTestProject project;
        const QString path = project.folder() + QStringLiteral("/info.bin");
        OvScatteredPointsViewinfo stored;
        stored.m_nPointSize = 7;
        stored.m_nPointShape = shape;
        {
            OrveArchive out(path, OrveArchive::eStore);
            QVERIFY(stored.Serialize(out));
        }
        QByteArray bytes = ovReadFile(path);
        // Version 1, the size as 32 bits and the shape as 16 bits close the record.
        QCOMPARE(bytes.right(8), OvBytes().u16(1).i32(7).u16(quint16(shape)).bytes);
        OvScatteredPointsViewinfo loaded;
        {
            OrveArchive in(path, OrveArchive::eLoad);
            QVERIFY(loaded.Serialize(in));
        }
        QCOMPARE(loaded.m_nPointSize, 7);
        QCOMPARE(loaded.m_nPointShape, readBack);
        bytes[bytes.size() - 8] = 2;
        QVERIFY(ovWriteFile(path, bytes));
        OvScatteredAttrPointsViewinfo wrongVersion;
        OrveArchive in(path, OrveArchive::eLoad);
        QVERIFY(!wrongVersion.Serialize(in));
    }

    void initAndCopy()
    {
        OvUiTestProject project;
        OvScatteredPoints points;
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points.GetDataObjInfo());
        info->limit.SetLimit(0, 0, 10, 1, 1, 30);
        info->dataMin = 10;
        info->dataMax = 30;
        OvScatteredPointsViewinfo view;
        QVERIFY(view.InitByDataObject(&points));
        QVERIFY(view.IsInitedByObject());
        QCOMPARE(view.GetPlanePoint().z, 20.0);
        OvScatteredAttrPointsViewinfo attr;
        QVERIFY(!attr.InitByDataObject(&points));
        QVERIFY(!attr.IsInitedByObject());
        view.m_nPointSize = 6;
        OvScatteredPointsViewinfo copy;
        QVERIFY(copy.copy(&view));
        QCOMPARE(copy.m_nPointSize, 6);
        QVERIFY(!copy.copy(&copy));
        QVERIFY(!attr.copy(&view));
        QWidget plain;
        QVERIFY(!view.CreateUIWidgets(&plain));
    }

    void pageShowsAndAppliesThePlane()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvPageScatteredPoints* page = scene.page();
        QVERIFY(page);
        QVERIFY(qobject_cast<OvPageColormap*>(scene.dialog->GetPages().last()));
        QCOMPARE(page->SpinPointSizeValue->value(), 2);
        QVERIFY(page->RadioPlaneZ->isChecked());
        QCOMPARE(page->TxtPlaneValue->text(), QStringLiteral("20"));
        QVERIFY(!page->RadioPlaneY->isEnabled());
        // Every change applies at once.
        page->ChkProjection->setChecked(true);
        page->TxtPlaneValue->setText(QStringLiteral("12.5"));
        page->RadioPlaneY->setChecked(true);
        OvScatteredPointsViewinfo* info = scene.viewInfo();
        QVERIFY(info->IsProjectToPlane());
        QCOMPARE(info->GetPlanePoint().x, 0.0);
        QCOMPARE(info->GetPlanePoint().y, 12.5);
        QCOMPARE(info->GetPlaneNormal().y, 1.0);
        QCOMPARE(info->GetPlaneNormal().z, 0.0);
        page->SpinPointSizeValue->setValue(5);
        QCOMPARE(info->m_nPointSize, 5);
    }

    void tiesOpenOnTheZPlane()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvScatteredPointsViewinfo* info = scene.viewInfo();
        info->SetPlaneNormal(Ov3DPoint(1, 1, 1));
        info->SetPlanePoint(Ov3DPoint(1, 2, 3.25));
        scene.page()->RefreshPages();
        QVERIFY(scene.page()->RadioPlaneZ->isChecked());
        QCOMPARE(scene.page()->TxtPlaneValue->text(), QStringLiteral("3.25"));
        // Filling the page applied nothing half-filled.
        QCOMPARE(info->GetPlaneNormal().x, 1.0);
    }
};

OV_UI_TEST_MAIN(TestScatteredViewinfo)
#include "tst_scatteredviewinfo.moc"
