/*
 * Cuts a project's save before each of its file operations in turn and checks that what is left on
 * disk opens as the old state or the new one. An uncut save first counts the operations through
 * the hook of OvSaveTransaction and gives the two states, as lists of text lines, to compare with.
 * Then run k prepares the same project in a folder of its own, copies that folder when operation k
 * is reached, and refuses the operation; the copy is what gets opened. The project, the prompts
 * and the warnings are shared by all steps, so each step unloads before the next one loads.
 */
#include "OvInterruptedSaveFixture.h"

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
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Three columns by two rows, the size makeSurface writes into the surface's info; the two must
// agree. Values rise by 0.25 a cell: matrix(4100.0) holds 4100.0 to 4101.25.
OvTDataMatrix2D<double> matrix(double first)
{
    OvTDataMatrix2D<double> m;
    m.invalidValue = 1.70141e38;
    m.Create(3, 2);
    for (quint32 i = 0; i < 6; ++i)
        m.data.get()[i] = first + 0.25 * i;
    return m;
}

// Two points whose heights follow z: points(-1200.0) gives -1200.0 and -1198.5. The other
// coordinates are fixed, so z alone tells the old points from the new ones.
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
            // checkEveryCrashPoint looks for the word "missing" to tell that a project is not
            // whole, so this text and the one for the data tree have to keep it.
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
            // Seventeen significant digits tell any two different doubles apart, so equal lines
            // mean equal values.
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
    // The top level is listed in the tree's own order, so an item that moved there or changed its
    // place changes the state.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        lines << QStringLiteral("item ") + tree->topLevelItem(i)->text(0);
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    for (const OvMdiWindowRecord& record : windows->GetWindowRecords()) {
        QString line = QStringLiteral("window %1 %2").arg(record.id).arg(record.name);
        // The content can be read once the window is open. A window that does not open leaves its
        // line without a note, and so differs from one that did.
        if (windows->SlotOpenWindow(record.type, record.id))
            line += QStringLiteral(": ") + static_cast<OvTestWindow*>(windows->GetMdiWindow(record.id))->note;
        lines << line;
    }
    return lines;
}

// Acts as the user of that number (and the group of that number) while it lives, then as the
// user before; does nothing where the test does not run as root.
class EffectiveUser
{
public:
    // The number customary for the user nobody on Linux; it serves as the group number too.
    static constexpr uid_t kNobody = 65534;
    // The real user decides whether to switch, not the effective one, so a second object can be
    // made while a first has already switched: the hook in checkEveryCrashPoint does this to copy
    // as root during a save by nobody.
    explicit EffectiveUser(uid_t user) : m_active(::getuid() == 0), m_user(::geteuid()), m_group(::getegid())
    {
        // Where nothing is switched, ok() is true as well.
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

    // Whether the real user is root. The real user stays root while the effective one changes,
    // which is what lets become() return to root first each time.
    bool m_active;
    // The user and group in effect when the object was made, so nested objects return to the outer
    // one's user and not straight to root.
    uid_t m_user;
    gid_t m_group;
    bool m_ok = true;
};

} // namespace

void OvInterruptedSaveFixture::copyFolder(const QString& from, const QString& to)
{
    static const QRegularExpression lock(QStringLiteral("^ov\\d+_\\.lock$"));
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden)) {
        const QFileInfo info(from + QLatin1Char('/') + name);
        if (lock.match(name).hasMatch())
            continue;
        // The link is made anew with the bare name of its target. In the copy crash.orve then
        // leads to the v3.orve beside it, where a link with the full path would still lead into
        // the folder copied from.
        if (info.isSymLink())
            QFile::link(QFileInfo(info.symLinkTarget()).fileName(), to + QLatin1Char('/') + name);
        else
            QFile::copy(info.filePath(), to + QLatin1Char('/') + name);
    }
}

QStringList OvInterruptedSaveFixture::saveLeftovers(const QString& folder)
{
    // Matches at the end "x.stage3", "x.previous12" and the same with a writer's suffix, as
    // "x.stage3.AbCdEf"; ".commit" matches anywhere in the name, so "x.commit.undo" counts too.
    static const QRegularExpression pattern(QStringLiteral("\\.(stage|previous)\\d+(\\..*)?$|\\.commit"));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(pattern);
}

QMap<QString, QByteArray> OvInterruptedSaveFixture::filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // QDir::System brings in links whose target is gone, which the other filters pass over.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QFileInfo info(dir.filePath(name));
        files[name] = info.isSymLink() ? ("link to " + info.symLinkTarget().toUtf8()) : ovReadFile(dir.filePath(name));
    }
    return files;
}

