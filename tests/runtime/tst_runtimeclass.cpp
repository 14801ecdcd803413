/*
 * Checks the object runtime: how unique ids are handed out, how classes are found and created by
 * name, and how family objects and tasks own what they hold. Two extra class records are
 * registered before any test runs, so the lookup and creation tests see a clashing name and a
 * factory that throws. The id counter is shared by the whole process, so the slots depend on their
 * order: the seed check comes first, and later slots compare ids only with one they have just
 * drawn. Ownership is observed from outside, through counters and a guarded pointer.
 */
#include "OrveArchive.h"
#include "OvFamilyObject.h"
#include "OvObject.h"
#include "OvRuntimeClass.h"
#include "OvRuntimeClassModule.h"
#include "OvTask.h"
#include "OvTaskParameter.h"
#include "OvTaskProcess.h"
#include "XtrObjectOther.h"

#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <stdexcept>

namespace {

OvObject* throwingFactory()
{
    throw std::runtime_error("construction failed");
}

// Builds a type other than OvTask on purpose. If the duplicate record won the name, creationByName
// would get an OvFamilyObject and its cast to OvTask would give null.
OvObject* createFamily()
{
    return new OvFamilyObject;
}

// Registered while this test loads: a duplicate name, and a factory that throws.
OvRuntimeClass s_duplicateTask("OvTask", 1, &createFamily, OvObject::GetThisClass());
OvRuntimeClass s_throwing("TestThrowing", 1, &throwingFactory, OvObject::GetThisClass());

// Counts its own destructions in an int of the caller's, which must outlive it. It also reports
// itself valid, unlike a plain OvTaskParameter, which shows that the override is reached through
// the task.
class CountingParameter : public OvTaskParameter
{
public:
    explicit CountingParameter(int* deletions) : m_deletions(deletions) {}
    ~CountingParameter() override { ++*m_deletions; }
    bool IsParamValid() override { return true; }

private:
    int* m_deletions;
};

// Adds one to the caller's int per Execute, so several tasks sharing one int give the total number
// of runs.
class CountingTask : public OvTask
{
public:
    explicit CountingTask(int* runs) : m_runs(runs) {}
    void Execute() override { ++*m_runs; }

private:
    int* m_runs;
};

} // namespace

class TestRuntimeClass : public QObject
{
    Q_OBJECT

private slots:
    void firstIdIsSecondsPlusOne()
    {
        // Must run first in this process: it checks the seed of the counter.
        const qint64 before = QDateTime::currentDateTime().toSecsSinceEpoch();
        const qint64 first = OvObject::CreateUniqueID();
        const qint64 after = QDateTime::currentDateTime().toSecsSinceEpoch();
        // The clock may tick between the two readings, so a range is accepted: with 1000 before
        // and 1001 after, the first id may be 1001 or 1002.
        QVERIFY(first >= before + 1 && first <= after + 1);
        QCOMPARE(OvObject::CreateUniqueID(), first + 1);
        QCOMPARE(OvObject::GetInvalidID(), qint64(0));
    }

    void reserveMovesCounterPastLoadedIds()
    {
        const qint64 far = OvObject::CreateUniqueID() + 1000000;
        OvObject::ReserveUniqueIDsUpTo(far);
        // The reserved id itself counts as taken, so the next one is one above it.
        QCOMPARE(OvObject::CreateUniqueID(), far + 1);
        // Reserving below the counter never moves it back.
        OvObject::ReserveUniqueIDsUpTo(5);
        QCOMPARE(OvObject::CreateUniqueID(), far + 2);
        // No run hands out the largest id there is: read from a made-up file name, it is passed
        // over, and later ids neither stop nor wrap round to negative ones.
        OvObject::ReserveUniqueIDsUpTo(std::numeric_limits<qint64>::max());
        QCOMPARE(OvObject::CreateUniqueID(), far + 3);
    }

