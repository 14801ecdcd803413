#include "OvAppTestSupport.h"

#include "OvDataMsgRoute.h"
#include "OvDataObjectsManager.h"
#include "OvEventsLogManager.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "OvProjectLock.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"
#include "OvScatteredPoints.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        // An object the data tree does not show is missing to the user.
        if (!GetViewsManager()->GetDataTree()->FindObjNode(ids[i]))
            line += QStringLiteral(" missing from the data tree");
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

// Acts as the user of that number (and the group of that number) while it lives, then as the
// user before; does nothing where the test does not run as root.
class EffectiveUser
{
public:
    static constexpr uid_t kNobody = 65534;
    explicit EffectiveUser(uid_t user) : m_active(::getuid() == 0), m_user(::geteuid()), m_group(::getegid())
    {
        m_ok = !m_active || become(user, user);
    }
    ~EffectiveUser()
    {
        // Back to the user before, or nothing later in the test could be trusted.
        if (m_active && !become(m_user, m_group))
            std::abort();
    }
    EffectiveUser(const EffectiveUser&) = delete;
    EffectiveUser& operator=(const EffectiveUser&) = delete;
    bool ok() const { return m_ok; }

private:
    // Only root changes the group: root first, then the group, then the user.
    static bool become(uid_t user, gid_t group) { return ::seteuid(0) == 0 && ::setegid(group) == 0 && ::seteuid(user) == 0; }

    bool m_active;
    uid_t m_user;
    gid_t m_group;
    bool m_ok = true;
};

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
    std::unique_ptr<OvWarningsListener> m_log;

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

    // The names a saved project file has in its folder besides crash.orve: none, crash.orve
    // being a link to v3.orve beside it, or a copy of it, copy.orve, made after its save; that
    // copy another user's, which the user who saves (nobody, the folder given to it) cannot read,
    // or one still being made while the save runs, its list of objects cut short (the whole
    // copy waits in "<folder>.copy" to be finished after the save).
    enum ENames { ePlain, eLinked, eCopied, eCopiedUnreadable, eCopyBeingMade };

    static void giveNames(const QString& folder, ENames names)
    {
        const QString saved = folder + QStringLiteral("/crash.orve");
        const QString copy = folder + QStringLiteral("/copy.orve");
        if (names == eLinked) {
            QVERIFY(QFile::rename(saved, folder + QStringLiteral("/v3.orve")));
            QVERIFY(QFile::link(QStringLiteral("v3.orve"), saved));
        } else if (names == eCopied) {
            QVERIFY(QFile::copy(saved, copy));
        } else if (names == eCopiedUnreadable) {
            const QDir dir(folder);
            const QStringList given = dir.entryList(QDir::Files | QDir::Hidden) << QStringLiteral(".");
            for (const QString& name : given)
                QVERIFY(::chown(QFile::encodeName(dir.filePath(name)).constData(), EffectiveUser::kNobody, EffectiveUser::kNobody) == 0);
            QVERIFY(QFile::copy(saved, copy));
            QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        } else if (names == eCopyBeingMade) {
            const QByteArray whole = ovReadFile(saved);
            std::vector<qint64> ids = GetProject()->GetDataObjectManager()->GetIDs();
            QVERIFY(!ids.empty());
            const int at = whole.indexOf(OvBytes().i64(*std::min_element(ids.begin(), ids.end())).bytes, 8);
            QVERIFY(at > 0);
            QVERIFY(ovWriteFile(copy, whole.left(at + 8)));
            QVERIFY(ovWriteFile(folder + QStringLiteral(".copy"), whole));
        }
    }

    // The copy being made beside the project file in madeIn is finished in folder.
    static void finishCopy(const QString& folder, const QString& madeIn)
    {
        if (QFile::exists(madeIn + QStringLiteral(".copy")))
            QVERIFY(ovWriteFile(folder + QStringLiteral("/copy.orve"), ovReadFile(madeIn + QStringLiteral(".copy"))));
    }

    // The project as the save to be cut leaves it before it starts: a saved and changed
    // one, or a new one about to be saved for the first time, maybe over the project
    // file of another project (its window says so), which has the names given. The save
    // goes through the name savedThrough.
    void beforeTheSave(const QString& folder, bool firstSave, bool overAnother, ENames names = ePlain,
                       const QString& savedThrough = QStringLiteral("crash.orve"))
    {
        if (overAnother) {
            makeProject(folder);
            static_cast<OvTestWindow*>(GetMdiWindowsManager()->GetMdiWindow(4242))->note = QStringLiteral("replaced view");
            QVERIFY(ovAppRoute()->SaveProject());
            unload();
            giveNames(folder, names);
            m_prompts.answers << QMessageBox::Yes;
        }
        if (firstSave) {
            makeProject(folder);
            m_prompts.files.last() = folder + QLatin1Char('/') + savedThrough;
            return;
        }
        makeProject(folder);
        QVERIFY(ovAppRoute()->SaveProject());
        giveNames(folder, names);
        GetProject()->SetProjectFileName(folder + QLatin1Char('/') + savedThrough);
        changeSaved();
    }

    // Opens the project file name of folder anew and gives its state.
    QStringList openedState(const QString& folder, const QString& name = QStringLiteral("crash.orve"))
    {
        m_log->warnings.clear();
        ovAppRoute()->SetModifiedFlag(false);
        if (!ovAppRoute()->LoadProject(folder + QLatin1Char('/') + name))
            return {QStringLiteral("not opened")};
        return loadedState();
    }

    void unload()
    {
        OvSaveTransaction::SetFileOperationHook(nullptr);
        OvSaveTransaction::SetFileOperationFault(nullptr);
        ovAppRoute()->SetModifiedFlag(false);
        QVERIFY(ovAppRoute()->UnloadProject());
    }

    // The folder of a table row, named after its data tag.
    QString rowFolder(const QString& table) const
    {
        static const QRegularExpression apart(QStringLiteral("[^A-Za-z0-9]+"));
        return m_dir.filePath(table + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(apart, QStringLiteral("-")));
    }

    static bool hasRecord(const QString& folder)
    {
        return !QDir(folder).entryList({QStringLiteral("*.commit"), QStringLiteral("*.commit.undo")}, QDir::Files).isEmpty();
    }

    // A crash point's folders go once it is checked: a table then needs the room of a few projects only.
    static void dropPoint(const QString& run, const QString& killed)
    {
        QVERIFY(QDir(run).removeRecursively() && QDir(killed).removeRecursively());
        QFile::remove(run + QStringLiteral(".copy"));
    }

