#include "OvAppTestSupport.h"

#include "OvDataMsgRoute.h"
#include "OvDataObjectsManager.h"
#include "OvEventsLogManager.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "OvSaveTransaction.h"
#include "OvScatteredPoints.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// Hears the events log of every project the route makes, as the events-log panel does.
class LogListener : public OvTestTree
{
public:
    LogListener() : OvTestTree(4, false) {}
    void UpdateView(void* sender, EUpdateMessage code, void* data) override
    {
        OvTestTree::UpdateView(sender, code, data);
        if (code == eNewProject && GetProject()) {
            QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                             [this](const OvEventsLog* entry) {
                                 if (entry->GetEventsLogType() == OvEventsLog::eWarning)
                                     warnings << entry->GetEventsDetail();
                                 delete entry;
                             });
        }
    }
    QStringList warnings;
};

OvTDataMatrix2D<double> matrix(double first)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = 1.70141e38;
    m.Create(3, 2);
    for (quint32 i = 0; i < 6; ++i)
        m.data.get()[i] = first + 0.25 * i;
    return m;
}

std::vector<Ov3DPoint> points(double z)
{
    return {Ov3DPoint(500000.0, 4100000.0, z), Ov3DPoint(500250.5, 4100125.25, z + 1.5)};
}

// The objects and their values, the data tree, the window records and each window's
// content, as a freshly opened project gives them.
QStringList loadedState()
{
    QStringList lines;
    OvProject* project = GetProject();
    std::vector<qint64> ids = project->GetDataObjectManager()->GetIDs();
    std::sort(ids.begin(), ids.end());
    // Ids differ from one project to the next; their order does not.
    for (size_t i = 0; i < ids.size(); ++i) {
        OvDataObject* object = project->FindDataObj(ids[i]);
        if (!object) {
            lines << QStringLiteral("missing object %1").arg(i);
            continue;
        }
        QString line = QStringLiteral("%1 %2 %3:").arg(i).arg(QLatin1String(object->GetRuntimeClass()->m_lpszClassName), object->GetName());
        if (auto* set = dynamic_cast<OvScatteredPoints*>(object)) {
            std::vector<Ov3DPoint> values;
            if (!set->GetScatteredPoints(values))
                line += QStringLiteral(" no values");
            for (const Ov3DPoint& p : values)
                line += QStringLiteral(" %1,%2,%3").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17).arg(p.z, 0, 'g', 17);
        } else if (auto* surface = dynamic_cast<OvSurface*>(object)) {
            OvTDataMatrix2D<double> values;
            if (!surface->GetGridDataArray(values))
                line += QStringLiteral(" no values");
            for (quint64 i = 0; i < values.GetCellCount(); ++i)
                line += QStringLiteral(" %1").arg(values.data.get()[i], 0, 'g', 17);
        }
        lines << line;
    }
    OvTreeView* tree = GetViewsManager()->GetDataTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        lines << QStringLiteral("item ") + tree->topLevelItem(i)->text(0);
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    for (const OvMdiWindowRecord& record : windows->GetWindowRecords()) {
        QString line = QStringLiteral("window %1 %2").arg(record.id).arg(record.name);
        if (windows->SlotOpenWindow(record.type, record.id))
            line += QStringLiteral(": ") + static_cast<OvTestWindow*>(windows->GetMdiWindow(record.id))->note;
        lines << line;
    }
    return lines;
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// What a save leaves only while it runs: staging files, backups, commit records.
QStringList saveLeftovers(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("\\.(stage|previous)\\d+$|\\.commit"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(pattern);
}

} // namespace

// A save killed before any one of its file operations: the next open gives the
// state saved before or the new one, whole, and leaves nothing of the save behind.
class TestInterruptedSave : public QObject
{
    Q_OBJECT

    OvPromptRecorder m_prompts;
    QTemporaryDir m_dir;
    std::unique_ptr<OvTestMainWindow> m_main;
    std::unique_ptr<OvTestTree> m_data;
    std::unique_ptr<OvTestTree> m_windows;
    std::unique_ptr<LogListener> m_log;

    template <class T>
    T* addObject(T* object, const QString& name)
    {
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(name);
        GetViewsManager()->slotAddDataObj(object);
        return object;
    }

    static OvSurface* makeSurface(OvSurface* surface, double first)
    {
        OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        info->colCount = 3;
        info->rowCount = 2;
        info->invalidValue = 1.70141e38;
        surface->SetGridDataArray(matrix(first));
        return surface;
    }

