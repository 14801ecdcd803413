/*
 * Saves several files as one: each new content is staged beside its target, and Commit puts all of
 * it in place or brings the old files back. Stage and StageMove keep one entry per resolved
 * target; Commit checks them again, prepare() syncs and fingerprints the staged files and links
 * the old targets aside, then a record is renamed into place and OvSaveRecord::ReplaceAll does the
 * replacing. Until that record stands, Rollback is enough to give up; after it, undoCommit has to
 * restore from the backups. The first failure is remembered and leads to a rollback, m_bDead
 * carries a hook's stop from one file operation to the next, and m_bDone closes the transaction.
 * Transactions nest within a thread.
 */
#include "OvSaveTransaction.h"

#include "OvSaveFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

using namespace OvSaveFiles;

namespace {

// Only the thread that saves sees its transaction; a worker writing meanwhile is not part of it.
thread_local OvSaveTransaction* t_current = nullptr;

QString tr(const char* text)
{
    return QCoreApplication::translate("OvSaveTransaction", text);
}

// The user's mark: no write permission for the owner.
bool isMarkedReadOnly(const QFileInfo& info)
{
    // The permission bit itself is asked, not whether this user could write: a rename over a file
    // needs write permission on its folder only, so the system would replace a read-only file
    // without complaint.
    return !(info.permissions() & QFile::WriteOwner);
}

// Why a save may not replace target, or empty when it may.
QString unreplaceable(const QString& target)
{
    if (target.isEmpty())
        return systemReason(ENOENT);
    // QFileInfo follows links, so a link is judged by what it leads to. A target that does not
    // exist yet passes these checks; only its folder must be there, because the staging file, the
    // backup and the record are made in it.
    const QFileInfo info(target);
    if (info.exists() && info.isDir())
        return systemReason(EISDIR);
    if (info.exists() && !info.isFile())
        return notPlainFileReason();
    if (info.exists() && isMarkedReadOnly(info))
        return tr("The file is marked read-only");
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return systemReason(ENOENT);
    if (!folder.isDir())
        return systemReason(ENOTDIR);
    return isMarkedReadOnly(folder) ? tr("The folder is marked read-only") : QString();
}

} // namespace

void OvSaveTransaction::SetFileOperationHook(FileOperationHook hookFunction)
{
    setHook(std::move(hookFunction));
}

void OvSaveTransaction::SetFileOperationFault(FileOperationHook faultFunction)
{
    setFault(std::move(faultFunction));
}

// The transaction in force is put aside here and comes back in the destructor, so nested ones must
// end in the reverse order of their beginning.
OvSaveTransaction::OvSaveTransaction(const QString& anchor, const QString& key)
    : m_strAnchor(anchor), m_strKey(key), m_pOuter(t_current)
{
    t_current = this;
}

OvSaveTransaction::~OvSaveTransaction()
{
    // Each way out of Commit sets m_bDone, so this drops the staging files only of a transaction
    // that was given up before it.
    if (!m_bDone)
        Rollback();
    if (t_current == this)
        t_current = m_pOuter;
}

OvSaveTransaction* OvSaveTransaction::Current()
{
    return t_current;
}

// The name is resolved first, so a link and the file beside it that it stands for find the same
// entry. The pointer leads into m_entries and holds only until that vector changes.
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
    // The staged file of a move is the caller's own source and stays where it is; only a file made
    // by Stage is removed.
    if (!entry->move)
        removeFile(m_bDead, entry->staged);
    m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
}

void OvSaveTransaction::markFailed(const QString& file, const QString& why)
{
    // Later failures are often consequences of the first, so only the first gives its file and
    // reason.
    if (!m_bFailed) {
        m_strFailedFile = file;
        m_strFailedReason = why;
    }
    m_bFailed = true;
}

QString OvSaveTransaction::Stage(const QString& target, std::function<void()> committed)
{
    const QString refused = m_bDone ? tr("The save is over") : unreplaceable(target);
    if (!refused.isEmpty()) {
        markFailed(target, refused);
        return QString();
    }
    // A new file gets the permissions a plain new file gets, an old one keeps its own.
    const QString real = resolved(target);
    QString staged;
    QString why;
    const bool created = operate(
        m_bDead, eCreateFile, freeName(real, "stage"), real,
        [&](QString& reason) {
            QFile file;
            // NewOnly makes the open fail on a taken name, so two writers never share a staging
            // file. If "a.txt.stage1" is free when looked up but taken when opened, it now exists
            // and the loop asks for another name; an open that fails with no such file there, as
            // in a folder without write permission, ends the loop.
            do {
                staged = freeName(real, "stage");
                file.setFileName(staged);
            } while (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.error() == QFileDevice::OpenError
                     && exists(staged));
            if (!file.isOpen()) {
                reason = file.errorString();
                return false;
            }
            file.close();
            // The commit renames this very file over the target, and its permissions go with it,
            // so they must be right before then.
            if (QFileInfo::exists(real))
                QFile::setPermissions(staged, QFile::permissions(real));
            return true;
        },
        &why);
    if (!created) {
        markFailed(target, why);
        return QString();
    }
    // The earlier staging of this target goes only once the new file exists: a failed creation
    // leaves the old entry in place, and the two names cannot clash.
    removeEntry(target);
    Entry entry;
    entry.staged = staged;
    entry.target = real;
    entry.committed = std::move(committed);
    m_entries.push_back(std::move(entry));
    return staged;
}

