/*
 * Checks how object builders form trees, how a manager makes, reuses and drops them for nodes, and
 * how a scene keeps its settings and the box around its builders. The test factory picks a
 * builder's behaviour from its node's name, and each test builder enters that name in one shared
 * list when it is first built and takes it out when it is destroyed. The tests compare that list,
 * the tree's shape and a few counters with what ownership demands. Parents own their child
 * builders, the scene owns its manager and the manager owns the factory, so destroying an owner
 * must empty the list below it.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvBuilderFactoryMgr.h"
#include "OvDataObjBuilder.h"
#include "OvFolderObject.h"
#include "OvObjBuildersMgr.h"
#include "OvRendObject.h"
#include "OvSceneObjectsMgr.h"

#include <QtTest>

#include <limits>

#include <map>

namespace {

// Which test builders are alive, by node name.
QStringList& liveBuilders()
{
    // One list serves every builder in the program, so it outlives single tests and has to be
    // emptied between them.
    static QStringList live;
    return live;
}

// Writes one entry when it is destroyed, which lets a test see that the builder holding it really
// let it go. The log belongs to the test and must outlive this object.
class OvTestRendObject : public OvRendObject
{
public:
    explicit OvTestRendObject(QStringList* log) : m_log(log) {}
    ~OvTestRendObject() override { m_log->append(QStringLiteral("rend")); }

private:
    QStringList* m_log;
};

// A builder whose box is one unit around a centre and which counts its builds.
class OvTestBuilder : public OvDataObjBuilder
{
public:
    explicit OvTestBuilder(bool buildOk = true) : m_bBuildOk(buildOk) {}
    // A builder that never built has an empty name, so nothing is taken from the list.
    ~OvTestBuilder() override { liveBuilders().removeOne(m_name); }

    bool Build(OvObjNode* node) override
    {
        // The base class goes first because it refuses a null node, which makes node->GetName()
        // below safe to call. A failed build returns before the list and the counter are touched.
        if (!OvDataObjBuilder::Build(node) || !m_bBuildOk)
            return false;
        // The name is taken on the first build only. A rebuild must not add it twice, since the
        // destructor removes a single entry.
        if (m_name.isEmpty()) {
            m_name = node->GetName();
            liveBuilders().append(m_name);
        }
        ++builds;
        return true;
    }
    void FindLimit() override
    {
        // Counts the calls so that a test can tell a recomputed box from a remembered one.
        ++limits;
        // With centre 10 and top 1 the box runs from 9 to 11 in X and Y and from 0 to 1 in Z.
        if (hasBox)
            SetLimit(Ov3DLimit(centre - 1, centre - 1, 0, centre + 1, centre + 1, top));
        else
            setLimitInvalid();
    }
    void Own(QStringList* log) { setRendObject(std::make_unique<OvTestRendObject>(log)); }

    int builds = 0;
    int limits = 0;
    bool hasBox = true;
    double centre = 0;
    double top = 1;

private:
    bool m_bBuildOk;
    QString m_name;
};

// The node's name decides the outcome: "none" yields no builder, "broken" yields one whose Build
// fails, and other names yield a working one.
class OvTestFactory : public OvBuilderFactoryMgr
{
public:
    using OvBuilderFactoryMgr::OvBuilderFactoryMgr;
    ~OvTestFactory() override { ++*deleted; }
    OvDataObjBuilder* CreateDataObjBuilder(qint64, OvObjNode* node) override
    {
        // Counted before the name is looked at, so a request that ends in null counts too.
        ++made;
        if (node->GetName() == QLatin1String("none"))
            return nullptr;
        return new OvTestBuilder(node->GetName() != QLatin1String("broken"));
    }
    int made = 0;
    // Must point to a counter before the factory is destroyed, because the destructor increments
    // through it. The counter has to live at least as long as the factory.
    int* deleted = nullptr;
};

// Nodes that embed folders, by name.
class Nodes
{
public:
    // The first use of a name creates its node and later uses return the same one, so tests can
    // compare nodes by pointer. Asking for an unknown name such as "z" therefore gives a valid
    // node that no builder has.
    OvObjNode* operator[](const QString& name)
    {
        auto& slot = m_nodes[name];
        if (!slot) {
            slot = std::make_unique<OvObjNode>();
            slot->SetName(name);
            auto folder = std::make_unique<OvFolderObject>();
            folder->SetID(OvObject::CreateUniqueID());
            slot->SetEmbedObject(folder.get());
            // Moving the unique_ptr leaves the folder at its address, so the pointer given to the
            // node stays good while m_objects keeps the folder.
            m_objects.push_back(std::move(folder));
        }
        return slot.get();
    }

private:
    std::map<QString, std::unique_ptr<OvObjNode>> m_nodes;
    std::vector<std::unique_ptr<OvFolderObject>> m_objects;
};

// The new builder belongs to the caller until a parent accepts it through AddBuilder.
OvTestBuilder* builderOf(Nodes& nodes, const QString& name)
{
    auto* builder = new OvTestBuilder;
    builder->Build(nodes[name]);
    return builder;
}

// The tree below a builder as "a(b(c),d)".
QString shape(OvDataObjBuilder* builder)
{
    QString text = builder->GetEmbedNode() ? builder->GetEmbedNode()->GetName() : QStringLiteral("?");
    const QList<OvDataObjBuilder*> children = builder->GetChildren();
    // A leaf is written without brackets, so b reads "b" and not "b()" once c is removed from it.
    if (children.isEmpty())
        return text;
    QStringList parts;
    for (OvDataObjBuilder* child : children)
        parts << shape(child);
    return text + '(' + parts.join(',') + ')';
}

} // namespace

class TestBuilders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so one row's leftovers
    // cannot reach the next.
    void init() { liveBuilders().clear(); }

    // Each row starts from a(b(c),d) and runs one operation.
    void builderTree_data()
    {
        // "result" is what the operation must report, "tree" the shape left afterwards, and "live"
        // the sorted names of the builders still alive.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("live");

        const QString start = QStringLiteral("a(b(c),d)");
        const QString all = QStringLiteral("a,b,c,d");
        QTest::newRow("add new") << "add" << "e" << true << "a(b(c),d,e)" << "a,b,c,d,e";
        // A node may occur once in the whole tree, not just once per parent: c sits under b, yet
        // adding it to a is refused.
        QTest::newRow("add grandchild's node again") << "add" << "c" << false << start << all;
        QTest::newRow("add direct child's node again") << "add" << "d" << false << start << all;
        QTest::newRow("add itself") << "addself" << "" << false << start << all;
        QTest::newRow("add null") << "addnull" << "" << false << start << all;
        QTest::newRow("add without node") << "addbare" << "" << false << start << all;
        // Removing b destroys its subtree as well, so c leaves the live list with it.
        QTest::newRow("remove direct child by node") << "removenode" << "b" << true << "a(d)" << "a,d";
        QTest::newRow("remove grandchild by node") << "removenode" << "c" << true << "a(b,d)" << "a,b,d";
        // A builder does not remove itself: its own node is refused here, although the search
        // further down does find it.
        QTest::newRow("remove own node") << "removenode" << "a" << false << start << all;
        QTest::newRow("remove unknown node") << "removenode" << "z" << false << start << all;
        QTest::newRow("remove null node") << "removenull" << "" << false << start << all;
        QTest::newRow("remove grandchild builder") << "removebuilder" << "c" << true << "a(b,d)" << "a,b,d";
        QTest::newRow("remove itself") << "removeself" << "" << false << start << all;
        QTest::newRow("find grandchild") << "find" << "c" << true << start << all;
        QTest::newRow("find own node") << "find" << "a" << true << start << all;
        QTest::newRow("find unknown") << "find" << "z" << false << start << all;
    }

    void builderTree()
    {
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(bool, result);
        QFETCH(QString, tree);
        QFETCH(QString, live);

        Nodes nodes;
        // Declared after nodes, so the builders are destroyed before the nodes they refer to.
        auto root = std::unique_ptr<OvTestBuilder>(builderOf(nodes, QStringLiteral("a")));
        OvTestBuilder* b = builderOf(nodes, QStringLiteral("b"));
        OvTestBuilder* c = builderOf(nodes, QStringLiteral("c"));
        b->AddBuilder(c);
        root->AddBuilder(b);
        root->AddBuilder(builderOf(nodes, QStringLiteral("d")));
        QCOMPARE(shape(root.get()), QStringLiteral("a(b(c),d)"));

        bool done = false;
        if (operation == QLatin1String("add")) {
            auto* extra = builderOf(nodes, argument);
            root->AddBuilder(extra);
            // Acceptance is read from the child list. A refused builder still belongs to this test
            // and is deleted here, which also takes its second entry, such as the extra "c", off
            // the live list.
            done = root->GetChildren().contains(extra);
            if (!done)
                delete extra;
        } else if (operation == QLatin1String("addself")) {
            root->AddBuilder(root.get());
        } else if (operation == QLatin1String("addnull")) {
            root->AddBuilder(nullptr);
        } else if (operation == QLatin1String("addbare")) {
            // The unique_ptr keeps ownership because the tree must refuse a builder without a
            // node; accepting it would give it two owners.
            auto bare = std::make_unique<OvTestBuilder>();
            root->AddBuilder(bare.get());
        } else if (operation == QLatin1String("removenode")) {
            done = root->RemoveBuilder(nodes[argument]);
        } else if (operation == QLatin1String("removenull")) {
            done = root->RemoveBuilder(static_cast<OvObjNode*>(nullptr));
        } else if (operation == QLatin1String("removebuilder")) {
            // RemoveBuilder takes the pointer by reference and clears it on success, so a copy is
            // passed. After a removal c points to a destroyed builder and its value is not used
            // again.
            OvDataObjBuilder* target = c;
            done = root->RemoveBuilder(target);
            QCOMPARE(target, done ? nullptr : static_cast<OvDataObjBuilder*>(c));
        } else if (operation == QLatin1String("removeself")) {
            OvDataObjBuilder* self = root.get();
            // A refusal must leave the caller's pointer as it was, and the root stays with its
            // unique_ptr.
            done = root->RemoveBuilder(self);
            QCOMPARE(self, static_cast<OvDataObjBuilder*>(root.get()));
        } else if (operation == QLatin1String("find")) {
            OvDataObjBuilder* found = root->FindBuilder(nodes[argument]);
            done = found && found->GetEmbedNode() == nodes[argument];
        }
        QCOMPARE(done, result);
        QCOMPARE(shape(root.get()), tree);
        QStringList alive = liveBuilders();
        alive.sort();
        QCOMPARE(alive.join(','), live);
    }

    void destructionOrder()
    {
        Nodes nodes;
        QStringList log;
        // Held by a plain pointer so that the test chooses the moment of deletion and can look at
        // both lists straight after it.
        auto* root = builderOf(nodes, QStringLiteral("a"));
        root->Own(&log);
        root->AddBuilder(builderOf(nodes, QStringLiteral("b")));
        QVERIFY(root->GetRendObj());
        delete root;
        // Children first, then the render object.
        QVERIFY(liveBuilders().isEmpty());
        QCOMPARE(log, QStringList{QStringLiteral("rend")});
    }

    void baseBuilder()
    {
        Nodes nodes;
        OvDataObjBuilder builder;
        QVERIFY(!builder.Build(nullptr));
        QVERIFY(builder.Build(nodes[QStringLiteral("a")]));
        QCOMPARE(builder.GetEmbedNode(), nodes[QStringLiteral("a")]);
        // With false the call reports false; with true it succeeds and moves the builder on to the
        // node given, b instead of a.
        QVERIFY(!builder.UpdateRender(nodes[QStringLiteral("a")], false));
        QVERIFY(builder.UpdateRender(nodes[QStringLiteral("b")], true));
        QCOMPARE(builder.GetEmbedNode(), nodes[QStringLiteral("b")]);
        // BuildMini reports false in the base class but still takes over the node, as the next
        // check shows.
        QVERIFY(!builder.BuildMini(nodes[QStringLiteral("c")]));
        QCOMPARE(builder.GetEmbedNode(), nodes[QStringLiteral("c")]);
        QVERIFY(builder.GetDescription(1, 2, 3).isEmpty());
        QVERIFY(!builder.GetLimit().IsLimitValid());
        builder.SetLimit(Ov3DLimit(0, 0, 0, 1, 1, 1));
        QVERIFY(builder.IsLimitValid());
        // No scene: ids 0; no MDI window with these ids: types -1.
        QCOMPARE(builder.GetWindowID(), 0);
        QCOMPARE(builder.GetBridgeID(), 0);
        QCOMPARE(builder.GetWindowType(), -1);
        QCOMPARE(builder.GetBridgeType(), -1);
        QCOMPARE(QString::fromLatin1(OvDataObjBuilder::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvObject"));
    }

    void updateBuilder()
    {
        Nodes nodes;
        OvSceneObjectsMgr scene;
        auto* manager = new OvObjBuildersMgr(&scene);
        scene.SetObjBuilderMgr(manager);
        int factoriesDeleted = 0;
        auto* factory = new OvTestFactory(&scene);
        factory->deleted = &factoriesDeleted;
        manager->SetBuilderFactoryMgr(factory);
        // Setting the factory that is already in place must not delete it, hence the count of 0
        // below.
        manager->SetBuilderFactoryMgr(factory);
        QCOMPARE(factoriesDeleted, 0);

        OvObjNode empty;
        // These five calls must leave no builder behind: a null node, a node without an object,
        // hiding a node that was never shown, a factory that returns null, and a build that fails.
        QVERIFY(!manager->UpdateBuilder(nullptr, true));
        QVERIFY(!manager->UpdateBuilder(&empty, true));
        QVERIFY(!manager->UpdateBuilder(nodes[QStringLiteral("a")], false));
        QVERIFY(!manager->UpdateBuilder(nodes[QStringLiteral("none")], true));
        QVERIFY(!manager->UpdateBuilder(nodes[QStringLiteral("broken")], true));
        QCOMPARE(manager->GetBuildersSize(), 0);
        QVERIFY(liveBuilders().isEmpty());

        // Shown twice: built once, then rendered again; one builder.
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("a")], true));
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("a")], true));
        QCOMPARE(manager->GetBuildersSize(), 1);
        auto* a = static_cast<OvTestBuilder*>(manager->GetBuilder(0));
        // The second showing reuses the builder and builds it again, giving 2 builds. The factory
        // was asked 3 times in all: for "none", "broken" and the first showing of a.
        QCOMPARE(a->builds, 2);
        QCOMPARE(factory->made, 3);

        a->centre = 10;
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("b")], true));
        // b has no box now, so the union is that of a alone: 10 - 1 = 9 to 10 + 1 = 11.
        static_cast<OvTestBuilder*>(manager->GetBuilder(1))->hasBox = false;
        Ov3DLimit box = manager->GetLimit();
        QVERIFY(box.IsLimitValid());
        QCOMPARE(box.GetMinX(), 9.0);
        QCOMPARE(box.GetMaxX(), 11.0);

        // A child found through the manager is removed from its parent's subtree.
        a->AddBuilder(builderOf(nodes, QStringLiteral("c")));
        // c was added to a directly and is not one of the manager's own builders, so finding it
        // proves that the search goes down into subtrees.
        QCOMPARE(manager->FindBuilder(nodes[QStringLiteral("c")])->GetEmbedNode(), nodes[QStringLiteral("c")]);
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("c")], false));
        QVERIFY(!liveBuilders().contains(QStringLiteral("c")));
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("a")], false));
        // Only b is left: a is gone, and c was never part of this count.
        QCOMPARE(manager->GetBuildersSize(), 1);
        QVERIFY(!manager->RemoveBuilder(nodes[QStringLiteral("a")]));
        // The cast selects the overload for builders, since a bare nullptr would fit the one for
        // nodes too.
        QVERIFY(!manager->RemoveBuilder(static_cast<OvDataObjBuilder*>(nullptr)));

        // The remaining builder has no box: the union is invalid and recomputed every time.
        auto* b = static_cast<OvTestBuilder*>(manager->GetBuilder(0));
        const int before = b->limits;
        QVERIFY(!manager->GetLimit().IsLimitValid());
        QVERIFY(!manager->GetLimit().IsLimitValid());
        QCOMPARE(b->limits, before + 2);

        // Replacing the manager destroys the old one with its factory and builders. It has to
        // happen inside the test because factoriesDeleted is declared after scene and would
        // otherwise be gone before the factory counts its end there.
        scene.SetObjBuilderMgr(new OvObjBuildersMgr(&scene));
        QCOMPARE(factoriesDeleted, 1);
        QVERIFY(liveBuilders().isEmpty());
    }

    // An object whose box reaches past the doubles, or past what the picture holds (values of
    // 1e300), leaves the scene's box as the other objects make it on that axis, and still counts
    // on the others.
    void boundsPastTheDoublesLeaveTheScene_data()
    {
        QTest::addColumn<double>("top");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        // 1e300 is a finite double but lies far beyond the largest float, about 3.4e38.
        QTest::newRow("past the picture's single precision") << 1e300;
    }
    void boundsPastTheDoublesLeaveTheScene()
    {
        QFETCH(double, top);
        Nodes nodes;
        OvSceneObjectsMgr scene;
        auto* manager = new OvObjBuildersMgr(&scene);
        scene.SetObjBuilderMgr(manager);
        auto* factory = new OvTestFactory(&scene);
        int factoriesDeleted = 0;
        factory->deleted = &factoriesDeleted;
        manager->SetBuilderFactoryMgr(factory);
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("a")], true));
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("b")], true));
        auto* a = static_cast<OvTestBuilder*>(manager->GetBuilder(0));
        auto* b = static_cast<OvTestBuilder*>(manager->GetBuilder(1));
        a->centre = 500000;
        b->centre = 500010;
        // Only the upper Z of b is spoiled; its X and Y ranges stay ordinary.
        b->top = top;
        const Ov3DLimit box = manager->GetLimit();
        QVERIFY(box.IsLimitValid());
        // a spans 499999 to 500001 and b spans 500009 to 500011, so the maximum of 500011 shows
        // that b still counts in X. In Z only a counts, which gives 0 to 1.
        QCOMPARE(box.GetMinX(), 499999.0);
        QCOMPARE(box.GetMaxX(), 500011.0);
        QCOMPARE(box.GetMinZ(), 0.0);
        QCOMPARE(box.GetMaxZ(), 1.0);
        // Alone, it has no height the scene could take.
        QVERIFY(manager->UpdateBuilder(nodes[QStringLiteral("a")], false));
        // One axis without a usable range makes the whole box invalid, even though b has good X
        // and Y ranges.
        QVERIFY(!manager->GetLimit().IsLimitValid());
        // Destroys the factory while the counter it increments still exists.
        scene.SetObjBuilderMgr(new OvObjBuildersMgr(&scene));
    }

    void emptyManagerLimit()
    {
        OvObjBuildersMgr manager(nullptr);
        QVERIFY(!manager.GetLimit().IsLimitValid());
        QVERIFY(!manager.IsLimitValid());
        // Without a scene nothing can be made.
        Nodes nodes;
        QVERIFY(!manager.UpdateBuilder(nodes[QStringLiteral("a")], true));
    }

    void sceneDefaults()
    {
        OvSceneObjectsMgr scene;
        QVERIFY(scene.IsBoundaryVisible());
        QVERIFY(scene.IsAxesVisible());
        // A new scene has no manager until SetObjBuilderMgr gives it one.
        QVERIFY(!scene.GetObjBuilderMgr());
        scene.SetWindowBridgeID(5, 6);
        qint64 window = 0, bridge = 0;
        scene.GetWindowBridgeID(window, bridge);
        QCOMPARE(window, 5);
        QCOMPARE(bridge, 6);
        // No window has the ids 5 and 6, so both types are -1.
        QCOMPARE(scene.GetWindowType(), -1);
        QCOMPARE(scene.GetBridgeType(), -1);
    }

    void sceneBytes()
    {
        // Supplies the temporary folder and collects the debug log that the last check reads, so
        // it has to live through the whole test.
        OvUiTestProject project;
        OvSceneObjectsMgr scene;
        scene.SetName(QStringLiteral("s"));
        scene.SetID(3);
        scene.SetWindowBridgeID(11, 12);
        // The axes are off while the boundary stays on, so the two flags differ and swapping them
        // in the file would be noticed.
        scene.SetAxesVisible(false);
        const QString file = project.folder() + QStringLiteral("/scene.bin");
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(scene.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        // The object part comes first, then the scene's own version 1, the window id, the bridge
        // id, the boundary flag and the axes flag.
        QCOMPARE(ovReadFile(file).toHex(), OvBytes().obj(QStringLiteral("s"), 3).u16(1).i64(11).i64(12).b(true).b(false).bytes.toHex());

        OvSceneObjectsMgr back;
        {
            OrveArchive ar(file, OrveArchive::eLoad);
            QVERIFY(back.Serialize(ar));
        }
        QCOMPARE(back.GetWindowID(), 11);
        QCOMPARE(back.GetBridgeID(), 12);
        QVERIFY(back.IsBoundaryVisible());
        QVERIFY(!back.IsAxesVisible());

        // The same bytes with the scene's version changed from 1 to 2: loading must fail and leave
        // a message in the debug log.
        QVERIFY(ovWriteFile(file, OvBytes().obj(QStringLiteral("s"), 3).u16(2).i64(11).i64(12).b(true).b(false).bytes));
        OvSceneObjectsMgr wrong;
        OrveArchive ar(file, OrveArchive::eLoad);
        QVERIFY(!wrong.Serialize(ar));
        QVERIFY2(project.debugLogs.contains(QStringLiteral("OvSceneObjectsMgr -->> OvSceneObjectsMgr::Serialize error!")),
                 qPrintable(project.debugLogs.join('|')));
    }
};

// Expands to main, which creates the application and installs its message route before the test
// object exists.
OV_UI_TEST_MAIN(TestBuilders)
#include "tst_builders.moc"
