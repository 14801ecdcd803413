#pragma once

#include "OvSurfaceInfo.h"
#include "OvTextureSurfaceImage.h"

#include <memory>
#include <vector>

// A surface info with the pictures draped over the surface, in row order. The
// info owns its images.
class OvTextureSurfaceInfo : public OvSurfaceInfo
{
    OV_DECLARE_RUNTIME(OvTextureSurfaceInfo)

public:
    OvTextureSurfaceInfo();
    ~OvTextureSurfaceInfo() override;
    // The surface part, then copies of the other info's images in place of this one's.
    OvTextureSurfaceInfo& operator=(const OvTextureSurfaceInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // A valid surface info and valid images; with repeat off no two images may name
    // one file, and no image may overlap an earlier one.
    bool IsValid() const override;

    quint32 GetImageCount() const { return quint32(images.size()); }
    // The image of that row; null when the row does not exist.
    OvTextureSurfaceImage* GetImage(quint32 index) const;
    // Takes ownership on success; a refused image (null, or a repeated file name while
    // repeat is off) stays the caller's.
    bool AddImage(OvTextureSurfaceImage* image);
    void EraseImage(qint64 imageID);
    void ClearImages();
    void EnableRepeat(bool enable) { repeatEnabled = enable; }
    bool IsRepeatEnable() const { return repeatEnabled; }

protected:
    // Copies the picture into the project folder unless it lies there already or a file
    // of its name is in the way; the image then names the copy.
    bool copyImageToProjectFolder(OvTextureSurfaceImage* image);

private:
    void copyImages(const OvTextureSurfaceInfo& source);

    std::vector<std::unique_ptr<OvTextureSurfaceImage>> images;
    bool repeatEnabled = false;
};
