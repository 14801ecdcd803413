/*
 * Checks how a data object's runtime class and a numeric view type together pick a GL builder
 * class, and how scene, bridge and setting objects behave while nothing is drawn. The
 * registrations run during static initialisation, so the shared registry is filled before a test
 * slot asks it for a builder. NodeWith wraps a data object in a node, the registry turns node and
 * type into a builder, and a scene reaches that registry through its builders manager and factory.
 * Later tests compare archive bytes with hand-built ones and follow camera values through zoom,
 * home and display-range calls.
 */
#include "OvUiTestFixture.h"

#include "Ov3DObject.h"
#include "OrveArchive.h"
#include "OvGlBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlDigitizer.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvGlViewsBridge.h"
#include "OvObjBuildersMgr.h"
#include "OvOpenGlRendObject.h"
#include "OvProject.h"

#include <QtTest>

#include <cmath>

// Data classes and builders of a plug-in, registered as plug-ins do.
class OvTestDataA : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvTestDataA)
};
OV_IMPLEMENT_RUNTIME(OvTestDataA, Ov3DObject, sizeof(OvTestDataA))

class OvTestDataSub : public OvTestDataA
{
    OV_DECLARE_RUNTIME(OvTestDataSub)
};
OV_IMPLEMENT_RUNTIME(OvTestDataSub, OvTestDataA, sizeof(OvTestDataSub))

class OvTestDataB : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvTestDataB)
};
OV_IMPLEMENT_RUNTIME(OvTestDataB, Ov3DObject, sizeof(OvTestDataB))

class OvTestBuilderB : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvTestBuilderB)
};
OV_IMPLEMENT_RUNTIME(OvTestBuilderB, OvGlBuilder, sizeof(OvTestBuilderB))

class OvTestBuilderC : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvTestBuilderC)
};
OV_IMPLEMENT_RUNTIME(OvTestBuilderC, OvGlBuilder, sizeof(OvTestBuilderC))

namespace {

// Loaded with the program, as a plug-in's registrations are.
const bool s_registered = [] {
    // The registry is keyed by view type and exact data class. This triple is entered twice and
    // then joined by a second builder class, so the pair (1001, OvTestDataA) ends with two entries
    // and a lookup takes the first, OvTestBuilderB.
    OV_GlBuilder_ClassInit(1001, OvTestDataA::GetThisClass(), OvTestBuilderB::GetThisClass());
    OV_GlBuilder_ClassInit(1001, OvTestDataA::GetThisClass(), OvTestBuilderB::GetThisClass());
    OV_GlBuilder_ClassInit(1001, OvTestDataA::GetThisClass(), OvTestBuilderC::GetThisClass());
    OV_GlBuilder_ClassInit(1002, OvTestDataA::GetThisClass(), OvTestBuilderC::GetThisClass());
    // A builder class that is no GL builder, and registrations with a null class.
    OV_GlBuilder_ClassInit(1003, OvTestDataA::GetThisClass(), OvDataObjBuilder::GetThisClass());
    OV_GlBuilder_ClassInit(1001, nullptr, OvTestBuilderB::GetThisClass());
    OV_GlBuilder_ClassInit(1001, OvTestDataB::GetThisClass(), nullptr);
    return true;
}();

// Puts a data object into a node for the lookups. data is declared before node, so the node is
// destroyed first, while the object it refers to still exists.
struct NodeWith
{
    explicit NodeWith(OvObject* object)
    {
        data.reset(object);
        if (object) {
            object->SetID(OvObject::CreateUniqueID());
            node.SetEmbedObject(object);
        }
    }
    std::unique_ptr<OvObject> data;
    OvObjNode node;
};

OvObject* makeData(const QString& name)
{
    if (name == QLatin1String("A"))
        return new OvTestDataA;
    if (name == QLatin1String("Sub"))
        return new OvTestDataSub;
    if (name == QLatin1String("B"))
        return new OvTestDataB;
    return nullptr;
}

// A null object gives a default QString, so the outcome "nothing was made" can be compared in the
// same QCOMPARE as a class name.
QString className(const OvObject* object)
{
    return object ? QString::fromLatin1(object->GetRuntimeClass()->m_lpszClassName) : QString();
}

// A factory that remembers the view type it was asked for.
class OvRecordingFactory : public OvGlBuilderFactoryMgr
{
public:
    using OvGlBuilderFactoryMgr::OvGlBuilderFactoryMgr;
    OvGlBuilder* CreateGlBuilder(qint64 type, OvObjNode* node) override
    {
        // The type is noted before the base class is asked, so a request that yields no builder is
        // recorded too.
        types << type;
        return OvGlBuilderFactoryMgr::CreateGlBuilder(type, node);
    }
    QList<qint64> types;
};

} // namespace

