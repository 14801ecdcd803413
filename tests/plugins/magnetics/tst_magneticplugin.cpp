/*
 * Checks what the magnetics plugin registers and what its menu commands do. The _data slots list
 * the cases, with a null class where a pair of data and view is expected to have nothing
 * registered. The lookups go through static registries, so their results rest on what linking the
 * plugin has put there and not on objects the tests make. One project and one main window are
 * created before the first test and shared by the rest, while each test builds its own volumes,
 * sections and nodes.
 */
#include "OvUiTestFixture.h"

#include "Ov3DElectricProspecsectionViewinfo.h"
#include "Ov3DMagneticSectionViewinfo.h"
#include "OvElectricProspectSection.h"
#include "OvElectricProspectVolume.h"
#include "OvElectricSectionTaskLoader.h"
#include "OvFolderObject.h"
#include "OvGl3DElectricProspectSectionBuilder.h"
#include "OvGl3DMagneticProspectVolumeBuilder.h"
#include "OvGl3DMagneticSectionBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlSecMagneticSectionBuilder.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMagneticSectionInfo.h"
#include "OvMagneticsPlugin.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvPluginTaskObject.h"
#include "OvSecMagneticSectionViewinfo.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskMagneticDataLoader.h"
#include "OvViewInfoFactory.h"

#include <QApplication>
#include <QMenu>
#include <QtTest>

// Qt's plugin macros define this entry point, which QPluginLoader would resolve by name. Declaring
// it with C linkage lets the test call it directly.
extern "C" QObject* qt_plugin_instance();

Q_DECLARE_METATYPE(const OvRuntimeClass*)

namespace {

// Returns the first entry that matches both class and view. Classes are compared by identity, so
// an entry for a base class does not count; null means no entry, which several rows of
// builders_data expect.
const OvRuntimeClass* builderFor(const OvRuntimeClass* data, qint64 view)
{
    for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder())
        if (entry.dataClass == data && entry.bridgeType == view)
            return entry.builderClass;
    return nullptr;
}

// Converts whatever GetThisClass returns to the exact pointer type of the columns. QTestData takes
// a cell's type from its argument and asserts when it differs from the declared column.
const OvRuntimeClass* cls(const OvRuntimeClass* c)
{
    return c;
}

