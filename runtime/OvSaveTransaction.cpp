#include "OvSaveTransaction.h"

#include "OvProjectLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>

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

OvSaveTransaction::FileOperationHook& fault()
{
    static OvSaveTransaction::FileOperationHook instance;
    return instance;
}

const QLatin1String kRecordSuffix(".commit");
// A record renamed so once its commit is being undone.
const QLatin1String kUndoSuffix(".undo");
// Records of version 2 give each staged file's size and fingerprint; version 1 did not.
const QByteArray kRecordHeader("ORVE SAVE RECORD 2");
const QByteArray kRecordHeaderVersion1("ORVE SAVE RECORD 1");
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
    if (fault() && fault()(operation, file, to))
        return false;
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

// Whether a name is taken, by a file, a folder or a link (a link is not followed).
bool exists(const QString& file)
{
    struct stat st = {};
    return !file.isEmpty() && ::lstat(QFile::encodeName(file).constData(), &st) == 0;
}

bool isSymLink(const QString& file)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISLNK(st.st_mode);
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

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

// A link to a file beside it is kept and that file is replaced; a link that leads out
// of its folder is itself replaced, so that a save never writes outside the folder.
QString resolved(const QString& target)
{
    const QFileInfo info(target);
    if (!info.isSymLink() || !info.isFile())
        return target;
    const QFileInfo real(info.canonicalFilePath());
    if (QFileInfo(real.absolutePath()).canonicalFilePath() != QFileInfo(info.absolutePath()).canonicalFilePath())
        return target;
    return QDir(info.absolutePath()).filePath(real.fileName());
}

// A name beside base that no file holds.
QString freeName(const QString& base, const char* tag)
{
    for (int i = 0;; ++i) {
        const QString name = base + QStringLiteral(".%1%2").arg(QLatin1String(tag)).arg(i);
        if (!exists(name))
            return name;
    }
}

// The size and a fingerprint of a regular file's bytes, read without following a link:
// enough to tell whether a target is the file that was staged for it.
bool identify(const QString& file, qint64& size, quint64& fingerprint)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Four lanes of 64-bit words, each multiplied and folded; the tail and the size close it.
    constexpr quint64 kPrime = 0x9E3779B97F4A7C15ull;
    quint64 lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    const auto mix = [](quint64 h, quint64 word) {
        h = (h ^ word) * kPrime;
        return h ^ (h >> 29);
    };
    std::vector<unsigned char> buffer(1 << 20);
    qint64 total = 0;
    size_t pending = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + pending, buffer.size() - pending);
        if (got < 0) {
            ok = false;
            break;
        }
        total += got;
        pending += static_cast<size_t>(got);
        const size_t whole = got == 0 ? 0 : pending / 32 * 32;
        for (size_t i = 0; i < whole; i += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                quint64 word = 0;
                std::memcpy(&word, buffer.data() + i + 8 * lane, 8);
                lanes[lane] = mix(lanes[lane], word);
            }
        }
        std::memmove(buffer.data(), buffer.data() + whole, pending - whole);
        pending -= whole;
        if (got == 0)
            break;
    }
    ::close(fd);
    if (!ok)
        return false;
    quint64 h = static_cast<quint64>(total);
    for (size_t i = 0; i < pending; ++i)
        h = mix(h, buffer[i] + (static_cast<quint64>(i) << 8));
    for (const quint64 lane : lanes)
        h = mix(h, lane);
    size = total;
    fingerprint = h;
    return true;
}

