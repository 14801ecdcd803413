/*
 * Manages the file that holds an object's bulk data beside the object itself. New data is written
 * under a name from CreateWriteFileName, then either taken over by AcceptWrite or deleted by
 * RejectWrite. The accepted temporary file takes precedence in reads until MoveToPermanent renames
 * it over the permanent one, and it is deleted with this object if that never happens.
 */
#include "OvSideDataFile.h"

#include "OvDataMsgRoute.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

OvSideDataFile::OvSideDataFile(const QString& suffix) : m_strSuffix(suffix)
{
}

OvSideDataFile::~OvSideDataFile()
{
    if (!m_strTempFile.isEmpty())
        QFile::remove(m_strTempFile);
}

QString OvSideDataFile::GetPermanentFileName(qint64 id) const
{
    const QString base = GetDataObjectFileBaseName(id);
    return base.isEmpty() ? base : base + m_strSuffix;
}

QString OvSideDataFile::CreateWriteFileName(qint64 id) const
{
    QString name = CreateTempDataFileName(id);
    if (name.isEmpty())
        return name;
    // The suffix may be ".tmp" itself; the permanent name is never written directly.
    if (name == GetPermanentFileName(id) || name == m_strTempFile)
        name += QStringLiteral(".tmp");
    return name;
}

void OvSideDataFile::AcceptWrite(const QString& name)
{
    // An accepted file replaces the earlier temporary one. The name comparison keeps a file from
    // being deleted right after it was written.
    if (!m_strTempFile.isEmpty() && m_strTempFile != name)
        QFile::remove(m_strTempFile);
    m_strTempFile = name;
}

void OvSideDataFile::RejectWrite(const QString& name)
{
    if (!name.isEmpty())
        QFile::remove(name);
}

QString OvSideDataFile::GetReadFileName(qint64 id) const
{
    if (!m_strTempFile.isEmpty() && QFileInfo::exists(m_strTempFile))
        return m_strTempFile;
    const QString permanent = GetPermanentFileName(id);
    if (!permanent.isEmpty() && QFileInfo::exists(permanent))
        return permanent;
    return QString();
}

bool OvSideDataFile::MoveToPermanent(qint64 id)
{
    // Without new data there is nothing to move, which counts as success.
    if (m_strTempFile.isEmpty() || !QFileInfo::exists(m_strTempFile))
        return true;
    const QString permanent = GetPermanentFileName(id);
    if (permanent.isEmpty() || !ReplaceFile(m_strTempFile, permanent))
        return false;
    m_strTempFile.clear();
    return true;
}

bool OvSideDataFile::ReplaceFile(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    // errno must be read before any other call can change it.
    if (errno != EXDEV)
        return false;
    // Different file systems: copy beside the target, then rename over it.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a leftover part file has to go first.
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), to.constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(source);
    return true;
}
