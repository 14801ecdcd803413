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
#include <QUrl>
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

// The folder as a killed process leaves it: its lock ("ov<id>_.lock") names a process that is
// gone, and so is stale. A link stays a link to the file of the same name.
void copyFolder(const QString& from, const QString& to)
{
    static const QRegularExpression lock(QStringLiteral("^ov\\d+_\\.lock$"));
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        const QFileInfo info(from + QLatin1Char('/') + name);
        if (lock.match(name).hasMatch())
            continue;
        if (info.isSymLink())
            QFile::link(QFileInfo(info.symLinkTarget()).fileName(), to + QLatin1Char('/') + name);
        else
            QFile::copy(info.filePath(), to + QLatin1Char('/') + name);
    }
}

// What a save leaves only while it runs: staging files and the names their writers hold
// them under, backups, commit records.
QStringList saveLeftovers(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("\\.(stage|previous)\\d+(\\..*)?$|\\.commit"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(pattern);
}

// Every file of the folder with its bytes; a link by what it leads to.
QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QFileInfo info(dir.filePath(name));
        files[name] = info.isSymLink() ? ("link to " + info.symLinkTarget().toUtf8()) : ovReadFile(dir.filePath(name));
    }
    return files;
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

    // A new project with folders, points, two surfaces and a window, to be saved in folder;
    // its values lie in the temporary folder until the first save.
    void makeProject(const QString& folder)
    {
        QVERIFY(ovAppRoute()->NewProject(false));
        addObject(new OvFolderObject, QStringLiteral("Wells"));
        addObject(new OvFolderObject, QStringLiteral("Faults"));
        auto* set = addObject(new OvScatteredPoints, QStringLiteral("tops"));
        QVERIFY(set->SetScatteredPoints(points(-1200.0)));
        makeSurface(addObject(new OvSurface, QStringLiteral("top")), 4100.0);
        makeSurface(addObject(new OvSurface, QStringLiteral("base")), -3.5e-6);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("old view");
        QVERIFY(QDir().mkpath(folder));
        m_prompts.files << folder + QStringLiteral("/crash.orve");
    }

    template <class T>
    static T* objectNamed(const QString& name)
    {
        for (const qint64 id : GetProject()->GetDataObjectManager()->GetIDs()) {
            OvDataObject* object = GetProject()->FindDataObj(id);
            if (object && object->GetName() == name)
                return dynamic_cast<T*>(object);
        }
        return nullptr;
    }

    // Saves the new project in folder, then changes it as a user would: a folder removed
    // and one added, the points and a surface replaced, a surface renamed, the window
    // changed and a second one opened.
    void saveAndChange(const QString& folder)
    {
        makeProject(folder);
        QVERIFY(ovAppRoute()->SaveProject());
        changeSaved();
    }

    void changeSaved()
    {
        qint64 removed = objectNamed<OvFolderObject>(QStringLiteral("Faults"))->GetID();
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
        addObject(new OvFolderObject, QStringLiteral("Horizons"));
        QVERIFY(objectNamed<OvScatteredPoints>(QStringLiteral("tops"))->SetScatteredPoints(points(-1300.0)));
        objectNamed<OvSurface>(QStringLiteral("top"))->SetGridDataArray(matrix(4200.0));
        objectNamed<OvSurface>(QStringLiteral("base"))->SetName(QStringLiteral("base renamed"));
        static_cast<OvTestWindow*>(GetMdiWindowsManager()->GetMdiWindow(4242))->note = QStringLiteral("new view");
        static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(3001, 4343))->note = QStringLiteral("face");
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
    }

    // The project as the save to be cut leaves it before it starts: a saved and changed
    // one, or a new one about to be saved for the first time, maybe over the project
    // file of another project (its window says so). A linked project's file is a link
    // to v3.orve beside it once saved.
    void beforeTheSave(const QString& folder, bool firstSave, bool overAnother, bool linked)
    {
        if (overAnother) {
            makeProject(folder);
            static_cast<OvTestWindow*>(GetMdiWindowsManager()->GetMdiWindow(4242))->note = QStringLiteral("replaced view");
            QVERIFY(ovAppRoute()->SaveProject());
            unload();
            m_prompts.answers << QMessageBox::Yes;
        }
        if (firstSave) {
            makeProject(folder);
            return;
        }
        makeProject(folder);
        QVERIFY(ovAppRoute()->SaveProject());
        if (linked) {
            QVERIFY(QFile::rename(folder + QStringLiteral("/crash.orve"), folder + QStringLiteral("/v3.orve")));
            QVERIFY(QFile::link(QStringLiteral("v3.orve"), folder + QStringLiteral("/crash.orve")));
        }
        changeSaved();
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

    void everyCrashPointOpensWhole_data()
    {
        QTest::addColumn<bool>("firstSave");
        QTest::addColumn<bool>("overAnother");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a saved project changed") << false << false << false;
        QTest::newRow("the first save of a new project") << true << false << false;
        QTest::newRow("the first save of a new project over another") << true << true << false;
        QTest::newRow("a saved project changed, its file a link") << false << false << true;
    }

    void everyCrashPointOpensWhole()
    {
        QFETCH(bool, firstSave);
        QFETCH(bool, overAnother);
        QFETCH(bool, linked);
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).split(QLatin1Char(' ')).last());
        // The old and the new state as opened from a save that ran to its end.
        const QString complete = root + QStringLiteral("/complete");
        beforeTheSave(complete, firstSave, overAnother, linked);
        const QString before = root + QStringLiteral("/before");
        copyFolder(complete, before);
        int operations = 0;
        OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            ++operations;
            return true;
        });
        QVERIFY(ovAppRoute()->SaveProject());
        unload();
        // A project never saved opens as nothing.
        const QStringList oldState = firstSave && !overAnother ? QStringList{QStringLiteral("not opened")} : openedState(before);
        const QStringList newState = openedState(complete);
        QVERIFY(m_log->warnings.isEmpty());
        QVERIFY(oldState != newState);
        QVERIFY2(!oldState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")), qPrintable(oldState.join('\n')));
        QVERIFY2(newState.contains(QStringLiteral("window 4242 3D Window1: old view")) || !firstSave, qPrintable(newState.join('\n')));
        QVERIFY2(newState.contains(QStringLiteral("window 4343 Face Window1: face")) || firstSave, qPrintable(newState.join('\n')));
        unload();
        QVERIFY(operations > 20);

        int oldOnes = 0;
        int newOnes = 0;
        int writerHeld = 0;
        for (int k = 1; k <= operations; ++k) {
            const QString folder = root + QStringLiteral("/run%1").arg(k);
            const QString killed = root + QStringLiteral("/killed%1").arg(k);
            beforeTheSave(folder, firstSave, overAnother, linked);
            // The disk as the kill leaves it, before operation k.
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook(
                [&](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                    if (++seen < k)
                        return true;
                    if (seen == k) {
                        copyFolder(folder, killed);
                        // The writer holds its bytes under its temporary name. Where the file
                        // system gives it an unnamed file, the name appears only while it
                        // commits; the kill leaves it as that moment, or another file system, would.
                        const QString held = killed + QLatin1Char('/') + QFileInfo(file).fileName();
                        if (operation == OvSaveTransaction::eWriteFile
                            && QDir(killed).entryList({QFileInfo(held).fileName() + QStringLiteral(".*")}).isEmpty()) {
                            // Qt's writers name it alike; an unnamed one is given its name when asked for it.
                            QTemporaryFile name(held);
                            name.setAutoRemove(false);
                            if (name.open() && name.write("half written") > 0 && QFileInfo::exists(name.fileName()))
                                ++writerHeld;
                        } else if (operation == OvSaveTransaction::eWriteFile) {
                            ++writerHeld;
                        }
                    }
                    return false;
                });
            QVERIFY(!ovAppRoute()->SaveProject());
            QCOMPARE(seen, k);
            unload();

            const bool leftBehind = !saveLeftovers(killed).isEmpty();
            const bool recorded = QFile::exists(killed + QStringLiteral("/crash.orve.commit"));
            const int unsavedValues = QDir(killed).entryList({QStringLiteral("*.tmp")}, QDir::Files).size();
            const QStringList state = openedState(killed);
            const bool isOld = state == oldState;
            const bool isNew = state == newState;
            QVERIFY2(isOld || isNew, qPrintable(QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations)
                                                + state.join(QLatin1Char('\n'))));
            QVERIFY2(saveLeftovers(killed).isEmpty(), qPrintable(saveLeftovers(killed).join(' ')));
            QVERIFY(!linked || QFileInfo(killed + QStringLiteral("/crash.orve")).isSymLink());
            QVERIFY(QDir(killed).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
            // Whatever opening finished or dropped, it says so.
            const QStringList saves = m_log->warnings.filter(QStringLiteral("was cut short"));
            if (isNew) {
                ++newOnes;
                // Killed once the save was complete, only the temporary folder's files were left to remove.
                QCOMPARE(saves.size(), recorded ? 1 : 0);
                if (recorded)
                    QVERIFY2(saves[0].contains(QStringLiteral("completed on opening")), qPrintable(saves[0]));
            } else {
                ++oldOnes;
                // A first save's leftovers go as well, though the project file it left is empty.
                QCOMPARE(saves.size(), leftBehind ? 1 : 0);
                if (!saves.isEmpty())
                    QVERIFY2(saves[0].contains(QStringLiteral("dropped on opening")), qPrintable(saves[0]));
            }
            const QStringList unsaved = m_log->warnings.filter(QStringLiteral("that no save took"));
            QCOMPARE(unsaved.size(), isOld && unsavedValues > 0 && !firstSave ? 1 : 0);
            if (!unsaved.isEmpty())
                QVERIFY2(unsaved[0].startsWith(QString::number(unsavedValues) + QLatin1Char(' ')), qPrintable(unsaved[0]));
            QCOMPARE(saves.size() + unsaved.size(), m_log->warnings.size());
            for (const QString& warning : m_log->warnings)
                QVERIFY(warning.contains(killed + QStringLiteral("/crash.orve")));
            unload();
        }
        qInfo("%s: %d crash points (%d with the writer holding its temporary name): %d opened as saved before, %d as "
              "saved new, all whole",
              QTest::currentDataTag(), operations, writerHeld, oldOnes, newOnes);
        QVERIFY(oldOnes > 0 && newOnes > 0);
        QVERIFY(writerHeld > 0);
    }

    void damagedOrForeignRecordIsRefused_data()
    {
        QTest::addColumn<QString>("recordSuffix");
        QTest::addColumn<QString>("text");
        // In the text: %P the project's file prefix, %O the folder beside the project's
        // (percent-encoded, relative), %A the same folder's absolute name.
        const QString head = QStringLiteral("ORVE SAVE RECORD 2\n");
        const QString end = QStringLiteral("end\n");
        QTest::newRow("removes through ..") << ".commit" << head + "remove\t%O%2Fthesis.tex\n" + end;
        QTest::newRow("removes an absolute name") << ".commit" << head + "remove\t%A%2Fthesis.tex\n" + end;
        QTest::newRow("replaces a target through ..")
            << ".commit" << head + "replace\t0\t%O%2Fthesis.tex.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("moves a file in from outside")
            << ".commit" << head + "replace\t1\t%O%2Fthesis.tex\t%P900.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("undoes over an outside target")
            << ".commit.undo" << head + "replace\t0\t%P907.ovobj.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("names a file through a linked folder") << ".commit" << head + "remove\tlinked%2Fthesis.tex\n" + end;
        QTest::newRow("keeps a backup outside")
            << ".commit" << head + "replace\t0\t%P901.ovobj.stage0\t%P901.ovobj\t%O%2Fthesis.tex\t7\t0\n" + end;
        QTest::newRow("removes the project's own name, a link leading out") << ".commit" << head + "remove\t%P999.ovobj\n" + end;
        QTest::newRow("moves in the project's own name, a link leading out")
            << ".commit" << head + "replace\t1\t%P999.ovobj\t%P902.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("removes a file of the folder that is not the project's") << ".commit" << head + "remove\tnotes.txt\n" + end;
        QTest::newRow("removes the lock of the project's files") << ".commit" << head + "remove\t%P.lock\n" + end;
        // Each check alone: the name starts as the project's but leads through its folder
        // "%Pd"; a plain name of the folder that is not the project's is replaced.
        QTest::newRow("removes a file of the folder through a folder named as the project's")
            << ".commit" << head + "remove\t%Pd%2F..%2Fnotes.txt\n" + end;
        QTest::newRow("replaces a file of the folder that is not the project's")
            << ".commit" << head + "replace\t0\tnotes.txt.stage0\tnotes.txt\t-\t7\t0\n" + end;
        QTest::newRow("an earlier version's move from the temporary folder")
            << ".commit" << "ORVE SAVE RECORD 1\nreplace\t1\t%O%2Fthesis.tex\t%P903.ovobj\t-\n" + end;
        QTest::newRow("a line with an empty name") << ".commit" << head + "replace\t0\t\t%P904.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("a wrong header") << ".commit" << "ORVE SAVE RECORD 9\nremove\t%P905.ovobj\n" + end;
        QTest::newRow("no end line") << ".commit" << head + "remove\t%P905.ovobj\n";
        QTest::newRow("a line of unknown kind") << ".commit" << head + "rename\t%P905.ovobj\t%P906.ovobj\n" + end;
    }

    // A record that names anything but the project's own files in its folder, or that was
    // not written whole, is not acted on: no file beside the project's folder or in it
    // changes, the project opens as saved, and the events log says why.
    void damagedOrForeignRecordIsRefused()
    {
        QFETCH(QString, recordSuffix);
        QFETCH(QString, text);
        const QString root = m_dir.filePath(QStringLiteral("refused/%1").arg(QTest::currentDataTag()));
        const QString folder = root + QStringLiteral("/project");
        const QString outside = root + QStringLiteral("/outside");
        saveAndChange(folder);
        QVERIFY(ovAppRoute()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        unload();
        const QStringList saved = openedState(folder);
        unload();

        QVERIFY(QDir().mkpath(outside));
        QVERIFY(ovWriteFile(outside + QStringLiteral("/thesis.tex"), "chapter"));
        QVERIFY(ovWriteFile(outside + QStringLiteral("/thesis.tex.stage0"), "nothing"));
        QVERIFY(ovWriteFile(folder + QStringLiteral("/notes.txt"), "the user's"));
        QVERIFY(ovWriteFile(folder + QStringLiteral("/notes.txt.stage0"), "the user's draft"));
        QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + prefix + QLatin1Char('d')));
        QVERIFY(ovWriteFile(folder + QLatin1Char('/') + prefix + QStringLiteral("900.ovobj.stage0"), "staged"));
        QVERIFY(QFile::link(QStringLiteral("../outside"), folder + QStringLiteral("/linked")));
        QVERIFY(QFile::link(QStringLiteral("../outside/thesis.tex"), folder + QLatin1Char('/') + prefix + QStringLiteral("999.ovobj")));
        text.replace(QStringLiteral("%P"), prefix)
            .replace(QStringLiteral("%O"), QStringLiteral("..%2Foutside"))
            .replace(QStringLiteral("%A"), QString::fromLatin1(QUrl::toPercentEncoding(outside)));
        const QString record = folder + QStringLiteral("/crash.orve") + recordSuffix;
        QVERIFY(ovWriteFile(record, text.toUtf8()));
        const QMap<QString, QByteArray> outsideBefore = filesOf(outside);
        const QMap<QString, QByteArray> projectBefore = filesOf(folder);

        QCOMPARE(openedState(folder), saved);
        QCOMPARE(m_log->warnings.size(), 1);
        QVERIFY2(m_log->warnings[0].startsWith(QStringLiteral("The save record %1 was not used: ").arg(record))
                     && m_log->warnings[0].endsWith(
                         QStringLiteral("Saving it is blocked until the record %1 is moved out of the folder.").arg(record)),
                 qPrintable(m_log->warnings[0]));
        // Nor does a save go over it.
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        m_prompts.boxes.clear();
        QVERIFY(!ovAppRoute()->SaveProject());
        QCOMPARE(m_prompts.boxes.size(), 1);
        QVERIFY2(m_prompts.boxes[0].contains(record), qPrintable(m_prompts.boxes[0]));
        unload();
        QCOMPARE(filesOf(outside), outsideBefore);
        QCOMPARE(filesOf(folder), projectBefore);
    }

    // A save whose record is in place but whose staged files are not all there any more
    // cannot be finished: it is undone where every old file can come back, and the project
    // is not opened where even that cannot be done, with nothing changed.
    void unfinishableSaveIsUndoneOrNotOpened_data()
    {
        QTest::addColumn<bool>("backupLost");
        QTest::newRow("a staged file lost") << false;
        QTest::newRow("a staged file and a replaced target's backup lost") << true;
    }

    void unfinishableSaveIsUndoneOrNotOpened()
    {
        QFETCH(bool, backupLost);
        const QString folder = m_dir.filePath(QStringLiteral("unfinishable/%1").arg(QTest::currentDataTag()));
        const QString before = folder + QStringLiteral("-before");
        saveAndChange(folder);
        copyFolder(folder, before);
        // Killed after the first target was replaced.
        struct Replaced
        {
            QString staged;
            QString target;
        };
        QList<Replaced> replaced;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to) {
            if (operation == OvSaveTransaction::eRenameFile && file.contains(QStringLiteral(".stage"))
                && !to.endsWith(QStringLiteral(".commit")))
                replaced.append({file, to});
            return replaced.size() < 2;
        });
        QVERIFY(!ovAppRoute()->SaveProject());
        unload();
        QCOMPARE(replaced.size(), 2);
        QVERIFY(QFile::exists(folder + QStringLiteral("/crash.orve.commit")));
        QVERIFY(QFile::remove(replaced[1].staged));
        const QStringList backups = QDir(folder).entryList({QFileInfo(replaced[0].target).fileName() + QStringLiteral(".previous*")});
        QCOMPARE(backups.size(), 1);
        if (backupLost)
            QVERIFY(QFile::remove(folder + QLatin1Char('/') + backups[0]));
        const QMap<QString, QByteArray> cut = filesOf(folder);

        const QStringList oldState = openedState(before);
        unload();
        m_prompts.boxes.clear();
        const QStringList state = openedState(folder);
        if (backupLost) {
            QCOMPARE(state, QStringList{QStringLiteral("not opened")});
            QCOMPARE(m_prompts.boxes.size(), 1);
            QVERIFY2(m_prompts.boxes[0].contains(folder + QStringLiteral("/crash.orve.commit"))
                         && m_prompts.boxes[0].endsWith(QStringLiteral("The project was not opened.")),
                     qPrintable(m_prompts.boxes[0]));
            QCOMPARE(filesOf(folder), cut);
        } else {
            QCOMPARE(state, oldState);
            QVERIFY(m_log->warnings.filter(QStringLiteral("dropped on opening")).size() == 1);
            QVERIFY(saveLeftovers(folder).isEmpty());
        }
    }
};

OV_APP_TEST_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
