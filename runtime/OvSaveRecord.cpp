#include "OvSaveRecord.h"

#include "OvPlainFile.h"
#include "OvProjectLock.h"
#include "OvSaveFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace OvSaveFiles;

namespace {

const QLatin1String kRecordSuffix(".commit");
const QLatin1String kUndoSuffix(".undo");
// Records of version 2 give each staged file's size and fingerprint; version 1 did not.
const QByteArray kRecordHeader("ORVE SAVE RECORD 2");
const QByteArray kRecordHeaderVersion1("ORVE SAVE RECORD 1");
const QByteArray kRecordEnd("end");
const QByteArray kReplaceLine("replace");
const QByteArray kRemoveLine("remove");

// A record is a short list of names: anything larger is no record of a save.
constexpr qint64 kMaxRecordBytes = 16 << 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("OvSaveRecord", text);
}

QByteArray recordName(const QString& file)
{
    return file.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(QFileInfo(file).fileName());
}

// Whether file holds what was staged as the entry's file; always when the record is of
// the first version, which kept no sizes.
bool isStagedFile(const OvSaveRecord::Entry& entry, const QString& file)
{
    if (entry.size < 0)
        return exists(file);
    qint64 size = -1;
    quint64 fingerprint = 0;
    return identify(file, size, fingerprint) && size == entry.size && fingerprint == entry.fingerprint;
}

// The lines of a record file; empty when it is no regular file of a record's size, or cannot
// be read (unreadable set).
QList<QByteArray> readLines(const QString& record, bool* unreadable = nullptr)
{
    if (isSymLink(record) || !QFileInfo(record).isFile() || QFileInfo(record).size() > kMaxRecordBytes)
        return {};
    // Opened as a plain file still: what was looked at may have been swapped since.
    QFile file;
    if (!OvPlainFile::OpenForReading(file, record)) {
        if (unreadable)
            *unreadable = true;
        return {};
    }
    return file.readAll().split('\n');
}

// The names a record may give, all plain file names in its folder: the project files and the
// files named with one of the prefixes, and the staging files and backups of these.
class RecordNames
{
public:
    RecordNames(const QString& folder, const QStringList& projectFiles, const QStringList& prefixes)
        : m_folder(folder), m_prefixes(prefixes), m_projectFiles(projectFiles)
    {
    }

    // The file of a name, or empty with why set when the record may not give it.
    QString target(const QByteArray& name, QString& why) const
    {
        const QString plain = decoded(name, why);
        if (plain.isEmpty())
            return plain;
        if (!m_projectFiles.contains(plain) && !isPrefixed(plain))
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

    static QString decoded(const QByteArray& name, QString& why)
    {
        const QString plain = QUrl::fromPercentEncoding(name);
        if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..") || plain.contains(QLatin1Char('/'))
            || plain.contains(QChar(0)))
            return refuse(plain, why);
        return plain;
    }

private:
    bool isPrefixed(const QString& plain) const
    {
        for (const QString& prefix : m_prefixes) {
            // The lock and the records of the project's files are the program's, never files of the project.
            if (!prefix.isEmpty() && plain.startsWith(prefix) && !OvProjectLock::IsLockName(plain, prefix)
                && !OvSaveRecord::IsRecordName(plain, prefix))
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
    QStringList m_projectFiles;
};

} // namespace

QString OvSaveRecord::FileName(const QString& folder, const QString& key)
{
    return QDir(folder).absoluteFilePath(key + kRecordSuffix);
}

QString OvSaveRecord::AnchoredFileName(const QString& anchor)
{
    return anchor + kRecordSuffix;
}

QString OvSaveRecord::UndoFileName(const QString& record)
{
    return record + kUndoSuffix;
}

bool OvSaveRecord::IsRecordName(const QString& name, const QString& key)
{
    return name.startsWith(key + kRecordSuffix);
}

std::vector<OvSaveRecord::Left> OvSaveRecord::Find(const QString& folder)
{
    static const QRegularExpression record(QStringLiteral("^(.+)\\.commit(\\.undo)?$"));
    std::vector<Left> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = record.match(name);
        if (!match.hasMatch())
            continue;
        Left left;
        left.file = dir.absoluteFilePath(name);
        left.base = match.captured(1);
        left.undo = match.capturedLength(2) > 0;
        found.push_back(left);
    }
    std::stable_partition(found.begin(), found.end(), [](const Left& left) { return left.undo; });
    return found;
}

std::vector<OvSaveRecord::Entry> OvSaveRecord::Replacements(const QString& record)
{
    const QList<QByteArray> lines = readLines(record);
    const bool version1 = lines.value(0) == kRecordHeaderVersion1;
    if (!version1 && lines.value(0) != kRecordHeader)
        return {};
    std::vector<Entry> entries;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.value(0) != kReplaceLine || fields.size() < 5)
            continue;
        QString why;
        Entry entry;
        entry.staged = RecordNames::decoded(fields[2], why);
        entry.target = RecordNames::decoded(fields[3], why);
        entry.backup = fields[4] == "-" ? QString() : RecordNames::decoded(fields[4], why);
        if (why.isEmpty())
            entries.push_back(entry);
    }
    return entries;
}

