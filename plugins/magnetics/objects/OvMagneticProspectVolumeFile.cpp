/*
 * Reads and writes the data file behind a magnetic volume. Writing checks that the name can be
 * written, takes the handle's lines and commits them through a store archive. Reading first tests
 * the header with an archive of its own, then opens the file again and builds a fresh line list,
 * which the handle receives only if every record was read. Failures to open, recognise, read or
 * commit a file are put in the events log.
 */
#include "OvMagneticProspectVolumeFile.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"
#include "OvMagneticVolumeData.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char* text)
{
    // The class is no QObject and has no tr of its own, so its name is given as the translation
    // context.
    return QCoreApplication::translate("OvMagneticProspectVolumeFile", text);
}

void critical(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
}

} // namespace

OvMagneticProspectVolumeFile::OvMagneticProspectVolumeFile() = default;

OvMagneticProspectVolumeFile::~OvMagneticProspectVolumeFile() = default;

QString OvMagneticProspectVolumeFile::FileFlag()
{
    return QStringLiteral("OV_MAGNETIC_PROSPECTING_DATA_FILE_FLAG_VERSION_1");
}

bool OvMagneticProspectVolumeFile::IsFileWritable(const QString& name)
{
    if (name.isEmpty()) {
        critical(tr("File name is empty."));
        return false;
    }
    QFileInfo info(name);
    // An existing file is judged by its permissions alone, since opening it with WriteOnly would
    // truncate it.
    if (info.exists()) {
        if (info.isWritable())
            return true;
        critical(tr("File [%1] is not writable.").arg(name));
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        critical(tr("Cannot open file [%1] for writing.").arg(name));
        return false;
    }
    file.close();
    // The trial open created an empty file; removing it leaves the folder as it was before the
    // check.
    file.remove();
    return true;
}

bool OvMagneticProspectVolumeFile::CheckFileHeader(const QString& name)
{
    if (name.isEmpty()) {
        critical(tr("File name is empty."));
        return false;
    }
    OrveArchive ar(name, OrveArchive::eLoad);
    if (!ar.IsValid()) {
        critical(tr("Cannot open file [%1] for reading.").arg(name));
        return false;
    }
    QString flag;
    ar >> flag;
    // Letter case is ignored, but the read state is tested too, so a file too short to hold the
    // flag is refused as a format error.
    if (!ar.IsOk() || flag.toUpper() != FileFlag().toUpper()) {
        critical(tr("File format error. [%1] is not magnetic volume file format.").arg(name));
        return false;
    }
    qint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1) {
        critical(tr("File version error. Version of file [%1] is not 1.").arg(name));
        return false;
    }
    return true;
}

bool OvMagneticProspectVolumeFile::WriteVolumeFile(const QString& name, OvMagneticVolumeData* handle)
{
    if (!handle || !IsFileWritable(name))
        return false;
    OvMagneticLineList* lines = handle->GetLines();
    if (!lines)
        return false;
    OrveArchive ar(name, OrveArchive::eStore);
    if (!ar.IsValid()) {
        critical(tr("Cannot open file [%1] for writing.").arg(name));
        return false;
    }
    // The order and widths must match ReadVolumeFile: flag, 16-bit version, has-data flag, 64-bit
    // line count. The literal true says that a count and records follow, even when the count is 0.
    ar << FileFlag() << qint16(1) << true << quint64(lines->size());
    for (const std::unique_ptr<OvMagneticLineNo>& line : *lines)
        line->Serialize(ar);
    // The write counts as successful only once Commit returns true; otherwise the archive's error
    // text goes into the log entry.
    if (!ar.Commit()) {
        critical(OvFileWrites::FailedText(name, ar.ErrorString()));
        return false;
    }
    return true;
}

bool OvMagneticProspectVolumeFile::ReadVolumeFile(const QString& name, OvMagneticVolumeData* handle)
{
    if (!handle || !CheckFileHeader(name))
        return false;
    OrveArchive ar(name, OrveArchive::eLoad);
    if (!ar.IsValid())
        return false;
    QString flag;
    qint16 version = 0;
    // This archive starts at the beginning of the file, so flag and version must be read again to
    // reach the data after them.
    ar >> flag >> version;
    if (flag.trimmed().toUpper() != FileFlag().trimmed().toUpper()) {
        critical(tr("File format error. [%1] is not magnetic volume format.").arg(name));
        return false;
    }
    if (version != 1) {
        critical(tr("File version error. Version of file [%1] is not 1.").arg(name));
        return false;
    }
    bool hasData = false;
    ar >> hasData;
    if (!ar.IsOk()) {
        critical(tr("File to read file [%1].").arg(name));
        return false;
    }
    // A file marked as having no data is a successful read that leaves the handle's lines
    // untouched.
    if (!hasData)
        return true;
    quint64 count = 0;
    // A record takes at least its version, number, blank and four counts.
    constexpr qint64 kMinRecordBytes = 2 + 8 + 4 + 4 * 8;
    auto lines = std::make_unique<OvMagneticLineList>();
    // The minimum comes to 46 bytes, so a count of 1000 would need at least 46000 bytes after it.
    bool ok = ar.ReadCount(count, kMinRecordBytes);
    for (quint64 i = 0; ok && i < count; ++i) {
        auto line = std::make_unique<OvMagneticLineNo>();
        // The first record that fails ends the loop and is not added; the partly filled list is
        // then discarded with the function.
        ok = line->Serialize(ar);
        if (ok)
            lines->push_back(std::move(line));
    }
    if (!ok) {
        critical(tr("File to read file [%1].").arg(name));
        return false;
    }
    handle->SetLines(std::move(lines));
    return true;
}
