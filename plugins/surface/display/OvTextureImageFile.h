#pragma once

#include <QImage>
#include <QString>

class OvTextureSurfaceImage;

// Reads the pictures a texture surface names. They lie in or beside the project, where a pipe
// under a picture's name would hold the reader until another program wrote to it: only plain
// files are read, and a picture too large to hold is refused before it is decoded.
class OvTextureImageFile
{
public:
    // The picture in fileName, scaled while read so that no side passes maxSide (when above 0);
    // null, with why (if given) telling the user the reason, when the file gives no picture.
    static QImage Read(const QString& fileName, int maxSide = 0, QString* why = nullptr);
    // The file to read for image: the one its name finds, else the one looked for, so that a
    // refusal names what lies there or is missing: the project folder's for a name written on
    // Windows, else the name with '\' read as a separator.
    static QString PathOf(const OvTextureSurfaceImage& image);
};