QByteArray OvSaveRecord::Text(const std::vector<Entry>& entries, const QStringList& removals)
{
    QByteArray text = kRecordHeader + '\n';
    for (const Entry& entry : entries) {
        text += kReplaceLine + '\t' + (entry.move ? "1" : "0") + '\t' + recordName(entry.staged) + '\t'
                + recordName(entry.target) + '\t' + recordName(entry.backup) + '\t' + QByteArray::number(entry.size) + '\t'
                + QByteArray::number(entry.fingerprint, 16) + '\n';
    }
    for (const QString& file : removals)
        text += kRemoveLine + '\t' + recordName(file) + '\n';
    return text + kRecordEnd + '\n';
}

bool OvSaveRecord::ReplaceAll(const std::vector<Entry>& entries, const QStringList& removals, const QString& record,
                              bool resuming, bool& dead, QString* failed, QString* why)
{
    QStringList targets;
    for (const Entry& entry : entries) {
        targets << entry.target;
        if (resuming && !exists(entry.staged))
            continue;
        if (!renameFile(dead, entry.staged, entry.target, why)) {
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

bool OvSaveRecord::RestoreAll(const std::vector<Entry>& entries, const QString& record, bool& dead)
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

OvSaveRecord::ERecovery OvSaveRecord::Recover(const QString& record, const QStringList& projectFiles,
                                              const QStringList& prefixes, QString* why)
{
    QString reason;
    const auto answer = [&](ERecovery recovery) {
        if (why)
            *why = reason;
        return recovery;
    };
    if (!exists(record))
        return answer(eNoRecord);
    const bool undoing = record.endsWith(kUndoSuffix);
    const QString undoRecord = undoing ? record : UndoFileName(record);
    bool unreadable = false;
    const QList<QByteArray> lines = readLines(record, &unreadable);
    if (unreadable) {
        reason = tr("it cannot be read");
        return answer(eStuck);
    }
    if (lines.isEmpty()) {
        reason = tr("it is not a record of a save");
        return answer(eRefused);
    }

    // Every line whole, the end line last, every name one the project owns: else nothing of it is trusted.
    const bool version1 = lines.value(0) == kRecordHeaderVersion1;
    const int replaceFields = version1 ? 5 : 7;
    bool whole = (version1 || lines.value(0) == kRecordHeader) && lines.size() >= 3 && lines.last().isEmpty()
                 && lines[lines.size() - 2] == kRecordEnd;
    const RecordNames names(folderOf(record), projectFiles, prefixes);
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
            QString failure;
            if (ReplaceAll(entries, removals, record, true, dead, &failed, &failure))
                return answer(eCompleted);
            reason = failed.isEmpty() ? tr("the record could not be removed")
                                      : tr("%1 could not be replaced (%2)").arg(failed, failure);
            return answer(eStuck);
        }
        // A save that cannot be finished is undone, where every target can still have its old file back.
        for (const Entry& entry : entries) {
            if (!entry.backup.isEmpty() && !exists(entry.backup) && !exists(entry.staged))
                return answer(eStuck);
        }
        if (!renameFile(dead, record, undoRecord) || !syncFolder(dead, folderOf(record)))
            return answer(eStuck);
    }
    if (RestoreAll(entries, undoRecord, dead)) {
        reason.clear();
        return answer(eUndone);
    }
    reason = tr("the files it names could not all be put back");
    return answer(eStuck);
}

int OvSaveRecord::RemoveLeftovers(const QString& folder, const QStringList& names, const QStringList& prefixes)
{
    for (const Left& left : Find(folder)) {
        if (names.contains(left.base) || prefixes.contains(left.base))
            return 0;
    }
    // The files named and their records, and those named with a prefix; another file that
    // only begins like one of the names may be another project's.
    QStringList owners;
    for (const QString& name : names) {
        if (!name.isEmpty())
            owners << QRegularExpression::escape(name) + QStringLiteral("(") + QRegularExpression::escape(kRecordSuffix)
                          + QStringLiteral(")?");
    }
    for (const QString& prefix : prefixes) {
        if (!prefix.isEmpty())
            owners << QRegularExpression::escape(prefix) + QStringLiteral(".*");
    }
    if (owners.isEmpty())
        return 0;
    const QString alternatives = owners.join(QLatin1Char('|'));
    const QRegularExpression backup(QStringLiteral("^(%1)\\.previous\\d+$").arg(alternatives));
    // A staging file, and the name its writer held it under (QSaveFile: six letters after a point).
    const QRegularExpression staging(QStringLiteral("^(%1)\\.stage\\d+(\\.[A-Za-z]{6})?$").arg(alternatives));
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool staged = staging.match(name).hasMatch();
        if ((staged || backup.match(name).hasMatch()) && QFile::remove(dir.filePath(name)) && staged)
            ++removed;
    }
    return removed;
}
