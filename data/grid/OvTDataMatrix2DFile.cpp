/*
 * Builds the Critical log entries of the grid value file and replaces such a file's content as a
 * whole. The read and write paths of the class template call these plain functions, each of which
 * passes a finished text to one logging helper. The explicit instantiation at the end compiles the
 * template's ordinary members for double; a member template such as CountCells is still
 * instantiated where it is used.
 */
#include "OvTDataMatrix2DFile.h"

#include "OvEventsLog.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    // The class name serves as translation context, so changing it or a message text detaches the
    // existing translations.
    return QCoreApplication::translate("OvTDataMatrix2DFile", text);
}

void critical(const QString& text)
{
    OutputEventsLog(OvEventsLog::eCritical, text);
}

} // namespace

namespace OvMatrixFileMessage {

void FileNameEmpty()
{
    critical(tr("File name is empty."));
}

void NotWritable(const QString& fileName)
{
    critical(tr("File [%1] is not writable.").arg(fileName));
}

void CannotOpenForWriting(const QString& fileName)
{
    critical(tr("Cannot open file [%1] for writing.").arg(fileName));
}

void CannotOpenForReading(const QString& fileName)
{
    critical(tr("Cannot open file [%1] for reading.").arg(fileName));
}

void CannotOpenForReading(const QString& fileName, const QString& why)
{
    // Both values go through one arg() call, so a file name containing "%2" is not mistaken for
    // the place of the reason.
    critical(tr("Cannot open file [%1] for reading: %2.").arg(fileName, why));
}

void SizeTooSmall(const QString& fileName)
{
    critical(tr("File [%1] size is too small.").arg(fileName));
}

void WrongFlag(const QString& fileName, const QByteArray& flag)
{
    critical(tr("Invalid file format [%1]. File flag is not [%2]").arg(fileName, QString::fromLatin1(flag)));
}

void RowOrColumnTooSmall(const QString& fileName)
{
    critical(tr("Invalid file format [%1]. row or column is too small").arg(fileName));
}

void InvalidFormat(const QString& fileName)
{
    critical(tr("Invalid file format [%1].").arg(fileName));
}

void SampleParamInvalid()
{
    critical(tr("2D grid data sample rate parameter invalid."));
}

void VersionError(const QString& fileName)
{
    critical(tr("File version error in file [%1].").arg(fileName));
}

void InvalidSampleRate()
{
    critical(tr("Invalid sample rate parameter!"));
}

void WriteFailed(const QString& fileName, const QString& why)
{
    critical(OvFileWrites::FailedText(fileName, why));
}

void ReadFailed(const QString& fileName)
{
    critical(tr("Fail to read file [%1].").arg(fileName));
}

bool ReplaceFileContent(const QString& fileName, const QByteArray& header, const char* cells, qint64 cellBytes)
{
    // The new content replaces fileName only when it was written in full.
    OvWholeFile file(fileName);
    if (!file.Open()) {
        CannotOpenForWriting(fileName);
        return false;
    }
    // The chain stops at the first failure, so Commit() runs only after header and cells are both
    // written.
    if (!file.WriteAll(header) || !file.WriteAll(cells, cellBytes) || !file.Commit()) {
        WriteFailed(fileName, file.Why());
        return false;
    }
    return true;
}

} // namespace OvMatrixFileMessage

template class OvTDataMatrix2DFile<double>;
