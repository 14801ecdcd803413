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
        OvTestMainWindow main;
        OvTestTree data{1, true};
        auto contour = oneLevelContour();
        data.AddItem(nullptr, QStringLiteral("contour"), contour->GetID(), 500);
        OvObjNode* node = data.FindObjNode(contour->GetID());
        node->SetEmbedObject(contour.get());
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
        std::unique_ptr<OvConfigProperties> dialog;
        {
            OvDefaultLocale scope(locale);
            dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
            QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        }
        OvPageContourSetting* page = nullptr;
        for (OvPagePropertiesBase* p : dialog->GetPages())
            if (auto* found = qobject_cast<OvPageContourSetting*>(p))
                page = found;
        QVERIFY(page);
        page->GetProjectionCheck()->setChecked(true);
        QCOMPARE(ovTypeInto(page->GetPlaneValueEdit(), typed), QStringLiteral("4100000.5"));
        QVERIFY(page->GetProperties(node));
        auto* info = dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        QCOMPARE(info->GetPlanePoint().z, 4100000.5);
        dialog.reset();
        GetViewsManager()->ResetViews();
    }

    // The page's spin boxes, the level widths in its table among them, read by the number
    // fields' rule in every locale, and applying gives the view the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, decimal);
        QFETCH(double, integer);
        OvTestMainWindow main;
        OvTestTree data{1, true};
        auto contour = oneLevelContour();
        data.AddItem(nullptr, QStringLiteral("contour"), contour->GetID(), 500);
        OvObjNode* node = data.FindObjNode(contour->GetID());
        node->SetEmbedObject(contour.get());
        QVERIFY(GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId));
        auto* info = dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(kWindowId, kBridgeId));
        QVERIFY(info);
        info->m_levels.resize(1);
        std::unique_ptr<OvConfigProperties> dialog;
        {
            OvDefaultLocale scope(locale);
            dialog = std::make_unique<OvConfigProperties>(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
            QVERIFY(dialog->RefreshPages(kWindowId, kBridgeId));
        }
        OvPageContourSetting* page = nullptr;
        for (OvPagePropertiesBase* p : dialog->GetPages())
            if (auto* found = qobject_cast<OvPageContourSetting*>(p))
                page = found;
        QVERIFY(page);
        page->GetMinRequireCheck()->setChecked(true);
        const int taken = ovCheckSpinBoxes(page, typed, decimal, integer, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(dialog->slotApply());
            if (box == page->GetMinRequireSpin())
                QCOMPARE(info->m_nMinPointCount, quint64(read));
            else
                QCOMPARE(int(info->m_levels.at(0).width), int(read));
        });
        QCOMPARE(taken, std::isnan(integer) ? 0 : 2);
        dialog.reset();
        GetViewsManager()->ResetViews();
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
};

OV_UI_TEST_MAIN(TestContourNumberFields)
#include "tst_contournumberfields.moc"