// Whether file holds what was staged as the entry's file; always when the record is of
// an earlier version, which kept no sizes.
template <class Entry>
bool isStagedFile(const Entry& entry, const QString& file)
{
    if (entry.size < 0)
        return exists(file);
    qint64 size = -1;
    quint64 fingerprint = 0;
    return identify(file, size, fingerprint) && size == entry.size && fingerprint == entry.fingerprint;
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

QByteArray recordName(const QString& file)
{
    return file.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(QFileInfo(file).fileName());
}

// The names a record may give, all plain file names in its folder: the anchor and the
// files named with one of the prefixes, and the staging files and backups of these.
class RecordNames
{
public:
    RecordNames(const QString& anchor, const QStringList& prefixes) : m_folder(folderOf(anchor)), m_prefixes(prefixes)
    {
        m_anchors << QFileInfo(anchor).fileName();
        const QString real = QFileInfo(resolved(anchor)).fileName();
        if (!m_anchors.contains(real))
            m_anchors << real;
    }

    // The file of a name, or empty with why set when the record may not give it.
    QString target(const QByteArray& name, QString& why) const
    {
        const QString plain = decoded(name, why);
        if (plain.isEmpty())
            return plain;
        if (!m_anchors.contains(plain) && !isPrefixed(plain))
            return refuse(plain, why);
        return path(plain);
    }
    QString staged(const QByteArray& name, const QString& target, bool move, QString& why) const
    {
        const QString plain = decoded(name, why);
        if (plain.isEmpty())
            return plain;
        const bool own = move ? isPrefixed(plain) : isBeside(plain, target, QStringLiteral("stage"));
        return own && !isSymLink(path(plain)) ? path(plain) : refuse(plain, why);
    }
    QString backup(const QByteArray& name, const QString& target, QString& why) const
    {
        if (name == "-")
            return QString();
        const QString plain = decoded(name, why);
        if (plain.isEmpty())
            return plain;
        return isBeside(plain, target, QStringLiteral("previous")) ? path(plain) : refuse(plain, why);
    }
    QString removal(const QByteArray& name, QString& why) const
    {
        const QString plain = decoded(name, why);
        if (plain.isEmpty())
            return plain;
        return isPrefixed(plain) && !isSymLink(path(plain)) ? path(plain) : refuse(plain, why);
    }

private:
    QString decoded(const QByteArray& name, QString& why) const
    {
        const QString plain = QUrl::fromPercentEncoding(name);
        if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..") || plain.contains(QLatin1Char('/'))
            || plain.contains(QChar(0)))
            return refuse(plain, why);
        return plain;
    }
    bool isPrefixed(const QString& plain) const
    {
        for (const QString& prefix : m_prefixes) {
            // The lock of the project's files is the program's that has them open, never a file of the project.
            if (!prefix.isEmpty() && plain.startsWith(prefix) && !OvProjectLock::IsLockName(plain, prefix))
                return true;
        }
        return false;
    }
    bool isBeside(const QString& plain, const QString& target, const QString& tag) const
    {
        const QString base = QFileInfo(target).fileName() + QLatin1Char('.') + tag;
        if (!plain.startsWith(base) || plain.size() == base.size())
            return false;
        for (int i = base.size(); i < plain.size(); ++i) {
            if (plain[i] < QLatin1Char('0') || plain[i] > QLatin1Char('9'))
                return false;
        }
        return true;
    }
    QString path(const QString& plain) const { return m_folder + QLatin1Char('/') + plain; }
    static QString refuse(const QString& plain, QString& why)
    {
        if (why.isEmpty())
            why = QStringLiteral("it names \"%1\", which is not a file of the project in its folder").arg(plain);
        return QString();
    }

    QString m_folder;
    QStringList m_prefixes;
    QStringList m_anchors;
};

// A record is a short list of names: anything larger is no record of a save.
constexpr qint64 kMaxRecordBytes = 16 << 20;

} // namespace

void OvSaveTransaction::SetFileOperationHook(FileOperationHook hookFunction)
{
    hook() = std::move(hookFunction);
}

void OvSaveTransaction::SetFileOperationFault(FileOperationHook faultFunction)
{
    fault() = std::move(faultFunction);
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
                 && exists(staged));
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

bool OvSaveTransaction::Writing(const QString& staged)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.staged == staged; });
    return it != m_entries.end() && !m_bDone && operate(m_bDead, eWriteFile, staged, it->target, [] { return true; });
}