private slots:
    void init()
    {
        m_main = std::make_unique<OvTestMainWindow>();
        m_data = std::make_unique<OvTestTree>(1, true);
        m_windows = std::make_unique<OvTestTree>(3, false);
        m_windows->m_bClearOnUnload = true;
        m_log = std::make_unique<OvWarningsListener>();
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
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("savedThrough");
        QTest::addColumn<QString>("openedFirst");
        const QString crash = QStringLiteral("crash.orve");
        const QString target = QStringLiteral("v3.orve");
        QTest::newRow("a saved project changed") << false << false << int(ePlain) << crash << crash;
        QTest::newRow("the first save of a new project") << true << false << int(ePlain) << crash << crash;
        QTest::newRow("the first save of a new project over another") << true << true << int(ePlain) << crash << crash;
        QTest::newRow("a saved project changed, its file a link") << false << false << int(eLinked) << crash << crash;
        QTest::newRow("saved through a link, opened first through the file it leads to")
            << false << false << int(eLinked) << crash << target;
        QTest::newRow("saved through the file a link leads to, opened first through the link")
            << false << false << int(eLinked) << target << crash;
        QTest::newRow("a saved project changed, opened first through a copy of its file")
            << false << false << int(eCopied) << crash << QStringLiteral("copy.orve");
        QTest::newRow("a saved project changed beside a copy of its file only another user can read, opened first through it")
            << false << false << int(eCopiedUnreadable) << crash << QStringLiteral("copy.orve");
        QTest::newRow("a saved project changed while a copy of its file is being made, opened first through it")
            << false << false << int(eCopyBeingMade) << crash << QStringLiteral("copy.orve");
        QTest::newRow("the first save of a new project over a copy of another's file, that one opened first")
            << true << true << int(eCopied) << QStringLiteral("copy.orve") << crash;
        QTest::newRow("the first save of a new project over another, through a link")
            << true << true << int(eLinked) << crash << crash;
    }

    // After each cut the project is opened under the name opened first, then under the name
    // saved through, then again: every opening is whole (the name opened first gives what it
    // gives from the old or the new files), all of them of one save, and the last two equal.
    void everyCrashPointOpensWhole()
    {
        QFETCH(bool, firstSave);
        QFETCH(bool, overAnother);
        QFETCH(int, names);
        QFETCH(QString, savedThrough);
        QFETCH(QString, openedFirst);
        const bool otherName = openedFirst != savedThrough;
        // Where the copy is another user's, the saves are nobody's, and the openings its owner's.
        const uid_t saver = names == eCopiedUnreadable ? EffectiveUser::kNobody : ::geteuid();
        if (names == eCopiedUnreadable) {
            if (::geteuid() != 0)
                QSKIP("a copy of one user that another cannot read: needs root");
            QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther));
        }
        const QString root = rowFolder(QStringLiteral("crash"));
        // The old and the new state as opened from a save that ran to its end.
        const QString complete = root + QStringLiteral("/complete");
        beforeTheSave(complete, firstSave, overAnother, ENames(names), savedThrough);
        const QString before = root + QStringLiteral("/before");
        copyFolder(complete, before);
        int operations = 0;
        OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            ++operations;
            return true;
        });
        bool saved = false;
        {
            const EffectiveUser user(saver);
            QVERIFY(user.ok());
            saved = ovAppRoute()->SaveProject();
        }
        QVERIFY(saved);
        unload();
        finishCopy(before, complete);
        finishCopy(complete, complete);
        // A project never saved opens as nothing.
        const QStringList notOpened{QStringLiteral("not opened")};
        const QStringList oldFirst = firstSave && !overAnother ? notOpened : openedState(before, openedFirst);
        unload();
        const QStringList oldState = firstSave && !overAnother ? notOpened : openedState(before, savedThrough);
        unload();
        const QStringList newFirst = openedState(complete, openedFirst);
        // A copy opened after the project removed an object shows it, and says why it stands at the top.
        if (names == eCopied && !firstSave)
            QVERIFY2(m_log->warnings.filter(QStringLiteral("did not show 1 of its objects (\"Faults\"), which are put at the top")).size() == 1,
                     qPrintable(m_log->warnings.join('\n')));
        unload();
        const QStringList newState = openedState(complete, savedThrough);
        QVERIFY(m_log->warnings.isEmpty());
        QVERIFY(oldState != newState);
        // Every name opens the project whole, before the save and after it: a copy of a project
        // file beside it keeps the files it names.
        QList<QStringList> whole{newFirst, newState};
        if (!firstSave || overAnother)
            whole << oldFirst << oldState;
        for (const QStringList& opened : whole)
            QVERIFY2(opened != notOpened && !opened.join(QLatin1Char('\n')).contains(QStringLiteral("missing")),
                     qPrintable(opened.join('\n')));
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
            beforeTheSave(folder, firstSave, overAnother, ENames(names), savedThrough);
            // The disk as the kill leaves it, before operation k.
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook(
                [&](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                    if (++seen < k)
                        return true;
                    if (seen == k) {
                        const EffectiveUser owner(0);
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
            {
                const EffectiveUser user(saver);
                QVERIFY(user.ok());
                saved = ovAppRoute()->SaveProject();
            }
            QVERIFY(!saved);
            QCOMPARE(seen, k);
            unload();
            finishCopy(killed, folder);

            const bool leftBehind = !saveLeftovers(killed).isEmpty();
            const bool recorded = hasRecord(killed);
            const int unsavedValues = QDir(killed).entryList({QStringLiteral("*.tmp")}, QDir::Files).size();
            const QString cut = QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations);
            const QStringList first = openedState(killed, openedFirst);
            QStringList warnings = m_log->warnings;
            QStringList state = first;
            if (otherName) {
                unload();
                state = openedState(killed, savedThrough);
                warnings += m_log->warnings;
            }
            const bool isOld = state == oldState;
            const bool isNew = state == newState;
            QVERIFY2(isOld || isNew, qPrintable(cut + state.join(QLatin1Char('\n'))));
            QVERIFY2(first == (isOld ? oldFirst : newFirst), qPrintable(cut + first.join(QLatin1Char('\n'))));
            QVERIFY2(saveLeftovers(killed).isEmpty(), qPrintable(saveLeftovers(killed).join(' ')));
            QVERIFY(names != eLinked || QFileInfo(killed + QStringLiteral("/crash.orve")).isSymLink());
            QVERIFY(QDir(killed).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
            // Whatever opening finished or dropped, it says so, and no record is refused.
            const QStringList saves = warnings.filter(QStringLiteral("was cut short"));
            QVERIFY2(warnings.filter(QStringLiteral("was not used")).isEmpty(), qPrintable(cut + warnings.join('\n')));
            for (const QString& save : saves)
                QVERIFY2(save.contains(isNew ? QStringLiteral("completed on opening") : QStringLiteral("dropped on opening")),
                         qPrintable(cut + save));
            if (isNew) {
                ++newOnes;
                // Killed once the save was complete, only the temporary folder's files were left to remove.
                QCOMPARE(saves.size(), recorded ? 1 : 0);
            } else {
                ++oldOnes;
                // A first save's leftovers go as well, though the project file it left is empty.
                QCOMPARE(saves.isEmpty(), !leftBehind);
            }
            if (!otherName) {
                QCOMPARE(saves.size(), saves.isEmpty() ? 0 : 1);
                const QStringList unsaved = warnings.filter(QStringLiteral("that no save took"));
                QCOMPARE(unsaved.size(), isOld && unsavedValues > 0 && !firstSave ? 1 : 0);
                if (!unsaved.isEmpty())
                    QVERIFY2(unsaved[0].startsWith(QString::number(unsavedValues) + QLatin1Char(' ')), qPrintable(unsaved[0]));
                QCOMPARE(saves.size() + unsaved.size(), warnings.size());
                for (const QString& warning : warnings)
                    QVERIFY(warning.contains(killed + QLatin1Char('/') + openedFirst));
            } else {
                // Opened again under the name saved through, it is as before and nothing is left to say.
                unload();
                QCOMPARE(openedState(killed, savedThrough), state);
                QVERIFY2(m_log->warnings.isEmpty(), qPrintable(m_log->warnings.join('\n')));
            }
            unload();
            dropPoint(folder, killed);
        }
        qInfo("%s: %d crash points (%d with the writer holding its temporary name): %d opened as saved before, %d as "
              "saved new, all whole",
              QTest::currentDataTag(), operations, writerHeld, oldOnes, newOnes);
        QVERIFY(oldOnes > 0 && newOnes > 0);
        QVERIFY(writerHeld > 0);
    }

    void failedSaveUndoneAtEveryCrashPoint_data()
    {
        QTest::addColumn<bool>("overAnother");
        QTest::newRow("a saved project changed") << false;
        QTest::newRow("a new project saved over another") << true;
    }

    // A save whose replacement of a file fails after the project file was replaced is undone;
    // killed at any point of that undo, the next opening finishes it: the project opens whole as
    // it was saved before, no record is refused, and nothing of the save is left.
    void failedSaveUndoneAtEveryCrashPoint()
    {
        QFETCH(bool, overAnother);
        const QString root = rowFolder(QStringLiteral("failed"));
        // The window records go late: the files before them, the project file among them, are
        // replaced, and the undo begins after the operation that fails.
        QStringList replaced;
        int operations = 0;
        int failedOperation = 0;
        const auto failing = [&](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
            if (operation != OvSaveTransaction::eRenameFile || to.endsWith(QStringLiteral(".commit")))
                return false;
            replaced << QFileInfo(to).fileName();
            const bool fails = to.endsWith(QStringLiteral("winmdi.ovmdi"));
            if (fails && failedOperation == 0)
                failedOperation = operations;
            return fails;
        };
        const QString before = root + QStringLiteral("/before");
        beforeTheSave(before, overAnother, overAnother);
        OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            ++operations;
            return true;
        });
        OvSaveTransaction::SetFileOperationFault(failing);
        m_prompts.boxes.clear();
        QVERIFY(!ovAppRoute()->SaveProject());
        QVERIFY(!m_prompts.boxes.isEmpty() && m_prompts.boxes.last().endsWith(QStringLiteral("The project was not saved.")));
        unload();
        const int failedAt = replaced.indexOf(QRegularExpression(QStringLiteral(".*winmdi\\.ovmdi")));
        QVERIFY2(failedAt > replaced.indexOf(QStringLiteral("crash.orve")) && replaced.indexOf(QStringLiteral("crash.orve")) >= 0,
                 qPrintable(replaced.join(' ')));
        QVERIFY(!hasRecord(before) && saveLeftovers(before).isEmpty());
        const QStringList oldState = openedState(before);
        QVERIFY(!oldState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")));
        QVERIFY(oldState.contains(overAnother ? QStringLiteral("window 4242 3D Window1: replaced view")
                                              : QStringLiteral("window 4242 3D Window1: old view")));
        unload();

        QVERIFY(failedOperation > 0);
        // Killed right after the failed replacement, the live record is completed on opening, as
        // no failure was reported; the undo begins with that record renamed to an undo record.
        int undone = 0;
        for (int k = failedOperation + 2; k <= operations; ++k) {
            const QString folder = root + QStringLiteral("/run%1").arg(k);
            const QString killed = root + QStringLiteral("/killed%1").arg(k);
            beforeTheSave(folder, overAnother, overAnother);
            int seen = 0;
            OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
                if (++seen < k)
                    return true;
                if (seen == k)
                    copyFolder(folder, killed);
                return false;
            });
            OvSaveTransaction::SetFileOperationFault(failing);
            QVERIFY(!ovAppRoute()->SaveProject());
            unload();
            undone += QDir(killed).entryList({QStringLiteral("*.commit.undo")}, QDir::Files).size();
            const QString cut = QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations);
            const QStringList state = openedState(killed);
            QVERIFY2(state == oldState, qPrintable(cut + state.join('\n') + QStringLiteral("\nwarnings: ") + m_log->warnings.join('\n')));
            QVERIFY2(m_log->warnings.filter(QStringLiteral("was not used")).isEmpty(), qPrintable(cut + m_log->warnings.join('\n')));
            QVERIFY2(!hasRecord(killed) && saveLeftovers(killed).isEmpty(), qPrintable(cut + saveLeftovers(killed).join(' ')));
            unload();
            dropPoint(folder, killed);
        }
        qInfo("%s: %d crash points in the undo (%d with its undo record), all opened whole as saved before",
              QTest::currentDataTag(), operations - failedOperation - 1, undone);
        QVERIFY(undone > 0);
    }

    void cutSaveRecordIsFound_data()
    {
        QTest::addColumn<bool>("overAnother");
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("lastVersionName");
        QTest::addColumn<bool>("appearsWhileLocking");
        QTest::addColumn<QString>("opened");
        QTest::newRow("named after the file saved through, opened through the file a link leads to")
            << false << int(eLinked) << true << false << "v3.orve";
        QTest::newRow("named after the file saved through, opened through a copy of that file")
            << false << int(eCopied) << true << false << "copy.orve";
        QTest::newRow("appearing while the opening takes the lock")
            << false << int(ePlain) << false << true << "crash.orve";
        QTest::newRow("of a new project saved over another, appearing while the opening takes the lock")
            << true << int(ePlain) << false << true << "crash.orve";
    }

    // A save killed once two of its files were replaced is completed on opening, under
    // whatever name the project is opened and whatever name its record has (the last version
    // named a record after the file saved through), also when the record appears only while
    // the opening takes the locks (another program's save was cut meanwhile).
    void cutSaveRecordIsFound()
    {
        QFETCH(bool, overAnother);
        QFETCH(int, names);
        QFETCH(bool, lastVersionName);
        QFETCH(bool, appearsWhileLocking);
        QFETCH(QString, opened);
        const QString root = rowFolder(QStringLiteral("found"));
        const QString complete = root + QStringLiteral("/complete");
        beforeTheSave(complete, overAnother, overAnother, ENames(names));
        QVERIFY(ovAppRoute()->SaveProject());
        unload();
        const QStringList newState = openedState(complete, opened);
        QVERIFY2(!newState.join(QLatin1Char('\n')).contains(QStringLiteral("missing")), qPrintable(newState.join('\n')));
        unload();

        const QString run = root + QStringLiteral("/run");
        const QString folder = root + QStringLiteral("/cut");
        beforeTheSave(run, overAnother, overAnother, ENames(names));
        int replaced = 0;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString&, const QString& to) {
            if (operation == OvSaveTransaction::eRenameFile && !to.endsWith(QStringLiteral(".commit")) && ++replaced == 3)
                copyFolder(run, folder);
            return replaced < 3;
        });
        QVERIFY(!ovAppRoute()->SaveProject());
        QString record = OvSaveRecord::FileName(folder, OvProject::FilePrefix(GetProject()->GetID()));
        unload();
        QVERIFY(QFile::exists(record));
        if (lastVersionName) {
            const QString anchored = OvSaveRecord::AnchoredFileName(folder + QStringLiteral("/crash.orve"));
            QVERIFY(QFile::rename(record, anchored));
            record = anchored;
        }
        const QString aside = root + QStringLiteral("/record.aside");
        if (appearsWhileLocking)
            QVERIFY(QFile::rename(record, aside));
        bool placed = !appearsWhileLocking;
        OvProjectLock::SetFaultHook([&](const QString&) {
            placed = placed || QFile::rename(aside, record);
            return false;
        });
        const QStringList state = openedState(folder, opened);
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(placed);
        QVERIFY2(state == newState, qPrintable(state.join('\n') + QStringLiteral("\n-- not as saved:\n") + newState.join('\n')
                                               + QStringLiteral("\n-- ") + m_log->warnings.join('\n')));
        QCOMPARE(m_log->warnings.filter(QStringLiteral("completed on opening")).size(), 1);
        QVERIFY2(!hasRecord(folder) && saveLeftovers(folder).isEmpty(), qPrintable(saveLeftovers(folder).join(' ')));
    }

    void damagedOrForeignRecordIsRefused_data()
    {
        QTest::addColumn<QString>("recordName");
        QTest::addColumn<QString>("text");
        // In the name and the text: %P the project's file prefix, %O the folder beside the
        // project's (percent-encoded, relative), %A the same folder's absolute name. A record is
        // named after the project's files, or after the project file as the last version named it.
        const QString head = QStringLiteral("ORVE SAVE RECORD 2\n");
        const QString end = QStringLiteral("end\n");
        QTest::newRow("removes through ..") << "crash.orve.commit" << head + "remove\t%O%2Fthesis.tex\n" + end;
        QTest::newRow("removes an absolute name") << "crash.orve.commit" << head + "remove\t%A%2Fthesis.tex\n" + end;
        QTest::newRow("replaces a target through ..")
            << "crash.orve.commit" << head + "replace\t0\t%O%2Fthesis.tex.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("moves a file in from outside")
            << "crash.orve.commit" << head + "replace\t1\t%O%2Fthesis.tex\t%P900.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("undoes over an outside target")
            << "crash.orve.commit.undo" << head + "replace\t0\t%P907.ovobj.stage0\t%O%2Fthesis.tex\t-\t7\t0\n" + end;
        QTest::newRow("names a file through a linked folder") << "crash.orve.commit" << head + "remove\tlinked%2Fthesis.tex\n" + end;
        QTest::newRow("keeps a backup outside")
            << "crash.orve.commit" << head + "replace\t0\t%P901.ovobj.stage0\t%P901.ovobj\t%O%2Fthesis.tex\t7\t0\n" + end;
        QTest::newRow("removes the project's own name, a link leading out") << "crash.orve.commit" << head + "remove\t%P999.ovobj\n" + end;
        QTest::newRow("moves in the project's own name, a link leading out")
            << "crash.orve.commit" << head + "replace\t1\t%P999.ovobj\t%P902.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("removes a file of the folder that is not the project's") << "crash.orve.commit" << head + "remove\tnotes.txt\n" + end;
        QTest::newRow("removes the lock of the project's files") << "crash.orve.commit" << head + "remove\t%P.lock\n" + end;
        QTest::newRow("removes the guard of the lock of the project's files")
            << "%P.commit" << head + "remove\t%P.lock.rmlock\n" + end;
        QTest::newRow("removes the record of the project's files") << "%P.commit" << head + "remove\t%P.commit\n" + end;
        QTest::newRow("undoes over a file of the folder that is not the project's")
            << "%P.commit.undo" << head + "replace\t0\tnotes.txt.stage0\tnotes.txt\t-\t7\t0\n" + end;
        // Each check alone: the name starts as the project's but leads through its folder
        // "%Pd"; a plain name of the folder that is not the project's is replaced.
        QTest::newRow("removes a file of the folder through a folder named as the project's")
            << "crash.orve.commit" << head + "remove\t%Pd%2F..%2Fnotes.txt\n" + end;
        QTest::newRow("replaces a file of the folder that is not the project's")
            << "crash.orve.commit" << head + "replace\t0\tnotes.txt.stage0\tnotes.txt\t-\t7\t0\n" + end;
        QTest::newRow("an earlier version's move from the temporary folder")
            << "crash.orve.commit" << "ORVE SAVE RECORD 1\nreplace\t1\t%O%2Fthesis.tex\t%P903.ovobj\t-\n" + end;
        QTest::newRow("a line with an empty name") << "crash.orve.commit" << head + "replace\t0\t\t%P904.ovobj\t-\t7\t0\n" + end;
        QTest::newRow("a wrong header") << "crash.orve.commit" << "ORVE SAVE RECORD 9\nremove\t%P905.ovobj\n" + end;
        // The last version named a record after the name saved through: a link beside the file opened.
        QTest::newRow("a wrong header, named after a link beside the project file")
            << "link.orve.commit" << "ORVE SAVE RECORD 9\nremove\t%P905.ovobj\n" + end;
        QTest::newRow("no end line") << "crash.orve.commit" << head + "remove\t%P905.ovobj\n";
        QTest::newRow("a line of unknown kind") << "crash.orve.commit" << head + "rename\t%P905.ovobj\t%P906.ovobj\n" + end;
    }

    // A record that names anything but the project's own files in its folder, or that was
    // not written whole, is not acted on: no file beside the project's folder or in it
    // changes, the project opens as saved, and the events log says why.
    void damagedOrForeignRecordIsRefused()
    {
        QFETCH(QString, recordName);
        QFETCH(QString, text);
        const QString root = rowFolder(QStringLiteral("refused"));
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
        if (recordName.startsWith(QStringLiteral("link.orve")))
            QVERIFY(QFile::link(QStringLiteral("crash.orve"), folder + QStringLiteral("/link.orve")));
        QVERIFY(QFile::link(QStringLiteral("../outside/thesis.tex"), folder + QLatin1Char('/') + prefix + QStringLiteral("999.ovobj")));
        text.replace(QStringLiteral("%P"), prefix)
            .replace(QStringLiteral("%O"), QStringLiteral("..%2Foutside"))
            .replace(QStringLiteral("%A"), QString::fromLatin1(QUrl::toPercentEncoding(outside)));
        const QString record = folder + QLatin1Char('/') + recordName.replace(QStringLiteral("%P"), prefix);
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
        const QString record = folder + QLatin1Char('/') + OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral(".commit");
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
        QVERIFY(QFile::exists(record));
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
            QVERIFY2(m_prompts.boxes[0].contains(record)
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
