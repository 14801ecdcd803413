#pragma once

#include <QString>

class QFile;
class QIODevice;

// Opens files of a project folder for reading without ever waiting on them: whatever lies in
// a folder may be a pipe or a device under a file's name, and opening or reading such a thing
// would hold the caller until another program wrote to it.
class OvPlainFile
{
public:
    // Opens path into file for reading when it is a plain file; else false, with why (if
    // given) telling the user the reason, and error (if given) the system's error number
    // (0 where the file is there but is no plain file).
    static bool OpenForReading(QFile& file, const QString& path, QString* why = nullptr, int* error = nullptr);
    // Why path cannot be read as a plain file, in the user's words; empty when it can.
    static QString Problem(const QString& path, int* error = nullptr);

    // The bytes of a UTF-8 byte order mark at the start of data (what a spreadsheet's "CSV UTF-8"
    // puts before the first row): 3, or 0 without one. It is no part of the first field.
    static int ByteOrderMarkLength(const char* data, qint64 size);
    // Reads past a UTF-8 byte order mark at the device's position; true when there was one.
    static bool SkipByteOrderMark(QIODevice& device);
};