    void idsAreUniqueAcrossThreads()
    {
        // Each thread appends to its own vector, so the id counter is the only thing they contend
        // for. The vectors outlive the threads that write to them.
        QVector<qint64> ids[4];
        QVector<QThread*> threads;
        for (auto& v : ids) {
            threads.append(QThread::create([&v] {
                for (int i = 0; i < 5000; ++i)
                    v.append(OvObject::CreateUniqueID());
            }));
        }
        for (QThread* t : threads)
            t->start();
        // A QThread must have finished before it is deleted, and the vectors may be read only once
        // their writers have ended.
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QSet<qint64> all;
        for (const auto& v : ids)
            for (qint64 id : v)
                all.insert(id);
        // Four threads draw 5000 ids each. An id handed out twice would collapse in the set and
        // leave fewer than 20000.
        QCOMPARE(all.size(), 20000);
    }

    void registryLookups()
    {
        OvRuntimeClass* object = OvRuntimeClass::FromName("OvObject");
        QCOMPARE(object, OvObject::GetThisClass());
        QCOMPARE(object->m_pBaseClass, static_cast<OvRuntimeClass*>(nullptr));
        QVERIFY(!OvRuntimeClass::FromName("ovobject"));
        QVERIFY(!OvRuntimeClass::FromName("NoSuchClass"));
        QVERIFY(!OvRuntimeClass::FromName(static_cast<const char*>(nullptr)));
        // Wide names find nothing, even for classes that are registered under the same narrow
        // name.
        QVERIFY(!OvRuntimeClass::FromName(L"OvObject"));
        QVERIFY(!OvRuntimeClass::InstanceObject(L"OvTask"));

        // The first registration of a name wins.
        QCOMPARE(OvRuntimeClass::FromName("OvTask"), OvTask::GetThisClass());
        int taskRecords = 0;
        for (OvRuntimeClass* r : OvRuntimeClassModule::Instance()->GetRuntimeClasses())
            taskRecords += qstrcmp(r->m_lpszClassName, "OvTask") == 0 ? 1 : 0;
        // The losing record must also stay out of the module's list, not merely lose the lookup.
        QCOMPARE(taskRecords, 1);

        for (const char* name : {"OvFamilyObject", "OvTaskParameter", "OvTask"}) {
            OvRuntimeClass* r = OvRuntimeClass::FromName(name);
            // Ends the test on a missing class before its record is dereferenced below.
            QVERIFY2(r, name);
            QCOMPARE(r->m_pBaseClass, OvObject::GetThisClass());
        }
    }

    void creationByName()
    {
        QVERIFY(!OvRuntimeClass::InstanceObject("OvObject"));
        // The factory's exception must not reach the caller; it comes back as null, as an unknown
        // name does.
        QVERIFY(!OvRuntimeClass::InstanceObject("TestThrowing"));
        QVERIFY(!OvRuntimeClass::InstanceObject("Unknown"));

        const qint64 before = OvObject::CreateUniqueID();
        std::unique_ptr<OvObject> obj(OvRuntimeClass::InstanceObject("OvTask"));
        auto* task = dynamic_cast<OvTask*>(obj.get());
        QVERIFY(task);
        // A created task draws a fresh id from the counter, while the parameter below keeps 0, the
        // invalid id.
        QVERIFY(task->GetID() > before);
        QVERIFY(!task->GetParameter());

        std::unique_ptr<OvObject> param(OvRuntimeClass::InstanceObject("OvTaskParameter"));
        QVERIFY(param);
        QCOMPARE(param->GetID(), qint64(0));
        QVERIFY(!static_cast<OvTaskParameter*>(param.get())->IsParamValid());
    }

    void kindTests()
    {
        OvTask task;
        XtrObjectOther other;
        QVERIFY(task.IsKindOf(OvObject::GetThisClass()));
        QVERIFY(task.IsKindOf(OvTask::GetThisClass()));
        QVERIFY(!task.IsClass(OvObject::GetThisClass()));
        QVERIFY(task.IsClass(OvTask::GetThisClass()));
        // XtrObjectOther and OvTaskProcess answer with OvObject's own record, so a kind test
        // cannot tell them from a plain OvObject.
        QVERIFY(other.IsClass(OvObject::GetThisClass()));
        QVERIFY(!other.IsKindOf(OvTask::GetThisClass()));
        QVERIFY(OvTaskProcess().IsClass(OvObject::GetThisClass()));
        QVERIFY(OvTask::GetThisClass()->IsDerivedFrom(OvObject::GetThisClass()));
        QVERIFY(!OvObject::GetThisClass()->IsDerivedFrom(OvTask::GetThisClass()));
    }

