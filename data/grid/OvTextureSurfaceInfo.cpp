/*
 * Manages the ordered list of pictures that belongs to a surface's info: copying, adding,
 * checking, storing and bringing picture files into the project folder. The base class part is
 * handled first in assignment, copying, validation and serialization, and the image list follows.
 * The repeat flag governs both AddImage() and IsValid(), but switching it does not recheck images
 * already in the list; a repeated name then shows up only in IsValid().
 */
#include "OvTextureSurfaceInfo.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvEventsLog.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Version, id, the name's count and the extent with its version.
constexpr qint64 kMinStoredImageBytes = 2 + 8 + 8 + 2 + 6 * 8;

// At ordinary map coordinates neighbouring doubles lie much further apart than 1e-20, so this
// amounts to exact equality.
bool sameRectangle(const Ov3DLimit& a, const Ov3DLimit& b)
{
    return std::fabs(b.GetMinX() - a.GetMinX()) < 1e-20 && std::fabs(b.GetMinY() - a.GetMinY()) < 1e-20 &&
           std::fabs(b.GetMaxX() - a.GetMaxX()) < 1e-20 && std::fabs(b.GetMaxY() - a.GetMaxY()) < 1e-20;
}

// Points on the border do not count, so a picture ending at x = 10 and another starting at x = 10
// can lie side by side.
bool strictlyInside(const Ov3DLimit& a, double x, double y)
{
    return a.GetMinX() < x && x < a.GetMaxX() && a.GetMinY() < y && y < a.GetMaxY();
}

// Only the later image's corners are tested against the earlier image.
bool overlaps(const Ov3DLimit& a, const Ov3DLimit& b)
{
    // The equality test is needed because the corners of an identical rectangle lie on the border,
    // which strictlyInside() rejects.
    return strictlyInside(a, b.GetMinX(), b.GetMinY()) || strictlyInside(a, b.GetMaxX(), b.GetMaxY()) ||
           sameRectangle(a, b);
}

} // namespace

OvTextureSurfaceInfo::OvTextureSurfaceInfo() = default;

OvTextureSurfaceInfo::~OvTextureSurfaceInfo() = default;

// Makes new image objects with the ids of the source's. The list is cleared first, so passing this
// object itself would lose its images; both callers rule that out.
void OvTextureSurfaceInfo::copyImages(const OvTextureSurfaceInfo& source)
{
    images.clear();
    for (const auto& image : source.images)
        images.push_back(std::make_unique<OvTextureSurfaceImage>(*image));
    repeatEnabled = source.repeatEnabled;
}

OvTextureSurfaceInfo& OvTextureSurfaceInfo::operator=(const OvTextureSurfaceInfo& other)
{
    if (this != &other) {
        OvSurfaceInfo::operator=(other);
        copyImages(other);
    }
    return *this;
}

bool OvTextureSurfaceInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvTextureSurfaceInfo*>(source);
    // The type is checked before the base copy, so a null source or another kind of info changes
    // nothing here.
    if (!info || !OvSurfaceInfo::Copy(source))
        return false;
    if (info != this)
        copyImages(*info);
    return true;
}

OvTextureSurfaceImage* OvTextureSurfaceInfo::GetImage(quint32 index) const
{
    return index < images.size() ? images[index].get() : nullptr;
}

bool OvTextureSurfaceInfo::AddImage(OvTextureSurfaceImage* image)
{
    if (!image)
        return false;
    if (!repeatEnabled) {
        // Names are compared as stored, so two spellings of the same path count as different.
        for (const auto& existing : images) {
            if (existing->GetImageName() == image->GetImageName())
                return false;
        }
    }
    images.emplace_back(image);
    return true;
}

void OvTextureSurfaceInfo::EraseImage(qint64 imageID)
{
    for (auto it = images.begin(); it != images.end(); ++it) {
        if ((*it)->GetImageID() == imageID) {
            // Erasing invalidates the iterator, so the loop must end here; only the first image
            // with the id is removed.
            images.erase(it);
            return;
        }
    }
}

