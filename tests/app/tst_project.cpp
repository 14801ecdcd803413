#include "OvAppTestSupport.h"

#include "OrveMdiWinsManager.h"
#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OvColormap.h"
#include "OvConfigProperties.h"
#include "OvDataMsgRoute.h"
#include "OvDataObjectsManager.h"
#include "OvEventsLogManager.h"
#include "OvFileWrites.h"
#include "OvFolderObject.h"
#include "OvLogRecorder.h"
#include "OvProject.h"
#include "OvProjectActions.h"
#include "OvProjectFileList.h"
#include "OvProjectFolder.h"
#include "OvProjectFolderSelector.h"
#include "OvProjectLock.h"
#include "OvRuntimeClassModule.h"
#include "OvScatteredPoints.h"
#include "OvStaticColormap.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTreeViewItem.h"
#include "Ov3DObjectViewinfo.h"
#include "OvViewInfoFactory.h"
#include "OvUiPrompts.h"
#include "OvViewInfoProxy.h"
#include "../runtime/OvFileSizeLimit.h"
#include "../runtime/OvPipeWatchdog.h"

#include <QAction>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QTreeWidgetItemIterator>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class AppTestMdi : public OrveMdiWinsManager
{
public:
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(1001, id, area); }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override { return new OvTestWindow(3001, id, area); }
    using OrveMdiWinsManager::eraseWindow;
};

class AppTestViews : public OrveViewsManager
{
public:
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<AppTestMdi>();
        return m_pMdiWindowsManager.get();
    }
};

class AppTestRoute : public OrveMessageRoute
{
protected:
    std::unique_ptr<OrveViewsManager> createViewsManager() override { return std::make_unique<AppTestViews>(); }
};

class AppMainWindow : public OvTestMainWindow
{
public:
    AppMainWindow()
    {
        m_pViewMenu = menuBar()->addMenu(QStringLiteral("&View"));
        m_pWindowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    }
};

OrveMessageRoute* route()
{
    return dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
}

bool modified()
{
    return route()->IsModified();
}

// The test program run as another program of the same computer; it prints what happened.
//   "--other-program hold <folder> <prefix> [<step>]": takes the lock of prefix and holds it until
//   its input closes, pausing after the first step of that number until a line comes in;
//   "--other-program make <lock file>": makes a lock file in QLockFile's three steps (the file,
//   its native lock, its lines), waiting for a line after the first;
//   "--other-program open <file>": opens the project.
std::unique_ptr<QProcess> startOtherProgram(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments(QStringList{QStringLiteral("--other-program")} + arguments);
    process->start();
    return process;
}