template <class T>
T* OvInterruptedSaveFixture::addObject(T* object, const QString& name)
{
    // The id and the name are set before the object is added, so whoever hears of the addition
    // finds both in place.
    object->SetID(OvObject::CreateUniqueID());
    object->SetName(name);
    GetViewsManager()->slotAddDataObj(object);
    return object;
}

OvSurface* OvInterruptedSaveFixture::makeSurface(OvSurface* surface, double first)
{
    // The info gets the grid's size and invalid value before the values themselves; all three
    // repeat what matrix() uses.
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = 3;
    info->rowCount = 2;
    info->invalidValue = 1.70141e38;
    surface->SetGridDataArray(matrix(first));
    return surface;
}

void OvInterruptedSaveFixture::makeProject(const QString& folder)
{
    QVERIFY(ovAppRoute()->NewProject(false));
    // Each project adds its objects in this same order, because loadedState names an object by its
    // place among the sorted ids.
    addObject(new OvFolderObject, QStringLiteral("Wells"));
    addObject(new OvFolderObject, QStringLiteral("Faults"));
    auto* set = addObject(new OvScatteredPoints, QStringLiteral("tops"));
    QVERIFY(set->SetScatteredPoints(points(-1200.0)));
    makeSurface(addObject(new OvSurface, QStringLiteral("top")), 4100.0);
    makeSurface(addObject(new OvSurface, QStringLiteral("base")), -3.5e-6);
    // The window id is fixed, so later steps can find this window again by 4242.
    auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
    window->note = QStringLiteral("old view");
    QVERIFY(QDir().mkpath(folder));
    // Queued for the file dialog of the project's first save. beforeTheSave may change this entry
    // before that save runs.
    m_prompts.files << folder + QStringLiteral("/crash.orve");
}

template <class T>
T* OvInterruptedSaveFixture::objectNamed(const QString& name)
{
    // The first object of that name decides: the result is null when there is none or when it is
    // of another class. Callers use the result at once, so the name has to be in the project.
    for (const qint64 id : GetProject()->GetDataObjectManager()->GetIDs()) {
        OvDataObject* object = GetProject()->FindDataObj(id);
        if (object && object->GetName() == name)
            return dynamic_cast<T*>(object);
    }
    return nullptr;
}

void OvInterruptedSaveFixture::saveAndChange(const QString& folder)
{
    makeProject(folder);
    QVERIFY(ovAppRoute()->SaveProject());
    changeSaved();
}

void OvInterruptedSaveFixture::changeSaved()
{
    // A local holds the id because the message takes its address; it has to live until
    // UpdateAllView returns.
    qint64 removed = objectNamed<OvFolderObject>(QStringLiteral("Faults"))->GetID();
    GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
    addObject(new OvFolderObject, QStringLiteral("Horizons"));
    QVERIFY(objectNamed<OvScatteredPoints>(QStringLiteral("tops"))->SetScatteredPoints(points(-1300.0)));
    objectNamed<OvSurface>(QStringLiteral("top"))->SetGridDataArray(matrix(4200.0));
    objectNamed<OvSurface>(QStringLiteral("base"))->SetName(QStringLiteral("base renamed"));
    static_cast<OvTestWindow*>(GetMdiWindowsManager()->GetMdiWindow(4242))->note = QStringLiteral("new view");
    // The second window is in the new state but not in the old one; checkEveryCrashPoint looks for
    // its line, "window 4343 Face Window1: face".
    static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(3001, 4343))->note = QStringLiteral("face");
    GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
}