    // Saves a project with folders, points, two surfaces and a window in folder, then
    // changes it as a user would: a folder removed and one added, the points and a
    // surface replaced, a surface renamed, the window changed and a second one opened.
    void saveAndChange(const QString& folder)
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        addObject(new OvFolderObject, QStringLiteral("Wells"));
        OvFolderObject* faults = addObject(new OvFolderObject, QStringLiteral("Faults"));
        auto* set = addObject(new OvScatteredPoints, QStringLiteral("tops"));
        QVERIFY(set->SetScatteredPoints(points(-1200.0)));
        OvSurface* top = makeSurface(addObject(new OvSurface, QStringLiteral("top")), 4100.0);
        OvSurface* base = makeSurface(addObject(new OvSurface, QStringLiteral("base")), -3.5e-6);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("old view");
        QVERIFY(QDir().mkpath(folder));
        m_prompts.files << folder + QStringLiteral("/crash.orve");
        QVERIFY(ovAppRoute()->SaveProject());

        qint64 removed = faults->GetID();
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
        addObject(new OvFolderObject, QStringLiteral("Horizons"));
        QVERIFY(set->SetScatteredPoints(points(-1300.0)));
        top->SetGridDataArray(matrix(4200.0));
        base->SetName(QStringLiteral("base renamed"));
        window->note = QStringLiteral("new view");
        static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(3001, 4343))->note = QStringLiteral("face");
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
    }

    // Opens the project file of folder anew and gives its state.
    QStringList openedState(const QString& folder)
    {
        m_log->warnings.clear();
        ovAppRoute()->SetModifiedFlag(false);
        if (!ovAppRoute()->LoadProject(folder + QStringLiteral("/crash.orve")))
            return {QStringLiteral("not opened")};
        return loadedState();
    }

    void unload()
    {
        OvSaveTransaction::SetFileOperationHook(nullptr);
        ovAppRoute()->SetModifiedFlag(false);
        QVERIFY(ovAppRoute()->UnloadProject());
    }

private slots:
    void init()
    {
        m_main = std::make_unique<OvTestMainWindow>();
        m_data = std::make_unique<OvTestTree>(1, true);
        m_windows = std::make_unique<OvTestTree>(3, false);
        m_windows->m_bClearOnUnload = true;
        m_log = std::make_unique<LogListener>();
        m_prompts.clear();
    }

    void cleanup()
    {
        unload();
        m_log.reset();
        m_windows.reset();
        m_data.reset();
        m_main.reset();
    }

    void everyCrashPointOpensWhole()
    {
        // The old and the new state as opened from a save that ran to its end.
        const QString complete = m_dir.filePath(QStringLiteral("complete"));
        saveAndChange(complete);
        const QString before = m_dir.filePath(QStringLiteral("before"));
        copyFolder(complete, before);
        int operations = 0;
        OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            ++operations;
            return true;
        });
        QVERIFY(ovAppRoute()->SaveProject());
        unload();
        const QStringList oldState = openedState(before);
        const QStringList newState = openedState(complete);
        QVERIFY(m_log->warnings.isEmpty());
        QVERIFY(oldState != newState);
        QVERIFY2(!oldState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")), qPrintable(oldState.join('\n')));
        QVERIFY2(newState.contains(QStringLiteral("window 4343 Face Window1: face")), qPrintable(newState.join('\n')));
        unload();
        QVERIFY(operations > 20);

        int oldOnes = 0;
        int newOnes = 0;
        for (int k = 1; k <= operations; ++k) {
            const QString folder = m_dir.filePath(QStringLiteral("run%1").arg(k));
            const QString killed = m_dir.filePath(QStringLiteral("killed%1").arg(k));
            saveAndChange(folder);
            // The disk as the kill leaves it, before operation k.
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook(
                [&](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
                    if (++seen < k)
                        return true;
                    if (seen == k)
                        copyFolder(folder, killed);
                    return false;
                });
            QVERIFY(!ovAppRoute()->SaveProject());
            QCOMPARE(seen, k);
            unload();

            const bool leftBehind = !saveLeftovers(killed).isEmpty();
            const QStringList state = openedState(killed);
            const bool isOld = state == oldState;
            const bool isNew = state == newState;
            QVERIFY2(isOld || isNew, qPrintable(QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations)
                                                + state.join(QLatin1Char('\n'))));
            QVERIFY2(saveLeftovers(killed).isEmpty(), qPrintable(saveLeftovers(killed).join(' ')));
            // Whatever opening finished or dropped, it says so.
            if (isNew) {
                ++newOnes;
                QCOMPARE(m_log->warnings.size(), 1);
                QVERIFY2(m_log->warnings[0].contains(QStringLiteral("completed on opening")), qPrintable(m_log->warnings[0]));
            } else {
                ++oldOnes;
                QCOMPARE(m_log->warnings.size(), leftBehind ? 1 : 0);
                if (leftBehind)
                    QVERIFY2(m_log->warnings[0].contains(QStringLiteral("dropped on opening")), qPrintable(m_log->warnings[0]));
            }
            for (const QString& warning : m_log->warnings)
                QVERIFY(warning.contains(killed + QStringLiteral("/crash.orve")));
            unload();
        }
        qInfo("%d crash points: %d opened as saved before, %d as saved new, all whole", operations, oldOnes, newOnes);
        QVERIFY(oldOnes > 0 && newOnes > 0);
    }
};

OV_APP_TEST_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