QString OvSaveTransaction::TargetFileName(const QString& file)
{
    return resolved(file);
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

QString OvSaveTransaction::RecordFileName(const QString& anchor)
{
    return anchor + kRecordSuffix;
}

QString OvSaveTransaction::UndoRecordFileName(const QString& anchor)
{
    return anchor + kRecordSuffix + kUndoSuffix;
}

QString OvSaveTransaction::LeftRecordFileName(const QString& anchor)
{
    for (const QString& record : {UndoRecordFileName(anchor), RecordFileName(anchor)}) {
        if (exists(record))
            return record;
    }
    return QString();
}

QString OvSaveTransaction::recordFileName() const
{
    return RecordFileName(m_strAnchor.isEmpty() ? m_entries.front().target : m_strAnchor);
}

bool OvSaveTransaction::bringBeside(Entry& entry)
{
    const QString beside = freeName(entry.target, "stage");
    // The same file under a second name where the file system allows it, else a copy.
    const bool made = operate(m_bDead, eCreateFile, beside, entry.target, [&] {
        return ::link(QFile::encodeName(entry.staged).constData(), QFile::encodeName(beside).constData()) == 0
               || QFile::copy(entry.staged, beside);
    });
    if (!made) {
        if (exists(beside))
            removeFile(m_bDead, beside);
        return false;
    }
    entry.source = entry.staged;
    entry.staged = beside;
    entry.move = false;
    return true;
}

bool OvSaveTransaction::prepare()
{
    for (Entry& entry : m_entries) {
        // The record names only files of its own folder: a move from elsewhere is staged beside its target.
        const bool staged = (!entry.move || folderOf(entry.staged) == folderOf(entry.target) || bringBeside(entry))
                            && syncFile(m_bDead, entry.staged) && identify(entry.staged, entry.size, entry.fingerprint);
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
    const QString record = m_entries.empty() ? QString() : recordFileName();
    const QString recordFolder = folderOf(record);
    // What can be known before anything moves is checked first: each target can be
    // replaced, lies beside the record, and no record of an earlier save waits there.
    for (const Entry& entry : m_entries) {
        if (!QFileInfo(entry.staged).isFile() || !isReplaceable(entry.target) || folderOf(entry.target) != recordFolder) {
            markFailed(entry.target);
            Rollback();
            return false;
        }
    }
    if (!record.isEmpty() && (exists(record) || exists(record + kUndoSuffix))) {
        markFailed(exists(record) ? record : record + kUndoSuffix);
        Rollback();
        return false;
    }
    // Files of other folders go once the save is complete, and are no part of its record.
    QStringList removals;
    QStringList removedAfter;
    for (const QString& file : m_removals)
        (!record.isEmpty() && folderOf(file) == recordFolder ? removals : removedAfter) << file;
    if (m_entries.empty()) {
        for (const QString& file : removedAfter)
            removeFile(m_bDead, file);
        m_bDone = true;
        return !m_bDead;
    }

    bool prepared = prepare();
    const QString part = freeName(record, "stage");
    if (prepared) {
        QByteArray text = kRecordHeader + '\n';
        for (const Entry& entry : m_entries) {
            text += kReplaceLine + '\t' + (entry.move ? "1" : "0") + '\t' + recordName(entry.staged) + '\t'
                    + recordName(entry.target) + '\t' + recordName(entry.backup) + '\t' + QByteArray::number(entry.size)
                    + '\t' + QByteArray::number(entry.fingerprint, 16) + '\n';
        }
        for (const QString& file : removals)
            text += kRemoveLine + '\t' + recordName(file) + '\n';
        text += kRecordEnd + '\n';
        // The record appears whole, on the disk, or not at all: that is the commit point.
        prepared = operate(m_bDead, eWriteRecord, part, record,
                           [&] {
                               QFile file(part);
                               const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                                                    && file.write(text) == text.size() && file.flush()
                                                    && ::fsync(file.handle()) == 0;
                               file.close();
                               return written;
                           })
                   && renameFile(m_bDead, part, record);
        if (!prepared && !m_bDead) {
            markFailed(record);
            if (exists(part))
                removeFile(m_bDead, part);
        }
    }
    // The record is in place, but maybe not yet on the disk. Until a target is replaced,
    // taking the record away undoes the save; where even that fails, the save goes
    // forward, so that no record is left to complete a save reported as failed.
    if (prepared && !syncFolder(m_bDead, recordFolder) && !m_bDead && removeFile(m_bDead, record)) {
        syncFolder(m_bDead, recordFolder);
        markFailed(record);
        prepared = false;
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
    if (!replaceAll(m_entries, removals, record, false, m_bDead, &failed)) {
        m_bDone = true;
        if (m_bDead)
            return false;
        markFailed(failed);
        undoCommit(record);
        m_entries.clear();
        return false;
    }
    m_bDone = true;
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry& entry : entries) {
        if (!entry.source.isEmpty())
            removedAfter << entry.source;
    }
    for (const QString& file : removedAfter) {
        if (exists(file))
            removeFile(m_bDead, file);
    }
    // Stopped dead, the process would not have gone on to tell anyone.
    if (m_bDead)
        return false;
    for (const Entry& entry : entries) {
        if (entry.committed)
            entry.committed();
    }
    return true;
}

bool OvSaveTransaction::undoCommit(const QString& record)
{
    // The record is renamed before anything is put back, so that a recovery undoes the
    // rest. Where it cannot be renamed, the save is put back under the live record: a
    // recovery then finds its targets are not the staged files, and stops.
    const QString undoRecord = record + kUndoSuffix;
    const bool renamed = renameFile(m_bDead, record, undoRecord) && syncFolder(m_bDead, folderOf(record));
    return restoreAll(m_entries, renamed ? undoRecord : record, m_bDead);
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
    // Every target is replaced: a record that stays is only finished again by the next
    // recovery. The backups go after it: the project file's backup holds the header of a
    // project that this save replaced, whose files the record removes, and a recovery
    // takes those names only from a header.
    removeFile(dead, record);
    for (const Entry& entry : entries) {
        if (exists(entry.backup))
            removeFile(dead, entry.backup);
    }
    return !dead;
}

bool OvSaveTransaction::restoreAll(const std::vector<Entry>& entries, const QString& record, bool& dead)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A moved file that took its target's place goes back to where it came from.
        const bool movedIn = it->move && !exists(it->staged) && isStagedFile(*it, it->target);
        if (exists(it->backup)) {
            if (movedIn)
                linkFile(dead, it->target, it->staged);
            // A backup still linked to its untouched target stays after the rename.
            renameFile(dead, it->backup, it->target);
            if (exists(it->backup))
                removeFile(dead, it->backup);
        } else if (it->backup.isEmpty() && !exists(it->staged) && isStagedFile(*it, it->target)) {
            // A new target goes.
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
    return removeFile(dead, record) && !dead;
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

OvSaveTransaction::ERecovery OvSaveTransaction::Recover(const QString& anchor, const QStringList& prefixes, QString* why)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("OvSaveTransaction", text); };
    QString reason;
    const auto answer = [&](ERecovery recovery) {
        if (why)
            *why = reason;
        return recovery;
    };
    const QString undoRecord = UndoRecordFileName(anchor);
    const QString found = LeftRecordFileName(anchor);
    if (found.isEmpty())
        return answer(eNoRecord);
    const bool undoing = found == undoRecord;
    QFile file(found);
    if (isSymLink(found) || !QFileInfo(found).isFile() || QFileInfo(found).size() > kMaxRecordBytes) {
        reason = tr("it is not a record of a save");
        return answer(eRefused);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = tr("it cannot be read");
        return answer(eStuck);
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();

    // Every line whole, the end line last, every name one the project owns: else nothing of it is trusted.
    const bool version1 = lines.value(0) == kRecordHeaderVersion1;
    const int replaceFields = version1 ? 5 : 7;
    bool whole = (version1 || lines.value(0) == kRecordHeader) && lines.size() >= 3 && lines.last().isEmpty()
                 && lines[lines.size() - 2] == kRecordEnd;
    const RecordNames names(anchor, prefixes);
    std::vector<Entry> entries;
    QStringList removals;
    for (int i = 1; whole && reason.isEmpty() && i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.value(0) == kReplaceLine && fields.size() == replaceFields && (fields[1] == "0" || fields[1] == "1")) {
            Entry entry;
            entry.move = fields[1] == "1";
            entry.target = names.target(fields[3], reason);
            if (reason.isEmpty())
                entry.staged = names.staged(fields[2], entry.target, entry.move, reason);
            if (reason.isEmpty())
                entry.backup = names.backup(fields[4], entry.target, reason);
            if (!version1) {
                bool sized = false;
                bool printed = false;
                entry.size = fields[5].toLongLong(&sized);
                entry.fingerprint = fields[6].toULongLong(&printed, 16);
                whole = sized && printed && entry.size >= 0;
            }
            entries.push_back(std::move(entry));
        } else if (fields.value(0) == kRemoveLine && fields.size() == 2) {
            removals << names.removal(fields[1], reason);
        } else {
            whole = false;
        }
    }
    if (!whole) {
        reason = tr("it was not written whole");
        return answer(eRefused);
    }
    if (!reason.isEmpty())
        return answer(eRefused);

    bool dead = false;
    if (!undoing) {
        // Each target gets its staged file, or already has it; else the save cannot be finished.
        for (const Entry& entry : entries) {
            const bool present = exists(entry.staged);
            if (!(present ? isStagedFile(entry, entry.staged) : isStagedFile(entry, entry.target))) {
                reason = present ? tr("the staged file %1 is not the one the save wrote").arg(entry.staged)
                                 : tr("the staged file %1 is missing, and %2 is not that file").arg(entry.staged, entry.target);
                break;
            }
        }
        if (reason.isEmpty()) {
            QString failed;
            if (replaceAll(entries, removals, found, true, dead, &failed))
                return answer(eCompleted);
            reason = failed.isEmpty() ? tr("the record could not be removed") : tr("%1 could not be replaced").arg(failed);
            return answer(eStuck);
        }
        // A save that cannot be finished is undone, where every target can still have its old file back.
        for (const Entry& entry : entries) {
            if (!entry.backup.isEmpty() && !exists(entry.backup) && !exists(entry.staged))
                return answer(eStuck);
        }
        if (!renameFile(dead, found, undoRecord) || !syncFolder(dead, folderOf(found)))
            return answer(eStuck);
    }
    if (restoreAll(entries, undoRecord, dead)) {
        reason.clear();
        return answer(eUndone);
    }
    reason = tr("the files it names could not all be put back");
    return answer(eStuck);
}

int OvSaveTransaction::RemoveLeftovers(const QString& anchor, const QStringList& prefixes)
{
    if (HasRecord(anchor))
        return 0;
    const QFileInfo info(anchor);
    // The anchor's own, those of the file it leads to, its record's, and those of the files
    // named with a prefix; another file that only begins like the anchor may be another project's.
    QStringList names{QRegularExpression::escape(info.fileName()) + QStringLiteral("(")
                      + QRegularExpression::escape(kRecordSuffix) + QStringLiteral(")?")};
    const QString real = QFileInfo(resolved(anchor)).fileName();
    if (real != info.fileName())
        names << QRegularExpression::escape(real);
    for (const QString& prefix : prefixes) {
        if (!prefix.isEmpty())
            names << QRegularExpression::escape(prefix) + QStringLiteral(".*");
    }
    const QString owners = names.join(QLatin1Char('|'));
    const QRegularExpression backup(QStringLiteral("^(%1)\\.previous\\d+$").arg(owners));
    // A staging file, and the name its writer held it under (QSaveFile: six letters after a point).
    const QRegularExpression staging(QStringLiteral("^(%1)\\.stage\\d+(\\.[A-Za-z]{6})?$").arg(owners));
    const QDir dir = info.absoluteDir();
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool staged = staging.match(name).hasMatch();
        if ((staged || backup.match(name).hasMatch()) && QFile::remove(dir.filePath(name)) && staged)
            ++removed;
    }
    return removed;
}
