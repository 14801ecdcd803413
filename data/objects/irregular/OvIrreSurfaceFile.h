#pragma once

#include <QString>

class OvIrreSurfaceData;

// The side file of an irregular surface: an archive holding the flag
// "OV_KELVARI_MIRS_IRREGULAR_SURFACE_DATA_BINARY_FILE_VERSION1", the version 1 and the data.

// A name is set and the file can be created or written.
bool IsIrreSurfaceFileWriteValid(const QString& fileName);
// Writes the whole file; an existing file changes only when every byte was written.
bool WriteIrreSurfaceFile(const QString& fileName, const OvIrreSurfaceData& data);
// The file opens and carries the flag (in any letter case) and version 1.
bool IsIrreSurfaceFileReadValid(const QString& fileName);
// Replaces data by the file's content; a damaged file leaves data as it was.
bool ReadIrreSurfaceFile(const QString& fileName, OvIrreSurfaceData& data);
