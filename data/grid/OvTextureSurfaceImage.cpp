/*
 * Keeps one picture's id, name and map rectangle, and works out which file the name stands for.
 * The name is kept as given; each lookup converts a copy and tests the disk again, so IsValid()
 * can change its answer when files are moved.
 */
#include "OvTextureSurfaceImage.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvObject.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

#include <QFileInfo>

namespace {

bool isReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

// Each new image starts with an id of its own, while a copy keeps the id of its source and loading
// replaces it with the stored one.
OvTextureSurfaceImage::OvTextureSurfaceImage() : imageID(OvObject::CreateUniqueID())
{
}

OvTextureSurfaceImage::OvTextureSurfaceImage(const OvTextureSurfaceImage& other) = default;

OvTextureSurfaceImage& OvTextureSurfaceImage::operator=(const OvTextureSurfaceImage& other) = default;

OvTextureSurfaceImage::~OvTextureSurfaceImage() = default;

void OvTextureSurfaceImage::SetImageCoordinate(double minX, double minY, double maxX, double maxY)
{
    limit.SetMinX(minX);
    limit.SetMinY(minY);
    limit.SetMaxX(maxX);
    limit.SetMaxY(maxY);
}

void OvTextureSurfaceImage::GetImageCoordinate(double& minX, double& minY, double& maxX, double& maxY) const
{
    minX = limit.GetMinX();
    minY = limit.GetMinY();
    maxX = limit.GetMaxX();
    maxY = limit.GetMaxY();
}

QString OvTextureSurfaceImage::GetImageFilePath() const
{
    if (imageName.isEmpty())
        return QString();
    QString path = imageName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name as a path wins over a file of the same name in the project folder.
    if (isReadableFile(path))
        return path;
    const QString inProject = GetProjectFilePath();
    return !inProject.isEmpty() && isReadableFile(inProject) ? inProject : QString();
}

QString OvTextureSurfaceImage::GetProjectFilePath() const
{
    QString path = imageName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For "D:\maps\a.png" the converted path gives "a.png"; the project path is put before it
    // without a separator, so it has to end with one.
    const QString fileName = QFileInfo(path).fileName();
    OvProject* project = GetProject();
    return project && !fileName.isEmpty() ? project->GetProjectPath() + fileName : QString();
}

bool OvTextureSurfaceImage::IsValid() const
{
    return limit.IsLimitXYValid() && !GetImageFilePath().isEmpty();
}

bool OvTextureSurfaceImage::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "OvTextureSurfaceImage"))
        return false;
    if (ar.IsStoring()) {
        ar << imageID << imageName;
        return limit.Serialize(ar) && ar.IsOk();
    }
    // Reads in the order of storing: id, name, rectangle.
    ar >> imageID >> imageName;
    return ar.IsOk() && limit.Serialize(ar);
}