void OvTextureSurfaceInfo::ClearImages()
{
    images.clear();
}

bool OvTextureSurfaceInfo::IsValid() const
{
    if (!OvSurfaceInfo::IsValid())
        return false;
    for (const auto& image : images) {
        if (!image->IsValid())
            return false;
    }
    // Writing i + 1 < size() keeps an empty list out of the loop, where size() - 1 would wrap to a
    // huge number. Each pair is visited once with the earlier row as a, and the first clash ends
    // the check. The rows in the messages count from 0.
    for (size_t i = 0; i + 1 < images.size(); ++i) {
        for (size_t j = i + 1; j < images.size(); ++j) {
            const OvTextureSurfaceImage& a = *images[i];
            const OvTextureSurfaceImage& b = *images[j];
            if (!repeatEnabled && a.GetImageName() == b.GetImageName()) {
                OutputEventsLog(OvEventsLog::eCritical,
                                QCoreApplication::translate("OvTextureSurfaceInfo",
                                                            "Image file [%1] at row %2 and image file [%3] at row %4 "
                                                            "are duplicated.")
                                    .arg(a.GetImageName(), QString::number(i), b.GetImageName(),
                                         QString::number(j)));
                return false;
            }
            if (overlaps(a.GetLimit(), b.GetLimit())) {
                OutputEventsLog(OvEventsLog::eCritical,
                                QCoreApplication::translate("OvTextureSurfaceInfo",
                                                            "Images coordination overlapped at row %1 and row %2.")
                                    .arg(i)
                                    .arg(j));
                return false;
            }
        }
    }
    return true;
}

bool OvTextureSurfaceInfo::Serialize(OrveArchive& ar)
{
    if (!OvSurfaceInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvTextureSurfaceInfo"))
        return false;
    if (ar.IsStoring()) {
        ar << repeatEnabled << static_cast<quint64>(images.size());
        for (const auto& image : images) {
            if (!image->Serialize(ar))
                return false;
        }
        return ar.IsOk();
    }
    // The flag and the images are read into locals and taken over only when every image has
    // loaded, so a failure further on leaves the present list and flag as they were. The base
    // class part has already been read by then.
    bool repeat = false;
    ar >> repeat;
    quint64 count = 0;
    if (!ar.IsOk() || !ar.ReadCount(count, kMinStoredImageBytes))
        return false;
    std::vector<std::unique_ptr<OvTextureSurfaceImage>> loaded;
    loaded.reserve(size_t(count));
    for (quint64 i = 0; i < count; ++i) {
        auto image = std::make_unique<OvTextureSurfaceImage>();
        if (!image->Serialize(ar))
            return false;
        loaded.push_back(std::move(image));
    }
    repeatEnabled = repeat;
    images = std::move(loaded);
    return true;
}

bool OvTextureSurfaceInfo::copyImageToProjectFolder(OvTextureSurfaceImage* image)
{
    OvProject* project = GetProject();
    if (!image || !project)
        return false;
    const QString source = image->GetImageFilePath();
    if (source.isEmpty())
        return false;
    const QFileInfo sourceInfo(source);
    const QString projectPath = project->GetProjectPath();
    // canonicalPath() resolves links and has no trailing slash, so one is added to match a project
    // path that ends with a slash. The image then takes the path that was found, which may differ
    // from its stored name.
    if (sourceInfo.canonicalPath() + QLatin1Char('/') == projectPath) {
        image->SetImageName(source);
        return true;
    }
    const QString target = projectPath + sourceInfo.fileName();
    // An existing file of that name is never overwritten, and the call fails instead. The image is
    // renamed only after a successful copy, so on failure it keeps its old name.
    if (QFileInfo::exists(target) || !QFile::copy(source, target))
        return false;
    image->SetImageName(target);
    return true;
}
