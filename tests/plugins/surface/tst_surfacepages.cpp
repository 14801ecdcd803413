#include "OvUiTestFixture.h"

#include "OvConfigProperties.h"
#include "OvLinePatternBox.h"
#include "OvPageColormap.h"
#include "OvPagePropertiesSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceTestSupport.h"
#include "OvUiPrompts.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestSurfacePages : public QObject
{
    Q_OBJECT

    // A 4 x 3 surface in the data tree and a 3D window; the dialog shows the window's view.
    struct Scene
    {
        Scene()
        {
            item = data.AddItem(nullptr, QStringLiteral("grid"), surface->GetID(), 500);
            node()->SetEmbedObject(surface.get());
            GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId);
            dialog = new OvConfigProperties(node(), GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        }
        ~Scene()
        {
            delete dialog;
            GetViewsManager()->ResetViews();
        }
        OvObjNode* node() { return data.FindObjNode(surface->GetID()); }
        OvSurface3DViewinfo* viewInfo()
        {
            return dynamic_cast<OvSurface3DViewinfo*>(node()->GetViewInfo(kWindowId, kBridgeId));
        }
        OvPagePropertiesSurface* page()
        {
            for (OvPagePropertiesBase* p : dialog->GetPages()) {
                if (auto* surfacePage = qobject_cast<OvPagePropertiesSurface*>(p))
                    return surfacePage;
            }
            return nullptr;
        }

        OvUiTestProject project{99};
        OvTestMainWindow main;
        OvTestTree data{1, true};
        std::unique_ptr<OvSurface> surface =
            ovMakeSurface(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 403500, 4788700, 403650, 4788800);
        OvTreeViewItem* item = nullptr;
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

    void pagesOfTheView()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        const QList<OvPagePropertiesBase*> pages = scene.dialog->GetPages();
        QCOMPARE(pages.size(), 3);
        QVERIFY(qobject_cast<OvPagePropertiesSurface*>(pages[1]));
        QVERIFY(qobject_cast<OvPageColormap*>(pages[2]));
        OvPagePropertiesSurface* page = scene.page();
        QCOMPARE(child<QLineEdit>(page, "TxtCols")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>(page, "TxtRows")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), QStringLiteral("50"));
        QCOMPARE(child<QLineEdit>(page, "TxtHeight")->text(), QStringLiteral("100"));
        // The plane starts in the middle of the values; facies leaves the line controls off.
        QCOMPARE(child<QLineEdit>(page, "TxtZPlaneCoord")->text(), QStringLiteral("6.5"));
        QVERIFY(child<QRadioButton>(page, "RadioDisplayGlFacies")->isChecked());
        QVERIFY(!child<QSpinBox>(page, "SpinGlPointSize")->isEnabled());
        QVERIFY(!child<QSpinBox>(page, "SpinGlFrameLineWidth")->isEnabled());
        QVERIFY(!child<OvLinePatternBox>(page, "CboGlLinePattern")->isEnabled());
        QVERIFY(child<QRadioButton>(page, "RadioUseMyGeometry")->isChecked());
        QVERIFY(!child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        // Without a geometry surface its z cannot be used.
        QVERIFY(!child<QRadioButton>(page, "RadioUseParentGeometry")->isEnabled());
        QCOMPARE(child<OvLinePatternBox>(page, "CboGlLinePattern")->currentIndex(), 0);
    }

    void applyWritesTheViewInfo()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        OvPagePropertiesSurface* page = scene.page();
        child<QRadioButton>(page, "RadioDisplayGlFrameLine")->setChecked(true);
        QVERIFY(child<QSpinBox>(page, "SpinGlFrameLineWidth")->isEnabled());
        QVERIFY(child<OvLinePatternBox>(page, "CboGlLinePattern")->isEnabled());
        QVERIFY(!child<QSpinBox>(page, "SpinGlPointSize")->isEnabled());
        child<QSpinBox>(page, "SpinGlFrameLineWidth")->setValue(4);
        child<QRadioButton>(page, "RadioUseZPlane")->setChecked(true);
        QVERIFY(child<QLineEdit>(page, "TxtZPlaneCoord")->isEnabled());
        child<QLineEdit>(page, "TxtZPlaneCoord")->setText(QStringLiteral("4788712.5499999998"));
        QVERIFY(scene.dialog->slotApply());
        OvSurface3DViewinfo* info = scene.viewInfo();
        QCOMPARE(info->m_nDisplayType, qint16(1));
        QCOMPARE(info->m_nLineWidth, quint16(4));
        // The untouched solid line of a fresh view info is stored as pen style 1.
        QCOMPARE(info->m_nLineStyle, quint16(1));
        QCOMPARE(info->m_nZCoordMode, qint16(2));
        QCOMPARE(info->m_dZPlaneCoord, 4788712.5499999998);
        // Shown again, the plane keeps every digit, so applying again changes nothing.
        page->RefreshPages();
        QVERIFY(scene.dialog->slotApply());
        QCOMPARE(info->m_dZPlaneCoord, 4788712.5499999998);
    }

    void planeTextThatIsNoNumberIsZero()
    {
        Scene scene;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        child<QLineEdit>(scene.page(), "TxtZPlaneCoord")->setText(QStringLiteral("-"));
        QVERIFY(scene.page()->GetProperties(scene.node()));
        QCOMPARE(scene.viewInfo()->m_dZPlaneCoord, 0.0);
    }

    void parentModeStaysCheckedWithoutAParent()
    {
        Scene scene;
        scene.viewInfo()->m_nZCoordMode = 1;
        QVERIFY(scene.dialog->RefreshPages(kWindowId, kBridgeId));
        QVERIFY(child<QRadioButton>(scene.page(), "RadioUseParentGeometry")->isChecked());
        QVERIFY(!child<QRadioButton>(scene.page(), "RadioUseParentGeometry")->isEnabled());
        QVERIFY(!scene.page()->GetProperties(nullptr));
    }
};

OV_UI_TEST_MAIN(TestSurfacePages)
#include "tst_surfacepages.moc"
