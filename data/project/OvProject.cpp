/*
 * Holds a project's objects, log, limits and origin, decides where its files live, and stores and
 * loads the project record. Calls for data objects go on to the objects manager, which is created
 * on first use; removing an object also puts its files on a list for later deletion. Paths depend
 * on whether the project file exists on disk: if it does, files go beside it, otherwise into a
 * folder of this process under the system's temporary directory. Both halves of Serialize must
 * handle the fields in the same order.
 */
#include "OvProject.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataObject.h"
#include "OvDataObjectsManager.h"
#include "OvEventsLogManager.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

QString withSeparator(const QString& path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

// A folder only this user can enter: created 0700, refused when it is a link,
// not a folder, or owned by someone else.
bool ensurePrivateFolder(const QByteArray& path)
{
    struct stat st;
    // lstat() does not follow links, so a link is seen as one and refused by the S_ISDIR test
    // below.
    if (lstat(path.constData(), &st) != 0) {
        // EEXIST is accepted because another process may create the folder between the two calls;
        // the second lstat() then examines what is there.
        if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (lstat(path.constData(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    // 077 covers the rights of group and others: 0755 leaves 055 and is reduced to 0700, while
    // 0700 leaves 0 and is not touched.
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

QString privateTempRoot()
{
    const QByteArray preferred = QFile::encodeName(QDir::tempPath() + QStringLiteral("/orve-%1").arg(getuid()));
    if (ensurePrivateFolder(preferred))
        return QFile::decodeName(preferred);
    // Someone else holds the usual name: use a fresh private folder for this run.
    static const QString fallback = [&preferred] {
        // mkdtemp() replaces the X characters in place, so templ holds the real name afterwards.
        // The result is static: later calls return the same folder, or the same empty string after
        // a failure.
        QByteArray templ = QFile::encodeName(QDir::tempPath() + QStringLiteral("/orve-%1-XXXXXX").arg(getuid()));
        const QString made = mkdtemp(templ.data()) ? QFile::decodeName(templ) : QString();
        qWarning("The temporary project folder %s is not private; using %s instead.", preferred.constData(),
                 qPrintable(made));
        return made;
    }();
    return fallback;
}

} // namespace

OvProject::OvProject(const QString& fileName)
    : m_strFileName(fileName), m_createTime(QDateTime::currentDateTime())
{
    static std::atomic<quint64> s_lastSession{0};
    // The first project gets 1 and the next 2; the atomic increment keeps two threads from getting
    // the same number.
    m_nSession = ++s_lastSession;
    m_nObjectID = CreateUniqueID();
}

OvProject::~OvProject()
{
    // The objects go first, while the log manager, if there is one, still exists.
    m_pObjectsManager.reset();
    m_pEventsLogManager.reset();
}

QString OvProject::GetProjectFileBaseName() const
{
    return QFileInfo(m_strFileName).completeBaseName();
}

QString OvProject::UserTempProjectsPath()
{
    const QString root = privateTempRoot();
    if (root.isEmpty())
        return QString();
    const QString folder = root + QStringLiteral("/tempprjfiles");
    // The process id keeps running instances apart.
    const QString own = folder + QStringLiteral("/%1").arg(QCoreApplication::applicationPid());
    // The outer folder comes first, because mkdir() creates only one level at a time.
    if (!ensurePrivateFolder(QFile::encodeName(folder)) || !ensurePrivateFolder(QFile::encodeName(own)))
        return QString();
    return own + QLatin1Char('/');
}

QString OvProject::FilePrefix(qint64 projectId)
{
    // Project 12 gives "ov12_", so the file of its object 40 is named "ov12_40.ovobj".
    return QStringLiteral("ov%1_").arg(projectId);
}

QString OvProject::GetProjectPath() const
{
    // With /data/field.prj on disk the result is "/data/".
    if (!m_strFileName.isEmpty() && QFileInfo::exists(m_strFileName))
        return withSeparator(QFileInfo(m_strFileName).path());
    return GetTempProjectPath();
}

QString OvProject::GetTempProjectPath() const
{
    if (m_strFileName.isEmpty() || !QFileInfo::exists(m_strFileName))
        return UserTempProjectsPath();
    const QString folder = QFileInfo(m_strFileName).path();
    if (folder.isEmpty())
        return withSeparator(QDir::tempPath());
    const QString temp = withSeparator(folder) + QStringLiteral("tempprjfiles/");
    QDir().mkpath(temp);
    return temp;
}

void OvProject::SetProjectLimit(const Ov3DLimit& limit)
{
    m_limit = limit;
    m_bLimitValid = limit.IsLimitValid();
}

bool OvProject::GetProjectLimit(Ov3DLimit& limit) const
{
    // Without a valid limit the caller's value is left unchanged.
    if (!m_bLimitValid)
        return false;
    limit = m_limit;
    // The flag may have been loaded from a file, so the limit itself is tested again.
    return m_limit.IsLimitValid();
}

void OvProject::SetOrignalPoint(const Ov3DPoint& point)
{
    if (!m_bOriginLocked)
        m_origin = point;
}

OvEventsLogManager* OvProject::GetEventsLogManager()
{
    if (!m_pEventsLogManager)
        m_pEventsLogManager = std::make_unique<OvEventsLogManager>();
    return m_pEventsLogManager.get();
}

OvDataObjectsManager* OvProject::GetDataObjectManager()
{
    if (!m_pObjectsManager)
        m_pObjectsManager = std::make_unique<OvDataObjectsManager>();
    return m_pObjectsManager.get();
}

bool OvProject::AddDataObj(OvDataObject* object)
{
    return GetDataObjectManager()->AddDataObj(object);
}

bool OvProject::EraseDataObj(OvDataObject* object)
{
    return GetDataObjectManager()->EraseDataObj(object);
}

bool OvProject::EraseDataObj(qint64 id)
{
    return GetDataObjectManager()->EraseDataObj(id);
}

OvDataObject* OvProject::FindDataObj(qint64 id)
{
    return GetDataObjectManager()->FindObj(id);
}

bool OvProject::RemoveDataObj(qint64 id)
{
    // The side files must be collected before the erase, which deletes the object that knows them.
    // An object not yet in memory is read from its file for this.
    QStringList sideFiles;
    if (OvDataObject* object = FindDataObj(id))
        object->GetDataObjDataFiles(sideFiles);
    if (!GetDataObjectManager()->EraseDataObj(id))
        return false;
    // Nothing is deleted from disk here; the paths are only listed.
    RegisterToBeDeletedFile(GetDataObjectFileName(id));
    RegisterToBeDeletedFile(GetDataObjectInfoFileName(id));
    for (const QString& file : sideFiles)
        RegisterToBeDeletedFile(file);
    return true;
}

bool OvProject::RemoveDataObj(OvDataObject* object)
{
    return object ? RemoveDataObj(object->GetID()) : false;
}

void OvProject::RegisterToBeDeletedFile(const QString& path)
{
    if (!path.isEmpty() && !m_toDelete.contains(path))
        m_toDelete.append(path);
}

void OvProject::RegisterToTempAddedFile(const QString& path)
{
    if (path.isEmpty() || m_tempFiles.contains(path))
        return;
    m_tempFiles.append(path);
    // The line break is written before each path, so appended paths never run together. If the
    // list cannot be opened, the path is kept in memory only.
    QFile list(GetTempProjectPath() + QStringLiteral("temporaryfileslist.txt"));
    if (list.open(QIODevice::WriteOnly | QIODevice::Append))
        list.write("\r\n" + path.toUtf8());
}

bool OvProject::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar) || !OvSerializeVersion(ar, "OvProject"))
        return false;
    if (ar.IsStoring()) {
        ar << m_createTime;
        if (!m_limit.Serialize(ar))
            return false;
        // The flag tells the loading side whether an object list follows.
        const bool hasManager = m_pObjectsManager != nullptr;
        ar << hasManager;
        // A failed object does not stop the writing; the remaining fields still follow, and the
        // failure is returned at the end.
        bool objectsSaved = true;
        if (hasManager)
            objectsSaved = m_pObjectsManager->Serialize(ar);
        ar << m_bLimitValid << m_origin.x << m_origin.y << m_origin.z << m_bOriginLocked;
        return objectsSaved && ar.IsOk();
    }

    // The stored id names the object files, and new ids must not repeat it.
    ReserveUniqueIDsUpTo(GetID());
    ar >> m_createTime;
    if (!ar.IsOk() || !m_limit.Serialize(ar))
        return false;
    // The objects manager keeps the entries it already has when it loads, so the old one is
    // dropped first.
    m_pObjectsManager.reset();
    bool hasManager = false;
    ar >> hasManager;
    if (!ar.IsOk())
        return false;
    if (hasManager && !GetDataObjectManager()->Serialize(ar))
        return false;
    ar >> m_bLimitValid >> m_origin.x >> m_origin.y >> m_origin.z >> m_bOriginLocked;
    return ar.IsOk();
}

void OvProject::ClearScheduledFiles()
{
    // This only forgets the list; the files themselves stay.
    m_toDelete.clear();
}

OvProject* GetProject()
{
    // The cast gives null when there is no route or it is of another class, and callers then see
    // no project.
    auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
    return route ? route->GetProject() : nullptr;
}
