#pragma once

#include "OvGlBuilder.h"

#include <QImage>

#include <map>
#include <set>

class OvTextureSurface;

// Drapes the images of a texture surface over its grid in a 3D or face view. Each image
// becomes one GL texture, made once per image id while the builder lives, and is drawn
// over the grid nodes its rectangle covers as textured triangle strips compiled into the
// builder's display list. The vertices are kept relative to a local origin, so map
// coordinates keep their precision. An image that cannot be read drapes white and is read
// again at each build until it gives its picture; the events log says why once, not again
// while the same file stays unreadable.
class OvGlTextSurfaceBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGlTextSurfaceBuilder)

public:
    OvGlTextSurfaceBuilder();
    // Deletes the textures; needs the view's GL context current, as every GL call here.
    ~OvGlTextSurfaceBuilder() override;

    bool Build(OvObjNode* node) override;
    void FindLimit() override;
    void Draw() override;

    // Makes the textures of new images and of those draped white so far that now give their
    // picture, and compiles the list; false without images or without a grid to drape them on.
    virtual bool BuildDisplayList(OvObjNode* node);

    // The picture of a texture: the file's image no larger than maxSize a side (when above 0), or a
    // white 16 x 16 square for a file that gives no image, with why (if given) the reason.
    static QImage TextureImage(const QString& fileName, int maxSize, QString* why = nullptr);
    // True while a builder drapes the image white: reading the pictures again may show it.
    static bool IsDrapedWhite(qint64 imageId);

    int GetImageCount() const { return m_nImageCount; }
    size_t GetTextureCount() const { return m_mapTextures.size(); }

private:
    OvTextureSurface* textureSurface() const;
    // Notes whether the image's texture is the white stand-in, for this builder and all.
    void setUnread(qint64 id, bool unread);

    qint32 m_nImageCount = 0;
    unsigned int m_nTexture = 0;
    std::map<qint64, unsigned int> m_mapTextures;
    // The images whose texture is the white stand-in.
    std::set<qint64> m_setUnread;
    double m_origin[3] = {0, 0, 0};
};