// The source stays under its own name until Commit and serves as the staged file itself; nothing
// is created here.
bool OvSaveTransaction::StageMove(const QString& source, const QString& target, std::function<void()> committed)
{
    const QFileInfo sourceInfo(source);
    const QString refused = m_bDone                 ? tr("The save is over")
                            : !sourceInfo.exists()  ? tr("Its new content %1 is missing").arg(source)
                            : !sourceInfo.isFile()  ? tr("Its new content %1 is not a regular file").arg(source)
                                                    : unreplaceable(target);
    if (!refused.isEmpty()) {
        markFailed(target, refused);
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

// Writes nothing: the empty action only lets the hook see the coming write, or stop it. The name
// must be exactly the one Stage returned; an unknown name, or a transaction that is over, gives
// false.
bool OvSaveTransaction::Writing(const QString& staged)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.staged == staged; });
    return it != m_entries.end() && !m_bDone && operate(m_bDead, eWriteFile, staged, it->target, [](QString&) { return true; });
}

QString OvSaveTransaction::TargetFileName(const QString& file)
{
    return resolved(file);
}

// Names are compared as written, links unresolved. A file that is also a target may be listed:
// ReplaceAll skips removals that equal a target.
void OvSaveTransaction::RemoveOnCommit(const QString& file)
{
    if (!file.isEmpty() && !m_removals.contains(file))
        m_removals.append(file);
}

void OvSaveTransaction::Fail(const QString& target, const QString& why)
{
    markFailed(target, why);
    // A staging file is dropped at once, while a move keeps its entry; neither reaches its target,
    // since the failure makes Commit roll back.
    if (const Entry* entry = find(target)) {
        if (!entry->move)
            removeEntry(target);
    }
}

QString OvSaveTransaction::recordFileName() const
{
    // Needs at least one entry when there is no anchor. For the anchor "/d/a.txt", the key "a"
    // gives "/d/a.commit", and no key gives "/d/a.txt.commit".
    const QString anchor = m_strAnchor.isEmpty() ? m_entries.front().target : m_strAnchor;
    return m_strKey.isEmpty() ? OvSaveRecord::AnchoredFileName(anchor) : OvSaveRecord::FileName(folderOf(anchor), m_strKey);
}

// Copies only what a record keeps, without source and committed. Sizes, fingerprints and backups
// are filled in by prepare(), so a record's text must be made after it.
std::vector<OvSaveRecord::Entry> OvSaveTransaction::recorded() const
{
    return std::vector<OvSaveRecord::Entry>(m_entries.begin(), m_entries.end());
}

