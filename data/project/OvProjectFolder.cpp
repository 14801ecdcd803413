#include "OvProjectFolder.h"

#include "OvProject.h"
#include "OvSaveRecord.h"
#include "OvSaveTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OvProjectFolder", text);
}

// A project file's header ("PROJECT ID: <id>, Modified Date: <date> ") is a few dozen characters.
constexpr int kMaxHeaderUnits = 256;

void addOnce(QStringList& list, const QStringList& more)
{
    for (const QString& item : more) {
        if (!item.isEmpty() && !list.contains(item))
            list << item;
    }
}

// A record named after a project's file prefix; others are named after the file saved through.
bool isPrefix(const QString& base)
{
    static const QRegularExpression prefix(QStringLiteral("^ov\\d{1,19}_$"));
    return prefix.match(base).hasMatch();
}

bool startsWithOneOf(const QString& name, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// The prefixes of the headers of file and of its staging files and backups; a link is not read.
QStringList versionPrefixes(const QString& file)
{
    const QFileInfo info(file);
    const QRegularExpression version(QStringLiteral("^%1\\.(stage|previous)\\d+$").arg(QRegularExpression::escape(info.fileName())));
    QStringList files{file};
    for (const QString& name : info.absoluteDir().entryList(QDir::Files | QDir::Hidden)) {
        if (version.match(name).hasMatch())
            files << info.absoluteDir().filePath(name);
    }
    QStringList prefixes;
    for (const QString& one : files) {
        // A link that leads out of the folder is not read: what it leads to is no file of this folder.
        if (QFileInfo(one).isSymLink())
            continue;
        const qint64 id = OvProjectFolder::HeaderProjectId(one);
        if (id > 0)
            addOnce(prefixes, {OvProject::FilePrefix(id)});
    }
    return prefixes;
}

// Removes the value files in folder that objects of the project wrote and no save took
// ("<prefix><object id>.tmp"); the number removed.
int removeUnsavedValueFiles(const QDir& folder, qint64 projectId)
{
    // New values are written to "<object file base>.tmp" or "<base><k>.tmp" and go over their
    // saved file only with a save.
    const QRegularExpression unsaved(
        QStringLiteral("^%1\\d+(\\.tmp)+$").arg(QRegularExpression::escape(OvProject::FilePrefix(projectId))));
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (unsaved.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace

// A record of a save of the project's files, with what it may name: the project files given
// by their plain names, and the files named with the prefixes.
struct OvProjectFolder::Record
{
    QString file;
    QStringList projectFiles;
    QStringList prefixes;
};

OvProjectFolder::OvProjectFolder() = default;

OvProjectFolder::~OvProjectFolder() = default;

qint64 OvProjectFolder::HeaderProjectId(const QString& projectFile, QString* unreadable)
{
    if (unreadable)
        unreadable->clear();
    // Read without following the name into anything but a plain file, and no more than a header
    // holds: any file of a folder may be asked, a large grid or a pipe among them.
    const int fd = ::open(QFile::encodeName(projectFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A name that leads nowhere, or to what is no plain file (a socket), holds no project; a
        // plain file this user may not open may.
        const int error = errno;
        struct stat st = {};
        const bool plain = ::stat(QFile::encodeName(projectFile).constData(), &st) != 0 || S_ISREG(st.st_mode);
        if (unreadable && plain && error != ENOENT && error != ENOTDIR && error != ELOOP)
            *unreadable = qt_error_string(error);
        return 0;
    }
    struct stat st = {};
    QByteArray bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(int(sizeof(qint64)) + 2 * kMaxHeaderUnits);
        const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
        if (got < 0 && unreadable)
            *unreadable = qt_error_string(errno);
        bytes.truncate(got > 0 ? int(got) : 0);
    }
    ::close(fd);
    // The header string as the archive stores it: its count of UTF-16 units, then the units.
    if (bytes.size() < int(sizeof(qint64)))
        return 0;
    const qint64 units = qFromLittleEndian<qint64>(bytes.constData());
    if (units <= 0 || units > kMaxHeaderUnits || bytes.size() < int(sizeof(qint64) + 2 * units))
        return 0;
    QString header(int(units), Qt::Uninitialized);
    for (int i = 0; i < int(units); ++i)
        header[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + sizeof(qint64) + 2 * i));
    static const QRegularExpression id(QStringLiteral("^PROJECT ID: (\\d{1,19}),"));
    const QRegularExpressionMatch match = id.match(header);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QStringList OvProjectFolder::Names(const QString& projectFile)
{
    const QFileInfo info(projectFile);
    const QString real = OvSaveTransaction::TargetFileName(projectFile);
    QStringList names{info.fileName()};
    addOnce(names, {QFileInfo(real).fileName()});
    const QDir folder = info.absoluteDir();
    for (const QFileInfo& link : folder.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (link.isSymLink() && OvSaveTransaction::TargetFileName(link.absoluteFilePath()) == folder.absoluteFilePath(QFileInfo(real).fileName()))
            addOnce(names, {link.fileName()});
    }
    return names;
}

QStringList OvProjectFolder::Prefixes(const QString& projectFile)
{
    // A save through a link beside its file stages and backs up that file under its own name.
    QStringList prefixes = versionPrefixes(OvSaveTransaction::TargetFileName(projectFile));
    // Those pass over a link that leads out of the folder; the files it names lie here all the same.
    if (QFileInfo(projectFile).isSymLink()) {
        const qint64 id = HeaderProjectId(projectFile);
        if (id > 0)
            addOnce(prefixes, {OvProject::FilePrefix(id)});
    }
    return prefixes;
}

std::vector<OvProjectFolder::Record> OvProjectFolder::recordsOf(const QString& projectFile, const QStringList& prefixes) const
{
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    const QStringList names = Names(projectFile);
    std::vector<Record> records;
    for (const OvSaveRecord::Left& left : OvSaveRecord::Find(folder.absolutePath())) {
        // Named after the prefix of the project saved, or after the file saved through, as the
        // last version named records: one of the project file's names.
        const bool byPrefix = isPrefix(left.base);
        bool ours = byPrefix ? prefixes.contains(left.base) : names.contains(left.base);
        // Or a save, under any name, of this project file or of the project's files: another
        // project saved over this file, being finished or undone, or this project saved
        // through a copy of its file beside it.
        const std::vector<OvSaveRecord::Entry> replacements = OvSaveRecord::Replacements(left.file);
        for (const OvSaveRecord::Entry& entry : replacements)
            ours = ours || names.contains(entry.target) || startsWithOneOf(entry.target, prefixes);
        if (!ours)
            continue;
        Record record;
        record.file = left.file;
        record.projectFiles = names;
        record.prefixes = prefixes;
        if (byPrefix)
            addOnce(record.prefixes, {left.base});
        // A project file of the project under another name (a copy beside it) is one whose
        // header, or whose staging file's or backup's, is of the project saved; the headers of
        // its versions name the projects whose files the save may remove.
        QStringList more;
        for (const OvSaveRecord::Entry& entry : replacements) {
            if (record.projectFiles.contains(entry.target) || startsWithOneOf(entry.target, record.prefixes))
                continue;
            const QStringList versions = versionPrefixes(folder.absoluteFilePath(entry.target));
            bool isProjectFile = false;
            for (const QString& version : versions)
                isProjectFile = isProjectFile || record.prefixes.contains(version);
            if (isProjectFile) {
                record.projectFiles << entry.target;
                addOnce(more, versions);
            }
        }
        addOnce(record.prefixes, more);
        records.push_back(record);
    }
    return records;
}

OvProjectLock::EResult OvProjectFolder::lockWithRecords(const QString& projectFile, QStringList& prefixes,
                                                        std::vector<Record>& records, QString& why)
{
    const QString folder = QFileInfo(projectFile).absolutePath();
    // Found before the locks, a record may need the lock of another project; found again under
    // them, what no other program can change any more. A handful of rounds settles any folder.
    QStringList found;
    QStringList added;
    for (int round = 0; round < 4; ++round) {
        records = recordsOf(projectFile, prefixes);
        QStringList needed = prefixes;
        found.clear();
        added.clear();
        for (const Record& record : records) {
            addOnce(needed, record.prefixes);
            for (const QString& prefix : record.prefixes) {
                if (!m_lock.Holds(folder, prefix)) {
                    addOnce(found, {record.file});
                    addOnce(added, {OvProjectLock::FileName(folder, prefix)});
                }
            }
        }
        if (round > 0 && m_lock.HoldsAll(folder, needed))
            return OvProjectLock::eLocked;
        prefixes = needed;
        const OvProjectLock::EResult result = m_lock.Take(folder, prefixes, &why);
        if (result != OvProjectLock::eLocked)
            return result;
        if (!m_lock.HoldsAll(folder, prefixes)) {
            why.clear();
            return OvProjectLock::eNotTaken;
        }
    }
    // Records that need new locks round after round are being written right now, by programs
    // saving other projects over this project file.
    why = tr("Its locks could not be settled: each time they were taken, records of saves cut short beside it "
             "needed the locks of further files (in the last round, %1 needed %2). Other programs may be saving "
             "over this project file right now; try again in a moment.")
              .arg(found.join(QStringLiteral(", ")), added.join(QStringLiteral(", ")));
    return OvProjectLock::eInTheWay;
}

OvProjectFolder::Opening OvProjectFolder::Open(const QString& projectFile)
{
    Opening opening;
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    QStringList prefixes = Prefixes(projectFile);
    std::vector<Record> records;
    QString why;
    // One program at a time works on a project's files, whichever project file names them:
    // their locks come before anything is recovered, removed or read.
    const OvProjectLock::EResult locked = lockWithRecords(projectFile, prefixes, records, why);
    if (locked == OvProjectLock::eHeldElsewhere) {
        opening.failure = tr("The project %1 is open in another instance of the program; it was not opened here.").arg(projectFile)
                          + QLatin1Char('\n') + why;
        return opening;
    }
    if (locked == OvProjectLock::eInTheWay) {
        opening.failure = tr("The project %1 is locked and was not opened here.").arg(projectFile) + QLatin1Char('\n') + why;
        return opening;
    }
    if (locked != OvProjectLock::eLocked) {
        // A save cut short is finished or undone only under the locks: opened without, the
        // project would be a mix of two saves.
        if (!records.empty()) {
            opening.failure = tr("The last save of the project %1 was cut short, and its record %2 can be completed or "
                                 "undone only under the lock of the project's files. %3\nThe project was not opened.")
                                  .arg(projectFile, records.front().file, why);
            return opening;
        }
        if (!why.isEmpty())
            opening.warnings << tr("The project %1 is opened without the lock of its files, and cannot be saved here. %2")
                                    .arg(projectFile, why);
        opening.projectId = HeaderProjectId(projectFile);
        opening.open = true;
        return opening;
    }

    // A save that was cut short is finished, or undone, before anything is read.
    bool refused = false;
    bool completed = false;
    bool undone = false;
    QStringList names = Names(projectFile);
    for (const Record& record : records) {
        QString reason;
        switch (OvSaveRecord::Recover(record.file, record.projectFiles, record.prefixes, &reason)) {
        case OvSaveRecord::eStuck:
            opening.failure = tr("The last save of the project %1 was cut short, and its record %2 could not be "
                                 "completed or undone: %3.\nThe project was not opened.")
                                  .arg(projectFile, record.file, reason);
            return opening;
        case OvSaveRecord::eRefused:
            refused = true;
            opening.warnings << tr("The save record %1 was not used: %2. It was left as it is, and the project %3 is "
                                   "opened as it was saved on the disk. Saving it is blocked until the record %1 is "
                                   "moved out of the folder.")
                                    .arg(record.file, reason, projectFile);
            break;
        case OvSaveRecord::eCompleted:
            completed = true;
            break;
        case OvSaveRecord::eUndone:
            undone = true;
            break;
        case OvSaveRecord::eNoRecord:
            break;
        }
        addOnce(names, record.projectFiles);
    }
    opening.projectId = HeaderProjectId(projectFile);
    opening.open = true;
    // A record left stands for files that may still be its own: nothing is swept beside it.
    if (refused)
        return opening;
    // What a save left before its record: the project is as it was saved before.
    const int leftovers = OvSaveRecord::RemoveLeftovers(folder.absolutePath(), names, prefixes);
    QString text;
    if (completed)
        text = tr("The last save of the project %1 was cut short; it was completed on opening.");
    else if (undone || leftovers > 0)
        text = tr("The last save of the project %1 was cut short; it was dropped on opening, and the project is as "
                  "it was saved before.");
    if (!text.isEmpty())
        opening.warnings << text.arg(projectFile);
    // No program but this one has the project's objects: the values they wrote and no save took are lost.
    if (opening.projectId > 0 && m_lock.Holds(folder.absolutePath(), OvProject::FilePrefix(opening.projectId))) {
        const int unsaved = removeUnsavedValueFiles(folder, opening.projectId);
        if (unsaved > 0)
            opening.warnings << tr("%1 value files of the project %2 that no save took were removed on opening.")
                                    .arg(unsaved)
                                    .arg(projectFile);
    }
    return opening;
}

QString OvProjectFolder::PrepareSave(const QString& projectFile, qint64 projectId)
{
    QStringList prefixes = Prefixes(projectFile);
    addOnce(prefixes, {OvProject::FilePrefix(projectId)});
    std::vector<Record> records;
    QString why;
    switch (lockWithRecords(projectFile, prefixes, records, why)) {
    case OvProjectLock::eHeldElsewhere:
        return tr("The project %1 is open in another instance of the program.").arg(projectFile) + QLatin1Char('\n') + why;
    case OvProjectLock::eInTheWay:
        return tr("The project file %1 is locked.").arg(projectFile) + QLatin1Char('\n') + why;
    case OvProjectLock::eNotTaken:
        return why.isEmpty() ? tr("The lock of the project's files could not be taken.") : why;
    case OvProjectLock::eLocked:
        break;
    }
    if (!records.empty())
        return tr("The record %1 of an earlier save lies beside the project file; move it out of the folder to save.")
            .arg(records.front().file);
    return QString();
}

void OvProjectFolder::Release()
{
    m_lock.Release();
}