void OvInterruptedSaveFixture::giveNames(const QString& folder, ENames names)
{
    const QString saved = folder + QStringLiteral("/crash.orve");
    const QString copy = folder + QStringLiteral("/copy.orve");
    if (names == eLinked) {
        // The link holds the bare name v3.orve, which is resolved from the link's own folder.
        QVERIFY(QFile::rename(saved, folder + QStringLiteral("/v3.orve")));
        QVERIFY(QFile::link(QStringLiteral("v3.orve"), saved));
    } else if (names == eCopied) {
        QVERIFY(QFile::copy(saved, copy));
    } else if (names == eCopiedUnreadable) {
        const QDir dir(folder);
        // The "." stands for the folder itself: nobody has to own it too, to create and rename
        // files in it.
        const QStringList given = dir.entryList(QDir::Files | QDir::Hidden) << QStringLiteral(".");
        for (const QString& name : given)
            QVERIFY(::chown(QFile::encodeName(dir.filePath(name)).constData(), EffectiveUser::kNobody, EffectiveUser::kNobody) == 0);
        // The copy is made after the change of owner and so stays root's; with access for its
        // owner alone, nobody cannot read it. Made earlier, it would have been handed over with
        // the rest.
        QVERIFY(QFile::copy(saved, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    } else if (names == eCopyBeingMade) {
        const QByteArray whole = ovReadFile(saved);
        std::vector<qint64> ids = GetProject()->GetDataObjectManager()->GetIDs();
        QVERIFY(!ids.empty());
        // Finds the 8 bytes of the smallest object id, searching from byte 8 on. The copy is cut
        // right after them: an id found at byte 120 leaves a copy of 128 bytes.
        const int at = whole.indexOf(OvBytes().i64(*std::min_element(ids.begin(), ids.end())).bytes, 8);
        QVERIFY(at > 0);
        QVERIFY(ovWriteFile(copy, whole.left(at + 8)));
        // The whole copy waits beside the folder, not in it, so copyFolder does not take it along.
        QVERIFY(ovWriteFile(folder + QStringLiteral(".copy"), whole));
    }
}

void OvInterruptedSaveFixture::finishCopy(const QString& folder, const QString& madeIn)
{
    // Does nothing for the other kinds of names, which leave no waiting copy.
    if (QFile::exists(madeIn + QStringLiteral(".copy")))
        QVERIFY(ovWriteFile(folder + QStringLiteral("/copy.orve"), ovReadFile(madeIn + QStringLiteral(".copy"))));
}

void OvInterruptedSaveFixture::beforeTheSave(const QString& folder, bool firstSave, bool overAnother, ENames names,
                                             const QString& savedThrough)
{
    // Another project is saved to crash.orve and unloaded first. The next project's first save
    // then meets a file that is already there, and the queued Yes is for a question about it.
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
        // Replaces the name makeProject queued, so the first save, which the caller runs, goes
        // through savedThrough.
        m_prompts.files.last() = folder + QLatin1Char('/') + savedThrough;
        return;
    }
    makeProject(folder);
    QVERIFY(ovAppRoute()->SaveProject());
    giveNames(folder, names);
    // A project saved before has its file name already, so the name to save through is set
    // directly. This follows giveNames, which makes the link or the copy from crash.orve.
    GetProject()->SetProjectFileName(folder + QLatin1Char('/') + savedThrough);
    changeSaved();
}

QStringList OvInterruptedSaveFixture::openedState(const QString& folder, const QString& name)
{
    // What the list holds afterwards comes from this opening alone; a caller who needs earlier
    // warnings has to copy them before.
    m_log->warnings.clear();
    ovAppRoute()->SetModifiedFlag(false);
    // The same text as notOpened in checkEveryCrashPoint, which compares against it.
    if (!ovAppRoute()->LoadProject(folder + QLatin1Char('/') + name))
        return {QStringLiteral("not opened")};
    return loadedState();
}

void OvInterruptedSaveFixture::unload()
{
    // The hooks go first. The one set by checkEveryCrashPoint refers to its local variables, and
    // after a failed check cleanup gets here when those are already gone.
    OvSaveTransaction::SetFileOperationHook(nullptr);
    OvSaveTransaction::SetFileOperationFault(nullptr);
    ovAppRoute()->SetModifiedFlag(false);
    // Also called with nothing open, as in cleanup after a test that unloaded its last project,
    // and has to succeed then too.
    QVERIFY(ovAppRoute()->UnloadProject());
}

QString OvInterruptedSaveFixture::rowFolder(const QString& table) const
{
    static const QRegularExpression apart(QStringLiteral("[^A-Za-z0-9]+"));
    // Each run of other characters becomes one dash: "first save, linked" gives
    // "first-save-linked". Tags of one table therefore have to differ in more than punctuation.
    return m_dir.filePath(table + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(apart, QStringLiteral("-")));
}

bool OvInterruptedSaveFixture::hasRecord(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.commit"), QStringLiteral("*.commit.undo")}, QDir::Files).isEmpty();
}

void OvInterruptedSaveFixture::dropPoint(const QString& run, const QString& killed)
{
    QVERIFY(QDir(run).removeRecursively() && QDir(killed).removeRecursively());
    // The waiting copy lies beside the folder and so is not removed with it. It exists for
    // eCopyBeingMade alone, hence the result is not checked.
    QFile::remove(run + QStringLiteral(".copy"));
}

void OvInterruptedSaveFixture::init()
{
    // All listeners are in place before a project is made; the warnings listener would otherwise
    // miss the message that tells it to connect.
    m_main = std::make_unique<OvTestMainWindow>();
    m_data = std::make_unique<OvTestTree>(1, true);
    m_windows = std::make_unique<OvTestTree>(3, false);
    m_windows->m_bClearOnUnload = true;
    m_log = std::make_unique<OvWarningsListener>();
    m_prompts.clear();
}

void OvInterruptedSaveFixture::cleanup()
{
    // The project is unloaded while its listeners still exist; they then go in the reverse order
    // of init.
    unload();
    m_log.reset();
    m_windows.reset();
    m_data.reset();
    m_main.reset();
}

void OvInterruptedSaveFixture::addCrashPointColumns()
{
    // Rows have to give their values in this order, and the names and types have to match the
    // QFETCH lines. ENames travels as an int and is cast back.
    QTest::addColumn<bool>("firstSave");
    QTest::addColumn<bool>("overAnother");
    QTest::addColumn<int>("names");
    QTest::addColumn<QString>("savedThrough");
    QTest::addColumn<QString>("openedFirst");
}

void OvInterruptedSaveFixture::checkEveryCrashPoint()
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
        // QTemporaryDir gives its folder to the owner alone; without the right to pass through it,
        // nobody could not reach the project below.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther));
    }
    const QString root = rowFolder(QStringLiteral("crash"));
    // The old and the new state as opened from a save that ran to its end.
    const QString complete = root + QStringLiteral("/complete");
    beforeTheSave(complete, firstSave, overAnother, ENames(names), savedThrough);
    const QString before = root + QStringLiteral("/before");
    // Taken after the project is prepared and before it is saved, this copy later gives the old
    // state.
    copyFolder(complete, before);
    int operations = 0;
    OvSaveTransaction::SetFileOperationHook([&operations](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
        ++operations;
        return true;
    });
    bool saved = false;
    {
        // The switch of user lasts for this block, so all that follows runs as the user before,
        // also when the check inside returns early.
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
    // A first save with no earlier project file has no old state to open. The states are taken
    // under both names, since a copy and the file saved through can open differently.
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
    // Were the two equal, the loop below could not tell which save a cut left behind.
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
    // A guard on the test itself: with the hook hardly called, the loop would pass and show
    // little.
    QVERIFY(operations > 20);

    int oldOnes = 0;
    int newOnes = 0;
    int writerHeld = 0;
    // Run k lets k - 1 operations finish: run 1 stops before anything is done, and the last run
    // stops before the final operation.
    for (int k = 1; k <= operations; ++k) {
        const QString folder = root + QStringLiteral("/run%1").arg(k);
        const QString killed = root + QStringLiteral("/killed%1").arg(k);
        beforeTheSave(folder, firstSave, overAnother, ENames(names), savedThrough);
        // The disk as the kill leaves it, before operation k.
        int seen = 0;
        OvSaveTransaction::SetFileOperationHook(
            [&](OvSaveTransaction::EFileOperation operation, const QString& file, const QString&) {
                // With k = 3, operations 1 and 2 go ahead, and the third is reached, copied and
                // refused.
                if (++seen < k)
                    return true;
                if (seen == k) {
                    // The copy is made as root because nobody cannot read another user's
                    // copy.orve, which would then be absent from the killed folder.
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
                        // The file has to outlast this object, as a killed process would leave it.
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
        // Refused operations are counted too, so this also shows that the save tried nothing more
        // after the first refusal.
        QCOMPARE(seen, k);
        unload();
        finishCopy(killed, folder);

        // These three are read before the project is opened, because opening it removes the very
        // files they count.
        const bool leftBehind = !saveLeftovers(killed).isEmpty();
        const bool recorded = hasRecord(killed);
        const int unsavedValues = QDir(killed).entryList({QStringLiteral("*.tmp")}, QDir::Files).size();
        const QString cut = QStringLiteral("killed before operation %1 of %2:\n").arg(k).arg(operations);
        const QStringList first = openedState(killed, openedFirst);
        // Kept now, since the next opening clears the list.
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
        // Both names have to show the same save: a name opened first that gives old content while
        // the other gives new would be a mixture.
        QVERIFY2(first == (isOld ? oldFirst : newFirst), qPrintable(cut + first.join(QLatin1Char('\n'))));
        QVERIFY2(saveLeftovers(killed).isEmpty(), qPrintable(saveLeftovers(killed).join(' ')));
        // The save has to write through the link and not put a plain file in its place.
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
        // With one name there was one opening, so the warnings can be counted exactly; two
        // openings would add theirs together.
        if (!otherName) {
            QCOMPARE(saves.size(), saves.isEmpty() ? 0 : 1);
            const QStringList unsaved = warnings.filter(QStringLiteral("that no save took"));
            QCOMPARE(unsaved.size(), isOld && unsavedValues > 0 && !firstSave ? 1 : 0);
            // The warning begins with the number of files: three .tmp files left give a text that
            // starts with "3 ".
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
    // Both outcomes have to occur, or the cuts never fell on both sides of the point where the
    // save takes effect.
    QVERIFY(oldOnes > 0 && newOnes > 0);
    QVERIFY(writerHeld > 0);
}