class TestGlBuilders : public QObject
{
    Q_OBJECT

private slots:
    void registry_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("builder");

        QTest::newRow("first of two classes for one pair") << "A" << qint64(1001) << "OvTestBuilderB";
        QTest::newRow("another view type") << "A" << qint64(1002) << "OvTestBuilderC";
        QTest::newRow("not a GL builder") << "A" << qint64(1003) << "";
        QTest::newRow("unregistered type") << "A" << qint64(4001) << "";
        // The lookup does not climb to base classes: OvTestDataSub derives from the registered
        // OvTestDataA and still gets no builder.
        QTest::newRow("subclass of a registered class") << "Sub" << qint64(1001) << "";
        QTest::newRow("null builder class ignored") << "B" << qint64(1001) << "";
        QTest::newRow("node without object") << "" << qint64(1001) << "";
    }

    void registry()
    {
        QFETCH(QString, data);
        QFETCH(qint64, type);
        QFETCH(QString, builder);
        NodeWith with(makeData(data));
        // The result belongs to the caller. made is declared after with, so the builder is
        // destroyed before its node.
        std::unique_ptr<OvGlBuilder> made(OvGlBuilderFactoryMgr::CreateRegisterGlBuilder(type, &with.node));
        QCOMPARE(className(made.get()), builder);
    }

    void registryEntries()
    {
        QVERIFY(s_registered);
        int forA1001 = 0;
        for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder()) {
            QVERIFY(entry.dataClass && entry.builderClass);
            if (entry.dataClass == OvTestDataA::GetThisClass() && entry.bridgeType == 1001)
                ++forA1001;
        }
        // The repeated triple is kept once; a second class for the pair is kept after it.
        QCOMPARE(forA1001, 2);
        QVERIFY(!OvGlBuilderFactoryMgr::CreateRegisterGlBuilder(1001, nullptr));
    }

    void namesAndLists()
    {
        OvGlBuilder first;
        OvGlBuilder second;
        // Names come from a running number, so two builders made back to back differ by exactly 1.
        // Creating another builder between them would break this check.
        QCOMPARE(second.GetUinqueGlName(), first.GetUinqueGlName() + 1);
        QVERIFY(first.GetGlRendObject());
        QCOMPARE(first.GetObjectListID(), 0u);
        first.Draw();
        NodeWith with(makeData(QStringLiteral("A")));
        QVERIFY(first.Build(&with.node));
        QVERIFY(!first.Build(nullptr));
        QCOMPARE(QString::fromLatin1(OvGlBuilder::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvDataObjBuilder"));
    }

    void normals_data()
    {
        QTest::addColumn<QVector<double>>("points");
        QTest::addColumn<QVector<double>>("normal");
        // Nine numbers hold three corners. Here the edges from the first corner are (2, 0, 0) and
        // (0, 3, 0), their cross product is (0, 0, 6), and scaling to unit length gives (0, 0, 1).
        // The order of the corners decides the sign.
        QTest::newRow("xy plane") << QVector<double>{0, 0, 0, 2, 0, 0, 0, 3, 0} << QVector<double>{0, 0, 1};
        QTest::newRow("xz plane") << QVector<double>{0, 0, 0, 0, 0, 1, 1, 0, 0} << QVector<double>{0, 1, 0};
        // A degenerate triangle has no normal: zero, never NaN.
        QTest::newRow("collinear") << QVector<double>{0, 0, 0, 1, 1, 1, 2, 2, 2} << QVector<double>{0, 0, 0};
    }

    void normals()
    {
        QFETCH(QVector<double>, points);
        QFETCH(QVector<double>, normal);
        struct Probe : OvGlBuilder
        {
            using OvGlBuilder::norm;
        };
        // Preset to -9 so that a norm() which returns without writing fails, also in the collinear
        // row where zeros are expected.
        double out[3] = {-9, -9, -9};
        Probe::norm(points.data(), points.data() + 3, points.data() + 6, out);
        // A NaN fails this check as well, because comparing NaN with < gives false.
        for (int k = 0; k < 3; ++k)
            QVERIFY2(std::fabs(out[k] - normal[k]) < 1e-12, qPrintable(QString::number(out[k])));
    }

    // A scene of an open 3D window makes the builders registered for its view type.
    void sceneMakesRegisteredBuilders()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        // The window is created first, with type 1001. The scene is given only the IDs 10 and 11,
        // yet has to report 1001 as its type.
        OvWindowBase* window = GetMdiWindowsManager()->SlotCreateWindow(1001, 10);
        QVERIFY(window);
        OvGlSceneObjectsMgr scene;
        scene.SetWindowBridgeID(10, 11);
        QCOMPARE(scene.GetBridgeType(), 1001);
        auto* builders = new OvObjBuildersMgr(&scene);
        scene.SetObjBuilderMgr(builders);
        auto* factory = new OvRecordingFactory(&scene);
        builders->SetBuilderFactoryMgr(factory);

        NodeWith a(makeData(QStringLiteral("A")));
        NodeWith sub(makeData(QStringLiteral("Sub")));
        QVERIFY(builders->UpdateBuilder(&a.node, true));
        QVERIFY(!builders->UpdateBuilder(&sub.node, true));
        // Both nodes led to a request with the scene's type, although only the first one yielded a
        // builder.
        QCOMPARE(factory->types, (QList<qint64>{1001, 1001}));
        QCOMPARE(builders->GetBuildersSize(), 1);
        auto* made = dynamic_cast<OvGlBuilder*>(builders->GetBuilder(0));
        QCOMPARE(className(made), QStringLiteral("OvTestBuilderB"));
        QCOMPARE(made->GetSceneObjectManager(), static_cast<OvSceneObjectsMgr*>(&scene));
        QCOMPARE(made->GetBridgeType(), 1001);
        // The builder's GL name is the way back from a drawn object to its node; a number that
        // belongs to no builder of the scene gives null.
        QCOMPARE(scene.FindObjNodeByName(made->GetUinqueGlName()), &a.node);
        QVERIFY(!scene.FindObjNodeByName(made->GetUinqueGlName() + 1000));
        delete window;
    }

    void registrations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("builder") << "OvGlBuilder" << "OvDataObjBuilder";
        QTest::newRow("digitizer") << "OvGlDigitizer" << "OvViewDigitizer";
        QTest::newRow("setting info") << "OvGlSceneSettingInfo" << "OvObject";
        QTest::newRow("scene") << "OvGlSceneObjectsMgr" << "OvSceneObjectsMgr";
        QTest::newRow("bridge") << "OvGlViewsBridge" << "OvViewsBridge";
    }

    void registrations()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        const QByteArray latin = name.toLatin1();
        OvRuntimeClass* record = OvRuntimeClass::FromName(latin.constData());
        QVERIFY(record);
        QCOMPARE(QString::fromLatin1(record->m_pBaseClass->m_lpszClassName), base);
        std::unique_ptr<OvObject> made(record->InstanceObject());
        QCOMPARE(className(made.get()), name);
        if (auto* bridge = dynamic_cast<OvGlViewsBridge*>(made.get())) {
            QVERIFY(!bridge->GetGlSceneObjectsMgr());
            QCOMPARE(bridge->GetBridgeType(), 0);
        }
    }

    void bridgeBytes_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("result");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("2") << 2 << false;
    }

    void bridgeBytes()
    {
        QFETCH(int, version);
        QFETCH(bool, result);
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/bridge.bin");
        OvGlViewsBridge bridge(1002, 40);
        // Three distinct numbers make a swapped field visible: the archive holds 1002, then the
        // bridge ID 41, then the constructor's second argument 40.
        bridge.SetBridgeID(41);
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(bridge.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        const OvBytes expected = OvBytes().obj(QString(), 0).u16(1).i64(1002).i64(41).i64(40).u16(1);
        QCOMPARE(ovReadFile(file).toHex(), expected.bytes.toHex());
        // The same bytes are written again with only the last u16 replaced by the row's version.
        // Row 1 must load; 0 and 2 must make Serialize() return false and log the error.
        QVERIFY(ovWriteFile(file, OvBytes().obj(QString(), 0).u16(1).i64(1002).i64(41).i64(40).u16(quint16(version)).bytes));
        OvGlViewsBridge back;
        OrveArchive ar(file, OrveArchive::eLoad);
        QCOMPARE(back.Serialize(ar), result);
        if (result)
            QCOMPARE(back.GetBridgeID(), 41);
        else
            QVERIFY(project.debugLogs.contains(QStringLiteral("OvGlViewsBridge -->> OvGlViewsBridge::Serialize error!")));
    }

    void settingInfo()
    {
        OvGlSceneSettingInfo info;
        QCOMPARE(info.GetBkColor(), QColor(0, 0, 0, 255));
        QCOMPARE(info.GetAxisColor(), QColor(255, 255, 255, 255));
        QCOMPARE(info.GetBoundBoxColor(), QColor(0, 255, 0, 255));
        // The lowest byte is red: 0x123456 splits into red 0x56, green 0x34 and blue 0x12.
        info.m_nAxisColor = 0x123456;
        QCOMPARE(info.GetAxisColor(), QColor(0x56, 0x34, 0x12));

        // Stored and loaded: only the version goes through, none of the settings.
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/setting.bin");
        info.m_bLighting = false;
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(info.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        QCOMPARE(ovReadFile(file).toHex(), OvBytes().obj(QString(), 0).u16(1).bytes.toHex());
        OvGlSceneSettingInfo back;
        {
            OrveArchive ar(file, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
        }
        // The stored object had lighting off, so true here means that the loading object kept its
        // own default.
        QVERIFY(back.m_bLighting);
        QVERIFY(ovWriteFile(file, OvBytes().obj(QString(), 0).u16(2).bytes));
        OrveArchive ar(file, OrveArchive::eLoad);
        QVERIFY(!back.Serialize(ar));
        OvGlSceneSettingInfo copy;
        copy = info;
        QVERIFY(!copy.m_bLighting);
        QCOMPARE(copy.m_nAxisColor, quint64(0x123456));
    }

    void sceneWithoutGl()
    {
        OvGlSceneObjectsMgr scene;
        QCOMPARE(scene.GetProjectionType(), 1);
        QVERIFY(scene.IsDepthTest());
        QVERIFY(!scene.IsCullFace());
        QCOMPARE(scene.GetShadeModel(), 1);
        QCOMPARE(scene.GetPolygonMode(), 1);
        QCOMPARE(scene.GetBkGndColor(), quint64(0xE9E9E9));
        QVERIFY(scene.IsAxesVisible() && scene.IsBoundaryVisible());
        scene.SetAxesVisible(false);
        QVERIFY(!scene.GetSceneSettingInfo()->m_bShowAxes);

        OvGlCamera* camera = scene.GetCamera();
        camera->SetRadius(8);
        // Zoom() divides the radius by its factor: 8 / 2 = 4. Zero and negative factors are
        // ignored, which avoids a division by zero and a negative radius.
        scene.Zoom(0);
        scene.Zoom(-2);
        QCOMPARE(camera->GetRadius(), 8.0);
        scene.Zoom(2);
        QCOMPARE(camera->GetRadius(), 4.0);

        // Home: nothing before it is set; afterwards every field comes back.
        scene.GoHome();
        QCOMPARE(camera->GetRadius(), 4.0);
        // The state at Set Home is viewport 300 × 200, radius 4, perspective, height scale 1 and
        // aim at the origin. The calls after SetHome() change several of these so that a restore
        // can be seen.
        camera->SetViewPort(0, 0, 300, 200);
        scene.SetHome();
        scene.SetOrtho();
        scene.SetZScale(5);
        camera->SetAimAt(1, 2, 3);
        // The widget was resized after Set Home: Home keeps the viewport the resize read.
        camera->SetViewPort(0, 0, 1200, 600);
        scene.GoHome();
        QCOMPARE(QVector<int>(camera->GetViewPort(), camera->GetViewPort() + 4), QVector<int>({0, 0, 1200, 600}));
        // The aspect follows the current viewport, 1200 / 600 = 2, and not the 300 / 200 = 1.5
        // from the time Home was set.
        QCOMPARE(camera->GetAspect(), 2.0);
        QVERIFY(!camera->IsOrtho());
        QCOMPARE(scene.GetZScale(), 1.0);
        double x, y, z;
        camera->GetAimAt(x, y, z);
        QCOMPARE(QVector<double>({x, y, z}), QVector<double>({0, 0, 0}));
        // The scene's projection type and the camera's ortho flag are separate state: the camera
        // is back in perspective, while the type reads 0, not the 1 it started with.
        QCOMPARE(scene.GetProjectionType(), 0);

        // Re-running the fixed state turns the view back to unrotated.
        scene.SetAxisRotation(30, 0, 1, 0);
        // A turn of 30 degrees about y puts cos 30 = 0.866 into element 0, below 0.9.
        // SetCullFace() then resets the rotation as a side effect, so element 0 becomes 1.
        QVERIFY(camera->GetRotateMatrix()[0] < 0.9);
        scene.SetCullFace(true);
        QCOMPARE(camera->GetRotateMatrix()[0], 1.0);

        // Without builders the commands that need a box do nothing; picking fails.
        scene.ViewAll();
        scene.ViewFrom(0, -90, 0);
        QCOMPARE(camera->GetRadius(), 4.0);
        QCOMPARE(scene.MakeSelect(1, 1), -1);
        QVERIFY(scene.GrabImage().isNull());
        float depth = 0;
        QVERIFY(!scene.ReadDepth(0, 0, depth));
    }

    void viewFromAndDisplayRange()
    {
        OvGlSceneObjectsMgr scene;
        OvGlCamera* camera = scene.GetCamera();
        camera->SetViewPort(0, 0, 200, 100);
        camera->SetXTranslation(5);
        // The box has its centre at (1.5, 2, 6) and a diagonal of sqrt(9 + 16 + 144) = 13, which
        // becomes the radius. The x translation of 5 set before has to return to 0.
        const Ov3DLimit box(0, 0, 0, 3, 4, 12);
        scene.SetObjectDisplayRange(box);
        double x, y, z;
        camera->GetAimAt(x, y, z);
        QCOMPARE(QVector<double>({x, y, z}), QVector<double>({1.5, 2, 6}));
        QCOMPARE(camera->GetRadius(), 13.0);
        QCOMPARE(camera->GetXTranslation(), 0.0);
        double l, r, b, t, n, f;
        camera->GetOrthoRange(l, r, b, t, n, f);
        // Half the view height is tan(30°) × 13, about 7.51, and the 2:1 viewport doubles it for
        // the width. The shortened pi matters: qFuzzyCompare allows a relative difference of about
        // 1e-12, and M_PI would shift the result by about 1e-9.
        const double h = std::tan(60.0 / 360.0 * 3.14159265) * 13;
        QVERIFY(qFuzzyCompare(t, h));
        QVERIFY(qFuzzyCompare(r, 2 * h));
        QVERIFY(qFuzzyCompare(n, 13.0 / 30));
        QVERIFY(qFuzzyCompare(f, 13.0 * 30));
        // An invalid box changes nothing.
        scene.SetObjectDisplayRange(Ov3DLimit());
        QCOMPARE(camera->GetRadius(), 13.0);
    }
};

OV_UI_TEST_MAIN(TestGlBuilders)
#include "tst_glbuilders.moc"
