#include "OvSaveTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only the thread that saves sees its transaction; a worker writing meanwhile is not part of it.
thread_local OvSaveTransaction* t_current = nullptr;

OvSaveTransaction::FileOperationHook& hook()
{
    static OvSaveTransaction::FileOperationHook instance;
    return instance;
}

const QLatin1String kRecordSuffix(".commit");
// A record renamed so once its commit is being undone.
const QLatin1String kUndoSuffix(".undo");
const QByteArray kRecordHeader("ORVE SAVE RECORD 1");
const QByteArray kRecordEnd("end");
const QByteArray kReplaceLine("replace");
const QByteArray kRemoveLine("remove");

// One file operation, seen first by the hook; false, with dead set, when the hook stops there.
bool operate(bool& dead, OvSaveTransaction::EFileOperation operation, const QString& file, const QString& to,
             const std::function<bool()>& act)
{
    if (dead)
        return false;
    if (hook() && !hook()(operation, file, to)) {
        dead = true;
        return false;
    }
    return act();
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncFile(bool& dead, const QString& file)
{
    return operate(dead, OvSaveTransaction::eSyncFile, file, QString(), [&] { return syncPath(file, O_RDONLY); });
}

bool syncFolder(bool& dead, const QString& folder)
{
    return operate(dead, OvSaveTransaction::eSyncFolder, folder, QString(),
                   [&] { return syncPath(folder, O_RDONLY | O_DIRECTORY); });
}

bool renameFile(bool& dead, const QString& from, const QString& to)
{
    return operate(dead, OvSaveTransaction::eRenameFile, from, to, [&] {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    });
}

bool removeFile(bool& dead, const QString& file)
{
    return operate(dead, OvSaveTransaction::eRemoveFile, file, QString(),
                   [&] { return ::unlink(QFile::encodeName(file).constData()) == 0; });
}

// A second name for the file's content; a copy put on the disk where links are not to be had.
bool linkFile(bool& dead, const QString& from, const QString& to)
{
    return operate(dead, OvSaveTransaction::eLinkFile, from, to, [&] {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               || (QFile::copy(from, to) && syncPath(to, O_RDONLY));
    });
}

bool exists(const QString& file)
{
    return !file.isEmpty() && QFileInfo::exists(file);
}

// The user's mark: no write permission for the owner.
bool isMarkedReadOnly(const QFileInfo& info)
{
    return !(info.permissions() & QFile::WriteOwner);
}

bool isReplaceable(const QString& target)
{
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    if (info.exists() && (!info.isFile() || isMarkedReadOnly(info)))
        return false;
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && !isMarkedReadOnly(folder);
}

// A link is kept and the file it points to is replaced.
QString resolved(const QString& target)
{
    const QFileInfo info(target);
    return info.isSymLink() && info.isFile() ? info.canonicalFilePath() : target;
}

// A name beside base that no file holds.
QString freeName(const QString& base, const char* tag)
{
    for (int i = 0;; ++i) {
        const QString name = base + QStringLiteral(".%1%2").arg(QLatin1String(tag)).arg(i);
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool onOneDevice(const QString& file, const QString& folder)
{
    struct stat a = {};
    struct stat b = {};
    return ::stat(QFile::encodeName(file).constData(), &a) == 0 && ::stat(QFile::encodeName(folder).constData(), &b) == 0
           && a.st_dev == b.st_dev;
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// The folders a set of files lies in, each once, first's folder first when given.
template <class Entries>
QStringList foldersOf(const Entries& entries, const QString& first = QString())
{
    QStringList folders;
    if (!first.isEmpty())
        folders << folderOf(first);
    for (const auto& entry : entries) {
        const QString folder = folderOf(entry.target);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

// Names in a record are relative to its folder, so that a folder moved after a crash still recovers.
QByteArray recordName(const QDir& folder, const QString& file)
{
    return file.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(folder.relativeFilePath(file));
}

QString fileOfRecordName(const QDir& folder, const QByteArray& name)
{
    return name == "-" ? QString() : QDir::cleanPath(folder.absoluteFilePath(QUrl::fromPercentEncoding(name)));
}

} // namespace

void OvSaveTransaction::SetFileOperationHook(FileOperationHook hookFunction)
{
    hook() = std::move(hookFunction);
}

OvSaveTransaction::OvSaveTransaction(const QString& anchor) : m_strAnchor(anchor), m_pOuter(t_current)
{
    t_current = this;
}

OvSaveTransaction::~OvSaveTransaction()
{
    if (!m_bDone)
        Rollback();
    if (t_current == this)
        t_current = m_pOuter;
}

OvSaveTransaction* OvSaveTransaction::Current()
{
    return t_current;
}

const OvSaveTransaction::Entry* OvSaveTransaction::find(const QString& name) const
{
    const QString target = resolved(name);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
    return it == m_entries.end() ? nullptr : &*it;
}

void OvSaveTransaction::removeEntry(const QString& name)
{
    const Entry* entry = find(name);
    if (!entry)
        return;
    if (!entry->move)
        removeFile(m_bDead, entry->staged);
    m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
}

void OvSaveTransaction::markFailed(const QString& file)
{
    if (!m_bFailed)
        m_strFailedFile = file;
    m_bFailed = true;
}

QString OvSaveTransaction::Stage(const QString& target)
{
    if (m_bDone || !isReplaceable(target)) {
        markFailed(target);
        return QString();
    }
    // A new file gets the permissions a plain new file gets, an old one keeps its own.
    const QString real = resolved(target);
    QString staged;
    const bool created = operate(m_bDead, eCreateFile, freeName(real, "stage"), real, [&] {
        QFile file;
        do {
            staged = freeName(real, "stage");
            file.setFileName(staged);
        } while (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.error() == QFileDevice::OpenError
                 && QFileInfo::exists(staged));
        if (!file.isOpen())
            return false;
        file.close();
        if (QFileInfo::exists(real))
            QFile::setPermissions(staged, QFile::permissions(real));
        return true;
    });
    if (!created) {
        markFailed(target);
        return QString();
    }
    removeEntry(target);
    Entry entry;
    entry.staged = staged;
    entry.target = real;
    m_entries.push_back(std::move(entry));
    return staged;
}

bool OvSaveTransaction::StageMove(const QString& source, const QString& target, std::function<void()> committed)
{
    if (m_bDone || !QFileInfo(source).isFile() || !isReplaceable(target)) {
        markFailed(target);
        return false;
    }
    removeEntry(target);
    Entry entry;
    entry.staged = source;
    entry.target = resolved(target);
    entry.move = true;
    entry.committed = std::move(committed);
    m_entries.push_back(std::move(entry));
    return true;
}

QString OvSaveTransaction::StagedFileName(const QString& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->staged : QString();
}

void OvSaveTransaction::RemoveOnCommit(const QString& file)
{
    if (!file.isEmpty() && !m_removals.contains(file))
        m_removals.append(file);
}

void OvSaveTransaction::Fail(const QString& target)
{
    markFailed(target);
    if (const Entry* entry = find(target)) {
        if (!entry->move)
            removeEntry(target);
    }
}

QString OvSaveTransaction::recordFileName() const
{
    return (m_strAnchor.isEmpty() ? m_entries.front().target : m_strAnchor) + kRecordSuffix;
}

bool OvSaveTransaction::copyAcross(Entry& entry)
{
    const QString copy = freeName(entry.target, "stage");
    if (!operate(m_bDead, eCreateFile, copy, entry.target, [&] { return QFile::copy(entry.staged, copy); })) {
        if (exists(copy))
            removeFile(m_bDead, copy);
        return false;
    }
    m_removals.append(entry.staged);
    entry.staged = copy;
    entry.move = false;
    return true;
}

bool OvSaveTransaction::prepare()
{
    for (Entry& entry : m_entries) {
        // A rename cannot cross file systems: such a move is copied beside its target.
        const bool staged = (!entry.move || onOneDevice(entry.staged, folderOf(entry.target)) || copyAcross(entry))
                            && syncFile(m_bDead, entry.staged);
        if (!staged) {
            markFailed(entry.target);
            return false;
        }
        if (exists(entry.target)) {
            const QString backup = freeName(entry.target, "previous");
            if (!linkFile(m_bDead, entry.target, backup)) {
                markFailed(entry.target);
                return false;
            }
            entry.backup = backup;
        }
    }
    for (const QString& folder : foldersOf(m_entries)) {
        if (!syncFolder(m_bDead, folder)) {
            markFailed(folder);
            return false;
        }
    }
    return true;
}

bool OvSaveTransaction::Commit()
{
    if (m_bDone)
        return false;
    if (HasFailed()) {
        Rollback();
        return false;
    }
    // What can be known before anything moves is checked first.
    for (const Entry& entry : m_entries) {
        if (!QFileInfo(entry.staged).isFile() || !isReplaceable(entry.target)) {
            markFailed(entry.target);
            Rollback();
            return false;
        }
    }
    if (m_entries.empty()) {
        for (const QString& file : m_removals)
            removeFile(m_bDead, file);
        m_bDone = true;
        return !m_bDead;
    }
    const QString record = recordFileName();
    const QDir recordFolder(folderOf(record));
    QByteArray text = kRecordHeader + '\n';
    bool prepared = prepare();
    if (prepared) {
        for (const Entry& entry : m_entries) {
            text += kReplaceLine + '\t' + (entry.move ? "1" : "0") + '\t' + recordName(recordFolder, entry.staged) + '\t'
                    + recordName(recordFolder, entry.target) + '\t' + recordName(recordFolder, entry.backup) + '\n';
        }
        for (const QString& file : m_removals)
            text += kRemoveLine + '\t' + recordName(recordFolder, file) + '\n';
        text += kRecordEnd + '\n';
        // The record appears whole, on the disk, or not at all: that is the commit point.
        const QString part = freeName(record, "stage");
        prepared = operate(m_bDead, eWriteRecord, part, record,
                           [&] {
                               QFile file(part);
                               const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                                                    && file.write(text) == text.size() && file.flush()
                                                    && ::fsync(file.handle()) == 0;
                               file.close();
                               return written;
                           })
                   && renameFile(m_bDead, part, record) && syncFolder(m_bDead, recordFolder.path());
        if (!prepared && !m_bDead) {
            markFailed(record);
            if (exists(part))
                removeFile(m_bDead, part);
        }
    }
    if (!prepared) {
        for (const Entry& entry : m_entries) {
            if (!entry.backup.isEmpty())
                removeFile(m_bDead, entry.backup);
        }
        Rollback();
        return false;
    }

    QString failed;
    if (!replaceAll(m_entries, m_removals, record, false, m_bDead, &failed)) {
        m_bDone = true;
        if (m_bDead)
            return false;
        markFailed(failed);
        // The record is renamed before anything is put back, so that a recovery undoes the rest.
        const QString undoRecord = record + kUndoSuffix;
        if (renameFile(m_bDead, record, undoRecord) && syncFolder(m_bDead, recordFolder.path()))
            restoreAll(m_entries, undoRecord, m_bDead);
        m_entries.clear();
        return false;
    }
    m_bDone = true;
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry& entry : entries) {
        if (entry.committed)
            entry.committed();
    }
    return true;
}

bool OvSaveTransaction::replaceAll(const std::vector<Entry>& entries, const QStringList& removals, const QString& record,
                                   bool resuming, bool& dead, QString* failed)
{
    QStringList targets;
    for (const Entry& entry : entries) {
        targets << entry.target;
        if (resuming && !exists(entry.staged))
            continue;
        if (!renameFile(dead, entry.staged, entry.target)) {
            if (failed)
                *failed = entry.target;
            return false;
        }
    }
    for (const QString& folder : foldersOf(entries, record))
        syncFolder(dead, folder);
    for (const QString& file : removals) {
        if (!targets.contains(file) && exists(file))
            removeFile(dead, file);
    }
    for (const Entry& entry : entries) {
        if (exists(entry.backup))
            removeFile(dead, entry.backup);
    }
    // Every target is replaced: a record that stays is only finished again by the next recovery.
    removeFile(dead, record);
    return !dead;
}

void OvSaveTransaction::restoreAll(const std::vector<Entry>& entries, const QString& record, bool& dead)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (exists(it->backup)) {
            // A backup still linked to its untouched target stays after the rename.
            renameFile(dead, it->backup, it->target);
            if (exists(it->backup))
                removeFile(dead, it->backup);
        } else if (it->backup.isEmpty() && !exists(it->staged) && exists(it->target)) {
            // A moved file goes back to where it came from; a new target goes.
            if (it->move)
                renameFile(dead, it->target, it->staged);
            else
                removeFile(dead, it->target);
        }
        if (!it->move && exists(it->staged))
            removeFile(dead, it->staged);
    }
    for (const QString& folder : foldersOf(entries, record))
        syncFolder(dead, folder);
    removeFile(dead, record);
}

void OvSaveTransaction::Rollback()
{
    for (const Entry& entry : m_entries) {
        if (!entry.move)
            removeFile(m_bDead, entry.staged);
    }
    m_entries.clear();
    m_bDone = true;
}

OvSaveTransaction::ERecovery OvSaveTransaction::Recover(const QString& anchor)
{
    const QString record = anchor + kRecordSuffix;
    const QString undoRecord = record + kUndoSuffix;
    const bool undoing = exists(undoRecord);
    const QString found = undoing ? undoRecord : record;
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        return exists(found) ? eStuck : eNoRecord;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    const QDir folder(folderOf(found));
    std::vector<Entry> entries;
    QStringList removals;
    bool whole = lines.value(0) == kRecordHeader;
    bool ended = false;
    for (int i = 1; whole && !ended && i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.value(0) == kReplaceLine && fields.size() == 5) {
            Entry entry;
            entry.move = fields[1] == "1";
            entry.staged = fileOfRecordName(folder, fields[2]);
            entry.target = fileOfRecordName(folder, fields[3]);
            entry.backup = fileOfRecordName(folder, fields[4]);
            whole = !entry.staged.isEmpty() && !entry.target.isEmpty();
            entries.push_back(std::move(entry));
        } else if (fields.value(0) == kRemoveLine && fields.size() == 2) {
            removals << fileOfRecordName(folder, fields[1]);
        } else {
            ended = fields.size() == 1 && fields[0] == kRecordEnd;
            whole = ended;
        }
    }
    bool dead = false;
    // A record that was not written whole names nothing to be trusted.
    if (!whole || !ended)
        return removeFile(dead, found) ? eUndone : eStuck;
    if (undoing) {
        restoreAll(entries, found, dead);
        return exists(found) ? eStuck : eUndone;
    }
    return replaceAll(entries, removals, found, true, dead) ? eCompleted : eStuck;
}

int OvSaveTransaction::RemoveLeftovers(const QString& anchor, const QString& prefix)
{
    const QFileInfo info(anchor);
    // The anchor's own, its record's, and those of the files named with prefix; another file
    // that only begins like the anchor may be another project's.
    QString owners = QRegularExpression::escape(info.fileName()) + QStringLiteral("(")
                     + QRegularExpression::escape(kRecordSuffix) + QStringLiteral(")?");
    if (!prefix.isEmpty())
        owners += QStringLiteral("|") + QRegularExpression::escape(prefix) + QStringLiteral(".*");
    const QRegularExpression leftover(QStringLiteral("^(%1)\\.(stage|previous)\\d+$").arg(owners));
    const QDir dir = info.absoluteDir();
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}