    void objectSerializeAndVersion()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("o.bin"));
        {
            // The inner block destroys the storing archive before the file is opened for loading.
            OrveArchive ar(path, OrveArchive::eStore);
            ar << static_cast<quint16>(2) << QStringLiteral("other") << static_cast<qint64>(99);
        }
        OvObject o;
        o.SetName(QStringLiteral("mine"));
        o.SetID(7);
        {
            OrveArchive ar(path, OrveArchive::eLoad);
            // A refused load must leave the object untouched: neither the stored name nor the id
            // 99 may show up in it.
            QVERIFY(!o.Serialize(ar));
        }
        QCOMPARE(o.GetName(), QStringLiteral("mine"));
        QCOMPARE(o.GetID(), qint64(7));

        // Assignment copies the name only.
        OvObject copy;
        copy.SetID(3);
        copy = o;
        QCOMPARE(copy.GetName(), QStringLiteral("mine"));
        QCOMPARE(copy.GetID(), qint64(3));
    }

    void familyLinks()
    {
        auto* root = new OvFamilyObject;
        auto* a = new OvFamilyObject(root);
        auto* b = new OvFamilyObject(root);
        auto* a1 = new OvFamilyObject(a);
        a1->SetID(42);
        QCOMPARE(root->GetHeadChild(), a);
        QCOMPARE(root->GetTailChild(), b);
        QVERIFY(root->AddFamilyChild(a)); // already a child: true, nothing changes
        QCOMPARE(root->GetHeadChild(), a);
        QVERIFY(root->IsFamilyDescent(a1));
        QVERIFY(!root->IsFamilyChild(a1));
        // The root itself is not counted: a and b make 2, and a1 below a makes 3 when descendants
        // are included.
        QCOMPARE(root->GetFamilyMemberSize(root, false), qint64(2));
        QCOMPARE(root->GetFamilyMemberSize(root, true), qint64(3));

        // No cycles: a descendant cannot become the parent.
        a->SetFamilyParent(a1);
        QCOMPARE(a->GetFamilyParent(), root);

        // Moving a1 under b unlinks it from a.
        a1->SetFamilyParent(b);
        QCOMPARE(a1->GetFamilyParent(), b);
        QVERIFY(!a->GetHeadChild());
        QCOMPARE(b->GetHeadChild(), a1);

        // The search goes below direct children: a1, with id 42, hangs under b by now. A second
        // call finds nothing and returns false.
        QVERIFY(root->RemoveFamilyChildByID(42));
        QVERIFY(!b->GetHeadChild());
        QVERIFY(!root->RemoveFamilyChildByID(42));

        OvFamilyObject* cursor = root->GetHeadChild();
        QCOMPARE(root->GetNextChild(cursor), b);
        // The call sets the pointer it is given to null, so a copy is passed. The variable a keeps
        // its old value and is not used again.
        OvFamilyObject* toRemove = a;
        QVERIFY(root->RemoveFamilyChild(toRemove));
        QVERIFY(!toRemove);
        QCOMPARE(root->GetHeadChild(), b);
        QVERIFY(!b->GetPrevSibling());
        delete root; // deletes b as well; ASan reports any double delete
    }

    void tasks()
    {
        int deletions = 0;
        {
            OvTask task;
            task.SetParameter(new CountingParameter(&deletions));
            QVERIFY(task.GetParameter()->IsParamValid());
        }
        // Exactly 1 shows that the task deletes its parameter, and does so once.
        QCOMPARE(deletions, 1);

        OvTaskProcess empty;
        QVERIFY(empty.Execute());
        empty.PushBackTask(nullptr);
        QVERIFY(empty.GetTasks().empty());

        int runs = 0;
        OvTaskProcess process;
        auto* first = new CountingTask(&runs);
        // A QPointer turns null when its object is destroyed, which shows below that
        // RemoveAllTasks deletes the tasks and does not just forget them.
        QPointer<OvTask> watch(first);
        process.PushBackTask(first);
        process.PushBackTask(new CountingTask(&runs));
        QVERIFY(process.Execute());
        QCOMPARE(runs, 2);
        process.RemoveAllTasks();
        QVERIFY(watch.isNull());
        QVERIFY(process.GetTasks().empty());
    }
};

QTEST_GUILESS_MAIN(TestRuntimeClass)
#include "tst_runtimeclass.moc"