// Turns a move from another folder into an ordinary staging file. The original stays untouched
// until the save is complete; source remembers it so that Commit can remove it then. With move
// cleared, a rollback or an undo removes the second name and not the original.
bool OvSaveTransaction::bringBeside(Entry& entry, QString& why)
{
    const QString beside = freeName(entry.target, "stage");
    const bool made = operate(
        m_bDead, eCreateFile, beside, entry.target,
        [&](QString& reason) { return linkOrCopy(entry.staged, beside, false, reason); }, &why);
    if (!made) {
        // A copy may have failed halfway and left a partial file.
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
    QString why;
    // The order within the condition matters: bringBeside changes entry.staged, which is then
    // synced and identified. A recovery accepts a staged file only with the size and fingerprint
    // taken here, so nothing may write to it afterwards.
    for (Entry& entry : m_entries) {
        // The record names only files of its own folder: a move from elsewhere is staged beside its target.
        const bool staged = (!entry.move || folderOf(entry.staged) == folderOf(entry.target) || bringBeside(entry, why))
                            && syncFile(m_bDead, entry.staged, &why)
                            && identify(entry.staged, entry.size, entry.fingerprint, &why);
        if (!staged) {
            markFailed(entry.target, why);
            return false;
        }
        if (exists(entry.target)) {
            const QString backup = freeName(entry.target, "previous");
            // Linked and not renamed, so the target keeps its name and old content until the new
            // file is renamed over it.
            if (!linkFile(m_bDead, entry.target, backup, &why)) {
                markFailed(entry.target, why);
                return false;
            }
            // Set only once the link is made, so that Commit's cleanup removes no name that this
            // save did not create.
            entry.backup = backup;
        }
    }
    // The names of staging files and backups must be on the disk before a record that relies on
    // them.
    for (const QString& folder : foldersOf(m_entries)) {
        if (!syncFolder(m_bDead, folder, &why)) {
            markFailed(folder, why);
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
        // Much of this was checked at staging, but a staged file may have gone since, or a target
        // been marked read-only.
        const QString refused = !QFileInfo(entry.staged).isFile()      ? tr("Its new content %1 is missing").arg(entry.staged)
                                : folderOf(entry.target) != recordFolder ? tr("It lies outside the folder %1").arg(recordFolder)
                                                                         : unreplaceable(entry.target);
        if (!refused.isEmpty()) {
            markFailed(entry.target, refused);
            Rollback();
            return false;
        }
    }
    // A rename would silently replace the waiting record, and with it the names its recovery
    // needs.
    if (!record.isEmpty() && (exists(record) || exists(OvSaveRecord::UndoFileName(record)))) {
        markFailed(exists(record) ? record : OvSaveRecord::UndoFileName(record),
                   tr("An earlier save that did not finish left it"));
        Rollback();
        return false;
    }
    // Files of other folders go once the save is complete, and are no part of its record.
    QStringList removals;
    QStringList removedAfter;
    for (const QString& file : m_removals)
        (!record.isEmpty() && folderOf(file) == recordFolder ? removals : removedAfter) << file;
    // With nothing to replace, no record is written and all removals are in removedAfter.
    if (m_entries.empty()) {
        for (const QString& file : removedAfter)
            removeFile(m_bDead, file);
        m_bDone = true;
        return !m_bDead;
    }

    bool prepared = prepare();
    const QString part = freeName(record, "stage");
    QString why;
    if (prepared) {
        const QByteArray text = OvSaveRecord::Text(recorded(), removals);
        // The record appears whole, on the disk, or not at all: that is the commit point.
        prepared = operate(
                       m_bDead, eWriteRecord, part, record,
                       [&](QString& reason) {
                           QFile file(part);
                           bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                                          && file.write(text) == text.size() && file.flush();
                           // flush hands the text to the system and fsync puts it on the disk.
                           // Without the latter, a crash after the rename could leave the record's
                           // name with incomplete content.
                           if (!written) {
                               reason = file.errorString();
                           } else if (::fsync(file.handle()) != 0) {
                               reason = systemReason(errno);
                               written = false;
                           }
                           file.close();
                           return written;
                       },
                       &why)
                   && renameFile(m_bDead, part, record, &why);
        // Stopped dead, everything stays as a crash at this point would leave it.
        if (!prepared && !m_bDead) {
            markFailed(record, why);
            if (exists(part))
                removeFile(m_bDead, part);
        }
    }
    // The record is in place, but maybe not yet on the disk. Until a target is replaced,
    // taking the record away undoes the save; where even that fails, the save goes
    // forward, so that no record is left to complete a save reported as failed.
    if (prepared && !syncFolder(m_bDead, recordFolder, &why) && !m_bDead && removeFile(m_bDead, record)) {
        syncFolder(m_bDead, recordFolder);
        markFailed(record, why);
        prepared = false;
    }
    if (!prepared) {
        // Rollback knows nothing of backups and clears the entries, so the backups go first.
        for (const Entry& entry : m_entries) {
            if (!entry.backup.isEmpty())
                removeFile(m_bDead, entry.backup);
        }
        Rollback();
        return false;
    }

    QString failed;
    if (!OvSaveRecord::ReplaceAll(recorded(), removals, record, false, m_bDead, &failed, &why)) {
        // Set before anything else, so that the destructor does not remove staging files that a
        // record left for recovery still names.
        m_bDone = true;
        if (m_bDead)
            return false;
        markFailed(failed, why);
        // If the second of three renames fails, the first target gets its backup back, or is taken
        // away if it was new; the other two still hold their old content and only lose their
        // backups and staging files.
        undoCommit(record);
        m_entries.clear();
        return false;
    }
    m_bDone = true;
    std::vector<Entry> entries;
    // The callbacks below find the transaction over and empty, so one that tries to stage a file
    // here is refused.
    entries.swap(m_entries);
    for (const Entry& entry : entries) {
        if (!entry.source.isEmpty())
            removedAfter << entry.source;
    }
    for (const QString& file : removedAfter) {
        // A file can be listed twice, as a removal and as the source of a move, and is then
        // already gone the second time.
        if (exists(file))
            removeFile(m_bDead, file);
    }
    // Stopped dead, the process would not have gone on to tell anyone.
    if (m_bDead)
        return false;
    // Called in the order of staging, once the targets are in place and the old sources removed.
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
    const QString undoRecord = OvSaveRecord::UndoFileName(record);
    const bool renamed = renameFile(m_bDead, record, undoRecord) && syncFolder(m_bDead, folderOf(record));
    return OvSaveRecord::RestoreAll(recorded(), renamed ? undoRecord : record, m_bDead);
}

// Commit calls this only while no target has been replaced, so dropping the staging files is all
// there is to undo. Sources of moves and files listed for removal are left alone.
void OvSaveTransaction::Rollback()
{
    for (const Entry& entry : m_entries) {
        if (!entry.move)
            removeFile(m_bDead, entry.staged);
    }
    m_entries.clear();
    m_bDone = true;
}