// Wraps the object in a temporary node, lets the agency fill an empty menu and returns the texts
// in menu order. A null object leaves the node empty, the "no object" case of menus(). Callers
// compare whole lists, so an extra, missing or reordered action fails.
QStringList menuOf(OvObject* object)
{
    if (object)
        object->SetID(OvObject::CreateUniqueID());
    OvObjNode node;
    node.SetEmbedObject(object);
    QMenu menu;
    OvMenuAgencyMagnetics agency;
    agency.AppendPopupMenu(&node, &menu);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestMagneticPlugin : public QObject
{
    Q_OBJECT

private slots:
    // The project is made before the window, and cleanupTestCase takes them down in the opposite
    // order, so the window does not outlive the project.
    void initTestCase()
    {
        m_project = std::make_unique<OvUiTestProject>();
        m_main = std::make_unique<OvTestMainWindow>();
    }

    void cleanupTestCase()
    {
        m_main.reset();
        m_project.reset();
    }

    void pluginObject()
    {
        // Two calls must give the same object, since Qt keeps one instance per plugin while it
        // lives.
        QObject* first = qt_plugin_instance();
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvMagneticsPlugin*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Magnetics"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(2));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()),
                 QStringLiteral("OvTaskMagneticDataLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(1)->GetName(), QStringLiteral("Load Electric Section"));
        // The lookup is by string, so a class whose registration is dropped or whose name changes
        // is caught here. The name doubles as the failure message.
        for (const char* name : {"OvTaskMagneticDataLoader", "OvElectricSectionTaskLoader", "OvMagneticProspectVolume",
                                 "OvMagneticProspectVolumeInfo", "OvMagneticSection", "OvMagneticSectionInfo",
                                 "OvElectricProspectSection", "OvElectricProspectSectionInfo",
                                 "OvElectricProspectVolume", "OvElectricProspectVolumeInfo", "OvMenuAgencyMagnetics",
                                 "OvGl3DMagneticProspectVolumeBuilder", "OvGl3DMagneticSectionBuilder",
                                 "OvGlSecMagneticSectionBuilder", "OvGl3DElectricProspectSectionBuilder",
                                 "OvMagneticProspectVolumeViewinfo", "Ov3DMagneticSectionViewinfo",
                                 "OvSecMagneticSectionViewinfo", "Ov3DElectricProspecsectionViewinfo"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
    }

    // Crosses three data classes with views 1001, 1002 and 1003. Builders and view infos are
    // registered separately, so a pair can have both, one or neither: in view 1002 a magnetic
    // section has a view info but no builder, and an electric section has a builder but no view
    // info.
    void builders_data()
    {
        QTest::addColumn<const OvRuntimeClass*>("data");
        QTest::addColumn<qint64>("view");
        QTest::addColumn<const OvRuntimeClass*>("builder");
        QTest::addColumn<const OvRuntimeClass*>("viewInfo");
        const OvRuntimeClass* volume = OvMagneticProspectVolume::GetThisClass();
        const OvRuntimeClass* section = OvMagneticSection::GetThisClass();
        const OvRuntimeClass* electric = OvElectricProspectSection::GetThisClass();
        // A typed null is needed, because a bare nullptr would be stored as std::nullptr_t and not
        // match the column.
        const OvRuntimeClass* none = nullptr;
        QTest::newRow("volume 3D") << volume << qint64(1001) << cls(OvGl3DMagneticProspectVolumeBuilder::GetThisClass())
                                   << cls(OvMagneticProspectVolumeViewinfo::GetThisClass());
        QTest::newRow("volume face") << volume << qint64(1002)
                                     << cls(OvGl3DMagneticProspectVolumeBuilder::GetThisClass())
                                     << cls(OvMagneticProspectVolumeViewinfo::GetThisClass());
        QTest::newRow("volume section") << volume << qint64(1003) << none
                                        << cls(OvMagneticProspectVolumeViewinfo::GetThisClass());
        QTest::newRow("section 3D") << section << qint64(1001) << cls(OvGl3DMagneticSectionBuilder::GetThisClass())
                                    << cls(Ov3DMagneticSectionViewinfo::GetThisClass());
        QTest::newRow("section face") << section << qint64(1002) << none
                                      << cls(Ov3DMagneticSectionViewinfo::GetThisClass());
        QTest::newRow("section section") << section << qint64(1003) << cls(OvGlSecMagneticSectionBuilder::GetThisClass())
                                         << cls(OvSecMagneticSectionViewinfo::GetThisClass());
        QTest::newRow("electric 3D") << electric << qint64(1001)
                                     << cls(OvGl3DElectricProspectSectionBuilder::GetThisClass())
                                     << cls(Ov3DElectricProspecsectionViewinfo::GetThisClass());
        QTest::newRow("electric face") << electric << qint64(1002)
                                       << cls(OvGl3DElectricProspectSectionBuilder::GetThisClass()) << none;
        QTest::newRow("electric section") << electric << qint64(1003) << none << none;
    }

    void builders()
    {
        QFETCH(const OvRuntimeClass*, data);
        QFETCH(qint64, view);
        QFETCH(const OvRuntimeClass*, builder);
        QFETCH(const OvRuntimeClass*, viewInfo);
        QCOMPARE(builderFor(data, view), builder);
        QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(data, view), viewInfo);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("entries");
        const QStringList load{"Load Magnetic Data", "Load Electric Section"};
        QTest::newRow("no object") << "none" << load;
        QTest::newRow("folder") << "folder" << load;
        QTest::newRow("volume") << "volume"
                                << QStringList{"Continuation", "New Horizontal Slice", "New Line", "New Station"};
        QTest::newRow("electric section") << "electric" << QStringList();
    }

    void menus()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, entries);
        OvFolderObject folder;
        OvMagneticProspectVolume volume;
        OvElectricProspectSection electric;
        // The casts give the branches one common type. The kind "none" matches no branch and ends
        // as null.
        OvObject* object = kind == "folder" ? static_cast<OvObject*>(&folder)
                           : kind == "volume" ? static_cast<OvObject*>(&volume)
                           : kind == "electric" ? static_cast<OvObject*>(&electric)
                                                : nullptr;
        QCOMPARE(menuOf(object), entries);
        // The agency is bound exactly for those kinds of node.
        bool bound = false;
        // Without an object the table for empty nodes is used and the class compared is null, so
        // its entry must carry a null dataClass. The electric section must be bound too, although
        // its menu is empty. This local hides the helper of the same name.
        const OvRuntimeClass* cls = object ? object->GetRuntimeClass() : nullptr;
        const auto* table = cls ? OvMenuAgencyFactory::InstanceNodeToMenu() : OvMenuAgencyFactory::InstanceEmptyToMenu();
        for (const XOvNodeToMenu& entry : *table)
            bound = bound || (entry.agencyClass == OvMenuAgencyMagnetics::GetThisClass() && entry.dataClass == cls);
        QVERIFY(bound);
    }

    // The test volume has 5 lines, 7 stations and 1 slice. The start index is the count along the
    // orientation halved and rounded down: 5 / 2 = 2, 7 / 2 = 3 and 1 / 2 = 0.
    void sectionsStartInTheMiddle_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("line") << 1 << "Line" << 2;
        QTest::newRow("station") << 2 << "Station" << 3;
        QTest::newRow("slice") << 3 << "Horizontal Slice" << 0;
    }

    void sectionsStartInTheMiddle()
    {
        QFETCH(int, orientation);
        QFETCH(QString, name);
        QFETCH(int, index);
        auto volume = ovMakeVolume(5, 7, 1, [](int l, int s, int) { return l + s; });
        std::unique_ptr<OvMagneticSection> first(OvMenuAgencyMagnetics::CreateSection(volume.get(), orientation));
        std::unique_ptr<OvMagneticSection> second(OvMenuAgencyMagnetics::CreateSection(volume.get(), orientation));
        QVERIFY(first && second);
        QCOMPARE(first->GetName(), name);
        QCOMPARE(first->GetOrientation(), orientation);
        QCOMPARE(first->GetSectionIndex(), index);
        QCOMPARE(first->GetDataObjInfo()->parentID, volume->GetID());
        // Indexes start at 0, so the largest l + s is 4 + 6 = 10. The section carries the maximum
        // of the whole volume: the middle line by itself reaches just 2 + 6 = 8.
        QCOMPARE(first->Get3DDataObjInfo()->dataMax, 10.0);
        QVERIFY(first->GetID() != second->GetID());
        QCOMPARE(first->GetMagneticVolume(), volume.get());
    }

    // A section read from a project finds its volume through the parent id.
    void sectionFindsItsVolumeById()
    {
        auto* volume = ovMakeVolume(2, 2, 1, [](int, int, int) { return 1; }).release();
        QVERIFY(GetProject()->AddDataObj(volume));
        OvMagneticSection section;
        section.GetDataObjInfo()->parentID = volume->GetID();
        QCOMPARE(section.GetMagneticVolume(), volume);
        OvFolderObject* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        QVERIFY(GetProject()->AddDataObj(folder));
        // An id that leads to an object of another class must give null, and the volume found
        // before must not be remembered.
        section.GetDataObjInfo()->parentID = folder->GetID();
        QVERIFY(!section.GetMagneticVolume());
    }

    void volumeCounts()
    {
        OvMagneticProspectVolume volume;
        OvMagneticProspectVolumeInfo* info = volume.GetMagneticVolumeObjInfo();
        // The info holds 64 bits and the getter returns the low 32, so 2^32 + 5 comes back as 5.
        info->stationCount = (quint64(1) << 32) + 5;
        QCOMPARE(volume.GetStationCount(), 5u);
        info->lineLength = 300;
        info->stationCount = 1;
        // The increment is the length divided by the number of gaps. One station has no gap and
        // gives 0 instead of a division by zero; two give 300 / 1 and four give 300 / 3 = 100.
        QCOMPARE(info->GetStationIncrement(), 0.0);
        info->stationCount = 2;
        QCOMPARE(info->GetStationIncrement(), 300.0);
        info->stationCount = 4;
        QCOMPARE(info->GetStationIncrement(), 100.0);
        // lineLength is still 300 here, so the diagonal is the root of 300² + 400², which is 500.
        info->crossLineExtent = 400;
        QCOMPARE(info->GetDiagonalXY(), 500.0);
    }

    void loadCommandsTargetTheFolder_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("magnetic") << "slotLoadMagneticData";
        QTest::newRow("electric") << "slotLoadElectricSection";
    }

    void loadCommandsTargetTheFolder()
    {
        QFETCH(QString, slot);
        OvFolderObject folder;
        folder.SetID(4242);
        OvObjNode node;
        node.SetEmbedObject(&folder);
        OvMenuAgencyMagnetics agency;
        QMenu menu;
        // The slots take no argument, so the folder reaches them through the node passed here. The
        // menu must therefore be built before a slot is invoked.
        agency.AppendPopupMenu(&node, &menu);
        // invokeMethod returns false when no slot has this name. The agency lives in this thread,
        // so the call is direct and the dialog is expected to be up when it returns.
        QVERIFY(QMetaObject::invokeMethod(&agency, slot.toLatin1().constData()));
        OvSheetTaskBaseDialog* dialog = nullptr;
        // A closed dialog from an earlier row may still exist, so visibility singles out the
        // current one. For the same reason the test ends by waiting until its own dialog is
        // hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<OvSheetTaskBaseDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        // The command is recognised by the type of task found under the dialog. If neither type is
        // there, the target stays 0 and the comparison fails.
        qint64 target = 0;
        if (auto* task = dialog->findChild<OvTaskMagneticDataLoader*>())
            target = task->m_nTargetObjectID;
        else if (auto* electricTask = dialog->findChild<OvElectricSectionTaskLoader*>())
            target = electricTask->m_nTargetObjectID;
        QCOMPARE(target, qint64(4242));
        dialog->close();
        QTRY_VERIFY(!dialog->isVisible());
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;
    std::unique_ptr<OvTestMainWindow> m_main;
};

OV_UI_TEST_MAIN(TestMagneticPlugin)
#include "tst_magneticplugin.moc"
