#pragma once

#include <QString>

class OvMagneticVolumeData;

// The magnetic volume data file: the flag string, version 1, a has-data byte, then the
// line count and one record per line (see OvMagneticLineNo::Serialize).
class OvMagneticProspectVolumeFile
{
public:
    OvMagneticProspectVolumeFile();
    virtual ~OvMagneticProspectVolumeFile();

    static QString FileFlag();

    bool IsFileWritable(const QString& name);
    bool CheckFileHeader(const QString& name);
    // Writes the handle's lines; false, with nothing written, when it has none to give.
    bool WriteVolumeFile(const QString& name, OvMagneticVolumeData* handle);
    // Reads every record and hands the lines to the handle; a damaged or truncated file
    // fails with a Critical entry naming it and the handle keeps what it had.
    bool ReadVolumeFile(const QString& name, OvMagneticVolumeData* handle);
};
