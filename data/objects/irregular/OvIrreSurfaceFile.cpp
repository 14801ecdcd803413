/*
 * Checks, writes and reads the side file of an irregular surface. An archive carries the flag, a
 * 16-bit version and then whatever the data object serializes, in the same order both ways.
 * Writing validates the name, stores, and ends in either a commit or a discard. Reading validates
 * the header with one archive, then opens a second one that has to pass the same header again
 * before the lines follow.
 */
#include "OvIrreSurfaceFile.h"

#include "OvDataConstants.h"
#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"
#include "OvIrreSurfaceData.h"
#include "OvPlainFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("OvIrreSurfaceFile", text);
}

void report(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
}

// Reads and checks the flag and the version of an archive open for loading.
bool checkHeader(OrveArchive& ar, const QString& fileName)
{
    QString flag;
    ar >> flag;
    // Upper-casing both sides makes the match independent of letter case. The version is read only
    // after the flag matched, so a foreign file is reported as a wrong format and not as a wrong
    // version.
    if (flag.toUpper() != g_strIrregularSurfaceFileFlag.toUpper()) {
        report(translated("File format error. [%1] is not irregular surface file format.").arg(fileName));
        return false;
    }
    short version = 0;
    ar >> version;
    // The state of the archive is tested together with the number, so a file that ends right after
    // the flag also gets the version message.
    if (!ar.IsOk() || version != 1) {
        report(translated("File version error. Version of file [%1] is not 1.").arg(fileName));
        return false;
    }
    return true;
}

} // namespace

bool IsIrreSurfaceFileWriteValid(const QString& fileName)
{
    if (fileName.isEmpty()) {
        report(translated("File name is empty."));
        return false;
    }
    const QFileInfo info(fileName);
    // QFileInfo reports a missing file as not writable, so a new name is tested by really creating
    // the file. The probe is removed again, which leaves no empty file behind if the caller never
    // writes.
    if (!info.exists()) {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly)) {
            report(translated("Cannot open file [%1] for writing.").arg(fileName));
            return false;
        }
        probe.close();
        probe.remove();
        return true;
    }
    if (!info.isWritable()) {
        report(translated("File [%1] is not writable.").arg(fileName));
        return false;
    }
    return true;
}

bool WriteIrreSurfaceFile(const QString& fileName, const OvIrreSurfaceData& data)
{
    if (!IsIrreSurfaceFileWriteValid(fileName))
        return false;
    OrveArchive ar(fileName, OrveArchive::eStore);
    if (!ar.IsValid()) {
        report(translated("Cannot open file [%1] for writing.").arg(fileName));
        return false;
    }
    // The cast fixes the stored width to that of the short which checkHeader reads; a plain 1
    // would be an int.
    ar << g_strIrregularSurfaceFileFlag << static_cast<short>(1);
    // Storing leaves the data as it is; Serialize serves both directions.
    const bool written = const_cast<OvIrreSurfaceData&>(data).Serialize(ar);
    // After a failed store the archive is discarded, and the short-circuit below then skips
    // Commit, so partial content never replaces an existing file.
    if (!written)
        ar.Discard();
    if (!written || !ar.Commit()) {
        report(OvFileWrites::FailedText(fileName, ar.ErrorString()));
        return false;
    }
    return true;
}

bool IsIrreSurfaceFileReadValid(const QString& fileName)
{
    if (fileName.isEmpty()) {
        report(translated("File name is empty."));
        return false;
    }
    // This plain open comes first so that an unreadable file gets its own message, distinct from a
    // wrong flag or version. The handle is closed before the archive opens the same name.
    QFile file;
    if (!OvPlainFile::OpenForReading(file, fileName)) {
        report(translated("Cannot open file [%1] for reading.").arg(fileName));
        return false;
    }
    file.close();
    OrveArchive ar(fileName, OrveArchive::eLoad);
    return ar.IsValid() && checkHeader(ar, fileName);
}

bool ReadIrreSurfaceFile(const QString& fileName, OvIrreSurfaceData& data)
{
    if (!IsIrreSurfaceFileReadValid(fileName))
        return false;
    OrveArchive ar(fileName, OrveArchive::eLoad);
    // This archive starts at the beginning of the file, so the flag and version must be consumed
    // here before Serialize can find the data.
    if (!ar.IsValid() || !checkHeader(ar, fileName))
        return false;
    if (!data.Serialize(ar) || !ar.IsOk()) {
        report(translated("File [%1] is truncated or damaged.").arg(fileName));
        return false;
    }
    return true;
}
