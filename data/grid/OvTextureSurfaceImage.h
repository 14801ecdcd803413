#pragma once

#include "Ov3DLimit.h"

#include <QString>

class OrveArchive;

// One picture draped over a texture surface: its file and the x-y rectangle of
// the map it covers.
class OvTextureSurfaceImage
{
public:
    OvTextureSurfaceImage();
    OvTextureSurfaceImage(const OvTextureSurfaceImage& other);
    OvTextureSurfaceImage& operator=(const OvTextureSurfaceImage& other);
    virtual ~OvTextureSurfaceImage();

    virtual bool Serialize(OrveArchive& ar);

    qint64 GetImageID() const { return imageID; }
    Ov3DLimit& GetLimit() { return limit; }
    const Ov3DLimit& GetLimit() const { return limit; }
    void SetImageCoordinate(double minX, double minY, double maxX, double maxY);
    void GetImageCoordinate(double& minX, double& minY, double& maxX, double& maxY) const;
    void SetImageName(const QString& name) { imageName = name; }
    QString GetImageName() const { return imageName; }
    // The file to open for the stored name: the name with '\' read as a separator,
    // else, when that file is missing, the file of that name in the project folder
    // (projects written on Windows name pictures by drive and backslashes).
    // Empty when neither is a readable regular file.
    QString GetImageFilePath() const;
    // The file of the stored name's file name in the project folder, where a picture named
    // by a path of another system is looked for; empty without a project or a file name.
    QString GetProjectFilePath() const;
    // An x-y rectangle that is not reversed and a readable picture file.
    bool IsValid() const;

private:
    qint64 imageID;
    Ov3DLimit limit;
    QString imageName;
};
