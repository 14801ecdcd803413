#include "OvUiTestFixture.h"

#include "Ov3DPolyline.h"
#include "OvConfigProperties.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvDataObjectInfo.h"
#include "OvContourViewInfo.h"
#include "OvNumberFieldTesting.h"
#include "OvPageContourSetting.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

constexpr qint64 kWindowId = 10;
constexpr qint64 kBridgeId = 11;

std::unique_ptr<OvContour> oneLevelContour()
{
    auto contour = std::make_unique<OvContour>();
    contour->SetID(OvObject::CreateUniqueID());
    contour->SetName(QStringLiteral("Top_Contour"));
    contour->GetDataObjInfo()->limit.SetLimit(0, 0, 0, 10, 10, 100);
    OvContourCurveData curves;
    auto* level = new OvContourLevel;
    level->value = 50;
    auto* line = new Ov3DPolyline;
    line->emplace_back(0, 0, 50);
    line->emplace_back(1, 1, 50);
    level->polylines.push_back(line);
    curves.AddLevel(level);
    contour->SetContourCurves(curves);
    return contour;
}

// A one-level contour in the data tree and a 3D window; its view has one level setting.
struct ContourScene
{
    ~ContourScene()
    {
        dialog.reset();
        GetViewsManager()->ResetViews();
    }
    // Opens the properties dialog with locale as the default locale.
    bool open(const QString& locale)
    {
        data.AddItem(nullptr, QStringLiteral("contour"), contour->GetID(), 500);
        node = data.FindObjNode(contour->GetID());
        node->SetEmbedObject(contour.get());
        if (!GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId))
            return false;
        info = dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        if (!info)
            return false;
        info->m_levels.resize(1);
        dialog = ovPropertiesIn(locale, node, kWindowId, kBridgeId);
        page = dialog ? ovPageOf<OvPageContourSetting>(dialog.get()) : nullptr;
        return page != nullptr;
    }

    OvTestMainWindow main;
    OvTestTree data{1, true};
    std::unique_ptr<OvContour> contour = oneLevelContour();
    OvObjNode* node = nullptr;
    OvContourViewInfo* info = nullptr;
    std::unique_ptr<OvConfigProperties> dialog;
    OvPageContourSetting* page = nullptr;
};

} // namespace

// The contour page's plane field accepts and reads one form in every locale.
class TestContourNumberFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    void planeFieldInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("4100000.5"));
    }
    void planeFieldInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        ContourScene scene;
        QVERIFY(scene.open(locale));
        scene.page->GetProjectionCheck()->setChecked(true);
        QCOMPARE(ovTypeInto(scene.page->GetPlaneValueEdit(), typed), QStringLiteral("4100000.5"));
        QVERIFY(scene.page->GetProperties(scene.node));
        QCOMPARE(scene.info->GetPlanePoint().z, 4100000.5);
    }

    // The page's spin boxes, the level widths in its table among them, read by the number
    // fields' rule in every locale, and applying gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        ContourScene scene;
        QVERIFY(scene.open(row.locale));
        OvPageContourSetting* page = scene.page;
        page->GetMinRequireCheck()->setChecked(true);
        const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(scene.dialog->slotApply());
            if (box == page->GetMinRequireSpin())
                QCOMPARE(scene.info->m_nMinPointCount, quint64(read));
            else
                QCOMPARE(int(scene.info->m_levels.at(0).width), int(read));
        });
        QCOMPARE(taken, row.IntegersTaken(2));
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestContourNumberFields)
#include "tst_contournumberfields.moc"