// Waits until the other program prints one of texts; false when it ends or goes quiet first.
bool waitForOutput(QProcess& process, const QByteArrayList& texts, QByteArray& output)
{
    const auto printed = [&] {
        return std::any_of(texts.begin(), texts.end(), [&](const QByteArray& text) { return output.contains(text); });
    };
    while (!printed()) {
        if (!process.waitForReadyRead(60000))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

bool waitForOutput(QProcess& process, const QByteArray& text, QByteArray& output)
{
    return waitForOutput(process, QByteArrayList{text}, output);
}

// Closes the other program's input, which ends it, and adds what it printed to output; false when it goes on.
bool endOtherProgram(QProcess& process, QByteArray& output)
{
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(60000);
    output += process.readAllStandardOutput();
    return ended;
}

int runAsOtherProgram(const QStringList& arguments)
{
    QTextStream out(stdout);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    if (arguments.value(0) == QLatin1String("hold")) {
        bool paused = false;
        if (arguments.size() > 3) {
            OvProjectLock::SetStepHook([&](OvProjectLock::EStep step, const QString&) {
                if (paused || step != arguments.value(3).toInt())
                    return;
                paused = true;
                out << "[paused]" << Qt::endl;
                input.readLine();
            });
        }
        OvProjectLock lock;
        QString why;
        if (lock.Take(arguments.value(1), {arguments.value(2)}, &why) != OvProjectLock::eLocked) {
            out << "[refused] " << why << Qt::endl;
            return 1;
        }
        out << "[taken]" << Qt::endl;
        input.readAll();
        return 0;
    }
    if (arguments.value(0) == QLatin1String("make")) {
        const int fd = ::open(QFile::encodeName(arguments.value(1)).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return 1;
        out << "[made]" << Qt::endl;
        input.readLine();
        out << (::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "[native lock]" : "[no native lock]") << Qt::endl;
        const QByteArray lines = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                 + QCoreApplication::applicationName().toUtf8() + '\n'
                                 + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                                 + QSysInfo::bootUniqueId() + '\n';
        out << (::write(fd, lines.constData(), size_t(lines.size())) == lines.size() ? "[written]" : "[not written]")
            << Qt::endl;
        input.readAll();
        ::close(fd);
        return 0;
    }
    OvUiPrompts::SetMessageBoxHook([&out](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString& text,
                                          QMessageBox::StandardButtons) {
        out << text << Qt::endl;
        return QMessageBox::Cancel;
    });
    AppMainWindow main;
    OvTestTree data(1, true);
    OvTestTree windows(3, false);
    const bool opened = route()->LoadProject(arguments.value(1));
    out << (opened ? "opened" : "not opened") << Qt::endl;
    return opened ? 0 : 1;
}

// The lines of a lock this program holds elsewhere: its own process id, which runs, and no native lock on them.
QByteArray runningLockLines(const QString& elsewhere)
{
    QLockFile lock(elsewhere);
    return lock.tryLock(0) ? ovReadFile(elsewhere) : QByteArray();
}

// Lets go the native lock QLockFile took on file in this program, as it goes on without one when
// another program holds a lock on the file at that moment.
bool dropNativeLockOfLockFile(const QString& file)
{
    const QString wanted = QFileInfo(file).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    bool dropped = false;
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget() == wanted)
            dropped = ::flock(name.toInt(), LOCK_UN) == 0 || dropped;
    }
    return dropped;
}

// Sets the modification time of file to this computer's time moved by seconds, as a file server
// whose clock is off would.
bool setModified(const QString& file, qint64 seconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Marks file immutable, which no user may change or link, or takes the mark away.
bool setImmutable(const QString& file, bool immutable)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// Takes the effective user "nobody", who cannot write what is marked read-only as root
// can, and gives the user back; does nothing when the test does not run as root.
class AsNobody
{
public:
    static constexpr uid_t kNobody = 65534;
    explicit AsNobody(bool wanted) : m_active(wanted && ::geteuid() == 0)
    {
        m_ok = !m_active || (::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0);
    }
    ~AsNobody()
    {
        if (m_active) {
            // Back to root, or nothing later in the test could be trusted.
            if (::seteuid(0) != 0 || ::setegid(0) != 0)
                std::abort();
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool ok() const { return m_ok; }
    // Gives the files of folder and the folder to nobody, when the test runs as root.
    static bool giveFolder(const QDir& folder)
    {
        if (::geteuid() != 0)
            return true;
        bool given = ::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNobody) == 0;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            given = given && ::chown(QFile::encodeName(folder.filePath(name)).constData(), kNobody, kNobody) == 0;
        return given;
    }

private:
    bool m_active = false;
    bool m_ok = true;
};

// A user who is neither root nor nobody, to own what neither of them owns; empty where there is none.
QString thirdUser(uid_t* uid)
{
    for (const char* name : {"daemon", "bin"}) {
        const struct passwd* entry = ::getpwnam(name);
        if (entry && entry->pw_uid != 0 && entry->pw_uid != AsNobody::kNobody) {
            *uid = entry->pw_uid;
            // The name the system gives that user's id, as a message would give it.
            const struct passwd* byId = ::getpwuid(entry->pw_uid);
            return QString::fromLocal8Bit(byId ? byId->pw_name : entry->pw_name);
        }
    }
    return QString();
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

    struct Box
    {
        OvUiPrompts::EBoxKind kind;
        QString title;
        QString text;
    };
    QList<Box> m_boxes;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_fileAnswers;
    QTemporaryDir m_dir;
    std::unique_ptr<AppMainWindow> m_main;
    std::unique_ptr<OvTestTree> m_data;
    std::unique_ptr<OvTestTree> m_windows;

    QString path(const QString& name) const { return m_dir.filePath(name); }

public:
    // A run of the test program as another program: "--other-program new <project file> <folder>
    // <name>" opens the project (none when its name is empty), makes a new project name in folder
    // with a folder and a surface, replacing a project file of that name, saves it and prints
    // "[saved] <its id> <the id it was made with>"; "--other-program add <project file> <name>"
    // opens the project, adds a folder and a surface named after name to it and saves it, printing the same.
    static int runNewProjectBeside(const QStringList& arguments, bool add)
    {
        QTextStream out(stdout);
        OvUiPrompts::SetMessageBoxHook([&out](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString& text,
                                              QMessageBox::StandardButtons buttons) {
            out << "[message] " << text << Qt::endl;
            return buttons == (QMessageBox::Yes | QMessageBox::Cancel) ? QMessageBox::Yes : QMessageBox::Cancel;
        });
        const QString name = arguments.value(add ? 1 : 2);
        if (!add)
            answerNewProject(name, arguments.value(1));
        AppMainWindow main;
        OvTestTree data(1, true);
        OvTestTree windows(3, false);
        if ((!arguments.value(0).isEmpty() && !route()->LoadProject(arguments.value(0)))
            || (!add && !route()->NewProject(true)))
            return 1;
        const qint64 made = GetProject()->GetID();
        if (!addFolder(name + QStringLiteral(" folder")) || !addSurface(name + QStringLiteral(" surface")) || !route()->SaveProject())
            return 1;
        out << "[saved] " << GetProject()->GetID() << ' ' << made << Qt::endl;
        return route()->UnloadProject() ? 0 : 1;
    }

private:

    // Who holds a lock in the lock table (a copy is of a lock this program holds elsewhere, not
    // held here; a link, to a running program's lock or a killed one's, a folder or a pipe may
    // stand in its place), what holds the guard under which a
    // lock is removed (a pipe may stand in its place), what the user marked (the rows other than eNothing run as another user, in
    // a folder given to that user; a sticky folder is everyone's and the lock in it another
    // user's, root's or a third user's), and how opening ends. An empty one seen long is seen here
    // first, then again once its maker would long have locked and written it, the maker holding its
    // native lock all along or not; one seen again is seen here first, then again a second later.
    enum EHolder {
        eKilled, eForeign, eForeignByName, eEmpty, eRunning, eCopied, eLinkInPlace, eLinkToKilled, eFolderInPlace,
        ePipeInPlace, eEmptySeenLong, eEmptyHeldSeenLong, eEmptySeenAgain
    };
    enum EGuard { eNoGuard, eGuardLeft, eGuardHeld, eGuardStale, eGuardPipe };
    enum EMarked {
        eNothing, eFolder, eLockFile, eShared, eUnreadable, eSticky, eUnreadableInSticky, eUnreadableOfAThirdInSticky
    };
    enum EOutcome { eOpensLocked, eOpensUnlocked, eRefused };
    // What another program does while this one takes a lock, in the table of meetings.
    enum EMeeting {
        eTakenOverAfterJudgement,
        eGoesOnUnderTheGuard,
        eGoesOnOnceRemoved,
        eBeingMade,
        eMadeWithoutNativeLock,
        eMadeUnderASharedLock,
        eReplacedAtEveryLook,
        eRecordsEveryRound,
        // As eBeingMade, the file's time set by a file server whose clock is a minute ahead of this computer's, or behind.
        eBeingMadeOnAClockAhead,
        eBeingMadeOnAClockBehind,
        // Another program locks the judged file natively between the judgement and the end of the round.
        eLockedRightAfterJudgement,
        // Another program puts its own lock file in the place of the one made here, before its native lock is made sure of.
        eReplacedOnceMade
    };
    // What keeps a save from replacing the saved files: the user's mark, or another user's
    // files in a shared folder (the rows run as this user, "nobody").
    enum ERefusal {
        eFileMarked,
        eFolderMarked,
        eOthersFiles,
        eOthersFilesButTheProjectFile,
        eOthersFilesOneUnreadable,
        eOthersFilesOneLarge
    };
    // What lies beside the project file when a save removes an object (or closes a window), in the
    // table of files beside.
    enum EBeside {
        ePipe, eHugeHeader, eStagingFile, eBackup, eCopyGone, eUnreadableBeside, eCutShort, eUnreadableRecord,
        eWindowCopyGone
    };
    // How a project and a copy of its file beside it went apart.
    // In the last five the copy adds a folder and a surface after the project's run drew ids ahead
    // of the copy's: for its objects and a window, whose files are named with them, or for the
    // objects' nodes alone, which only the data tree file holds; or for its objects and a window
    // while the folder holds files named with ids no run hands out as well; or for its objects, a
    // window and, last, an object whose file alone carries its id, or a link by such a name that
    // leads nowhere.
    enum EApart {
        eAddedInProject, eMovedInProject, eRemovedInCopy, eCopySavedAsItWas, eCopyMovedTheObject, eObjectsAhead,
        eNodesAhead, eIdsBeyondAnyRun, eObjectFileAhead, eLinkAhead
    };

    // What stands beside a new project in its folder, or comes there before its first save, in
    // the table of new projects. "Over a project": the new project is made over a project file
    // there, which the user agreed to replace; its values and files go beside it.
    enum ENewBeside {
        eTwoRunsBesideAProject, eFileNamedWithItsId, eValuesOfAnother, eLinkNowhereAhead,
        // Its own values, over a project.
        eOwnValuesOverAProject,
        // Over a project, it removes an object, and a file named after that object comes.
        eRemovedObjectsFileOverAProject,
        // Values of an object it does not hold, named with its id.
        eValuesWithItsId,
        // A file named with its id comes between its look at the folder and its lock, once or
        // in every round; over a project, another run takes the lock of its id in that moment.
        eFileAtTheLock, eFileAtEveryLock, eLockAtTheLockOverAProject
    };
    // What comes to a new project's file name before its first save, in the table of files saved
    // since: another run saves a new project there, another project's file is copied there while
    // the save takes its locks, or the project the user agreed to replace is saved again.
    enum ESavedSince { eAnotherRunSaves, eCopiedAtTheLock, eReplacedSavedAgain };

    // Answers the New Project dialog with name in folder.
    static OvUiPrompts::DialogHook answerNewProject(const QString& name, const QString& folder)
    {
        return OvUiPrompts::SetDialogHook([name, folder](QDialog* dialog) {
            auto* selector = qobject_cast<OvProjectFolderSelector*>(dialog);
            if (!selector)
                return int(QDialog::Rejected);
            selector->GetNameEdit()->setText(name);
            selector->GetFolderEdit()->setText(folder);
            QTest::mouseClick(selector->GetOkButton(), Qt::LeftButton);
            return selector->result();
        });
    }

    // The names of the objects of the open project, sorted, each surface's values checked.
    static QStringList objectNames()
    {
        QStringList names;
        for (const qint64 id : GetProject()->GetDataObjectManager()->GetIDs()) {
            OvDataObject* object = GetProject()->FindDataObj(id);
            if (!object)
                return {QStringLiteral("object %1 not read").arg(id)};
            names << object->GetName();
            if (auto* surface = dynamic_cast<OvSurface*>(object)) {
                OvTDataMatrix2D<double> values;
                if (!surface->GetGridDataArray(values))
                    return {QStringLiteral("values of %1 not read").arg(object->GetName())};
                for (quint32 i = 0; i < 6; ++i) {
                    if (values.At(i % 3, i / 3) != surfaceValue(i))
                        return {QStringLiteral("values of %1 not its own").arg(object->GetName())};
                }
            }
        }
        names.sort();
        return names;
    }

    // Every file of the folder with its bytes.
    static QMap<QString, QByteArray> filesOf(const QDir& dir)
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = ovReadFile(dir.filePath(name));
        return files;
    }

    // A folder with the given id (a new one when 0), added at the top of the tree.
    static OvFolderObject* addFolder(const QString& name, qint64 id = 0)
    {
        auto* folder = new OvFolderObject;
        folder->SetID(id != 0 ? id : OvObject::CreateUniqueID());
        folder->SetName(name);
        return GetViewsManager()->slotAddDataObj(folder) ? folder : nullptr;
    }

    // A new project holding a folder "Wells", saved as file.
    bool saveWellsAs(const QString& file)
    {
        if (!route()->NewProject(false) || !addFolder(QStringLiteral("Wells")))
            return false;
        m_fileAnswers << file;
        return route()->SaveProject();
    }

    // The start of a colour maps file, up to its first block.
    static QByteArray colourMapsHead()
    {
        return "OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 1\r\nALL_COLORMAPS_BEGIN\r\n\r\n";
    }

    // Two whole blocks, first (as its bytes) and Slope, of two points each.
    static QByteArray twoColourMaps(const QByteArray& first = "Shelf")
    {
        return "COLORMAPBEGIN\r\n\t" + first + "\r\n\t{\r\n\t\t0\t\t10\t\t20\t\t30\r\n\t\t255\t\t40\t\t50\t\t60\r\n"
               "\t}\r\nCOLORMAPEND\r\n\r\n"
               "COLORMAPBEGIN\r\n\tSlope\r\n\t{\r\n\t\t0\t\t70\t\t80\t\t90\r\n\t\t255\t\t1\t\t2\t\t3\r\n"
               "\t}\r\nCOLORMAPEND\r\n\r\n";
    }

    // How the disk refuses new values: at the write, or at the sync or close after it.
    enum EValuesRefusal { eDiskFull, eSyncFails, eCloseFails };

    // What changes the maps a damaged colour maps file left at the opening.
    enum EKeptMapsChange { eColourChanged, eSaveFailedAfterStaging, eBackToTheMapsLeft, eKeptFileRemoved };

    // A save of the project that fails where its commit record is written, after every file of it
    // was staged, as a failing disk would make it fail.
    bool saveFailingAtItsRecord()
    {
        OvSaveTransaction::SetFileOperationFault([](OvSaveTransaction::EFileOperation operation, const QString&,
                                                    const QString&) { return operation == OvSaveTransaction::eWriteRecord; });
        const bool saved = route()->SaveProject();
        OvSaveTransaction::SetFileOperationFault(nullptr);
        return saved;
    }

    // Saves a new project as file, in a new folder, without custom colour maps; colormaps is its
    // colour maps file.
    bool saveWithoutCustomMaps(const QString& file, QString& colormaps)
    {
        if (!QDir().mkpath(QFileInfo(file).path()))
            return false;
        OvStaticColormap::Instance()->ClearCustomColormap();
        if (!saveWellsAs(file))
            return false;
        colormaps = QFileInfo(file).dir().filePath(OvProject::FilePrefix(GetProject()->GetID()) +
                                                   QStringLiteral("colormaps.ovclr"));
        return true;
    }

    // The names of the custom colour maps the catalogue holds, in index order.
    static QStringList customColourMaps()
    {
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        QStringList names;
        for (unsigned int i = catalogue->GetDefaultColormapCount(); i < catalogue->GetColormapCount(); ++i)
            names << catalogue->IndexToName(i);
        return names;
    }

    // The value of node i of the surfaces made here, with more digits than a field shows.
    static double surfaceValue(quint32 i) { return -1250.123456789 - 2.5 * i; }

    // A surface of 3 x 2 nodes 25 m apart at UTM coordinates, with the given id (a new one when 0),
    // added under the object under (at the top when null).
    static OvSurface* addSurface(const QString& name, qint64 id = 0, OvObject* under = nullptr)
    {
        auto surface = std::make_unique<OvSurface>();
        surface->SetID(id != 0 ? id : OvObject::CreateUniqueID());
        surface->SetName(name);
        OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        info->colCount = 3;
        info->rowCount = 2;
        info->xMin = info->originX = info->rowEndX = 500000.0;
        info->yMin = info->originY = info->colEndY = 4100000.0;
        info->xMax = info->colEndX = 500050.0;
        info->yMax = info->rowEndY = 4100025.0;
        info->dataMin = surfaceValue(5);
        info->dataMax = surfaceValue(0);
        OvTDataMatrix2D<double> values;
        if (!values.Create(3, 2))
            return nullptr;
        for (quint32 i = 0; i < 6; ++i)
            values.At(i % 3, i / 3) = surfaceValue(i);
        if (!surface->SetGridDataArray(values))
            return nullptr;
        // The project owns it once it is added.
        OvSurface* added = surface.release();
        return GetViewsManager()->slotAddSubDataObj(added, under) ? added : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The read-only rows run as a user who is not the folder's owner: it must reach the folder.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther));
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind kind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes.append({kind, title, text});
            return m_answers.isEmpty() ? QMessageBox::Cancel : m_answers.takeFirst();
        });
        OvUiPrompts::SetFileDialogHook([this](bool, QWidget*, const QString&, const QString&, const QString&) {
            return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
        });
    }

    void init()
    {
        m_main = std::make_unique<AppMainWindow>();
        m_data = std::make_unique<OvTestTree>(1, true);
        m_windows = std::make_unique<OvTestTree>(3, false);
        m_windows->m_bClearOnUnload = true;
        m_boxes.clear();
        m_answers.clear();
        m_fileAnswers.clear();
    }

    void cleanup()
    {
        route()->SetModifiedFlag(false);
        QVERIFY(route()->UnloadProject());
        m_windows.reset();
        m_data.reset();
        m_main.reset();
        QSettings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12")).remove(OrveMessageRoute::RecentProjectsKey());
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("removeOnly");
        QTest::addColumn<QStringList>("after");
        QStringList sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen << QStringLiteral("/p/%1.orve").arg(i);
        QTest::newRow("new goes first") << QStringList{"/a.orve"} << "/b.orve" << false << QStringList{"/b.orve", "/a.orve"};
        QTest::newRow("known moves first") << QStringList{"/a.orve", "/b.orve"} << "/b.orve" << false
                                           << QStringList{"/b.orve", "/a.orve"};
        QTest::newRow("repeats all go") << QStringList{"/a.orve", "/b.orve", "/a.orve"} << "/a.orve" << false
                                        << QStringList{"/a.orve", "/b.orve"};
        QTest::newRow("remove only") << QStringList{"/a.orve", "/b.orve"} << "/a.orve" << true << QStringList{"/b.orve"};
        QTest::newRow("remove unknown") << QStringList{"/a.orve"} << "/c.orve" << true << QStringList{"/a.orve"};
        QTest::newRow("empty path") << QStringList{"/a.orve"} << "" << false << QStringList{"/a.orve"};
        QTest::newRow("case matters") << QStringList{"/A.orve"} << "/a.orve" << false << QStringList{"/a.orve", "/A.orve"};
        QTest::newRow("at most 15") << sixteen << "/new.orve" << false
                                    << QStringList(QStringList{"/new.orve"} + sixteen.mid(0, 14));
        QTest::newRow("16 trimmed") << sixteen << "" << false << QStringList(sixteen.mid(0, 15));
    }

    void recentList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(bool, removeOnly);
        QFETCH(QStringList, after);
        QCOMPARE(OrveMessageRoute::UpdateRecentList(before, path, removeOnly), after);
        QSettings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12")).setValue(QStringLiteral("Recent Projects List"), before);
        route()->UpdateRecentProject(path, removeOnly);
        QCOMPARE(OrveMessageRoute::GetRecentProjects(), after);
    }

    void header()
    {
        const QDateTime when(QDate(2021, 3, 5), QTime(7, 8, 9, 10));
        QCOMPARE(OrveMessageRoute::ProjectFileHeader(99, when),
                 QStringLiteral("PROJECT ID: 99, Modified Date: 05-03-2021 07:08:09.010 "));
    }

    void newProjectTitleAndActions()
    {
        QVERIFY(route()->NewProject(false));
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - new project")));
        QVERIFY(!modified());
        QStringList texts;
        for (QAction* action : route()->GetProjectActions()->GetWindowMenuActions())
            texts << action->text();
        QCOMPARE(texts, QStringList({"New 3&D Window", "New &Section Window", "New &Face Window", "New &Plot Window", "",
                                     "&Tile Windows", "&Cascade Windows", "", "Active &Next Windows",
                                     "&Active P&revious Windows", "C&lose Active Windows", "Cl&ose All Windows"}));
        QVERIFY(route()->GetProjectActions()->GetWindowToolBar());
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->GetProjectActions()->GetWindowMenuActions().isEmpty());
        QVERIFY(!route()->GetProjectActions()->GetWindowToolBar());
        QCOMPARE(m_main->windowTitle(), OrveMessageRoute::ApplicationName());
        QVERIFY(!m_data->isEnabled());
    }

    void windowNames()
    {
        QVERIFY(route()->NewProject(false));
        auto* mdi = static_cast<AppTestMdi*>(GetMdiWindowsManager());
        QCOMPARE(mdi->createWindowName(1001, 1), QStringLiteral("3D Window1"));
        OvWindowBase* first = mdi->SlotNewWindow(1001, 1);
        QCOMPARE(first->windowTitle(), QStringLiteral("3D Window1"));
        QCOMPARE(mdi->SlotNewWindow(1001, 2)->GetWindowName(), QStringLiteral("3D Window2"));
        QCOMPARE(mdi->SlotNewWindow(3001, 3)->GetWindowName(), QStringLiteral("Face Window1"));
        QCOMPARE(mdi->createWindowName(1001, 1), QStringLiteral("3D Window1"));
        QCOMPARE(mdi->createWindowName(7, 9), QStringLiteral("Window1"));
        QCOMPARE(mdi->SlotNewWindow(4001, 4)->GetWindowName(), QStringLiteral("Plot Window1"));

        // A record named in another case still takes the name.
        mdi->SlotDeleteWindow(1001, 1);
        mdi->SlotDeleteWindow(1001, 2);
        OvWindowBase* renamed = mdi->SlotNewWindow(1001, 5);
        QCOMPARE(renamed->GetWindowName(), QStringLiteral("3D Window1"));
    }

    void eraseAnnouncesFirst()
    {
        QVERIFY(route()->NewProject(false));
        auto* mdi = static_cast<AppTestMdi*>(GetMdiWindowsManager());
        OvWindowBase* w = mdi->SlotNewWindow(1001, 11);
        struct Spy : OvTestTree
        {
            Spy() : OvTestTree(4, false) {}
            void UpdateView(void* s, EUpdateMessage c, void* d) override
            {
                if (c == eWindowErased)
                    stillListed = GetMdiWindowsManager()->GetOpenWindows().contains(static_cast<OvWindowBase*>(d));
                OvTestTree::UpdateView(s, c, d);
            }
            bool stillListed = false;
        } spy;
        QVERIFY(mdi->eraseWindow(w));
        QVERIFY(spy.stillListed);
        delete w;
    }

    void newSaveUnloadLoadCycle()
    {
        QVERIFY(route()->NewProject(false));
        OvViewsManager* views = GetViewsManager();
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Wells"));
        // The project owns the object; after unloading only its id is known.
        const qint64 folderId = folder->GetID();
        OvTreeViewItem* item = views->slotAddDataObj(folder);
        QVERIFY(item);
        m_windows->AddItem(nullptr, QStringLiteral("3D Windows"), 0);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("kept");
        OvTreeNodeViewAttr attr(folder->GetID());
        attr.SetCheckState(2);
        views->GetTreeNodeAttrMgr()->SetItemNodeAttr(4243, attr);
        QVERIFY(modified());

        // No file name yet: the dialog's answer gets the extension.
        m_fileAnswers << path(QStringLiteral("cycle"));
        QVERIFY(route()->SaveProject());
        const QString file = path(QStringLiteral("cycle.orve"));
        QCOMPARE(GetProject()->GetProjectFileName(), file);
        QVERIFY(!modified());
        QCOMPARE(OrveMessageRoute::GetRecentProjects().value(0), file);
        QVERIFY(m_main->windowTitle().endsWith(QStringLiteral(" - cycle")));

        const qint64 projectId = GetProject()->GetID();
        const QByteArray bytes = ovReadFile(file);
        const QString prefix = QStringLiteral("PROJECT ID: %1, Modified Date: ").arg(projectId);
        const int headerChars = prefix.size() + 24;
        QVERIFY(bytes.startsWith(OvBytes().i64(headerChars).bytes));
        const QString headerText = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 8), headerChars);
        QVERIFY2(QRegularExpression(QRegularExpression::escape(prefix)
                                    + QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} $"))
                     .match(headerText)
                     .hasMatch(),
                 qPrintable(headerText));
        // The views manager's part closes the file: its record, version 1, the application's version 1.
        QVERIFY(bytes.endsWith(OvBytes().obj(QString(), 0).u16(1).u16(1).bytes));
        const QString sideBase = m_dir.path() + QStringLiteral("/ov%1").arg(projectId);
        QVERIFY(ovReadFile(sideBase + QStringLiteral("_winmdi.ovmdi"))
                    .endsWith(OvBytes().i64(4242).i64(1001).str(QStringLiteral("3D Window1")).u16(1).bytes));
        for (const char* s : {"_colormaps.ovclr", "_datatree.ovwd", "_wintree.ovwt", "_vimgr.ovvim", "_nodeattr.ovnod"})
            QVERIFY2(QFile::exists(sideBase + QLatin1String(s)), s);

        QVERIFY(route()->UnloadProject());
        QVERIFY(!GetProject());
        QCOMPARE(m_data->topLevelItemCount(), 0);
        QCOMPARE(m_windows->topLevelItemCount(), 0);
        QVERIFY(m_boxes.isEmpty());

        QVERIFY(route()->LoadProject(file));
        QCOMPARE(GetProject()->GetID(), projectId);
        QVERIFY(!modified());
        OvDataObject* back = GetProject()->FindDataObj(folderId);
        QVERIFY(back);
        QCOMPARE(back->GetName(), QStringLiteral("Wells"));
        QCOMPARE(m_data->topLevelItemCount(), 1);
        QCOMPARE(m_data->topLevelItem(0)->text(0), QStringLiteral("Wells"));
        QCOMPARE(m_data->topLevelItem(0)->text(1), QStringLiteral("OvFolderObject"));
        QCOMPARE(m_windows->topLevelItem(0)->text(0), QStringLiteral("3D Windows"));
        OvMdiWinsManager* mdi = GetMdiWindowsManager();
        QCOMPARE(mdi->GetWindowRecords().size(), 1);
        QCOMPARE(mdi->GetWindowRecords().at(0).name, QStringLiteral("3D Window1"));
        QVERIFY(mdi->GetOpenWindows().isEmpty());
        QVERIFY(mdi->SlotOpenWindow(1001, 4242));
        auto* reopened = static_cast<OvTestWindow*>(mdi->GetMdiWindow(4242));
        QCOMPARE(reopened->note, QStringLiteral("kept"));
        QCOMPARE(reopened->windowTitle(), QStringLiteral("3D Window1"));
        OvTreeNodeViewAttr got;
        QVERIFY(GetViewsManager()->GetTreeNodeAttrMgr()->GetItemNodeAttr(4243, folderId, got));
        QCOMPARE(reopened->m_pBridge->shown, QStringList{QStringLiteral("%1:1").arg(folderId)});

        // Loading the open project again changes nothing.
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(mdi, GetMdiWindowsManager());
    }

    void failedSaveKeepsEverything()
    {
        QVERIFY(route()->NewProject(false));
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        qint64 folderId = folder->GetID();
        QVERIFY(GetViewsManager()->slotAddDataObj(folder));
        m_fileAnswers << path(QStringLiteral("keep.orve"));
        QVERIFY(route()->SaveProject());
        const QString file = path(QStringLiteral("keep.orve"));
        const QByteArray saved = ovReadFile(file);
        const QString dataTreeFile = m_dir.path() + QStringLiteral("/ov%1_datatree.ovwd").arg(GetProject()->GetID());
        const QByteArray savedTree = ovReadFile(dataTreeFile);
        const QString folderFile = GetDataObjectFileName(folderId);
        QVERIFY(QFile::exists(folderFile));

        m_data->AddItem(nullptr, QStringLiteral("unsaved"), 0);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        // The saved project file still names the removed object, so its file must stay.
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &folderId);
        QVERIFY(!GetProject()->FindDataObj(folderId));
        // Without the windows tree the views' part cannot be written.
        m_windows.reset();
        QVERIFY(!route()->SaveProject());
        QCOMPARE(ovReadFile(file), saved);
        QCOMPARE(ovReadFile(dataTreeFile), savedTree);
        QVERIFY(QFile::exists(folderFile));
        QVERIFY(modified());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
        // No file operation failed: the writer had nothing to write with, and no reason is given.
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1\nThe project was not saved.")
                                      .arg(m_dir.path() + QStringLiteral("/ov%1_wintree.ovwt").arg(GetProject()->GetID())));

        // "Yes" to saving fails again, so the project stays open with its changes.
        m_answers << QMessageBox::Yes;
        QVERIFY(!route()->UnloadProject());
        QVERIFY(GetProject());
        QVERIFY(modified());
        QCOMPARE(m_boxes[1].text, QStringLiteral("Do you want to save the changes?"));
        QCOMPARE(m_boxes[1].title, QStringLiteral("OvExplorer2009.12"));
        m_answers << QMessageBox::Cancel;
        QVERIFY(!route()->UnloadProject());
        QVERIFY(GetProject());
        m_answers << QMessageBox::No;
        QVERIFY(route()->UnloadProject());
        QVERIFY(!GetProject());
    }

    // The last file of a save cannot be written (a folder stands in its place): the
    // project file, the object files, the window file and the side files written before
    // it all keep their saved bytes, and no staging file stays.
    void lastFileFailureKeepsTheSavedSet()
    {
        QVERIFY(route()->NewProject(false));
        OvFolderObject* folder = addFolder(QStringLiteral("Wells"));
        QVERIFY(folder);
        m_windows->AddItem(nullptr, QStringLiteral("3D Windows"), 0);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        window->note = QStringLiteral("saved");
        m_fileAnswers << path(QStringLiteral("set.orve"));
        QVERIFY(route()->SaveProject());
        const QDir dir(m_dir.path());
        const QString last = dir.filePath(QStringLiteral("ov%1_nodeattr.ovnod").arg(GetProject()->GetID()));
        QVERIFY(QFile::remove(last));
        const QStringList names = dir.entryList(QDir::Files);
        QVERIFY(names.contains(QFileInfo(GetDataObjectFileName(folder->GetID())).fileName()));
        QVERIFY(names.contains(QStringLiteral("ov%1_win_1001_4242.ovwin").arg(GetProject()->GetID())));
        const QMap<QString, QByteArray> saved = filesOf(dir);

        folder->SetName(QStringLiteral("Renamed"));
        window->note = QStringLiteral("changed");
        m_data->AddItem(nullptr, QStringLiteral("unsaved"), 0);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(dir.mkdir(QFileInfo(last).fileName()));
        QVERIFY(!route()->SaveProject());
        QVERIFY(modified());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(last, qt_error_string(EISDIR)));
        QCOMPARE(filesOf(dir), saved);
        GetMdiWindowsManager()->SlotCloseAllWindow();
        QVERIFY(dir.rmdir(QFileInfo(last).fileName()));
    }

    void readOnlyRefusesTheSave_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("project file marked read-only") << int(eFileMarked) << "The file is marked read-only";
        QTest::newRow("project folder marked read-only") << int(eFolderMarked) << "The folder is marked read-only";
        // The sticky bit lets only a file's owner replace it: the rename over it is refused.
        const QString notPermitted = qt_error_string(EPERM);
        QTest::newRow("another user's files in a shared folder") << int(eOthersFiles) << notPermitted;
        QTest::newRow("another user's files in a shared folder, the project file this user's")
            << int(eOthersFilesButTheProjectFile) << notPermitted;
        // Nor may this user link a file it cannot write (protected hard links); the copy that
        // keeps the old file instead is refused where the file cannot be read either (the colour
        // maps, changed since the opening could not read them).
        QTest::newRow("another user's files in a shared folder, the colour maps only that user's to read")
            << int(eOthersFilesOneUnreadable) << qt_error_string(EACCES);
        // An old file that everyone may write, which the system lets this user link, is copied
        // all the same: a link to it would stay after the save, which only its owner could remove.
        // The copy goes past the file size limit, as on a full disk: nothing of it stays.
        QTest::newRow("another user's files in a shared folder, an old one larger than a file may grow")
            << int(eOthersFilesOneLarge) << qt_error_string(EFBIG);
    }

    // What the user marked read-only stays as it is, even for a user who could write it, and
    // so does what the system does not let this user replace: the save is refused whole, and
    // the message names the file that failed and why, in the dialog and in the events log.
    void readOnlyRefusesTheSave()
    {
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        const bool othersFiles = refusal != eFileMarked && refusal != eFolderMarked;
        if (othersFiles && ::geteuid() != 0)
            QSKIP("saves as one user, then as another: needs root");
        const QDir dir(path(QStringLiteral("refused/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        // A shared folder, as /tmp: everyone may add files, and only a file's owner replace or remove it.
        if (othersFiles)
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        const qint64 objectId = object->GetID();
        const QString file = dir.filePath(QStringLiteral("marked.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString objectFile = GetDataObjectFileName(objectId);
        QVERIFY(QFile::exists(objectFile));
        const QString colormaps = dir.filePath(OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral("colormaps.ovclr"));
        if (refusal == eOthersFilesButTheProjectFile)
            QVERIFY(::chown(QFile::encodeName(file).constData(), AsNobody::kNobody, AsNobody::kNobody) == 0);
        else if (refusal == eOthersFilesOneUnreadable)
            QVERIFY(QFile::setPermissions(colormaps, QFile::ReadOwner | QFile::WriteOwner));
        else if (refusal == eOthersFilesOneLarge)
            QVERIFY(ovWriteFile(objectFile, ovReadFile(objectFile) + QByteArray(1 << 20, 'x'))
                    && ::chmod(QFile::encodeName(objectFile).constData(), 0666) == 0);
        // The other user has closed the project: its lock is gone.
        if (othersFiles)
            QVERIFY(route()->UnloadProject());
        // This user may link none of the other user's files: where this machine lets any user link
        // any file (no protected hard links), they are marked immutable, which no user may link.
        const bool linkable = ovReadFile(QStringLiteral("/proc/sys/fs/protected_hardlinks")).trimmed() != "1";
        const QStringList immutable =
            refusal == eOthersFilesOneUnreadable && linkable ? dir.entryList(QDir::Files) : QStringList();
        const auto mutableAgain = qScopeGuard([&] {
            for (const QString& name : immutable)
                setImmutable(dir.filePath(name), false);
        });
        for (const QString& name : immutable)
            QVERIFY(setImmutable(dir.filePath(name), true));
        const auto owners = [&dir] {
            QMap<QString, uint> owned;
            for (const QString& name : dir.entryList(QDir::Files))
                owned[name] = QFileInfo(dir.filePath(name)).ownerId();
            return owned;
        };
        const QMap<QString, QByteArray> saved = filesOf(dir);
        const QMap<QString, uint> savedOwners = owners();

        const QString marked = refusal == eFolderMarked ? dir.path() : file;
        const QFile::Permissions before = QFile::permissions(marked);
        if (!othersFiles)
            QVERIFY(QFile::setPermissions(marked, before & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
        bool opened = true;
        bool refused = false;
        bool closed = true;
        QStringList logged;
        {
            AsNobody user(othersFiles);
            QVERIFY(user.ok());
            if (othersFiles)
                opened = route()->LoadProject(file);
            OvDataObject* renamed = opened ? GetProject()->FindDataObj(objectId) : nullptr;
            if (renamed) {
                QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                                 [&logged](const OvEventsLog* entry) {
                                     logged << entry->GetEventsDetail();
                                     delete entry;
                                 });
                renamed->SetName(QStringLiteral("Renamed"));
                GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
                // A colour maps file the opening could not read is saved over only once the maps change.
                if (refusal == eOthersFilesOneUnreadable)
                    OvStaticColormap::Instance()->AddCustomColormap(new OvColormap(QStringLiteral("Added"), 1));
                const FileSizeLimit limit(refusal == eOthersFilesOneLarge ? 1 << 16 : RLIM_INFINITY);
                refused = !route()->SaveProject();
            }
            // This user closes the project too, and takes its lock away.
            if (othersFiles) {
                route()->SetModifiedFlag(false);
                closed = route()->UnloadProject();
            }
        }
        OvStaticColormap::Instance()->ClearCustomColormap();
        if (!othersFiles)
            QVERIFY(QFile::setPermissions(marked, before));
        QVERIFY2(opened, qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));
        QVERIFY(refused);
        QVERIFY(closed);
        QCOMPARE(m_boxes.size(), 1);
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(m_boxes[0].text));
        // The project file fails first, unless this user may replace it: then the object's file.
        // The old files are kept aside before any is replaced: the colour maps, that cannot be
        // kept, fail before the project file.
        const bool objectFails = refusal == eOthersFilesButTheProjectFile || refusal == eOthersFilesOneLarge;
        const QString failed = objectFails ? objectFile : refusal == eOthersFilesOneUnreadable ? colormaps : file;
        const QString described = objectFails ? QStringLiteral("the folder \"Renamed\" (%1)").arg(objectFile) : failed;
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(described, reason));
        QVERIFY2(logged.contains(QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(failed, reason)),
                 qPrintable(logged.join('\n')));
        QCOMPARE(filesOf(dir), saved);
        QCOMPARE(owners(), savedOwners);
    }

    void failedObjectFileNamesTheObject_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("described");
        QTest::newRow("surface") << "OvSurface" << "the surface \"small300\"";
        QTest::newRow("textured surface, by its base") << "OvTextureSurface" << "the surface \"small300\"";
        QTest::newRow("scattered points") << "OvScatteredPoints" << "the scattered points \"small300\"";
        QTest::newRow("folder") << "OvFolderObject" << "the folder \"small300\"";
    }

    // The message names the object and its kind before its file, then the reason; the events
    // log keeps the file and the reason.
    void failedObjectFileNamesTheObject()
    {
        QFETCH(QString, className);
        QFETCH(QString, described);
        QVERIFY(route()->NewProject(false));
        const OvRuntimeClass* runtimeClass = OvRuntimeClass::FromName(className.toLatin1().constData());
        QVERIFY(runtimeClass);
        auto* object = dynamic_cast<OvDataObject*>(runtimeClass->InstanceObject());
        QVERIFY(object);
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(QStringLiteral("small300"));
        QVERIFY(GetViewsManager()->slotAddDataObj(object));
        m_fileAnswers << path(QStringLiteral("%1.orve").arg(className));
        QVERIFY(route()->SaveProject());
        const QString objectFile = GetDataObjectFileName(object->GetID());
        QVERIFY(QFile::remove(objectFile));
        QVERIFY(QDir().mkdir(objectFile));
        QStringList logged;
        QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                         [&logged](const OvEventsLog* entry) {
                             logged << entry->GetEventsDetail();
                             delete entry;
                         });
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(!route()->SaveProject());
        QVERIFY(QDir().rmdir(objectFile));
        QCOMPARE(m_boxes.size(), 1);
        const QString reason = qt_error_string(EISDIR);
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Error writing to %1 (%2): %3\nThe project was not saved.").arg(described, objectFile, reason));
        QVERIFY2(logged.contains(QStringLiteral("Error writing to %1: %2\nThe project was not saved.").arg(objectFile, reason)),
                 qPrintable(logged.join('\n')));
    }

    // Saving over another project's file removes the files that project named, with the
    // save and not before.
    void replacingAnotherProjectRemovesItsFiles()
    {
        const QDir dir(m_dir.path() + QStringLiteral("/replaced"));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("shared.orve"));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* old = addFolder(QStringLiteral("Old"));
        QVERIFY(old);
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString oldObject = GetDataObjectFileName(old->GetID());
        const QString oldPrefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString oldTree = dir.filePath(oldPrefix + QStringLiteral("datatree.ovwd"));
        QVERIFY(QFile::exists(oldObject) && QFile::exists(oldTree));

        QVERIFY(route()->NewProject(false));
        OvFolderObject* fresh = addFolder(QStringLiteral("New"));
        QVERIFY(fresh);
        m_fileAnswers << file;
        m_answers << QMessageBox::Yes;
        // Up to the moment the save's record is in place, the old project's files are all there.
        const QString record = OvSaveRecord::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        bool recorded = false;
        QStringList goneEarly;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation, const QString&, const QString&) {
            recorded = recorded || QFile::exists(record);
            for (const QString& old : {oldObject, oldTree}) {
                if (!recorded && !QFile::exists(old) && !goneEarly.contains(old))
                    goneEarly << old;
            }
            return true;
        });
        const bool saved = route()->SaveProject();
        OvSaveTransaction::SetFileOperationHook(nullptr);
        QVERIFY(saved);
        QVERIFY(recorded);
        QVERIFY2(goneEarly.isEmpty(), qPrintable(goneEarly.join(' ')));
        QVERIFY(!QFile::exists(oldObject));
        QVERIFY(!QFile::exists(oldTree));
        QVERIFY(QFile::exists(GetDataObjectFileName(fresh->GetID())));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ov%1_datatree.ovwd").arg(GetProject()->GetID()))));
        // Beside the project's own files (its lock among them) only the project file, and the
        // lock of the replaced project's files, which this program holds while the project is open.
        QCOMPARE(dir.entryList(QDir::Files).filter(QStringLiteral("ov%1_").arg(GetProject()->GetID())).size(),
                 dir.entryList(QDir::Files).size() - 2);
        QVERIFY(QFile::exists(OvProjectLock::FileName(dir.path(), oldPrefix)));
        QVERIFY(QFile::exists(OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()))));
    }

    // The view-info file of a removed object goes with the save that removes the object, and not before.
    void removedObjectTakesItsViewInfoFile()
    {
        // A surface's view infos, as the surface plug-in registers them.
        OV_Viewinfo_ClassInit(OvSurface::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
        QVERIFY(route()->NewProject(false));
        auto* surface = new OvSurface;
        surface->SetID(OvObject::CreateUniqueID());
        surface->SetName(QStringLiteral("top"));
        QVERIFY(GetViewsManager()->slotAddDataObj(surface));
        qint64 id = surface->GetID();
        OvTestWindow* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 77));
        QVERIFY(window);
        OvObjNode* node = m_data->FindObjNode(id);
        QVERIFY(node);
        QVERIFY(node->GetViewInfo(77, 78));
        m_fileAnswers << path(QStringLiteral("views.orve"));
        QVERIFY(route()->SaveProject());
        const QString viewInfo = GetViewInfoFileName(id);
        QVERIFY(QFile::exists(viewInfo));

        GetMdiWindowsManager()->SlotCloseAllWindow();
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &id);
        // A save that fails keeps the file the saved project still names.
        QVERIFY(!saveFailingAtItsRecord());
        QVERIFY(QFile::exists(viewInfo));
        QVERIFY(route()->SaveProject());
        QVERIFY(!QFile::exists(viewInfo));
    }

    // One instance at a time: a project whose lock a running instance holds is not opened,
    // and nothing of it is touched; the instance that holds it goes on saving.
    void projectOpenElsewhereIsNotOpened()
    {
        const QString file = path(QStringLiteral("shared-open.orve"));
        QVERIFY(saveWellsAs(file));
        const QString lockFile = OvProjectLock::FileName(m_dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        QVERIFY(QFile::exists(lockFile));
        QVERIFY(route()->UnloadProject());
        QVERIFY(!QFile::exists(lockFile));
        // What a save cut short before its commit point leaves: only an opening removes it.
        const QString leftover = file + QStringLiteral(".stage0");
        QVERIFY(ovWriteFile(leftover, "staged by the other instance"));
        QLockFile other(lockFile);
        QVERIFY(other.tryLock(0));
        const QMap<QString, QByteArray> before = filesOf(QDir(m_dir.path()));
        QVERIFY(!route()->LoadProject(file));
        QVERIFY(!GetProject());
        QCOMPARE(m_boxes.size(), 1);
        const QString refused = QStringLiteral("The project %1 is open in another instance of the program; it was not "
                                               "opened here.\nThe lock file %2 is held by the program \"%3\" (process id %4)")
                                    .arg(file, lockFile, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                    .arg(QCoreApplication::applicationPid());
        QVERIFY2(m_boxes[0].text.startsWith(refused), qPrintable(m_boxes[0].text));
        QMap<QString, QByteArray> after = filesOf(QDir(m_dir.path()));
        QCOMPARE(after, before);
        QVERIFY(OrveMessageRoute::GetRecentProjects().contains(file));
        other.unlock();

        // Opened here, the lock is this instance's: another is refused, and saving goes on.
        QVERIFY(route()->LoadProject(file));
        QVERIFY(!QFile::exists(leftover));
        QLockFile second(lockFile);
        QVERIFY(!second.tryLock(0));
        QCOMPARE(second.error(), QLockFile::LockFailedError);
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        QVERIFY(route()->UnloadProject());
        QVERIFY(!QFile::exists(lockFile));

        // The lock of a process that is gone does not stand in the way.
        QVERIFY(ovWriteFile(lockFile, "2147483646\ntst_project\n\n"));
        QVERIFY(route()->LoadProject(file));
    }

    void lockLeftOrHeld_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("guard");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("named");
        // first: how the message begins; named: what it says besides. In both: %F the project
        // file, %L the lock file, %P the test's process id, %S the lock file's time, %T the name of
        // a third user, neither root nor nobody.
        const QString openElsewhere =
            QStringLiteral("The project %F is open in another instance of the program; it was not opened here.\n");
        const QString locked = QStringLiteral("The project %F is locked and was not opened here.\n");
        // Opened without the lock, the save's refusal begins with why.
        const QString notSaved = QStringLiteral("The lock file %L");
        const QStringList gone{QStringLiteral("%L"), QStringLiteral("no longer running"), QStringLiteral("cannot be removed here")};
        const QStringList made{QStringLiteral("%L"), QStringLiteral("being made by another program right now"),
                               QStringLiteral("try again in a moment")};
        const QStringList removed{QStringLiteral("%L"), QStringLiteral("being removed by another program right now"),
                                  QStringLiteral("try again in a moment")};
        const QStringList notPlain{QStringLiteral("%L"), QStringLiteral("is not a plain file")};
        QTest::newRow("a killed program's, of this computer")
            << int(eKilled) << int(eNoGuard) << int(eNothing) << 0 << int(eOpensLocked) << QString() << QStringList();
        QTest::newRow("a killed program's, the folder read-only")
            << int(eKilled) << int(eNoGuard) << int(eFolder) << 0 << int(eOpensUnlocked) << notSaved << gone;
        QTest::newRow("a killed program's, a shared folder that lets only its owner remove it")
            << int(eKilled) << int(eNoGuard) << int(eSticky) << 0 << int(eOpensUnlocked) << notSaved << gone;
        QTest::newRow("a killed program's, the lock file read-only")
            << int(eKilled) << int(eNoGuard) << int(eLockFile) << 0 << int(eOpensLocked) << QString() << QStringList();
        QTest::newRow("another computer's, a minute old")
            << int(eForeign) << int(eNoGuard) << int(eNothing) << 60 << int(eRefused) << locked
            << QStringList{"%L", "the program \"orve\" (process id 4242) on the computer survey-laptop on %S",
                           "cannot be seen from here", "removing that file lets the project open"};
        QTest::newRow("another computer's, known by its name only")
            << int(eForeignByName) << int(eNoGuard) << int(eShared) << 60 << int(eRefused) << locked
            << QStringList{"%L", "(process id 2147483646) on the computer survey-laptop on %S",
                           "removing that file lets the project open"};
        // An empty one's time is the file server's: only this computer's clock tells how long it has been empty.
        QTest::newRow("an empty one, a minute old")
            << int(eEmpty) << int(eNoGuard) << int(eNothing) << 60 << int(eRefused) << locked << made;
        QTest::newRow("an empty one, a minute ahead of this computer's clock")
            << int(eEmpty) << int(eNoGuard) << int(eNothing) << -60 << int(eRefused) << locked << made;
        QTest::newRow("an empty one, just made")
            << int(eEmpty) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << made;
        QTest::newRow("an empty one, a minute ahead, seen empty and unchanged longer than a lock takes to write")
            << int(eEmptySeenLong) << int(eNoGuard) << int(eNothing) << -60 << int(eOpensLocked) << QString() << QStringList();
        // A second is not long enough for that: its maker may still be about to lock and write it.
        QTest::newRow("an empty one, just made, seen empty and unchanged again a second later")
            << int(eEmptySeenAgain) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << made;
        QTest::newRow("an empty one, a minute old, seen empty and unchanged that long, its maker holding it")
            << int(eEmptyHeldSeenLong) << int(eNoGuard) << int(eNothing) << 60 << int(eRefused) << openElsewhere
            << QStringList{"%L", "held by a running program that does not say which it is"};
        QTest::newRow("a running program's")
            << int(eRunning) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << openElsewhere
            << QStringList{"%L", "(process id %P) on this computer since %S"};
        QTest::newRow("another user's running program's, this user cannot read it")
            << int(eRunning) << int(eNoGuard) << int(eUnreadable) << 60 << int(eRefused) << locked
            << QStringList{"%L", "cannot be read", "removing that file lets the project open"};
        QTest::newRow("another user's running program's, this user cannot read it, in a shared folder")
            << int(eRunning) << int(eNoGuard) << int(eUnreadableInSticky) << 60 << int(eRefused) << locked
            << QStringList{"%L", "cannot be read",
                           "removing that file lets the project open; in this folder only its owner, the user \"root\", "
                           "who owns the folder too, can remove it."};
        QTest::newRow("another user's running program's, this user cannot read it, in a shared folder of a third user")
            << int(eRunning) << int(eNoGuard) << int(eUnreadableOfAThirdInSticky) << 60 << int(eRefused) << locked
            << QStringList{"%L", "cannot be read",
                           "removing that file lets the project open; in this folder only its owner, the user \"%T\", "
                           "or the folder's owner, the user \"root\", can remove it."};
        QTest::newRow("a running program's, copied with its folder")
            << int(eCopied) << int(eNoGuard) << int(eShared) << 60 << int(eOpensLocked) << QString() << QStringList();
        QTest::newRow("a running program's, copied with its folder, the folder read-only")
            << int(eCopied) << int(eNoGuard) << int(eFolder) << 60 << int(eOpensUnlocked) << notSaved
            << QStringList{"%L", "names the program", "(process id %P), which holds no lock on it", "cannot be removed here"};
        QTest::newRow("a killed program's, the guard of its removal left by a killed program")
            << int(eKilled) << int(eGuardLeft) << int(eShared) << 0 << int(eOpensLocked) << QString() << QStringList();
        QTest::newRow("a killed program's, the guard of its removal held by a running program")
            << int(eKilled) << int(eGuardHeld) << int(eShared) << 0 << int(eRefused) << locked << removed;
        QTest::newRow("a killed program's, the guard of its removal stale")
            << int(eKilled) << int(eGuardStale) << int(eShared) << 0 << int(eOpensLocked) << QString() << QStringList();
        QTest::newRow("a link in the lock file's place")
            << int(eLinkInPlace) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << notPlain;
        // Followed, the link would lead to a lock no program holds, which would be taken over.
        QTest::newRow("a link in the lock file's place, to a killed program's lock")
            << int(eLinkToKilled) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << notPlain;
        QTest::newRow("a folder in the lock file's place")
            << int(eFolderInPlace) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << notPlain;
        QTest::newRow("a pipe in the lock file's place")
            << int(ePipeInPlace) << int(eNoGuard) << int(eNothing) << 0 << int(eRefused) << locked << notPlain;
        QTest::newRow("a killed program's, a pipe in the place of the guard of its removal")
            << int(eKilled) << int(eGuardPipe) << int(eNothing) << 0 << int(eRefused) << locked
            << QStringList{"%L.rmlock", "is not a plain file"};
    }

    // A lock that no running program holds never keeps a project closed: it is taken over, or
    // the project opens without a lock where that cannot be removed (and says so, and is not
    // saved). One a running program holds refuses the project as open in another instance;
    // one this program cannot judge, or that is being made or removed, as locked. The message
    // names the lock file and what it knows of its holder, and nothing changes: what a save
    // cut short left and values no save took stay beside a lock that is not taken.
    void lockLeftOrHeld()
    {
        QFETCH(int, holder);
        QFETCH(int, guard);
        QFETCH(int, marked);
        QFETCH(int, age);
        QFETCH(int, outcome);
        QFETCH(QString, first);
        QFETCH(QStringList, named);
        const bool sticky = marked == eSticky || marked == eUnreadableInSticky || marked == eUnreadableOfAThirdInSticky;
        if (sticky && ::geteuid() != 0)
            QSKIP("Another user's lock file needs the test to run as root.");
        uid_t third = 0;
        const QString thirdName = thirdUser(&third);
        if (marked == eUnreadableOfAThirdInSticky && thirdName.isEmpty())
            QSKIP("No user but root and nobody on this computer.");
        const QDir dir(path(QStringLiteral("locks/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* wells = addFolder(QStringLiteral("Wells"));
        QVERIFY(wells);
        // The object goes with the project; its id names its files.
        const qint64 wellsId = wells->GetID();
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString lockFile = OvProjectLock::FileName(dir.path(), prefix);
        const QString guardFile = lockFile + QStringLiteral(".rmlock");
        QVERIFY(route()->UnloadProject());

        const QByteArray runningLines = runningLockLines(path(QStringLiteral("elsewhere-%1.lock").arg(QTest::currentDataTag())));
        QVERIFY(!runningLines.isEmpty());
        OvProjectLock running;
        QLockFile guardHeld(guardFile);
        if (holder == eKilled || holder == eLinkToKilled) {
            // The link's killed program locked the project's files in a folder of their own.
            const QString folder = holder == eKilled ? dir.path() : path(QStringLiteral("killed-%1").arg(QTest::currentDataTag()));
            QVERIFY(QDir().mkpath(folder));
            std::unique_ptr<QProcess> other = startOtherProgram({QStringLiteral("hold"), folder, prefix});
            QByteArray output;
            QVERIFY2(waitForOutput(*other, "[taken]", output), output.constData());
            other->kill();
            QVERIFY(other->waitForFinished(60000));
            if (holder == eLinkToKilled)
                QVERIFY(QFile::link(OvProjectLock::FileName(folder, prefix), lockFile));
        } else if (holder == eRunning) {
            QCOMPARE(running.Take(dir.path(), {prefix}), OvProjectLock::eLocked);
        } else if (holder == eLinkInPlace) {
            const QString target = path(QStringLiteral("linked-%1.lock").arg(QTest::currentDataTag()));
            QVERIFY(ovWriteFile(target, runningLines));
            QVERIFY(QFile::link(target, lockFile));
        } else if (holder == eFolderInPlace) {
            QVERIFY(dir.mkdir(QFileInfo(lockFile).fileName()));
        } else if (holder == ePipeInPlace) {
            QVERIFY(::mkfifo(QFile::encodeName(lockFile).constData(), 0666) == 0);
        } else {
            const QByteArray lines = holder == eForeign ? "4242\norve\nsurvey-laptop\n0123456789abcdef0123456789abcdef\n\n"
                                     : holder == eForeignByName ? "2147483646\norve\nsurvey-laptop\n\n\n"
                                     : holder == eCopied        ? runningLines
                                                                : "";
            QVERIFY(ovWriteFile(lockFile, lines));
        }
        if (guard == eGuardLeft)
            QVERIFY(QFile::copy(lockFile, guardFile));
        else if (guard == eGuardStale)
            QVERIFY(ovWriteFile(guardFile, runningLines));
        else if (guard == eGuardHeld)
            QVERIFY(guardHeld.tryLock(0));
        else if (guard == eGuardPipe)
            QVERIFY(::mkfifo(QFile::encodeName(guardFile).constData(), 0666) == 0);
        // QLockFile reads a lock file in its way: a pipe there is never waited on.
        std::unique_ptr<PipeWatchdog> watchdog;
        if (holder == ePipeInPlace || guard == eGuardPipe)
            watchdog = std::make_unique<PipeWatchdog>(holder == ePipeInPlace ? lockFile : guardFile);
        const auto makeOld = [](const QString& name, int seconds) { return setModified(name, -seconds); };
        if (age != 0)
            QVERIFY(makeOld(lockFile, age));
        if (guard == eGuardStale)
            QVERIFY(makeOld(guardFile, 60));
        // Its maker's native lock, another program's for all the judge can tell.
        QFile maker(lockFile);
        if (holder == eEmptyHeldSeenLong)
            QVERIFY(maker.open(QIODevice::ReadOnly) && ::flock(maker.handle(), LOCK_EX | LOCK_NB) == 0);
        if (holder == eEmptySeenLong || holder == eEmptyHeldSeenLong || holder == eEmptySeenAgain) {
            QVERIFY(!route()->LoadProject(file));
            QCOMPARE(m_boxes.size(), 1);
            QVERIFY2(m_boxes[0].text.contains(QStringLiteral("The lock file %1 is being made by another program right now; "
                                                             "try again in a moment.").arg(lockFile)),
                     qPrintable(m_boxes[0].text));
            m_boxes.clear();
            QTest::qSleep(holder == eEmptySeenAgain ? 1000 : 5500);
        }
        QVERIFY(QFile::exists(lockFile));
        // Beside a lock that is not taken: what a save cut short left, and values no save took.
        if (outcome != eOpensLocked) {
            for (const QString& left : {file + QStringLiteral(".stage0"), dir.filePath(prefix + QStringLiteral("datatree.ovwd.stage0")),
                                        dir.filePath(prefix + QStringLiteral("%1.tmp").arg(wellsId))})
                QVERIFY(ovWriteFile(left, "left by a save cut short"));
        }
        const QString marks = marked == eFolder || marked == eSticky ? dir.path() : lockFile;
        const QFile::Permissions permissions = QFile::permissions(marks);
        if (marked != eNothing)
            QVERIFY(AsNobody::giveFolder(dir));
        if (marked == eFolder || marked == eLockFile)
            QVERIFY(QFile::setPermissions(marks, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)));
        else if (marked == eUnreadable || marked == eUnreadableInSticky || marked == eUnreadableOfAThirdInSticky)
            QVERIFY(QFile::setPermissions(marks, QFile::Permissions()));
        if (sticky) {
            // The folder is everyone's and root's, the project's files the user's, the lock another user's.
            const uid_t lockOwner = marked == eUnreadableOfAThirdInSticky ? third : 0;
            QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 0, 0) == 0);
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
            QVERIFY(::chown(QFile::encodeName(lockFile).constData(), lockOwner, lockOwner) == 0);
        }
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%F"), file)
                .replace(QStringLiteral("%L"), lockFile)
                .replace(QStringLiteral("%P"), QString::number(QCoreApplication::applicationPid()))
                .replace(QStringLiteral("%S"), QFileInfo(lockFile).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                .replace(QStringLiteral("%T"), thirdName);
        };
        first = fill(first);
        for (QString& text : named)
            text = fill(text);
        const QMap<QString, QByteArray> before = filesOf(dir);

        bool opened = false;
        bool saved = false;
        QStringList items;
        OvWarningsListener log;
        {
            AsNobody user(marked != eNothing);
            QVERIFY(user.ok());
            opened = route()->LoadProject(file);
            for (int i = 0; opened && i < m_data->topLevelItemCount(); ++i)
                items << m_data->topLevelItem(i)->text(0);
            if (opened) {
                GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
                saved = route()->SaveProject();
            }
        }
        QVERIFY(QFile::setPermissions(marks, permissions));
        QVERIFY2(!watchdog || !watchdog->Stop(), "the taking waited on a pipe");
        qInfo("%s: %s\n    message: %s\n    events log: %s", QTest::currentDataTag(),
              !opened ? "refused" : saved ? "opened and saved" : "opened, not saved",
              qPrintable(m_boxes.isEmpty() ? QStringLiteral("-") : m_boxes[0].text),
              qPrintable(log.warnings.isEmpty() ? QStringLiteral("-") : log.warnings.join(QStringLiteral(" / "))));

        QCOMPARE(opened, outcome != eRefused);
        if (opened)
            QCOMPARE(items, QStringList{QStringLiteral("Wells")});
        QCOMPARE(saved, outcome == eOpensLocked);
        if (outcome == eOpensLocked) {
            qint64 pid = 0;
            QVERIFY(QLockFile(lockFile).getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, QCoreApplication::applicationPid());
            QVERIFY(m_boxes.isEmpty());
            QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join('\n')));
            return;
        }
        // Refused, or not saved: nothing changed, and the one message says why, true to the case.
        QCOMPARE(filesOf(dir), before);
        if (holder == eLinkInPlace || holder == eLinkToKilled)
            QVERIFY(QFileInfo(lockFile).isSymLink());
        QCOMPARE(m_boxes.size(), 1);
        const QString text = m_boxes[0].text;
        QVERIFY2(text.startsWith(first), qPrintable(text));
        if (outcome == eOpensUnlocked)
            QVERIFY2(text.endsWith(QStringLiteral("The project was not saved.")), qPrintable(text));
        for (const QString& words : named)
            QVERIFY2(text.contains(words), qPrintable(text + QStringLiteral(" lacks ") + words));
        // A process that runs is never said to be gone.
        QVERIFY2(!text.contains(QStringLiteral("that is no longer running")) || holder == eKilled, qPrintable(text));
        // Opened without a lock, the user hears it at once, not only at the save.
        QCOMPARE(log.warnings.size(), outcome == eOpensUnlocked ? 1 : 0);
        if (outcome == eOpensUnlocked) {
            QVERIFY2(log.warnings[0].startsWith(QStringLiteral("The project %1 is opened without the lock of its files, and "
                                                               "cannot be saved here.").arg(file)),
                     qPrintable(log.warnings[0]));
            for (const QString& words : named)
                QVERIFY2(log.warnings[0].contains(words), qPrintable(log.warnings[0] + QStringLiteral(" lacks ") + words));
        }
    }

    void takingMeetsAnotherProgram_data()
    {
        QTest::addColumn<int>("meeting");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<QStringList>("third");
        // first: how the opening's refusal begins, empty where it opens; named: what it says
        // besides; other: what the other program says; third: what a third program that tries
        // to take the lock afterwards says. In them: %F the project file, %L the lock file, %O the
        // other program's process id, %P the test's, %R a record the other programs left.
        const QString openElsewhere =
            QStringLiteral("The project %F is open in another instance of the program; it was not opened here.\n");
        const QString locked = QStringLiteral("The project %F is locked and was not opened here.\n");
        const QStringList refusedWhileRemoved{
            QStringLiteral("[refused] The lock file %L is being removed by another program right now; try again in a moment.")};
        QTest::newRow("another program takes the lock over between the judgement and the removal")
            << int(eTakenOverAfterJudgement) << openElsewhere
            << QStringList{"The lock file %L is held by", "(process id %O) on this computer"} << QStringList{"[taken]"}
            << QStringList();
        QTest::newRow("another program that judged it too goes on once the guard is taken")
            << int(eGoesOnUnderTheGuard) << QString() << QStringList() << refusedWhileRemoved << QStringList();
        QTest::newRow("another program that judged it too goes on once it is removed")
            << int(eGoesOnOnceRemoved) << QString() << QStringList() << refusedWhileRemoved << QStringList();
        QTest::newRow("judged while another program makes it")
            << int(eBeingMade) << locked
            << QStringList{"The lock file %L is being made by another program right now; try again in a moment."}
            << QStringList{"[native lock]", "[written]"}
            << QStringList{"[refused] The lock file %L is held by", "(process id %O) on this computer"};
        QTest::newRow("made here while QLockFile goes on without its native lock")
            << int(eMadeWithoutNativeLock) << QString() << QStringList() << QStringList()
            << QStringList{"[refused] The lock file %L is held by", "(process id %P) on this computer"};
        QTest::newRow("made here while another program's shared lock keeps QLockFile from its native lock")
            << int(eMadeUnderASharedLock) << QString() << QStringList() << QStringList()
            << QStringList{"[refused] The lock file %L is held by", "(process id %P) on this computer"};
        QTest::newRow("replaced by another program at every look")
            << int(eReplacedAtEveryLook) << locked
            << QStringList{"The lock file %L changed every time it was looked at",
                           "another file had taken its place by the time it was to be removed", "try again in a moment"}
            << QStringList() << QStringList();
        QTest::newRow("records of saves over the project file needing another lock at every round")
            << int(eRecordsEveryRound) << locked
            << QStringList{"Its locks could not be settled", "%R", "try again in a moment"} << QStringList() << QStringList();
        QTest::newRow("judged while another program makes it, on a file server whose clock is a minute ahead")
            << int(eBeingMadeOnAClockAhead) << locked
            << QStringList{"The lock file %L is being made by another program right now; try again in a moment."}
            << QStringList{"[native lock]", "[written]"}
            << QStringList{"[refused] The lock file %L is held by", "(process id %O) on this computer"};
        QTest::newRow("judged while another program makes it, on a file server whose clock is a minute behind")
            << int(eBeingMadeOnAClockBehind) << locked
            << QStringList{"The lock file %L is being made by another program right now; try again in a moment."}
            << QStringList{"[native lock]", "[written]"}
            << QStringList{"[refused] The lock file %L is held by", "(process id %O) on this computer"};
        QTest::newRow("locked natively by another program right after the judgement")
            << int(eLockedRightAfterJudgement) << QString() << QStringList() << QStringList()
            << QStringList{"[refused] The lock file %L is held by", "(process id %P) on this computer"};
        QTest::newRow("made here, and another program's put in its place at once")
            << int(eReplacedOnceMade) << QString() << QStringList() << QStringList() << QStringList();
    }

    // Another program working on the same lock between the steps of a take: only one of them
    // ever holds the lock, the one that holds it keeps a native lock on it, and a refusal says
    // what happened.
    void takingMeetsAnotherProgram()
    {
        QFETCH(int, meeting);
        QFETCH(QString, first);
        QFETCH(QStringList, named);
        QFETCH(QStringList, other);
        QFETCH(QStringList, third);
        const QDir dir(path(QStringLiteral("meetings/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(saveWellsAs(file));
        const qint64 id = GetProject()->GetID();
        const QString prefix = OvProject::FilePrefix(id);
        const QString lockFile = OvProjectLock::FileName(dir.path(), prefix);
        QVERIFY(route()->UnloadProject());
        const QByteArray runningLines = runningLockLines(path(QStringLiteral("elsewhere-%1.lock").arg(QTest::currentDataTag())));
        QVERIFY(!runningLines.isEmpty());
        // Another program's lock names that program's process, one that runs: not this one.
        const qint64 otherLockPid = ::getppid();
        const QByteArray otherLines = QByteArray::number(otherLockPid) + runningLines.mid(runningLines.indexOf('\n'));
        const bool beingMade = meeting == eBeingMade || meeting == eBeingMadeOnAClockAhead || meeting == eBeingMadeOnAClockBehind;
        if (!beingMade && meeting != eMadeWithoutNativeLock && meeting != eMadeUnderASharedLock && meeting != eRecordsEveryRound
            && meeting != eReplacedOnceMade)
            QVERIFY(ovWriteFile(lockFile, runningLines));

        // The other program, and where the take lets it go on.
        std::unique_ptr<QProcess> otherProgram;
        QByteArray otherOutput;
        OvProjectLock::EStep meetsAt = OvProjectLock::eJudged;
        if (meeting == eGoesOnUnderTheGuard || meeting == eGoesOnOnceRemoved) {
            otherProgram = startOtherProgram({QStringLiteral("hold"), dir.path(), prefix, QString::number(OvProjectLock::eJudged)});
            QVERIFY2(waitForOutput(*otherProgram, "[paused]", otherOutput), otherOutput.constData());
            meetsAt = meeting == eGoesOnUnderTheGuard ? OvProjectLock::eGuardTaken : OvProjectLock::eLockRemoved;
        } else if (beingMade) {
            otherProgram = startOtherProgram({QStringLiteral("make"), lockFile});
            QVERIFY2(waitForOutput(*otherProgram, "[made]", otherOutput), otherOutput.constData());
            if (meeting != eBeingMade)
                QVERIFY(setModified(lockFile, meeting == eBeingMadeOnAClockAhead ? 60 : -60));
        } else if (meeting == eReplacedAtEveryLook) {
            meetsAt = OvProjectLock::eGuardTaken;
        } else if (meeting == eMadeWithoutNativeLock || meeting == eMadeUnderASharedLock || meeting == eRecordsEveryRound
                   || meeting == eReplacedOnceMade) {
            meetsAt = OvProjectLock::eOwnLockMade;
        }
        QStringList problems;
        QStringList records;
        // A shared lock another program holds on the lock file, as an earlier judge did for a moment.
        QFile sharedLock(lockFile);
        const auto meet = [&](OvProjectLock::EStep step, const QString& lock) {
            // A maker goes on while a judge tests its file, if one ever does.
            if (step != meetsAt && !(beingMade && step == OvProjectLock::eTesting))
                return;
            switch (meeting) {
            case eTakenOverAfterJudgement:
                if (!otherProgram) {
                    otherProgram = startOtherProgram({QStringLiteral("hold"), dir.path(), prefix});
                    if (!waitForOutput(*otherProgram, {"[taken]", "[refused]"}, otherOutput))
                        problems << QStringLiteral("the other program did not answer");
                }
                break;
            case eGoesOnUnderTheGuard:
            case eGoesOnOnceRemoved:
            case eBeingMade:
            case eBeingMadeOnAClockAhead:
            case eBeingMadeOnAClockBehind:
                if (otherProgram->state() == QProcess::Running && !otherOutput.contains("[taken]") && !otherOutput.contains("[refused]")
                    && !otherOutput.contains("[written]")) {
                    otherProgram->write("\n");
                    if (!waitForOutput(*otherProgram, {"[taken]", "[refused]", "[written]", "[not written]"}, otherOutput))
                        problems << QStringLiteral("the other program did not answer");
                }
                break;
            case eMadeWithoutNativeLock:
            case eMadeUnderASharedLock:
                if (!dropNativeLockOfLockFile(lock))
                    problems << QStringLiteral("no native lock of QLockFile on %1").arg(lock);
                if (meeting == eMadeUnderASharedLock
                    && (!sharedLock.open(QIODevice::ReadOnly) || ::flock(sharedLock.handle(), LOCK_SH | LOCK_NB) != 0))
                    problems << QStringLiteral("no shared lock on %1").arg(lock);
                break;
            case eReplacedOnceMade:
            case eReplacedAtEveryLook:
                if (!QFile::remove(lock) || !ovWriteFile(lock, meeting == eReplacedOnceMade ? otherLines : runningLines))
                    problems << QStringLiteral("%1 not replaced").arg(lock);
                break;
            case eLockedRightAfterJudgement: {
                // The judge's test let go at once: nothing of it stands in another program's way.
                QFile other(lock);
                if (!other.open(QIODevice::ReadOnly) || ::flock(other.handle(), LOCK_EX | LOCK_NB) != 0)
                    problems << QStringLiteral("no exclusive lock on %1 right after the judgement").arg(lock);
                break;
            }
            case eRecordsEveryRound: {
                // A new project saved over the project file by another program, cut short: its
                // record, found under the locks taken so far, needs its own project's lock too.
                OvSaveRecord::Entry entry;
                entry.staged = QStringLiteral("site.orve.stage0");
                entry.target = QStringLiteral("site.orve");
                const QString record = OvSaveRecord::FileName(dir.path(), OvProject::FilePrefix(id + 1 + records.size()));
                records << record;
                if (!ovWriteFile(record, OvSaveRecord::Text({entry}, {})))
                    problems << QStringLiteral("%1 not written").arg(record);
                break;
            }
            }
        };
        OvProjectLock::SetStepHook(meet);
        OvProjectFolder folder;
        const OvProjectFolder::Opening opening = folder.Open(file);
        OvProjectLock::SetStepHook(nullptr);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        qInfo("%s: %s\n    other program: %s", QTest::currentDataTag(),
              qPrintable(opening.open ? QStringLiteral("opened") : opening.failure), otherOutput.trimmed().constData());

        const QString otherPid = otherProgram ? QString::number(otherProgram->processId()) : QString();
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%F"), file)
                .replace(QStringLiteral("%L"), lockFile)
                .replace(QStringLiteral("%O"), otherPid)
                .replace(QStringLiteral("%P"), QString::number(QCoreApplication::applicationPid()));
        };
        QCOMPARE(opening.open, first.isEmpty());
        QVERIFY2(opening.failure.startsWith(fill(first)), qPrintable(opening.failure));
        for (const QString& words : named) {
            // A record the other programs left, and the lock it needed, named as the last ones found.
            const bool said = words != QLatin1String("%R")
                                   ? opening.failure.contains(fill(words))
                                   : std::any_of(records.begin(), records.end(), [&](const QString& record) {
                                         const QString recordPrefix = QFileInfo(record).completeBaseName();
                                         return opening.failure.contains(record)
                                                && opening.failure.contains(OvProjectLock::FileName(dir.path(), recordPrefix));
                                     });
            QVERIFY2(said, qPrintable(opening.failure + QStringLiteral(" lacks ") + fill(words)));
        }
        for (const QString& words : other)
            QVERIFY2(otherOutput.contains(fill(words).toUtf8()), qPrintable(QString::fromUtf8(otherOutput) + " lacks " + fill(words)));
        // Whoever holds the lock holds it natively: a third program does not take it over.
        if (!third.isEmpty()) {
            std::unique_ptr<QProcess> thirdProgram = startOtherProgram({QStringLiteral("hold"), dir.path(), prefix});
            QByteArray thirdOutput;
            QVERIFY(endOtherProgram(*thirdProgram, thirdOutput));
            for (const QString& words : third)
                QVERIFY2(thirdOutput.contains(fill(words).toUtf8()), qPrintable(QString::fromUtf8(thirdOutput) + " lacks " + fill(words)));
        }
        // The lock is the opening's where it opened, and never two programs': another program's
        // put in its place stays as that program wrote it.
        qint64 pid = 0;
        if (opening.open) {
            QVERIFY(QLockFile(lockFile).getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, meeting == eReplacedOnceMade ? otherLockPid : QCoreApplication::applicationPid());
            QVERIFY(!otherOutput.contains("[taken]"));
            // Its native lock is the flock QLockFile's holders test too, unless another program's
            // shared lock kept it off all along; and none is on another program's file put in its place.
            QFile tester(lockFile);
            QVERIFY(tester.open(QIODevice::ReadOnly));
            struct flock query = {};
            query.l_type = F_WRLCK;
            QVERIFY(::fcntl(tester.handle(), F_OFD_GETLK, &query) == 0);
            if (meeting == eReplacedOnceMade) {
                QCOMPARE(query.l_type, short(F_UNLCK));
                QVERIFY(::flock(tester.handle(), LOCK_SH | LOCK_NB) == 0);
            } else if (meeting != eMadeUnderASharedLock) {
                QVERIFY(::flock(tester.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK);
            }
        }
        if (otherProgram)
            QVERIFY(endOtherProgram(*otherProgram, otherOutput));
    }

    void copyOrLinkOfAnOpenProject_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a copy of the project file") << false;
        QTest::newRow("a link to the project file") << true;
    }

    // Another project file naming the open project's files is refused in another program,
    // which then touches none of them; the program that has them open saves on.
    void copyOrLinkOfAnOpenProject()
    {
        QFETCH(bool, link);
        const QDir dir(path(QStringLiteral("copied/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString other = dir.filePath(link ? QStringLiteral("link to site.orve") : QStringLiteral("copy of site.orve"));
        QVERIFY(link ? QFile::link(QStringLiteral("site.orve"), other) : QFile::copy(file, other));
        // New values no save took yet, and a save of this program under way.
        QVERIFY(ovWriteFile(dir.filePath(prefix + QStringLiteral("%1.tmp").arg(object->GetID())), "new values"));
        QVERIFY(ovWriteFile(dir.filePath(prefix + QStringLiteral("datatree.ovwd.stage0")), "staged"));
        QVERIFY(ovWriteFile(dir.filePath(QStringLiteral("site.orve.stage0")), "staged"));
        const QMap<QString, QByteArray> before = filesOf(dir);

        std::unique_ptr<QProcess> second = startOtherProgram({QStringLiteral("open"), other});
        QVERIFY(second->waitForFinished(120000));
        const QString output = QString::fromUtf8(second->readAllStandardOutput());
        QVERIFY2(output.contains(QStringLiteral("The project %1 is open in another instance of the program; it was not "
                                                "opened here.\nThe lock file %2 is held by")
                                     .arg(other, OvProjectLock::FileName(dir.path(), prefix)))
                     && output.endsWith(QStringLiteral("not opened\n")),
                 qPrintable(output));
        QCOMPARE(filesOf(dir), before);

        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        QVERIFY(m_boxes.isEmpty());
    }

    void saveTakesTheLocksFirst_data()
    {
        // holder: who holds the lock of the project file's files (eRunning: another program; eForeign: another
        // computer's lock lies there); any other: nobody, and the lock cannot be made.
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("named");
        QTest::newRow("over a project another program has open")
            << int(eRunning) << false << "is open in another instance of the program.\nThe lock file";
        QTest::newRow("over a project another computer's lock lies beside")
            << int(eForeign) << false << "held.orve is locked.\nThe lock file";
        QTest::newRow("a lock that cannot be made") << int(eEmpty) << false << "could not be made";
        QTest::newRow("the project opened without its lock, which still cannot be made")
            << int(eEmpty) << true << "could not be made";
    }

    // A save starts only under the locks of its own files and of those of the project file it
    // replaces: without them nothing is written, and nothing of the attempt is kept. A project
    // opened without its lock is saved only once the lock is taken.
    void saveTakesTheLocksFirst()
    {
        QFETCH(int, holder);
        QFETCH(bool, reopened);
        QFETCH(QString, named);
        const QDir dir(path(QStringLiteral("held/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("held.orve"));
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Old")));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString heldLock = OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()));
        QVERIFY(route()->UnloadProject());
        OvProjectLock otherProgram;
        if (holder == eRunning)
            QCOMPARE(otherProgram.Take(dir.path(), {OvProject::FilePrefix(OvProjectFolder::HeaderProjectId(file))}),
                     OvProjectLock::eLocked);
        else if (holder == eForeign)
            QVERIFY(ovWriteFile(heldLock, "4242\norve\nsurvey-laptop\n0123456789abcdef0123456789abcdef\n\n"));
        else
            OvProjectLock::SetFaultHook([](const QString&) { return true; });
        const QMap<QString, QByteArray> before = filesOf(dir);

        if (reopened) {
            QVERIFY(route()->LoadProject(file));
            GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        } else {
            QVERIFY(route()->NewProject(false));
            QVERIFY(addFolder(QStringLiteral("New")));
            m_fileAnswers << file;
            m_answers << QMessageBox::Yes;
        }
        const bool saved = route()->SaveProject();
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(!saved);
        QCOMPARE(filesOf(dir), before);
        QCOMPARE(m_boxes.size(), reopened ? 1 : 2);
        QVERIFY2(m_boxes.last().text.contains(named) && m_boxes.last().text.contains(heldLock)
                     && m_boxes.last().text.endsWith(QStringLiteral("The project was not saved.")),
                 qPrintable(m_boxes.last().text));
        QCOMPARE(GetProject()->GetProjectFileName().isEmpty(), !reopened);

        // Once the lock can be had, the same project saves.
        otherProgram.Release();
        if (holder == eForeign)
            QVERIFY(QFile::remove(heldLock));
        if (!reopened) {
            m_fileAnswers << file;
            m_answers << QMessageBox::Yes;
        }
        QVERIFY(route()->SaveProject());
        QCOMPARE(OvProjectFolder::HeaderProjectId(file), GetProject()->GetID());
    }

    void unsavedValuesGoOnlyUnderTheLock_data()
    {
        QTest::addColumn<bool>("lockFails");
        QTest::addColumn<bool>("refusedRecord");
        QTest::addColumn<bool>("removed");
        QTest::newRow("under the lock") << false << false << true;
        QTest::newRow("the lock cannot be made") << true << false << false;
        QTest::newRow("a refused record beside the project file") << false << true << false;
    }

    // Opening removes the values no save took only under the project's lock, never while a
    // record lies beside the project file, and only the project's own.
    void unsavedValuesGoOnlyUnderTheLock()
    {
        QFETCH(bool, lockFails);
        QFETCH(bool, refusedRecord);
        QFETCH(bool, removed);
        const QDir dir(path(QStringLiteral("unsaved/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const qint64 id = GetProject()->GetID();
        const QString own = dir.filePath(OvProject::FilePrefix(id) + QStringLiteral("%1.tmp").arg(object->GetID()));
        QVERIFY(route()->UnloadProject());
        const QStringList others{dir.filePath(OvProject::FilePrefix(id + 1) + QStringLiteral("3.tmp")),
                                 dir.filePath(QStringLiteral("report.tmp")),
                                 dir.filePath(OvProject::FilePrefix(id) + QStringLiteral("notes.tmp"))};
        for (const QString& name : others + QStringList{own})
            QVERIFY(ovWriteFile(name, "values"));
        if (refusedRecord)
            QVERIFY(ovWriteFile(file + QStringLiteral(".commit"), "ORVE SAVE RECORD 2\nremove\tnotes.txt\nend\n"));
        if (lockFails)
            OvProjectLock::SetFaultHook([](const QString&) { return true; });
        const bool opened = route()->LoadProject(file);
        OvProjectLock::SetFaultHook(nullptr);
        QVERIFY(opened);
        QCOMPARE(!QFile::exists(own), removed);
        for (const QString& name : others)
            QVERIFY2(QFile::exists(name), qPrintable(name));
    }

    void firstSaveFailureLeavesNoFile()
    {
        QVERIFY(route()->NewProject(false));
        m_windows.reset();
        m_fileAnswers << path(QStringLiteral("never.orve"));
        QVERIFY(!route()->SaveProject());
        QVERIFY(!QFile::exists(path(QStringLiteral("never.orve"))));
    }

    void fileNameChecks()
    {
        QVERIFY(route()->NewProject(false));
        m_fileAnswers << path(QStringLiteral("upper.ORVE"));
        QVERIFY(route()->SaveProject());
        QCOMPARE(GetProject()->GetProjectFileName(), path(QStringLiteral("upper.ORVE")));

        // An existing file is replaced only when the user agrees; Cancel writes nothing.
        QVERIFY(route()->NewProject(false));
        QVERIFY(ovWriteFile(path(QStringLiteral("exists.orve")), "old"));
        m_fileAnswers << path(QStringLiteral("exists"));
        m_answers << QMessageBox::Cancel;
        QVERIFY(!route()->SaveProject());
        QCOMPARE(m_boxes.last().title, QStringLiteral("Warning!"));
        QCOMPARE(m_boxes.last().text,
                 QStringLiteral("[%1] already exists. Do you want replace it?").arg(path(QStringLiteral("exists.orve"))));
        QCOMPARE(ovReadFile(path(QStringLiteral("exists.orve"))), QByteArray("old"));
        QVERIFY(GetProject()->GetProjectFileName().isEmpty());
        m_fileAnswers << path(QStringLiteral("exists.orve"));
        m_answers << QMessageBox::Yes;
        QVERIFY(route()->SaveProject());
        QVERIFY(ovReadFile(path(QStringLiteral("exists.orve"))).size() > 3);
    }

    void loadMissingFile()
    {
        const QString gone = path(QStringLiteral("gone.orve"));
        route()->UpdateRecentProject(gone, false);
        QVERIFY(!route()->LoadProject(gone));
        QVERIFY(!GetProject());
        QVERIFY(!OrveMessageRoute::GetRecentProjects().contains(gone));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(m_boxes[0].text, QStringLiteral("Can not open the project!\n%1: %2").arg(gone, qt_error_string(ENOENT)));
    }

    void refusedProjectFileKeepsTheOpenOne_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "pipe" << "it is a pipe, not a plain file";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a plain file";
        QTest::newRow("a device, through a link") << "device" << "it is a device, not a plain file";
        QTest::newRow("a project file this user cannot read") << "unreadable" << qt_error_string(EACCES);
    }

    // What cannot be a project file this user reads is refused at once, with its name and the
    // reason, before the open project is put away: it stays open with its objects and its lock,
    // and nothing is asked. A pipe is never waited on.
    void refusedProjectFileKeepsTheOpenOne()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QDir dir(path(QStringLiteral("refused/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* wells = addFolder(QStringLiteral("Wells"));
        QVERIFY(wells);
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString lockFile = OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID()));

        const QString refused = dir.filePath(kind + QStringLiteral(".orve"));
        std::unique_ptr<PipeWatchdog> watchdog;
        if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(refused).constData(), 0666) == 0);
            watchdog = std::make_unique<PipeWatchdog>(refused);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(dir.mkdir(QFileInfo(refused).fileName()));
        } else if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), refused));
        } else {
            // Another user's copy, kept to its owner; as root the test reads it as nobody.
            QVERIFY(QFile::copy(file, refused));
            QVERIFY(QFile::setPermissions(refused, QFileDevice::Permissions()));
        }
        const bool asNobody = kind == QLatin1String("unreadable");
        if (!asNobody)
            route()->UpdateRecentProject(refused, false);
        m_boxes.clear();
        bool opened = true;
        {
            AsNobody nobody(asNobody);
            QVERIFY(nobody.ok());
            opened = route()->LoadProject(refused);
        }
        QVERIFY(!watchdog || !watchdog->Stop());
        QVERIFY(!opened);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(m_boxes[0].text, QStringLiteral("Can not open the project!\n%1: %2").arg(refused, reason));
        QVERIFY(GetProject());
        QCOMPARE(GetProject()->GetProjectFileName(), file);
        QCOMPARE(GetProject()->FindDataObj(wells->GetID()), wells);
        QCOMPARE(m_data->topLevelItemCount(), 1);
        QVERIFY(!modified());
        QVERIFY(!QLockFile(lockFile).tryLock(0));
        if (!asNobody)
            QVERIFY(!OrveMessageRoute::GetRecentProjects().contains(refused));
    }

    void pipeInPlaceOfASideFileIsNotWaitedOn_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("data tree") << "datatree.ovwd";
        QTest::newRow("windows tree") << "wintree.ovwt";
        QTest::newRow("window records") << "winmdi.ovmdi";
        QTest::newRow("view infos") << "vimgr.ovvim";
        QTest::newRow("node attributes") << "nodeattr.ovnod";
    }

    // A file of the project that is a pipe is not waited on: the project fails to open, naming it
    // and saying why.
    void pipeInPlaceOfASideFileIsNotWaitedOn()
    {
        QFETCH(QString, suffix);
        const QDir dir(path(QStringLiteral("piped/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(saveWellsAs(file));
        const QString piped = dir.filePath(OvProject::FilePrefix(GetProject()->GetID()) + suffix);
        QVERIFY(route()->UnloadProject());
        QVERIFY(QFile::remove(piped));
        QVERIFY(::mkfifo(QFile::encodeName(piped).constData(), 0666) == 0);
        QStringList logged;
        const OvDebugEventsLogHandler previous = SetDebugEventsLogHandler(
            [&logged](OvEventsLog::EEventsLogType type, const QString& text) {
                if (type == OvEventsLog::eCritical)
                    logged << text;
            });
        const auto restore = qScopeGuard([&previous] { SetDebugEventsLogHandler(previous); });
        PipeWatchdog watchdog(piped);
        const bool opened = route()->LoadProject(file);
        QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
        QVERIFY(!opened);
        QVERIFY(!GetProject());
        QCOMPARE(logged, QStringList{
                             QStringLiteral("Cannot open file [%1] for reading: it is a pipe, not a plain file.").arg(piped)});
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error reading %1: it is a pipe, not a plain file").arg(piped));
    }

    void unreadableColormapFileLetsTheProjectOpen_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe in its place: told once") << true;
        QTest::newRow("missing, as without custom colour maps: nothing to tell") << false;
    }

    // The custom colour maps are not needed to open the project: a pipe in the place of their file
    // is not waited on, and the events log says why they were not read.
    void unreadableColormapFileLetsTheProjectOpen()
    {
        QFETCH(bool, pipe);
        const QDir dir(path(QStringLiteral("colour maps/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(saveWellsAs(file));
        const QString colormaps = dir.filePath(OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral("colormaps.ovclr"));
        QVERIFY(route()->UnloadProject());
        QVERIFY(QFile::remove(colormaps));
        if (pipe)
            QVERIFY(::mkfifo(QFile::encodeName(colormaps).constData(), 0666) == 0);
        OvWarningsListener log;
        PipeWatchdog watchdog(colormaps);
        const bool opened = route()->LoadProject(file);
        QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
        QVERIFY(opened);
        QCOMPARE(dataTreeLines(), QStringList{QStringLiteral("Wells")});
        const QStringList told{QStringLiteral("Cannot read the colour maps file [%1]: it is a pipe, not a plain file.").arg(colormaps)};
        QCOMPARE(log.warnings, pipe ? told : QStringList());
        QVERIFY(m_boxes.isEmpty());
        // The log's listener goes before the project does.
        QVERIFY(route()->UnloadProject());
    }

    void projectOpensWithItsOwnColourMaps_data()
    {
        // The custom colour map the project opened second was saved with; empty: it had none, and
        // its colour maps file is gone.
        QTest::addColumn<QString>("ownMap");
        QTest::newRow("its colour maps file missing") << QString();
        QTest::newRow("its own map in its file") << QStringLiteral("Shelf");
    }

    // The custom colour maps are the project's: a project opened after another holds its own
    // only, none when its file is missing, and its next save takes none of the other's.
    void projectOpensWithItsOwnColourMaps()
    {
        QFETCH(QString, ownMap);
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        const auto addMap = [catalogue](const QString& name) {
            auto map = std::make_unique<OvColormap>(name, 2);
            map->m_pPosition[0] = 0.0f;
            map->m_pPosition[1] = 255.0f;
            map->m_pRed[1] = 255;
            map->m_pGreen[1] = 128;
            map->m_pBlue[1] = 64;
            catalogue->AddCustomColormap(map.release());
        };
        const QDir dir(path(QStringLiteral("own colour maps/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const auto colormapsFile = [&dir] {
            return dir.filePath(OvProject::FilePrefix(GetProject()->GetID()) + QStringLiteral("colormaps.ovclr"));
        };
        // B first, with its own map or none: a project made while another's maps are in the
        // catalogue saves them as its own. Then the map is taken away, and A made with "Basin".
        catalogue->ClearCustomColormap();
        if (!ownMap.isEmpty())
            addMap(ownMap);
        const QString b = dir.filePath(QStringLiteral("B.orve"));
        QVERIFY(saveWellsAs(b));
        const QString bMaps = colormapsFile();
        catalogue->ClearCustomColormap();
        addMap(QStringLiteral("Basin"));
        const QString a = dir.filePath(QStringLiteral("A.orve"));
        QVERIFY(saveWellsAs(a));
        QVERIFY(ovReadFile(colormapsFile()).contains("Basin"));
        QVERIFY(route()->UnloadProject());
        if (ownMap.isEmpty())
            QVERIFY(QFile::remove(bMaps));
        else
            QVERIFY(ovReadFile(bMaps).contains(ownMap.toUtf8()));

        catalogue->ClearCustomColormap();
        QVERIFY(route()->LoadProject(a));
        QCOMPARE(customColourMaps(), QStringList{QStringLiteral("Basin")});
        // An open properties dialog lists A's maps: it goes with A.
        OvObjNode* node = static_cast<OvTreeViewItem*>(m_data->topLevelItem(0))->GetEmbedNode();
        QVERIFY(node);
        QPointer<OvConfigProperties> dialog = new OvConfigProperties(node, GetViewsManager()->GetPropertiesSheetMgr(), nullptr);
        node->OnEditProperties(dialog);
        QCOMPARE(GetViewsManager()->GetPropertiesSheetMgr()->GetConfigProperties().size(), 1);

        QVERIFY(route()->LoadProject(b));
        QCOMPARE(customColourMaps(), ownMap.isEmpty() ? QStringList() : QStringList{ownMap});
        QVERIFY(dialog.isNull());
        QVERIFY(route()->SaveProject());
        const QByteArray saved = ovReadFile(bMaps);
        QVERIFY(saved.startsWith("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1"));
        QVERIFY(!saved.contains("Basin"));
        QCOMPARE(saved.contains("Shelf"), !ownMap.isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    void damagedColourMapsFileKeepsWhatItHolds_data()
    {
        const QByteArray head = colourMapsHead();
        const QByteArray two = twoColourMaps();
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("maps");
        // The events log's line at the opening, after the file's name; empty: none.
        QTest::addColumn<QString>("told");
        const QString kept = QStringLiteral("The 2 colour maps read before that are kept. Saving leaves the file as it is "
                                            "until the custom colour maps change.");
        const QStringList both{"Shelf", "Slope"};
        QTest::newRow("whole") << head + two + "ALL_COLORMAPS_END\r\n" << both << QString();
        QTest::newRow("a third name without its brace")
            << head + two + "COLORMAPBEGIN\r\n\tThird\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\n\r\nALL_COLORMAPS_END\r\n"
            << both << " whole: reading stopped at line 23: \"{\" expected after the name \"Third\". " + kept;
        QTest::newRow("cut inside a third block")
            << head + two + "COLORMAPBEGIN\r\n\tThird\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t\t25" << both
            << " whole: it ends at line 25, before ALL_COLORMAPS_END. " + kept;
        QTest::newRow("cut after the second block") << head + two << both
                                                    << " whole: it ends at line 20, before ALL_COLORMAPS_END. " + kept;
        QTest::newRow("version 2") << QByteArray("OV_KELVARI_MIRS_COLOR_MAP_FLAG_V1\r\nVERSION 2\r\nALL_COLORMAPS_BEGIN\r\n")
                                          + QByteArray(two).replace("Shelf", "Basin") + "ALL_COLORMAPS_END\r\n"
                                   << QStringList()
                                   << QStringLiteral(": reading stopped at line 2: its version is not 1. Saving leaves the "
                                                     "file as it is until the custom colour maps change.");
        // Names are read as the file spells them: UTF-8, as saves write them, before bytes that
        // are not; a file written in Latin-1 whole, one byte for "é", as it was written.
        const QByteArray geology = QString::fromUtf8("G\xc3\xa9ologie").toUtf8();
        const QStringList geologyAndSlope{QString::fromUtf8("G\xc3\xa9ologie"), "Slope"};
        QTest::newRow("UTF-8 names, then bytes that are not UTF-8")
            << head + twoColourMaps(geology) + "\xff\xfe\x80\x81\r\n" << geologyAndSlope
            << " whole: it ends at line 21, before ALL_COLORMAPS_END. " + kept;
        QTest::newRow("UTF-8 names, then a name cut inside a letter")
            << head + twoColourMaps(geology) + "COLORMAPBEGIN\r\n\tG\xc3" << geologyAndSlope
            << " whole: it ends at line 22, before ALL_COLORMAPS_END. " + kept;
        // Whole in Latin-1, a letter of which ("\xdf\xb2", "ß²") reads as UTF-8 on its own.
        const QByteArray sharp = "COLORMAPBEGIN\r\n\tMa\xdf\xb2\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\n\r\n";
        QTest::newRow("Latin-1 whole") << head + twoColourMaps("G\xe9ologie") + sharp + "ALL_COLORMAPS_END\r\n"
                                       << geologyAndSlope + QStringList{QString::fromUtf8("Ma\xc3\x9f\xc2\xb2")} << QString();
        // As some editors save it: a byte order mark first, which is no letter of the flag; a name
        // that begins with one keeps it.
        const QByteArray marked = "COLORMAPBEGIN\r\n\t\xef\xbb\xbfMarked\r\n\t{\r\n\t\t0\t\t1\t\t2\t\t3\r\n\t}\r\nCOLORMAPEND\r\n\r\n";
        QTest::newRow("a byte order mark first")
            << "\xef\xbb\xbf" + head + twoColourMaps(geology) + marked + "ALL_COLORMAPS_END\r\n"
            << geologyAndSlope + QStringList{QChar(0xFEFF) + QStringLiteral("Marked")} << QString();
        // Only what the reading takes decides: bytes after the end line (another program's, or
        // rubbish the disk left) are no part of the names.
        QTest::newRow("UTF-8 whole, then bytes that are not UTF-8 after its end line")
            << head + twoColourMaps(geology) + "ALL_COLORMAPS_END\r\n\xff\xfe\x80\x81\r\n" << geologyAndSlope << QString();
        QTest::newRow("Latin-1 whole, then another program's line after its end line")
            << head + twoColourMaps("G\xe9ologie") + "ALL_COLORMAPS_END\r\nexported 17/12/2026\r\n" << geologyAndSlope
            << QString();
        // Blank lines after the end line hold nothing to keep: the save writes the file as its own.
        QTest::newRow("whole, then blank lines") << head + two + "ALL_COLORMAPS_END\r\n\r\n \t\r\n" << both << QString();
        QTest::newRow("Latin-1 in a kept block, then damage")
            << head + twoColourMaps("G\xe9ologie") + "COLORMAPBEGIN\r\n\tThird" << geologyAndSlope
            << " whole: it ends at line 22, before ALL_COLORMAPS_END. " + kept;
        // Latin-1 letters whose bytes make the shape of UTF-8 that is not well formed: an overlong
        // form ("\xc1\xb2", "Á²") and an encoded surrogate ("\xed\xb2\xb3", "í²³").
        QTest::newRow("Latin-1 whole, an overlong form")
            << head + twoColourMaps("Zone \xc1\xb2") + "ALL_COLORMAPS_END\r\n"
            << QStringList{QString::fromUtf8("Zone \xc3\x81\xc2\xb2"), "Slope"} << QString();
        QTest::newRow("Latin-1 whole, an encoded surrogate")
            << head + twoColourMaps("Zone \xed\xb2\xb3") + "ALL_COLORMAPS_END\r\n"
            << QStringList{QString::fromUtf8("Zone \xc3\xad\xc2\xb2\xc2\xb3"), "Slope"} << QString();
    }

    // A project whose colour maps file is damaged opens with the maps before the damage and
    // says where the reading stopped. Its saves leave the file as it is, so nothing it holds is
    // lost unasked, until the custom maps change: then the save writes them and says so.
    void damagedColourMapsFileKeepsWhatItHolds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, maps);
        QFETCH(QString, told);
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        const QDir dir(path(QStringLiteral("damaged colour maps/%1").arg(QTest::currentDataTag())));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QString colormaps;
        QVERIFY(saveWithoutCustomMaps(file, colormaps));
        QVERIFY(route()->UnloadProject());
        QVERIFY(ovWriteFile(colormaps, content));

        auto log = std::make_unique<OvWarningsListener>();
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(customColourMaps(), maps);
        const QString opening = QStringLiteral("Cannot read the colour maps file [%1]").arg(colormaps) + told;
        QCOMPARE(log->warnings, told.isEmpty() ? QStringList() : QStringList{opening});
        if (!maps.isEmpty()) {
            // The second map as the file has it, drawn from its tables.
            unsigned int slope = 0;
            QVERIFY(catalogue->NameToIndex(QStringLiteral("Slope"), slope));
            QVERIFY(slope >= catalogue->GetDefaultColormapCount());
            unsigned char *red = nullptr, *green = nullptr, *blue = nullptr;
            QVERIFY(catalogue->GetNormalColormap(slope, false, red, green, blue));
            QCOMPARE(int(red[0]), 70);
            QCOMPARE(int(blue[255]), 3);
        }

        // Nothing changed: a damaged file, or a whole one with lines after its end line, stays byte
        // for byte; a whole one as a save writes it (UTF-8, no byte order mark) is written again
        // as it was read.
        QVERIFY(route()->SaveProject());
        const QByteArray end = "ALL_COLORMAPS_END\r\n";
        const QByteArray upToEnd = content.left(content.indexOf(end) + end.size());
        const bool followed = told.isEmpty() && content.contains(end) && !content.mid(upToEnd.size()).trimmed().isEmpty();
        if (!told.isEmpty() || followed)
            QCOMPARE(ovReadFile(colormaps), content);
        else if (content.startsWith(colourMapsHead()) && QString::fromUtf8(upToEnd).toUtf8() == upToEnd)
            QCOMPARE(ovReadFile(colormaps), upToEnd);
        for (const QString& map : maps)
            QVERIFY(!told.isEmpty() || followed || ovReadFile(colormaps).contains("\t" + map.toUtf8() + "\r\n"));
        QCOMPARE(log->warnings.size(), told.isEmpty() ? 0 : 1);

        // A map added: the save writes the maps held, and says it replaced the file it could not read.
        auto* added = new OvColormap(QStringLiteral("Added"), 1);
        catalogue->AddCustomColormap(added);
        route()->SetModifiedFlag(true);
        QVERIFY(route()->SaveProject());
        const QString replaced = QStringLiteral("The save replaced the colour maps file [%1], which could not be read whole "
                                                "when the project was opened, with the custom colour maps held now.")
                                     .arg(colormaps);
        const QString rewritten = QStringLiteral("The save replaced the colour maps file [%1] with the custom colour maps "
                                                 "held now; the lines that followed its end line are gone.")
                                      .arg(colormaps);
        const QStringList both = followed          ? QStringList{rewritten}
                                 : told.isEmpty() ? QStringList()
                                                  : QStringList{opening, replaced};
        QCOMPARE(log->warnings, both);
        QVERIFY(route()->UnloadProject());
        log = std::make_unique<OvWarningsListener>();
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(customColourMaps(), maps + QStringList{"Added"});
        QCOMPARE(log->warnings, QStringList());
        QVERIFY(!ovReadFile(colormaps).contains("Third"));
        QVERIFY(!ovReadFile(colormaps).contains("Basin"));
        QVERIFY(m_boxes.isEmpty());
        log.reset();
        QVERIFY(route()->UnloadProject());
    }

    void keptColourMapsAreSavedOnceTheyChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("one colour of a kept map changed") << int(eColourChanged);
        QTest::newRow("a save that fails after staging the maps") << int(eSaveFailedAfterStaging);
        QTest::newRow("back to the maps the opening left, after the file was replaced") << int(eBackToTheMapsLeft);
        QTest::newRow("the kept file removed while the project is open") << int(eKeptFileRemoved);
    }

    // The maps a damaged colour maps file left at the opening are told from others by every
    // point, not by their names or count; the file counts as replaced once a save is in place,
    // and from then on is saved as any other.
    void keptColourMapsAreSavedOnceTheyChange()
    {
        QFETCH(int, change);
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        const QDir dir(path(QStringLiteral("kept colour maps/%1").arg(change)));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QString colormaps;
        QVERIFY(saveWithoutCustomMaps(file, colormaps));
        QVERIFY(route()->UnloadProject());
        const QByteArray damaged = colourMapsHead() + twoColourMaps() + "COLORMAPBEGIN\r\n\tThird\r\n";
        QVERIFY(ovWriteFile(colormaps, damaged));
        // The maps the opening leaves, as a whole file the Colormap page can load.
        const QString left = dir.filePath(QStringLiteral("left.ovclr"));
        QVERIFY(ovWriteFile(left, colourMapsHead() + twoColourMaps() + "ALL_COLORMAPS_END\r\n"));

        auto log = std::make_unique<OvWarningsListener>();
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(customColourMaps(), (QStringList{"Shelf", "Slope"}));
        const QString replaced = QStringLiteral("The save replaced the colour maps file [%1], which could not be read whole "
                                                "when the project was opened, with the custom colour maps held now.")
                                     .arg(colormaps);
        const auto replacedTold = [&log, &replaced] { return log->warnings.count(replaced); };

        if (change == eColourChanged) {
            const QString recoloured = dir.filePath(QStringLiteral("recoloured.ovclr"));
            QVERIFY(ovWriteFile(recoloured, colourMapsHead() + QByteArray(twoColourMaps()).replace("\t\t1\t\t2\t\t3", "\t\t1\t\t2\t\t4")
                                                + "ALL_COLORMAPS_END\r\n"));
            QVERIFY(catalogue->LoadAllCustom(recoloured));
            QCOMPARE(customColourMaps(), (QStringList{"Shelf", "Slope"}));
            route()->SetModifiedFlag(true);
            QVERIFY(route()->SaveProject());
            QCOMPARE(replacedTold(), 1);
            QVERIFY(ovReadFile(colormaps).contains("\t\t255\t\t1\t\t2\t\t4\r\n"));
        } else if (change == eSaveFailedAfterStaging) {
            catalogue->AddCustomColormap(new OvColormap(QStringLiteral("Added"), 1));
            route()->SetModifiedFlag(true);
            QVERIFY(!saveFailingAtItsRecord());
            QCOMPARE(m_boxes.size(), 1);
            m_boxes.clear();
            QCOMPARE(replacedTold(), 0);
            QCOMPARE(ovReadFile(colormaps), damaged);
            QVERIFY(route()->SaveProject());
            QCOMPARE(replacedTold(), 1);
            QVERIFY(ovReadFile(colormaps).contains("\tAdded\r\n"));
        } else if (change == eKeptFileRemoved) {
            // Nothing is left to keep: the save writes the maps held, which the next opening finds.
            QVERIFY(QFile::remove(colormaps));
            route()->SetModifiedFlag(true);
            QVERIFY(route()->SaveProject());
            QCOMPARE(replacedTold(), 0);
            QVERIFY(route()->UnloadProject());
            QVERIFY(route()->LoadProject(file));
            QCOMPARE(customColourMaps(), (QStringList{"Shelf", "Slope"}));
            QCOMPARE(log->warnings.size(), 1);
        } else {
            catalogue->AddCustomColormap(new OvColormap(QStringLiteral("Added"), 1));
            route()->SetModifiedFlag(true);
            QVERIFY(route()->SaveProject());
            QCOMPARE(replacedTold(), 1);
            QVERIFY(catalogue->LoadAllCustom(left));
            route()->SetModifiedFlag(true);
            QVERIFY(route()->SaveProject());
            QCOMPARE(replacedTold(), 1);
            QVERIFY(!ovReadFile(colormaps).contains("Added"));
            QVERIFY(ovReadFile(colormaps).contains("ALL_COLORMAPS_END"));
        }
        QVERIFY(!ovReadFile(colormaps).contains("Third"));
        QVERIFY(m_boxes.isEmpty());
        log.reset();
        QVERIFY(route()->UnloadProject());
    }

    // A project save that cannot write the colour maps file says why, in the system's words.
    void colourMapsFileNotWrittenIsToldWhy()
    {
        OvStaticColormap* catalogue = OvStaticColormap::Instance();
        const auto clear = qScopeGuard([catalogue] { catalogue->ClearCustomColormap(); });
        const QDir dir(path(QStringLiteral("colour maps too large")));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QString colormaps;
        QVERIFY(saveWithoutCustomMaps(file, colormaps));
        const QByteArray saved = ovReadFile(colormaps);
        // Far more than the 64 KiB a file may grow to here; every other file of the save is small.
        for (int i = 0; i < 40; ++i)
            catalogue->AddCustomColormap(new OvColormap(QStringLiteral("Map %1").arg(i), 256));
        route()->SetModifiedFlag(true);
        bool refused = false;
        {
            const FileSizeLimit limit(1 << 16);
            refused = !route()->SaveProject();
        }
        QVERIFY(refused);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error writing to %1: %2\nThe project was not saved.")
                                      .arg(colormaps, qt_error_string(EFBIG)));
        m_boxes.clear();
        QCOMPARE(ovReadFile(colormaps), saved);
        route()->SetModifiedFlag(false);
        QVERIFY(route()->UnloadProject());
    }

    void valuesCutShortAreNeverSaved_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("the disk is full") << int(eDiskFull);
        QTest::newRow("the sync fails") << int(eSyncFails);
        QTest::newRow("the close fails") << int(eCloseFails);
    }

    // New values of a surface of the project that the disk refused, at the write or once every
    // write went through, leave the surface its values and no file behind; the save after it
    // keeps them, and once reopened the surface reads the values it had. (New objects whose
    // values were refused are never added: the writers' and the commands' tests show that.)
    void valuesCutShortAreNeverSaved()
    {
        QFETCH(int, refusal);
        const QDir dir(path(QStringLiteral("disk full/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        QVERIFY(route()->NewProject(false));
        OvSurface* kept = addSurface(QStringLiteral("kept"));
        QVERIFY(kept);
        const qint64 keptId = kept->GetID();
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QMap<QString, QByteArray> saved = filesOf(dir);

        // Well past the 1 KiB the disk has room for.
        OvTDataMatrix2D<double> values;
        QVERIFY(values.Create(50, 30));
        for (quint32 i = 0; i < 50 * 30; ++i)
            values.At(i % 50, i / 50) = 1e-6 * (500000.0 + i);
        OvLogRecorder log;
        bool written = true;
        {
            const FileSizeLimit limit(refusal == eDiskFull ? 1024 : RLIM_INFINITY);
            OvFileWrites::SetFaultHook([refusal](OvFileWrites::EStep step, const QString&) {
                return (refusal == eSyncFails && step == OvFileWrites::eSync) ||
                               (refusal == eCloseFails && step == OvFileWrites::eClose)
                           ? EIO
                           : 0;
            });
            written = kept->SetGridDataArray(values);
            OvFileWrites::SetFaultHook(nullptr);
        }
        QVERIFY(!written);
        QCOMPARE(log.texts.size(), 1);
        if (refusal == eDiskFull)
            QVERIFY2(ovToldFileTooLarge(log.texts[0], dir.path()), qPrintable(log.texts[0]));
        else
            QVERIFY2(log.texts[0].endsWith(QStringLiteral("]: %1.").arg(qt_error_string(EIO))), qPrintable(log.texts[0]));
        // Nothing was left of the refused values, and the surface still reads its own.
        QCOMPARE(filesOf(dir), saved);
        QCOMPARE(objectNames(), QStringList{QStringLiteral("kept")});

        // The save goes through, and the project opens with the values the surface had.
        route()->SetModifiedFlag(true);
        QVERIFY(route()->SaveProject());
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(objectNames(), QStringList{QStringLiteral("kept")});
        // Its values whole: the grid's size and every node as they were before the refused write.
        auto* reopened = dynamic_cast<OvSurface*>(GetProject()->FindDataObj(keptId));
        QVERIFY(reopened);
        OvTDataMatrix2D<double> back;
        QVERIFY(reopened->GetGridDataArray(back));
        QCOMPARE(back.cols, 3u);
        QCOMPARE(back.rows, 2u);
        for (quint32 i = 0; i < 6; ++i)
            QCOMPARE(back.At(i % 3, i / 3), surfaceValue(i));
        QVERIFY(route()->UnloadProject());
    }

    void pipeInPlaceOfValuesIsNotWaitedOn_data()
    {
        QTest::addColumn<bool>("object");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("message");
        // %V: the surface's values file; %C: the file the copy's values were to go to; %O: the
        // surface's object file.
        QTest::newRow("a surface's values, read")
            << false << false << "Cannot open file [%V] for reading: it is a pipe, not a plain file.";
        QTest::newRow("a surface's values, copied")
            << false << true << "Fail to copy file from [%V] to [%C]: it is a pipe, not a plain file.";
        QTest::newRow("a surface's object file")
            << true << false << "Can not open file [%O] for reading: it is a pipe, not a plain file.";
    }

    // A pipe in the place of a surface's values file lets the project open, since no values are
    // read then; a viewer that asks for the values, or a copy of the surface, is answered at once
    // that they cannot be read, and why. A pipe in the place of its object file leaves the
    // surface out, and says why.
    void pipeInPlaceOfValuesIsNotWaitedOn()
    {
        QFETCH(bool, object);
        QFETCH(bool, copy);
        QFETCH(QString, message);
        const QDir dir(path(QStringLiteral("piped values/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        // A surface a copy may be made of.
        OvSurface* surface = addSurface(QStringLiteral("top"));
        QVERIFY(surface);
        const qint64 id = surface->GetID();
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString valuesFile = GetDataObjectFileBaseName(id) + QStringLiteral(".grdreg");
        const QString objectFile = GetDataObjectFileName(id);
        const QString piped = object ? objectFile : valuesFile;
        QVERIFY(QFileInfo(piped).isFile());
        QVERIFY(route()->UnloadProject());
        QVERIFY(QFile::remove(piped));
        QVERIFY(::mkfifo(QFile::encodeName(piped).constData(), 0666) == 0);
        PipeWatchdog watchdog(piped);

        const bool opened = route()->LoadProject(file);
        QStringList logged;
        if (opened)
            QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                             [&logged](const OvEventsLog* entry) {
                                 if (entry->GetEventsLogType() == OvEventsLog::eCritical)
                                     logged << entry->GetEventsDetail();
                                 delete entry;
                             });
        auto* loaded = opened ? dynamic_cast<OvSurface*>(GetProject()->FindDataObj(id)) : nullptr;
        bool read = true;
        QString copyValues;
        if (loaded && copy) {
            OvSurface copied;
            copied.SetID(OvObject::CreateUniqueID());
            copyValues = GetDataObjectFileBaseName(copied.GetID()) + QStringLiteral(".tmp");
            read = copied.Copy(loaded);
        } else if (loaded) {
            OvTDataMatrix2D<double> back;
            read = loaded->GetGridDataArray(back);
        }
        QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
        QVERIFY(opened);
        QCOMPARE(loaded != nullptr, !object);
        QVERIFY(!loaded || !read);
        const QString expected = message.replace(QStringLiteral("%V"), valuesFile)
                                     .replace(QStringLiteral("%C"), copyValues)
                                     .replace(QStringLiteral("%O"), objectFile);
        QCOMPARE(logged, QStringList{expected});
        if (copy)
            QVERIFY(!QFile::exists(copyValues));
        QVERIFY(m_boxes.isEmpty());
    }

    void dataTreeShowsWhatTheProjectFileNames_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("logged");
        // The project's tree, reopened after the copy was saved; empty: the copy is not saved.
        QTest::addColumn<QStringList>("projectAfter");
        // What the events log tells at that reopening; empty: nothing.
        QTest::addColumn<QString>("loggedAfter");
        // How the project and its copy beside it, which share the data tree, went apart; the one
        // opened is the other. %F: the project file opened.
        const QString notShown = QStringLiteral(
            "The data tree of the project %F showed objects that the project does not hold (%1); they are not shown, and "
            "saving the project writes them back where they were.");
        const QString horizonsNotShown = notShown.arg(QStringLiteral("\"Horizons\""));
        QTest::newRow("the project added an object")
            << int(eAddedInProject) << QStringList{"Wells", "Faults"} << horizonsNotShown << QStringList() << QString();
        QTest::newRow("the project added a folder and moved an object into it")
            << int(eMovedInProject) << QStringList{"Wells", "Faults"} << horizonsNotShown << QStringList() << QString();
        QTest::newRow("the copy removed an object")
            << int(eRemovedInCopy) << QStringList{"Faults", "Wells"}
            << "The data tree of the project %F did not show 1 of its objects (\"Faults\"), which are put at the top "
               "of the tree."
            << QStringList() << QString();
        QTest::newRow("the project moved an object into a new folder, the copy saved as it was")
            << int(eCopySavedAsItWas) << QStringList{"Wells", "Faults"} << horizonsNotShown
            << QStringList{"Wells", "Horizons +", "  Faults"} << QString();
        QTest::newRow("the project moved an object into a new folder, the copy moved it elsewhere")
            << int(eCopyMovedTheObject) << QStringList{"Wells", "Faults"} << horizonsNotShown
            << QStringList{"Wells", "  Faults", "Horizons +"} << QString();
        const QString horizonsAndTop = notShown.arg(QStringLiteral("\"Horizons\", \"Top\""));
        const QStringList projectWithTop{"Wells", "Faults", "Horizons +", "  Top"};
        const QString saltAndBase = notShown.arg(QStringLiteral("\"Salt\", \"Base\""));
        QTest::newRow("the project's objects and a window took ids ahead of the copy's run, the copy added a folder and a surface")
            << int(eObjectsAhead) << QStringList{"Wells", "Faults"} << horizonsAndTop << projectWithTop << saltAndBase;
        QTest::newRow("the project's tree nodes took ids ahead of the copy's run, the copy added a folder and a surface")
            << int(eNodesAhead) << QStringList{"Wells", "Faults"} << horizonsAndTop << projectWithTop << saltAndBase;
        QTest::newRow("the project's objects took ids ahead of the copy's run, files beside named with ids no run hands out, the copy added a folder and a surface")
            << int(eIdsBeyondAnyRun) << QStringList{"Wells", "Faults"} << horizonsAndTop << projectWithTop << saltAndBase;
        QTest::newRow("the project's objects took ids ahead of the copy's run, the last an object's whose file alone names it, the copy added a folder and a surface")
            << int(eObjectFileAhead) << QStringList{"Wells", "Faults"} << horizonsAndTop << projectWithTop << saltAndBase;
        QTest::newRow("the project's objects took ids ahead of the copy's run, the last a link's name that leads nowhere, the copy added a folder and a surface")
            << int(eLinkAhead) << QStringList{"Wells", "Faults"} << horizonsAndTop << projectWithTop << saltAndBase;
    }

    // The project's data tree, an item a line, indented by its depth, "+" after an expanded one.
    QStringList dataTreeLines() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(m_data.get()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            lines << QString(2 * depth, QLatin1Char(' ')) + (*it)->text(0) + ((*it)->isExpanded() ? QStringLiteral(" +") : QString());
        }
        return lines;
    }

    // Each node of the project's data tree by its ids and its parent's, in the order of the tree.
    QStringList dataTreeNodes() const
    {
        const auto nodeId = [](QTreeWidgetItem* item) {
            OvObjNode* node = item ? static_cast<OvTreeViewItem*>(item)->GetEmbedNode() : nullptr;
            return node ? node->GetID() : 0;
        };
        QStringList nodes;
        for (QTreeWidgetItemIterator it(m_data.get()); *it; ++it)
            nodes << QStringLiteral("%1 %2 %3 %4")
                         .arg(nodeId(*it))
                         .arg(static_cast<OvTreeViewItem*>(*it)->GetDataObjID())
                         .arg(nodeId((*it)->parent()))
                         .arg((*it)->text(0));
        return nodes;
    }

    // A project file and its copy beside it share the data tree file. Opened, each shows in its
    // tree the objects it holds, each of them, and nothing else; the events log names the nodes
    // not shown and the objects added to the tree. The copy's save writes the nodes it did not show
    // back where they were, with the objects that lay in them unless its user moved those. An
    // object or node the copy makes takes no id that a file of the folder or a node of the tree
    // stands for, even where the project's run drew ids ahead of the copy's: the project's
    // objects open as they were after the copy's save.
    void dataTreeShowsWhatTheProjectFileNames()
    {
        QFETCH(int, change);
        QFETCH(QStringList, items);
        QFETCH(QString, logged);
        QFETCH(QStringList, projectAfter);
        QFETCH(QString, loggedAfter);
        const QDir dir(path(QStringLiteral("shared tree/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        const QString copy = dir.filePath(QStringLiteral("backup.orve"));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* wells = addFolder(QStringLiteral("Wells"));
        QVERIFY(wells);
        const qint64 wellsId = wells->GetID();
        OvFolderObject* faults = addFolder(QStringLiteral("Faults"));
        QVERIFY(faults);
        const qint64 faultsId = faults->GetID();
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        QVERIFY(QFile::copy(file, copy));
        const bool namedAhead = change == eObjectFileAhead || change == eLinkAhead;
        const bool copyAdds = change == eObjectsAhead || change == eNodesAhead || change == eIdsBeyondAnyRun || namedAhead;
        QString opened = copy;
        qint64 horizonsId = 0;
        qint64 topId = 0;
        // The last of the ids the project's run drew ahead of this run's counter.
        qint64 lastAhead = 0;
        qint64 windowId = 0;
        qint64 ahead = 0;
        if (change == eRemovedInCopy) {
            QVERIFY(route()->LoadProject(copy));
            qint64 removed = faultsId;
            GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
            opened = file;
        } else {
            // Ids above this run's counter, as a run that drew ahead of the clock left them; a hundred
            // apart, so that this process's counter, which the project's save moves past the ids of
            // its objects, stays below the rest. The last is a window's, which only the name of its
            // file carries, or a node's, which only the data tree file holds.
            ahead = copyAdds ? OvObject::CreateUniqueID() + 1000 : 0;
            const bool objectsAhead = change == eObjectsAhead || change == eIdsBeyondAnyRun || namedAhead;
            OvFolderObject* horizons = addFolder(QStringLiteral("Horizons"), objectsAhead ? ahead + 1 : 0);
            QVERIFY(horizons);
            horizonsId = horizons->GetID();
            if (copyAdds) {
                OvSurface* top = addSurface(QStringLiteral("Top"), objectsAhead ? ahead + 2 : 0, horizons);
                QVERIFY(top);
                topId = top->GetID();
            }
            if (ahead != 0) {
                lastAhead = ahead + 100;
                for (const qint64 id : {horizonsId, topId})
                    m_data->FindObjNode(id)->SetID(++lastAhead);
            }
            if (objectsAhead) {
                windowId = lastAhead = ahead + 200;
                QVERIFY(GetMdiWindowsManager()->SlotNewWindow(1001, windowId));
            }
            if (change == eMovedInProject || change == eCopySavedAsItWas || change == eCopyMovedTheObject) {
                OvTreeViewItem* moved = m_data->FindTreeItem(faultsId);
                QVERIFY(moved);
                QVERIFY(m_data->takeTopLevelItem(m_data->indexOfTopLevelItem(moved)) == moved);
                OvTreeViewItem* folder = m_data->FindTreeItem(horizons->GetID());
                folder->addChild(moved);
                folder->setExpanded(true);
            }
        }
        QVERIFY(route()->SaveProject());
        const QStringList projectNodes = dataTreeNodes();
        // The ids the files of the folder and the nodes of the tree stand for.
        QSet<qint64> taken{windowId};
        for (QTreeWidgetItemIterator it(m_data.get()); *it; ++it) {
            OvObjNode* node = static_cast<OvTreeViewItem*>(*it)->GetEmbedNode();
            QVERIFY(node);
            taken << node->GetID() << node->GetEmbedObjectID();
        }
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        QVERIFY(route()->UnloadProject());
        if (change == eIdsBeyondAnyRun) {
            const QString largest = QString::number(std::numeric_limits<qint64>::max());
            for (const QString& name :
                 {prefix + largest + QStringLiteral(".ovobj"), prefix + QStringLiteral("win_1001_") + largest + QStringLiteral(".ovwin")})
                QVERIFY(ovWriteFile(dir.filePath(name), "written by no run of this system"));
        }
        if (namedAhead) {
            // Last of all, the project's run saved an object whose node the tree does not hold.
            lastAhead = ahead + 300;
            taken << lastAhead;
            const QString named = dir.filePath(prefix + QString::number(lastAhead) + QStringLiteral(".ovobj"));
            QVERIFY(change == eObjectFileAhead ? QFile::copy(dir.filePath(prefix + QString::number(topId) + QStringLiteral(".ovobj")), named)
                                               : QFile::link(QStringLiteral("gone.ovobj"), named));
        }

        const qint64 drawnBefore = OvObject::CreateUniqueID();
        OvWarningsListener log;
        QVERIFY(route()->LoadProject(opened));
        QStringList shown;
        for (QTreeWidgetItemIterator it(m_data.get()); *it; ++it) {
            auto* item = static_cast<OvTreeViewItem*>(*it);
            QVERIFY2(GetProject()->FindDataObj(item->GetDataObjID()), qPrintable(item->text(0)));
            shown << item->text(0);
        }
        QCOMPARE(shown, items);
        QCOMPARE(m_data->topLevelItemCount(), items.size());
        QCOMPARE(log.warnings, QStringList{logged.replace(QStringLiteral("%F"), opened)});

        if (copyAdds) {
            // This run started at a second of the clock just below the last id the project's run drew.
            if (lastAhead != 0)
                OvObject::ReserveUniqueIDsUpTo(lastAhead - 1);
            OvFolderObject* salt = addFolder(QStringLiteral("Salt"));
            QVERIFY(salt);
            OvSurface* base = addSurface(QStringLiteral("Base"), 0, salt);
            QVERIFY(base);
            for (OvObject* added : std::initializer_list<OvObject*>{salt, base}) {
                OvObjNode* node = m_data->FindObjNode(added->GetID());
                QVERIFY(node);
                for (const qint64 id : {added->GetID(), node->GetID()})
                    QVERIFY2(id > drawnBefore && !taken.contains(id), qPrintable(QString::number(id)));
            }
        }

        if (!projectAfter.isEmpty()) {
            if (change == eCopyMovedTheObject) {
                OvTreeViewItem* moved = m_data->FindTreeItem(faultsId);
                QVERIFY(moved);
                QVERIFY(m_data->takeTopLevelItem(m_data->indexOfTopLevelItem(moved)) == moved);
                m_data->FindTreeItem(wellsId)->addChild(moved);
            }
            QVERIFY(route()->SaveProject());
            QVERIFY(route()->UnloadProject());
            log.warnings.clear();
            QVERIFY(route()->LoadProject(file));
            QCOMPARE(dataTreeLines(), projectAfter);
            if (change == eCopySavedAsItWas || copyAdds)
                QCOMPARE(dataTreeNodes(), projectNodes);
            const QStringList expected = loggedAfter.isEmpty() ? QStringList() : QStringList{loggedAfter.replace(QStringLiteral("%F"), file)};
            QCOMPARE(log.warnings, expected);
        }
        if (copyAdds) {
            OvDataObject* horizons = GetProject()->FindDataObj(horizonsId);
            QVERIFY(horizons);
            QCOMPARE(horizons->GetName(), QStringLiteral("Horizons"));
            auto* top = dynamic_cast<OvSurface*>(GetProject()->FindDataObj(topId));
            QVERIFY(top);
            QCOMPARE(top->GetName(), QStringLiteral("Top"));
            OvTDataMatrix2D<double> values;
            QVERIFY(top->GetGridDataArray(values));
            for (quint32 i = 0; i < 6; ++i)
                QCOMPARE(values.At(i % 3, i / 3), surfaceValue(i));
        }
        // The log's listener goes before the project does.
        QVERIFY(route()->UnloadProject());
    }

    void newProjectTakesAnIdOfItsOwn_data()
    {
        QTest::addColumn<int>("beside");
        QTest::newRow("two runs, one after the other, each open a project whose ids lie ahead of the clock and make a new project beside it")
            << int(eTwoRunsBesideAProject);
        QTest::newRow("another run saved files named with the id of the new project before its first save")
            << int(eFileNamedWithItsId);
        QTest::newRow("another project's values, whose name runs its object's id and the file's number together")
            << int(eValuesOfAnother);
        QTest::newRow("a link that leads nowhere, named with ids ahead of the clock") << int(eLinkNowhereAhead);
        QTest::newRow("over a project, with values of its own written beside it") << int(eOwnValuesOverAProject);
        QTest::newRow("over a project, an object removed and a file of that object's name saved since")
            << int(eRemovedObjectsFileOverAProject);
        QTest::newRow("values of an object it does not hold, named with its id") << int(eValuesWithItsId);
        QTest::newRow("a file named with its id put there between the look and the lock") << int(eFileAtTheLock);
        QTest::newRow("a file named with its id put there between the look and the lock, every time")
            << int(eFileAtEveryLock);
        QTest::newRow("over a project, another run takes the lock of its id between the look and the lock")
            << int(eLockAtTheLockOverAProject);
    }

    // Every file of a project is named with its id: a new project takes one that no file of its
    // folder carries, of whichever project, and its first save writes over no file named with
    // it, even where other runs drew ids ahead of the clock. The value files of an object carry
    // the object's id and a number run together, which is no id.
    void newProjectTakesAnIdOfItsOwn()
    {
        QFETCH(int, beside);
        const QDir dir(path(QStringLiteral("new beside/%1").arg(beside)));
        QVERIFY(dir.mkpath(dir.path()));
        if (beside == eTwoRunsBesideAProject) {
            const QString site = dir.filePath(QStringLiteral("site.orve"));
            QVERIFY(route()->NewProject(false));
            // Ids far ahead of the clock, as a run that made many objects in a few seconds leaves them.
            const qint64 ahead = OvObject::CreateUniqueID() + 100000;
            QVERIFY(addFolder(QStringLiteral("Wells"), ahead + 1) && addSurface(QStringLiteral("Top"), ahead + 2));
            m_fileAnswers << site;
            QVERIFY(route()->SaveProject());
            QVERIFY(route()->UnloadProject());
            QList<qint64> ids;
            for (const QString& name : {QStringLiteral("projb"), QStringLiteral("projc")}) {
                std::unique_ptr<QProcess> run = startOtherProgram({QStringLiteral("new"), site, dir.path(), name});
                QByteArray output;
                QVERIFY(endOtherProgram(*run, output));
                QVERIFY2(run->exitCode() == 0 && output.startsWith("[saved] "), output.constData());
                // The id it was made with is its own: its save had no other to take.
                const QList<QByteArray> saved = output.mid(8).trimmed().split(' ');
                QCOMPARE(saved.value(0), saved.value(1));
                ids << saved.value(0).toLongLong();
            }
            QVERIFY(ids[0] != ids[1]);
            for (const QString& name : {QStringLiteral("projb"), QStringLiteral("projc")}) {
                const QString file = dir.filePath(name + QStringLiteral(".orve"));
                QCOMPARE(OvProjectFolder::HeaderProjectId(file), ids[name == QLatin1String("projb") ? 0 : 1]);
                QVERIFY(route()->LoadProject(file));
                QCOMPARE(objectNames(), (QStringList{name + QStringLiteral(" folder"), name + QStringLiteral(" surface")}));
            }
            QVERIFY(route()->LoadProject(site));
            QCOMPARE(objectNames(), (QStringList{"Top", "Wells"}));
            QVERIFY(m_boxes.isEmpty());
            return;
        }

        // Another project's value file: the object ahead of the clock, its file number 1.
        const qint64 other = OvObject::CreateUniqueID() + 1000;
        const qint64 object = other + 1;
        if (beside == eValuesOfAnother)
            QVERIFY(ovWriteFile(dir.filePath(OvProject::FilePrefix(other) + QString::number(object) + QStringLiteral("1.tmp")), "values"));
        if (beside == eLinkNowhereAhead) {
            const QString link = dir.filePath(OvProject::FilePrefix(other) + QString::number(object) + QStringLiteral(".ovobj"));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), link));
        }
        const QString file = dir.filePath(QStringLiteral("projd.orve"));
        const bool overAProject = beside == eOwnValuesOverAProject || beside == eRemovedObjectsFileOverAProject
                                  || beside == eLockAtTheLockOverAProject;
        QString replacedPrefix;
        if (overAProject) {
            QVERIFY(route()->NewProject(false));
            QVERIFY(addFolder(QStringLiteral("replaced")));
            m_fileAnswers << file;
            QVERIFY(route()->SaveProject());
            replacedPrefix = OvProject::FilePrefix(GetProject()->GetID());
            QVERIFY(route()->UnloadProject());
            // The dialog's question.
            m_answers << QMessageBox::Yes;
        }
        const OvUiPrompts::DialogHook before = answerNewProject(QStringLiteral("projd"), dir.path());
        const auto restore = qScopeGuard([&before] { OvUiPrompts::SetDialogHook(before); });
        OvWarningsListener log;
        QVERIFY(route()->NewProject(true));
        QVERIFY(m_answers.isEmpty());
        m_boxes.clear();
        const qint64 made = GetProject()->GetID();
        if (beside == eValuesOfAnother) {
            QVERIFY2(made > other && made < object * 10, qPrintable(QString::number(made)));
            return;
        }
        if (beside == eLinkNowhereAhead) {
            QVERIFY2(made > object, qPrintable(QString::number(made)));
            return;
        }
        // Files another run saved, named with the id this project was given.
        const QString prefix = OvProject::FilePrefix(made);
        QMap<QString, QByteArray> others;
        const auto saveAnother = [&dir, &others](const QString& name) {
            others[name] = "another project's " + name.toUtf8();
            return ovWriteFile(dir.filePath(name), others[name]);
        };
        if (beside == eFileNamedWithItsId) {
            QVERIFY(saveAnother(prefix + QStringLiteral("datatree.ovwd")));
            QVERIFY(saveAnother(prefix + QString::number(made + 1) + QStringLiteral(".ovobj")));
        } else if (beside == eValuesWithItsId) {
            QVERIFY(saveAnother(prefix + QString::number(made + 5) + QStringLiteral(".tmp")));
        }
        QVERIFY(addFolder(QStringLiteral("projd folder")));
        OvSurface* surface = addSurface(QStringLiteral("projd surface"));
        QVERIFY(surface);
        QStringList expected{"projd folder", "projd surface"};
        if (beside == eRemovedObjectsFileOverAProject) {
            qint64 removed = surface->GetID();
            GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
            QVERIFY(saveAnother(prefix + QString::number(removed) + QStringLiteral(".ovobj")));
            expected.removeLast();
        }
        // Another program that takes the lock of the new project's id, when it does.
        std::unique_ptr<QProcess> holder;
        QByteArray held;
        OvProjectLock::SetStepHook([&](OvProjectLock::EStep step, const QString& lockFile) {
            if (step != OvProjectLock::eOwnLockMade)
                return;
            const QString lockPrefix = QFileInfo(lockFile).fileName().chopped(int(qstrlen(".lock")));
            if (beside == eFileAtEveryLock || (beside == eFileAtTheLock && others.isEmpty())) {
                saveAnother(lockPrefix + QStringLiteral("datatree.ovwd"));
            } else if (beside == eLockAtTheLockOverAProject && lockPrefix == replacedPrefix && !holder) {
                holder = startOtherProgram({QStringLiteral("hold"), dir.path(), prefix});
                waitForOutput(*holder, "[taken]", held);
            }
        });
        const auto noHook = qScopeGuard([] { OvProjectLock::SetStepHook(nullptr); });
        const bool saved = route()->SaveProject();
        OvProjectLock::SetStepHook(nullptr);
        if (holder) {
            QVERIFY2(held.contains("[taken]"), held.constData());
            QVERIFY(endOtherProgram(*holder, held));
        }
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            QCOMPARE(ovReadFile(dir.filePath(it.key())), it.value());
        // No lock of an id given up is kept: only those of the saved project's files and the replaced project's.
        for (const QString& name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::System)) {
            const QString lockPrefix = name.chopped(int(qstrlen(".lock")));
            QVERIFY2(saved && (lockPrefix == OvProject::FilePrefix(GetProject()->GetID()) || lockPrefix == replacedPrefix),
                     qPrintable(name));
        }
        if (beside == eFileAtEveryLock) {
            QVERIFY(!saved);
            QCOMPARE(log.warnings.size(), 4);
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].text, QStringLiteral("Other programs are saving projects into the folder of %1 right now, "
                                                     "under the ids this project was given; try again in a moment.\n"
                                                     "The project was not saved.")
                                          .arg(file));
            QVERIFY(!QFile::exists(file));
            QVERIFY(GetProject() && modified());
            route()->SetModifiedFlag(false);
            QVERIFY(route()->UnloadProject());
            return;
        }
        QVERIFY2(saved && m_boxes.isEmpty(), qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));
        const qint64 id = GetProject()->GetID();
        if (beside == eOwnValuesOverAProject) {
            QCOMPARE(id, made);
            QCOMPARE(log.warnings, QStringList());
        } else {
            QVERIFY(id > made + 1);
            QCOMPARE(log.warnings, QStringList{QStringLiteral("The folder of %1 holds files of another project named with the id %2 "
                                                              "that the new project had; it takes the id %3, so that its save "
                                                              "writes over none of them.")
                                                   .arg(file)
                                                   .arg(made)
                                                   .arg(id)});
        }
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->LoadProject(file));
        QCOMPARE(GetProject()->GetID(), id);
        QCOMPARE(objectNames(), expected);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            QCOMPARE(ovReadFile(dir.filePath(it.key())), it.value());
        // The log's listener goes before the project does.
        QVERIFY(route()->UnloadProject());
    }

    void firstSaveAsksBeforeReplacingAFileSavedSince_data()
    {
        // Whether a project file stood there at the dialog, which the user agreed to replace.
        QTest::addColumn<bool>("agreedAtTheDialog");
        // The answer to the question at the save; where nothing is asked, the agreement at the dialog stands.
        QTest::addColumn<int>("answer");
        // The name given in the file dialog after Cancel; empty: that dialog is cancelled too.
        QTest::addColumn<QString>("otherName");
        // What comes to its name before the save.
        QTest::addColumn<int>("since");
        // The new project removed an object before the save, and the folder holds another
        // project's file named with the new project's id and that object's.
        QTest::addColumn<bool>("removedOne");
        QTest::newRow("saved there since the dialog, Cancel, no other name")
            << false << int(QMessageBox::Cancel) << QString() << int(eAnotherRunSaves) << false;
        QTest::newRow("saved there since the dialog, Yes")
            << false << int(QMessageBox::Yes) << QString() << int(eAnotherRunSaves) << false;
        QTest::newRow("saved there since the dialog, Cancel, saved in another folder")
            << false << int(QMessageBox::Cancel) << QStringLiteral("elsewhere/mine") << int(eAnotherRunSaves) << false;
        QTest::newRow("in place of the project file agreed to at the dialog, Cancel, no other name")
            << true << int(QMessageBox::Cancel) << QString() << int(eAnotherRunSaves) << false;
        QTest::newRow("put there while the save takes its locks, Cancel, no other name")
            << false << int(QMessageBox::Cancel) << QString() << int(eCopiedAtTheLock) << false;
        QTest::newRow("saved there since the dialog, an object removed, Cancel, saved in another folder")
            << false << int(QMessageBox::Cancel) << QStringLiteral("elsewhere/mine") << int(eAnotherRunSaves) << true;
        QTest::newRow("the project agreed to at the dialog saved again since, nothing asked")
            << true << int(QMessageBox::Yes) << QString() << int(eReplacedSavedAgain) << false;
    }

    // A new project's first save writes its project file only over what the user agreed to
    // replace: a project another run saved under that name since, even while the save takes its
    // locks, is asked about and kept whole unless the user agrees, and the work may go under
    // another name instead, removing nothing in the folder it leaves. What it replaces goes whole,
    // with what that project saved since the user agreed.
    void firstSaveAsksBeforeReplacingAFileSavedSince()
    {
        QFETCH(bool, agreedAtTheDialog);
        QFETCH(int, answer);
        QFETCH(QString, otherName);
        QFETCH(int, since);
        QFETCH(bool, removedOne);
        const QDir dir(path(QStringLiteral("saved since/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(QStringLiteral("elsewhere")));
        const QString site = dir.filePath(QStringLiteral("site.orve"));
        const QString copied = dir.filePath(QStringLiteral("elsewhere/other.orve"));
        if (since == eCopiedAtTheLock)
            QVERIFY(saveWellsAs(copied));
        if (agreedAtTheDialog) {
            QVERIFY(route()->NewProject(false));
            QVERIFY(addFolder(QStringLiteral("first")));
            m_fileAnswers << site;
            QVERIFY(route()->SaveProject());
            QVERIFY(route()->UnloadProject());
            m_answers << QMessageBox::Yes;
        }
        const OvUiPrompts::DialogHook before = answerNewProject(QStringLiteral("site"), dir.path());
        const auto restore = qScopeGuard([&before] { OvUiPrompts::SetDialogHook(before); });
        QVERIFY(route()->NewProject(true));
        QVERIFY(m_answers.isEmpty());
        QVERIFY(addFolder(QStringLiteral("mine folder")) && addSurface(QStringLiteral("mine surface")));
        OvFolderObject* gone = nullptr;
        if (removedOne) {
            gone = addFolder(QStringLiteral("gone"));
            QVERIFY(gone);
        }
        // Another run makes a project of that name there and saves it, replacing what stands
        // there, or saves the project that stands there again with objects added.
        QMap<QString, QByteArray> theirFiles = filesOf(dir);
        if (since != eCopiedAtTheLock) {
            std::unique_ptr<QProcess> run =
                since == eAnotherRunSaves
                    ? startOtherProgram({QStringLiteral("new"), QString(), dir.path(), QStringLiteral("site")})
                    : startOtherProgram({QStringLiteral("add"), site, QStringLiteral("theirs")});
            QByteArray output;
            QVERIFY(endOtherProgram(*run, output));
            QVERIFY2(run->exitCode() == 0 && output.contains("[saved] "), output.constData());
            const QStringList earlier = theirFiles.keys();
            theirFiles = filesOf(dir);
            QVERIFY(theirFiles.size() > 3);
            // Its objects' files among them, which were not there before.
            const QStringList names = theirFiles.keys();
            const auto isNew = [&earlier](const QString& name) { return !earlier.contains(name); };
            QVERIFY(std::count_if(names.begin(), names.end(), isNew) > 1);
        }
        if (removedOne) {
            // Removed once a project file stands at its name: the files the removal schedules are named in that folder.
            qint64 removed = gone->GetID();
            GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &removed);
            QVERIFY(!GetProject()->FindDataObj(removed));
            const QString named =
                OvProject::FilePrefix(GetProject()->GetID()) + QString::number(removed) + QStringLiteral(".ovobj");
            QVERIFY(GetProject()->GetToBeDeletedFiles().contains(dir.filePath(named)));
            QVERIFY(ovWriteFile(dir.filePath(named), "another project's object"));
            theirFiles[named] = "another project's object";
        }
        if (since == eCopiedAtTheLock)
            theirFiles[QFileInfo(site).fileName()] = ovReadFile(copied);
        const QString theirs =
            OvProject::FilePrefix(OvProjectFolder::HeaderProjectId(since == eCopiedAtTheLock ? copied : site));

        m_boxes.clear();
        const bool asked = since != eReplacedSavedAgain;
        if (asked)
            m_answers << QMessageBox::StandardButton(answer);
        if (!otherName.isEmpty())
            m_fileAnswers << dir.filePath(otherName);
        bool copiedThere = false;
        if (since == eCopiedAtTheLock) {
            OvProjectLock::SetStepHook([&](OvProjectLock::EStep step, const QString&) {
                if (step == OvProjectLock::eOwnLockMade && !copiedThere)
                    copiedThere = QFile::copy(copied, site);
            });
        }
        const auto noHook = qScopeGuard([] { OvProjectLock::SetStepHook(nullptr); });
        const bool saved = route()->SaveProject();
        OvProjectLock::SetStepHook(nullptr);
        QCOMPARE(copiedThere, since == eCopiedAtTheLock);
        QCOMPARE(m_boxes.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(m_boxes[0].title, QStringLiteral("Warning!"));
            QCOMPARE(m_boxes[0].text, QStringLiteral("[%1] already exists. Do you want replace it?").arg(site));
        }
        QCOMPARE(saved, answer == QMessageBox::Yes || !otherName.isEmpty());
        QVERIFY(GetProject());
        QCOMPARE(modified(), !saved);
        if (answer == QMessageBox::Yes) {
            QCOMPARE(OvProjectFolder::HeaderProjectId(site), GetProject()->GetID());
            // The replaced project's files went with the save; this program holds their lock while the project is open.
            QCOMPARE(dir.entryList({theirs + QLatin1Char('*')}, QDir::Files | QDir::System), QStringList{theirs + QStringLiteral(".lock")});
        } else {
            QCOMPARE(filesOf(dir), theirFiles);
        }
        if (!saved) {
            QCOMPARE(GetProject()->GetProjectFileName(), site);
            // Nothing of it stays locked either.
            QLockFile own(OvProjectLock::FileName(dir.path(), OvProject::FilePrefix(GetProject()->GetID())));
            QVERIFY(own.tryLock(0));
            own.unlock();
            return;
        }
        const QString mine = answer == QMessageBox::Yes ? site : dir.filePath(otherName + QStringLiteral(".orve"));
        QCOMPARE(GetProject()->GetProjectFileName(), mine);
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->LoadProject(mine));
        QCOMPARE(objectNames(), (QStringList{"mine folder", "mine surface"}));
        if (answer != QMessageBox::Yes)
            QCOMPARE(filesOf(dir), theirFiles);
    }

    // A project file whose header names one project and whose content is another's is not
    // opened: the opening locked and swept the files of the project its header names.
    void headerOfAnotherProjectIsRefused()
    {
        const QDir dir(path(QStringLiteral("mixed")));
        QVERIFY(dir.mkpath(dir.path()));
        QStringList files;
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
            QVERIFY(route()->NewProject(false));
            QVERIFY(addFolder(name));
            files << dir.filePath(name + QStringLiteral(".orve"));
            m_fileAnswers << files.last();
            QVERIFY(route()->SaveProject());
        }
        QVERIFY(route()->UnloadProject());
        // The header string: its count of UTF-16 units, then the units.
        const auto headerBytes = [](const QByteArray& file) { return int(8 + 2 * qFromLittleEndian<qint64>(file.constData())); };
        const QByteArray first = ovReadFile(files[0]);
        const QByteArray second = ovReadFile(files[1]);
        const QString mixed = dir.filePath(QStringLiteral("mixed.orve"));
        QVERIFY(ovWriteFile(mixed, first.left(headerBytes(first)) + second.mid(headerBytes(second))));
        const QMap<QString, QByteArray> before = filesOf(dir);
        m_boxes.clear();
        QVERIFY(!route()->LoadProject(mixed));
        QVERIFY(!GetProject());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error reading %1").arg(mixed));
        QCOMPARE(filesOf(dir), before);
        QVERIFY(route()->LoadProject(files[1]));
    }

    void leftOutNodesStayWithTheCopy_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("a new project made with the copy open") << false;
        QTest::newRow("the copy closed, then a new project made") << true;
    }

    // The nodes a copy's tree left out are the copy's: the project made next saves a tree of its
    // own objects only.
    void leftOutNodesStayWithTheCopy()
    {
        QFETCH(bool, closedFirst);
        const QDir dir(path(QStringLiteral("left out/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        const QString copy = dir.filePath(QStringLiteral("backup.orve"));
        const QString next = dir.filePath(QStringLiteral("grids.orve"));
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Wells")));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(addFolder(QStringLiteral("Horizons")));
        QVERIFY(route()->SaveProject());
        QVERIFY(route()->UnloadProject());

        OvWarningsListener log;
        QVERIFY(route()->LoadProject(copy));
        QCOMPARE(dataTreeLines(), QStringList{QStringLiteral("Wells")});
        QCOMPARE(log.warnings.size(), 1);
        if (closedFirst)
            QVERIFY(route()->UnloadProject());
        QVERIFY(route()->NewProject(false));
        QVERIFY(addFolder(QStringLiteral("Grids")));
        m_fileAnswers << next;
        QVERIFY(route()->SaveProject());
        QVERIFY(route()->UnloadProject());
        log.warnings.clear();
        QVERIFY(route()->LoadProject(next));
        QCOMPARE(dataTreeLines(), QStringList{QStringLiteral("Grids")});
        QCOMPARE(log.warnings, QStringList());
        // The log's listener goes before the project does.
        QVERIFY(route()->UnloadProject());
    }

    void saveBesideFilesOfOtherKinds_data()
    {
        QTest::addColumn<int>("beside");
        QTest::addColumn<bool>("goes");
        // Why the file beside could not be read, as the events log gives it; empty: nothing to say.
        QTest::addColumn<QString>("why");
        QTest::newRow("a pipe whose writer has written the project's header") << int(ePipe) << true << QString();
        QTest::newRow("a file that claims a header of 2 GB") << int(eHugeHeader) << true << QString();
        QTest::newRow("the staging file of a save of another project file, with the project's header")
            << int(eStagingFile) << true << QString();
        QTest::newRow("the backup of a save of another project file, with the project's header") << int(eBackup) << true << QString();
        QTest::newRow("a copy of the project file, deleted since the save that removed the object")
            << int(eCopyGone) << true << QString();
        QTest::newRow("a copy deleted since, and another user's file this user cannot read")
            << int(eUnreadableBeside) << false << qt_error_string(EACCES);
        QTest::newRow("a copy whose list of objects is cut short")
            << int(eCutShort) << false << QStringLiteral("its list of objects could not be read whole");
        // A record of a save is no project file, whoever may read it.
        QTest::newRow("a copy deleted since, and another user's save record this user cannot read, in a shared folder")
            << int(eUnreadableRecord) << true << QString();
        QTest::newRow("a copy of the project file, deleted since the save that closed a window")
            << int(eWindowCopyGone) << true << QString();
    }

    // A save reads the headers of the other files of its folder, to keep what another project
    // file names, and only their headers: a pipe (its bytes stay in it), a file that claims a
    // header of 2 GB, the staging files, backups and records of saves are passed over, and
    // objects removed from the project, and windows closed, go with the save. A copy keeps their
    // files until it is gone: then the next save takes them. A file that may be a copy and cannot
    // be read keeps them, and the events log names it, why, and what it kept, of what is there.
    void saveBesideFilesOfOtherKinds()
    {
        QFETCH(int, beside);
        QFETCH(bool, goes);
        QFETCH(QString, why);
        const bool unreadable = beside == eUnreadableBeside || beside == eUnreadableRecord;
        if (unreadable && ::geteuid() != 0)
            QSKIP("a file of one user that another cannot read: needs root");
        const QDir dir(path(QStringLiteral("beside/%1").arg(beside)));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* removed = addFolder(QStringLiteral("Removed"));
        QVERIFY(removed && addFolder(QStringLiteral("Kept")));
        const bool window = beside == eWindowCopyGone;
        if (window)
            QVERIFY(GetMdiWindowsManager()->SlotNewWindow(1001, 4242));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const qint64 removedId = removed->GetID();
        const QString removedFile = window ? dir.filePath(OvWindowBase::WindowFileName(GetProject()->GetID(), 1001, 4242))
                                           : GetDataObjectFileName(removedId);
        QVERIFY(QFile::exists(removedFile));
        const QByteArray saved = ovReadFile(file);
        // The header string: its count of UTF-16 units, then the units.
        const QByteArray header = saved.left(int(8 + 2 * qFromLittleEndian<qint64>(saved.constData())));
        const QString copy = dir.filePath(QStringLiteral("copy.orve"));
        const QString unread = beside == eCutShort          ? copy
                               : beside == eUnreadableRecord ? dir.filePath(QStringLiteral("mine.orve.commit"))
                                                             : dir.filePath(QStringLiteral("mine.orve"));
        int writer = -1;
        switch (beside) {
        case ePipe: {
            const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.orve")));
            QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
            writer = ::open(pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, header.constData(), size_t(header.size())), ssize_t(header.size()));
            break;
        }
        case eHugeHeader:
            QVERIFY(ovWriteFile(dir.filePath(QStringLiteral("huge.orve")), OvBytes().u64(Q_UINT64_C(0x3fffffff)).bytes + "PROJECT ID: "));
            break;
        case eStagingFile:
            QVERIFY(ovWriteFile(dir.filePath(QStringLiteral("other.orve.stage0")), saved));
            break;
        case eBackup:
            QVERIFY(ovWriteFile(dir.filePath(QStringLiteral("other.orve.previous0")), saved));
            break;
        case eCutShort: {
            // Cut right after the first object id of its list.
            const int at = saved.indexOf(OvBytes().i64(removedId).bytes, header.size());
            QVERIFY(at > header.size());
            QVERIFY(ovWriteFile(copy, saved.left(at + 8)));
            break;
        }
        default:
            QVERIFY(ovWriteFile(copy, saved));
        }
        // The events log of the open project, from the moment the listener is connected.
        QStringList logged;
        const auto listen = [&logged] {
            return QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                                    [&logged](const OvEventsLog* entry) {
                                        logged << entry->GetEventsDetail();
                                        delete entry;
                                    });
        };
        if (window) {
            QVERIFY(GetMdiWindowsManager()->SlotDeleteWindow(1001, 4242));
        } else {
            qint64 id = removedId;
            GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &id);
        }
        const QMetaObject::Connection removing = listen();
        QVERIFY(route()->SaveProject());
        QObject::disconnect(removing);
        // The save that removes the object warns too where the file beside is there already.
        const QStringList toldAtRemoval = logged.filter(unread);
        QCOMPARE(toldAtRemoval.size(), why.isEmpty() || unreadable ? 0 : 1);
        logged.clear();
        if (beside == eCopyGone || window || unreadable) {
            QVERIFY(QFile::exists(removedFile));
            QVERIFY(QFile::remove(copy));
        }
        if (unreadable) {
            // Another user's file, of that user's alone to read: it may be a copy of the project
            // file, or, by its name, the record of a save of that user's project file.
            OvSaveRecord::Entry entry;
            entry.staged = QStringLiteral("mine.orve.stage0");
            entry.target = QStringLiteral("mine.orve");
            QVERIFY(ovWriteFile(unread, beside == eUnreadableRecord ? OvSaveRecord::Text({entry}, {}) : saved));
            QVERIFY(route()->UnloadProject());
            QVERIFY(AsNobody::giveFolder(dir));
            QVERIFY(::chown(QFile::encodeName(unread).constData(), 0, 0) == 0);
            QVERIFY(QFile::setPermissions(unread, QFile::ReadOwner | QFile::WriteOwner));
            // A shared folder, as /tmp: everyone's, and root's.
            if (beside == eUnreadableRecord)
                QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 0, 0) == 0
                        && ::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        }
        bool resaved = false;
        bool closed = true;
        {
            AsNobody user(unreadable);
            QVERIFY(user.ok());
            const bool opened = !unreadable || route()->LoadProject(file);
            if (opened) {
                listen();
                GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
                resaved = route()->SaveProject();
            }
            if (unreadable) {
                route()->SetModifiedFlag(false);
                closed = route()->UnloadProject();
            }
        }
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));
        QVERIFY(resaved && closed);
        QCOMPARE(QFile::exists(removedFile), !goes);
        const QStringList told = logged.filter(unread);
        if (why.isEmpty()) {
            QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
        } else {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(QStringLiteral("The file %1 beside the project file %2 could not be read (%3).").arg(unread, file, why))
                         && told[0].contains(QFileInfo(removedFile).fileName()),
                     qPrintable(told[0]));
        }
        // Only files that are there are said to be kept, not every file a removed object may have had.
        for (const QString& message : toldAtRemoval + told) {
            const QString keptNames = message.section(QStringLiteral(" it may name: "), 1);
            QVERIFY2(keptNames.endsWith(QLatin1Char('.')), qPrintable(message));
            for (const QString& name : keptNames.chopped(1).split(QStringLiteral(", ")))
                QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name + QStringLiteral(" is not there: ") + message));
        }
        if (writer >= 0) {
            QByteArray left(header.size() + 1, '\0');
            const ssize_t got = ::read(writer, left.data(), size_t(left.size()));
            ::close(writer);
            QCOMPARE(int(got), header.size());
            QCOMPARE(left.left(header.size()), header);
        }
    }

    // A project holding an object of every kind the program knows, with values where the kind
    // has them, view infos, node attributes and windows of two kinds, saved, opened again and
    // saved with new values written between the saves: the second save keeps every file the
    // first wrote.
    void everyFileOfTheProjectStays()
    {
        OV_Viewinfo_ClassInit(OvSurface::GetThisClass(), Ov3DObjectViewinfo::GetThisClass(), 1001);
        QVERIFY(route()->NewProject(false));
        int kinds = 0;
        for (OvRuntimeClass* runtimeClass : OvRuntimeClassModule::Instance()->GetRuntimeClasses()) {
            if (!runtimeClass->m_pfnCreateObject || !runtimeClass->IsDerivedFrom(OvDataObject::GetThisClass()))
                continue;
            std::unique_ptr<OvObject> made(runtimeClass->InstanceObject());
            auto* object = dynamic_cast<OvDataObject*>(made.get());
            if (!object)
                continue;
            object->SetID(OvObject::CreateUniqueID());
            object->SetName(QString::fromLatin1(runtimeClass->m_lpszClassName));
            if (auto* grid = dynamic_cast<Ov2DGridRegularObj*>(object)) {
                OvTDataMatrix2D<double> values;
                QVERIFY(values.Create(3, 2));
                for (quint32 i = 0; i < 6; ++i)
                    values.At(i % 3, i / 3) = 4100.0 + 0.25 * i;
                QVERIFY(grid->SetGridDataArray(values));
            } else if (auto* points = dynamic_cast<OvScatteredPoints*>(object)) {
                QVERIFY(points->SetScatteredPoints({Ov3DPoint(500000.0, 4100000.0, -1200.0), Ov3DPoint(500250.5, 4100125.25, -1201.5)}));
            }
            QVERIFY(GetViewsManager()->slotAddDataObj(object));
            made.release();
            ++kinds;
        }
        QVERIFY(kinds > 10);
        auto* window = static_cast<OvTestWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, 77));
        QVERIFY(window && GetMdiWindowsManager()->SlotNewWindow(3001, 88));
        qint64 surfaceId = 0;
        for (const qint64 id : GetProject()->GetDataObjectManager()->GetIDs()) {
            if (GetProject()->FindDataObj(id)->GetRuntimeClass() == OvSurface::GetThisClass())
                surfaceId = id;
        }
        OvObjNode* node = m_data->FindObjNode(surfaceId);
        QVERIFY(node && node->GetViewInfo(77, 78));
        OvTreeNodeViewAttr attr(surfaceId);
        attr.SetCheckState(2);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(78, attr);
        const QDir dir(path(QStringLiteral("every")));
        QVERIFY(dir.mkpath(dir.path()));
        m_fileAnswers << dir.filePath(QStringLiteral("every.orve"));
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QStringList first = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files);
        QVERIFY(first.contains(QFileInfo(GetViewInfoFileName(surfaceId)).fileName()));
        QVERIFY(first.contains(OvWindowBase::WindowFileName(GetProject()->GetID(), 3001, 88)));

        // Opened again, the objects and windows not touched are not written again: only what the
        // project file names keeps their files.
        const QString file = GetProject()->GetProjectFileName();
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->LoadProject(file));
        // New values lie beside the saved ones until the save.
        OvTDataMatrix2D<double> values;
        QVERIFY(values.Create(3, 2));
        QVERIFY(dynamic_cast<OvSurface*>(GetProject()->FindDataObj(surfaceId))->SetGridDataArray(values));
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        const QStringList second = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files);
        for (const QString& name : first)
            QVERIFY2(second.contains(name), qPrintable(name));
        QVERIFY(m_boxes.isEmpty());
    }

    void sweepNeverTakes_data()
    {
        QTest::addColumn<QString>("name");
        // The file the save writes that is read back cut short; empty: each is read back whole.
        QTest::addColumn<QString>("cutShort");
        // Whether the sweep reads a pipe in the place of the window records it wrote, rather than a cut file.
        QTest::addColumn<bool>("pipe");
        // name: a file beside the project file at a save. %P: the project's file prefix; %O: the id
        // of the object the project holds; %N: an id no object of the project has; %F: the project file.
        QTest::newRow("values of a new object, written since the last save") << "%P%N.tmp" << "" << false;
        // "<base><k>.tmp": by its name alone it is the first values file of the object "%O1".
        QTest::newRow("an object's second values file, written since the last save") << "%P%O1.tmp" << "" << false;
        QTest::newRow("a staging file a save cut short left") << "%P%N.ovobj.stage0" << "" << false;
        QTest::newRow("the record of a save named after a file of the project") << "%P%N.ovobj.commit" << "" << false;
        QTest::newRow("the lock of the project's files") << "%P.lock" << "" << false;
        // What the file read back names is not known.
        QTest::newRow("the object's file, the project file just written not read back") << "%P%O.ovobj" << "%F" << false;
        QTest::newRow("a window's file, the window records just written not read back")
            << "%Pwin_1001_77.ovwin" << "%Pwinmdi.ovmdi" << false;
        QTest::newRow("a window's file, a pipe in the place of the window records just written")
            << "%Pwin_1001_77.ovwin" << "" << true;
    }

    // A save sweeps the files of the kinds it writes that no project file names (an object's file
    // of an object the project does not hold goes), and nothing else: values written since the
    // last save, what a save cut short left, the records of saves and the lock stay. Where the
    // project file or the window records it wrote cannot be read back, it sweeps nothing.
    void sweepNeverTakes()
    {
        QFETCH(QString, name);
        QFETCH(QString, cutShort);
        QFETCH(bool, pipe);
        const bool readBackFails = !cutShort.isEmpty();
        const QDir dir(path(QStringLiteral("sweep/%1").arg(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(dir.path()));
        QVERIFY(route()->NewProject(false));
        OvFolderObject* object = addFolder(QStringLiteral("Wells"));
        QVERIFY(object);
        const qint64 id = object->GetID();
        QVERIFY(GetMdiWindowsManager()->SlotNewWindow(1001, 77));
        const QString file = dir.filePath(QStringLiteral("site.orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString prefix = OvProject::FilePrefix(GetProject()->GetID());
        const QString other = QString::number(id + 1);
        const QString unnamed = dir.filePath(prefix + other + QStringLiteral(".ovobj"));
        QVERIFY(ovWriteFile(unnamed, "the file of an object no project file holds"));
        const auto named = [&](QString pattern) {
            return dir.filePath(pattern.replace(QStringLiteral("%F"), QStringLiteral("site.orve"))
                                    .replace(QStringLiteral("%P"), prefix)
                                    .replace(QStringLiteral("%O"), QString::number(id))
                                    .replace(QStringLiteral("%N"), other));
        };
        const QString kept = named(name);
        const QString cut = readBackFails ? named(cutShort) : QString();
        if (!QFile::exists(kept))
            QVERIFY(ovWriteFile(kept, "left beside the project file"));
        const QByteArray bytes = ovReadFile(kept);

        if (pipe) {
            // A save's staging file cannot stay a pipe up to its commit: the sweep itself is asked,
            // of the window records as the save wrote them and as a pipe in their place.
            const QString records = named(QStringLiteral("%Pwinmdi.ovmdi"));
            const QString fifo = records + QStringLiteral(".stage0");
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            const qint64 projectId = GetProject()->GetID();
            QCOMPARE(OvProjectFileList::UnnamedFiles(file, projectId, file, records), QStringList{unnamed});
            PipeWatchdog watchdog(fifo);
            QCOMPARE(OvProjectFileList::UnnamedFiles(file, projectId, file, fifo), QStringList());
            QString why;
            QCOMPARE(OvProjectFileList::NamedFiles(file, &why, fifo), QStringList());
            QVERIFY2(!watchdog.Stop(), "a reader waited on the pipe");
            QCOMPARE(why, QStringLiteral("its window records %1 could not be read (it is a pipe, not a plain file)").arg(fifo));
            return;
        }
        // Once the file is staged, at the next file the save makes its staging file is put aside
        // and half of what it holds so far read in its place; it is put back before the commit.
        QString staged;
        QString aside;
        bool putBack = false;
        OvSaveTransaction::SetFileOperationHook([&](OvSaveTransaction::EFileOperation operation, const QString& one, const QString& to) {
            if (!readBackFails)
                return true;
            if (operation == OvSaveTransaction::eCreateFile && to == cut && staged.isEmpty()) {
                staged = one;
            } else if (operation == OvSaveTransaction::eCreateFile && !staged.isEmpty() && aside.isEmpty()) {
                aside = staged + QStringLiteral(".aside");
                if (!QFile::rename(staged, aside))
                    return false;
                const QByteArray sofar = ovReadFile(aside);
                if (!ovWriteFile(staged, sofar.left(sofar.size() / 2)))
                    return false;
            } else if (operation == OvSaveTransaction::eSyncFile && one == staged && !aside.isEmpty() && !putBack) {
                putBack = QFile::remove(staged) && QFile::rename(aside, staged);
            }
            return true;
        });
        const auto noHook = qScopeGuard([] { OvSaveTransaction::SetFileOperationHook(nullptr); });
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        QVERIFY(route()->SaveProject());
        QCOMPARE(putBack, readBackFails);
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.isEmpty() ? QString() : m_boxes[0].text));
        QCOMPARE(QFile::exists(unnamed), readBackFails);
        QVERIFY(QFile::exists(kept));
        if (!readBackFails)
            QCOMPARE(ovReadFile(kept), bytes);
        QVERIFY(route()->UnloadProject());
        QVERIFY(route()->LoadProject(file));
        QVERIFY(GetProject()->FindDataObj(id));
    }

    void loadDamaged_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("project file header") << QString() << QByteArray("not a project file at all");
        QTest::newRow("project file empty") << QString() << QByteArray();
        QTest::newRow("data tree") << "_datatree.ovwd" << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 61).bytes;
        QTest::newRow("windows tree") << "_wintree.ovwt" << QByteArray("\x01\x00", 2);
        QTest::newRow("window records") << "_winmdi.ovmdi" << OvBytes().obj(QString(), 0).u16(1).u64(5).bytes;
        QTest::newRow("view infos") << "_vimgr.ovvim" << QByteArray();
        QTest::newRow("node attributes") << "_nodeattr.ovnod" << OvBytes().obj(QString(), 0).u16(1).u64(2).bytes;
    }

    void loadDamaged()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QVERIFY(route()->NewProject(false));
        m_data->AddItem(nullptr, QStringLiteral("item"), 0);
        const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".orve"));
        m_fileAnswers << file;
        QVERIFY(route()->SaveProject());
        const QString target =
            suffix.isEmpty() ? file : m_dir.path() + QStringLiteral("/ov%1").arg(GetProject()->GetID()) + suffix;
        QVERIFY(route()->UnloadProject());
        QVERIFY(ovWriteFile(target, bytes));
        // Beside a project file that names no project's files no lock is taken, and nothing a save
        // cut short left goes: it may be all there is of the project.
        const QString staged = file + QStringLiteral(".stage0");
        if (suffix.isEmpty())
            QVERIFY(ovWriteFile(staged, "staged"));
        m_boxes.clear();

        QVERIFY(!route()->LoadProject(file));
        QCOMPARE(QFile::exists(staged), suffix.isEmpty());
        QVERIFY(!GetProject());
        QVERIFY(!modified());
        QCOMPARE(m_data->topLevelItemCount(), 0);
        QCOMPARE(m_windows->topLevelItemCount(), 0);
        // One error naming the damaged file; no question about saving half a project.
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, QStringLiteral("Error reading %1").arg(target));
        QVERIFY(OrveMessageRoute::GetRecentProjects().contains(file));
    }
};

int main(int argc, char** argv)
{
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new AppTestRoute);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--other-program")
        && (arguments.value(2) == QLatin1String("new") || arguments.value(2) == QLatin1String("add")))
        return TestProject::runNewProjectBeside(arguments.mid(3), arguments.value(2) == QLatin1String("add"));
    if (arguments.value(1) == QLatin1String("--other-program"))
        return runAsOtherProgram(arguments.mid(2));
    TestProject test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_project.moc"
