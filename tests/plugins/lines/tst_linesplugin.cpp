/*
 * Checks what the lines plugin offers to the host program: its plugin object and task list, the
 * run-time classes found by name, the builder and view-info classes registered for polylines, and
 * the context menu entries for different objects. The tests read shared registries and menus and
 * leave them unchanged, so they do not depend on one another.
 */
#include "OvUiTestFixture.h"

#include "OvFolderObject.h"
#include "OvGl3DPolylineBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvLinesBasePlugin.h"
#include "OvMenuAgencyLines.h"
#include "OvPluginTaskObject.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjViewInfo.h"
#include "OvSurface.h"
#include "OvViewInfoFactory.h"

#include <QtTest>

#include <memory>

// Qt's plugin metadata macro defines this function in a shared plugin. Declaring it here lets the
// test get the plugin object by a direct call, without a plugin loader.
extern "C" QObject* qt_plugin_instance();

namespace {

// Returns the builder of the first entry that matches both the data class and the view, or null if
// there is none. Classes are compared by the address of their run-time class object.
const OvRuntimeClass* builderFor(const OvRuntimeClass* data, qint64 view)
{
    for (const auto& entry : OvGlBuilderFactoryMgr::InstanceNodeToBuilder()) {
        if (entry.dataClass == data && entry.bridgeType == view)
            return entry.builderClass;
    }
    return nullptr;
}

} // namespace

class TestLinesPlugin : public QObject
{
    Q_OBJECT

private slots:
    void pluginObject()
    {
        QObject* first = qt_plugin_instance();
        // Repeated calls must give the same object, not a new plugin each time.
        QCOMPARE(qt_plugin_instance(), first);
        auto* plugin = qobject_cast<OvLinesBasePlugin*>(first);
        QVERIFY(plugin);
        QCOMPARE(plugin->GetName(), QStringLiteral("Lines Base"));
        QVERIFY(plugin->IsEnabled());
        QCOMPARE(plugin->GetVersion(), 1.0);
        // The size is checked first because at(0) below needs an entry. The attach task is not in
        // this list; its menu entry is tested in contextMenus.
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()),
                 QStringLiteral("OvTaskPolylineLoader"));
        QCOMPARE(plugin->GetTasksObj()->at(0)->GetName(), QStringLiteral("Load Scattered as Polyline"));
        // These lookups go by text, so a class that is renamed or no longer registered fails here,
        // with its name as the message.
        for (const char* name : {"OvTaskPolylineLoader", "OvTaskAttchToSurface", "OvMenuAgencyLines",
                                 "OvGl3DPolylineBuilder", "OvPolylineObjViewInfo"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
    }

    void registrations()
    {
        const OvRuntimeClass* polyline = OvPolylineObj::GetThisClass();
        // A view needs both registrations, and both are looked up by the same pair of data class
        // and view number.
        for (qint64 view : {1001, 1002, 1003}) {
            QCOMPARE(builderFor(polyline, view), OvGl3DPolylineBuilder::GetThisClass());
            QCOMPARE(OvViewInfoFactory::Instance()->FindViewInfoClass(polyline, view),
                     OvPolylineObjViewInfo::GetThisClass());
        }
        // Reads the base recorded in the run-time class data, which C++ inheritance alone does not
        // guarantee to be right.
        QCOMPARE(QString::fromLatin1(OvPolylineObjViewInfo::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvTransformViewinfo"));
    }

    void contextMenus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString load = QStringLiteral("Load Scattered as Polyline");
        const QString attach = QStringLiteral("Attach To Surface");
        // "none" matches no branch in contextMenus, so the object stays null, which stands for a
        // click on empty space.
        QTest::newRow("empty space") << "none" << QStringList{load} << QStringList{attach};
        QTest::newRow("folder") << "folder" << QStringList{load} << QStringList{attach};
        QTest::newRow("polyline") << "polyline" << QStringList{attach} << QStringList{load};
        // A surface gets neither entry: attaching starts from the polyline, and the surface is
        // picked later.
        QTest::newRow("surface") << "surface" << QStringList() << QStringList{load, attach};
    }

    void contextMenus()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        std::unique_ptr<OvObject> object;
        if (kind == QLatin1String("folder"))
            object = std::make_unique<OvFolderObject>();
        else if (kind == QLatin1String("polyline"))
            object = std::make_unique<OvPolylineObj>();
        else if (kind == QLatin1String("surface"))
            object = std::make_unique<OvSurface>();
        const QStringList texts = ovMenuTexts(object.get());
        for (const QString& text : present)
            QVERIFY2(texts.count(text) == 1, qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!texts.contains(text), qPrintable(text));
    }

    void agencyRemembersTheNode()
    {
        OvMenuAgencyLines agency;
        OvObjNode node;
        // The node must be remembered even when there is no menu to fill.
        agency.AppendPopupMenu(&node, nullptr);
        QCOMPARE(agency.GetCurEmbedNode(), &node);
    }
};

OV_UI_TEST_MAIN(TestLinesPlugin)
#include "tst_linesplugin.moc"
