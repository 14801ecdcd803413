#include "OvSaveTransaction.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Only the thread that saves sees its transaction; a worker writing meanwhile is not part of it.
thread_local OvSaveTransaction* t_current = nullptr;

bool isReplaceable(const QString& target)
{
    const QFileInfo info(target);
    return !target.isEmpty() && (!info.exists() || info.isFile());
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

} // namespace

OvSaveTransaction::OvSaveTransaction() : m_pOuter(t_current)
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

OvSaveTransaction::Entry* OvSaveTransaction::find(const QString& name)
{
    const QString target = resolved(name);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
    return it == m_entries.end() ? nullptr : &*it;
}

void OvSaveTransaction::removeEntry(const QString& name)
{
    const QString target = resolved(name);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
    if (it == m_entries.end())
        return;
    if (!it->move)
        QFile::remove(it->staged);
    m_entries.erase(it);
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
    QFile file;
    do {
        staged = freeName(real, "stage");
        file.setFileName(staged);
    } while (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.error() == QFileDevice::OpenError
             && QFileInfo::exists(staged));
    if (!file.isOpen()) {
        markFailed(target);
        return QString();
    }
    file.close();
    if (QFileInfo::exists(real))
        QFile::setPermissions(staged, QFile::permissions(real));
    removeEntry(target);
    Entry entry;
    entry.staged = staged;
    entry.target = resolved(target);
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
    const QString target = resolved(name);
    for (const Entry& entry : m_entries) {
        if (entry.target == target)
            return entry.staged;
    }
    return QString();
}

void OvSaveTransaction::Fail(const QString& target)
{
    markFailed(target);
    if (Entry* entry = find(target)) {
        if (!entry->move)
            removeEntry(target);
    }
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
    for (Entry& entry : m_entries) {
        if (QFileInfo::exists(entry.target)) {
            const QString backup = freeName(entry.target, "previous");
            if (!QFile::rename(entry.target, backup)) {
                markFailed(entry.target);
                undoReplacements();
                Rollback();
                return false;
            }
            entry.backup = backup;
        }
        if (!QFile::rename(entry.staged, entry.target)) {
            markFailed(entry.target);
            undoReplacements();
            Rollback();
            return false;
        }
        entry.replaced = true;
    }
    for (const Entry& entry : m_entries) {
        if (!entry.backup.isEmpty())
            QFile::remove(entry.backup);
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

void OvSaveTransaction::undoReplacements()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->replaced) {
            // A moved file goes back to where it came from; a staging file is dropped below.
            if (it->move)
                QFile::rename(it->target, it->staged);
            else
                QFile::remove(it->target);
            it->replaced = false;
        }
        if (!it->backup.isEmpty()) {
            QFile::rename(it->backup, it->target);
            it->backup.clear();
        }
    }
}

void OvSaveTransaction::Rollback()
{
    for (const Entry& entry : m_entries) {
        if (!entry.move)
            QFile::remove(entry.staged);
    }
    m_entries.clear();
    m_bDone = true;
}
