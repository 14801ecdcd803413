/*
 * Writes and reads contour curves as a fixed binary layout, using raw file calls instead of an
 * archive. The flag, version and count lead the level records, and the reader must take them in
 * the order and widths in which WriteCurves put them. openAndCheck leaves the file positioned just
 * behind the version, which is where ReadCurves expects the count. Failures are logged as critical
 * events and returned as false.
 */
#include "OvContourCurveDataFile.h"

#include "OvDataConstants.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvEventsLog.h"
#include "OvPlainFile.h"
#include "OvRawFileIO.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("OvContourCurveDataFile", text);
}

void report(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
}

} // namespace

QString OvContourCurveDataFile::FileFlag()
{
    return g_strContourCurvesFileFlag;
}

bool OvContourCurveDataFile::IsWriteValid() const
{
    if (m_strFileName.isEmpty()) {
        report(translated("File name is empty."));
        return false;
    }
    const QFileInfo info(m_strFileName);
    // A missing file passes without a trial creation, so a name that cannot be created shows up
    // only when WriteCurves opens the file.
    if (info.exists() && !info.isWritable()) {
        report(translated("File [%1] is not writable.").arg(m_strFileName));
        return false;
    }
    return true;
}

bool OvContourCurveDataFile::WriteCurves(const OvContourCurveData& curves) const
{
    if (!IsWriteValid())
        return false;
    OvWholeFile file(m_strFileName);
    if (!file.Open()) {
        report(translated("Cannot open file [%1] for writing.").arg(m_strFileName));
        return false;
    }
    // The flag goes out as Latin-1, one byte per character, with neither a length nor a
    // terminator. The reader therefore takes exactly as many bytes as its own copy of the flag
    // has.
    const QByteArray flag = g_strContourCurvesFileFlag.toLatin1();
    // The casts fix the stored widths at 2 and 8 bytes. After the 43-byte flag the version sits at
    // offset 43, the count at 45 and the first level at 53.
    bool ok = OvRawFileIO::WriteBlock(&file, flag.constData(), flag.size()) &&
              OvRawFileIO::Write(&file, static_cast<quint16>(1)) &&
              OvRawFileIO::Write(&file, static_cast<quint64>(curves.GetLevels().size()));
    for (const OvContourLevel* level : curves.GetLevels()) {
        // Covers a failed header as well as a failed level: nothing more is written after the
        // first error.
        if (!ok)
            break;
        ok = level->WriteToFile(&file);
    }
    if (!ok)
        file.Cancel();
    // After a cancel the short-circuit skips Commit, so an incomplete file never takes the place
    // of the old one.
    if (!ok || !file.Commit()) {
        report(OvFileWrites::FailedText(m_strFileName, file.Why()));
        return false;
    }
    return true;
}

bool OvContourCurveDataFile::openAndCheck(QFile& file) const
{
    if (m_strFileName.isEmpty()) {
        report(translated("File name is empty."));
        return false;
    }
    if (!OvPlainFile::OpenForReading(file, m_strFileName)) {
        report(translated("Cannot open file [%1] for reading.").arg(m_strFileName));
        return false;
    }
    const QByteArray flag = g_strContourCurvesFileFlag.toLatin1();
    // A file shorter than the flag yields fewer bytes and fails the same comparison, so no
    // separate length test is needed. Unlike the irregular surface file, letter case matters here.
    if (file.read(flag.size()) != flag) {
        report(translated("Invalid file format [%1]. File flag is not [%2]").arg(m_strFileName, g_strContourCurvesFileFlag));
        return false;
    }
    quint16 version = 0;
    if (!OvRawFileIO::Read(&file, version) || version != 1) {
        report(translated("File [%1] format is invalid.").arg(m_strFileName));
        return false;
    }
    return true;
}

bool OvContourCurveDataFile::IsReadValid() const
{
    QFile file;
    return openAndCheck(file);
}

bool OvContourCurveDataFile::ReadCurves(OvContourCurveData& curves) const
{
    if (!IsReadValid())
        return false;
    // IsReadValid worked on a file object of its own, so the header has to be passed again here to
    // bring this one to the count.
    QFile file;
    if (!openAndCheck(file))
        return false;
    quint64 count = 0;
    // This is the last check before the curves are emptied, so a damaged count still leaves the
    // caller's levels in place.
    if (!OvRawFileIO::Read(&file, count) || !OvRawFileIO::CountFits(&file, count, OvContourLevel::kEmptyRecordBytes)) {
        report(translated("File [%1] is truncated or damaged.").arg(m_strFileName));
        return false;
    }
    curves.RemoveAllLevels();
    for (quint64 i = 0; i < count; ++i) {
        auto level = std::make_unique<OvContourLevel>();
        if (!level->ReadFromFile(&file)) {
            report(translated("File [%1] is truncated or damaged.").arg(m_strFileName));
            return false;
        }
        // The curve set takes over a level only after it was read completely; a level that fails
        // above is freed by its unique pointer.
        curves.AddLevel(level.release());
    }
    return true;
}
