#include "OvGlTextSurfaceBuilder.h"

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvObjNode.h"
#include "OvTextureImageFile.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceInfo.h"

#include <QCoreApplication>
#include <QPointer>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlTextSurfaceBuilder, OvGlBuilder, sizeof(OvGlTextSurfaceBuilder))

namespace {

// The images said unreadable in the events log, each with the file looked for. Kept beyond
// one builder, so that showing the surface again or in another view says nothing new, and
// for one log: another project's has not heard them.
std::map<qint64, QString>& unreadSaid()
{
    static QPointer<OvEventsLogManager> log;
    static std::map<qint64, QString> said;
    if (log != GetEventsLogManager()) {
        said.clear();
        log = GetEventsLogManager();
    }
    return said;
}

// True when the image's failure to read file is news to the log, which from then on knows it.
bool sayUnread(qint64 id, const QString& file)
{
    QString& said = unreadSaid()[id];
    if (said == file)
        return false;
    said = file;
    return true;
}

// How many builders drape each image white.
std::map<qint64, int>& drapedWhite()
{
    static std::map<qint64, int> builders;
    return builders;
}

int roundedIndex(double v)
{
    // Rounded by adding a half and truncating toward zero; far-off values are clamped
    // so the conversion stays defined.
    return int(std::trunc(std::clamp(v + 0.5, -1e9, 1e9)));
}

} // namespace

OvGlTextSurfaceBuilder::OvGlTextSurfaceBuilder() = default;

OvGlTextSurfaceBuilder::~OvGlTextSurfaceBuilder()
{
    while (!m_setUnread.empty())
        setUnread(*m_setUnread.begin(), false);
    for (const auto& texture : m_mapTextures) {
        const GLuint name = texture.second;
        glDeleteTextures(1, &name);
    }
    m_mapTextures.clear();
}

OvTextureSurface* OvGlTextSurfaceBuilder::textureSurface() const
{
    return m_pEmbedNode ? dynamic_cast<OvTextureSurface*>(m_pEmbedNode->GetEmbedObject()) : nullptr;
}

bool OvGlTextSurfaceBuilder::IsDrapedWhite(qint64 imageId)
{
    return drapedWhite().count(imageId) != 0;
}

void OvGlTextSurfaceBuilder::setUnread(qint64 id, bool unread)
{
    const bool noted = unread ? m_setUnread.insert(id).second : m_setUnread.erase(id) != 0;
    if (!noted)
        return;
    auto& builders = drapedWhite();
    if ((builders[id] += unread ? 1 : -1) == 0)
        builders.erase(id);
}

bool OvGlTextSurfaceBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvTextureSurface*>(node->GetEmbedObject()))
        return false;
    return BuildDisplayList(node);
}

void OvGlTextSurfaceBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    OvTextureSurface* surface = textureSurface();
    SetLimit(surface ? surface->GetDataObjInfo()->limit : Ov3DLimit());
}

QImage OvGlTextSurfaceBuilder::TextureImage(const QString& fileName, int maxSize, QString* why)
{
    QImage image = OvTextureImageFile::Read(fileName, maxSize, why);
    if (image.width() < 1 || image.height() < 1) {
        image = QImage(16, 16, QImage::Format_RGBA8888);
        image.fill(QColor(255, 255, 255, 255));
    }
    return image.convertToFormat(QImage::Format_RGBA8888);
}

bool OvGlTextSurfaceBuilder::BuildDisplayList(OvObjNode* node)
{
    OvTextureSurface* surface = node && node == m_pEmbedNode ? textureSurface() : nullptr;
    OvSurfaceInfo* grid = surface ? surface->GetSurfaceObjInfo() : nullptr;
    auto* images = surface ? dynamic_cast<OvTextureSurfaceInfo*>(surface->GetDataObjInfo()) : nullptr;
    OvTDataMatrix2D<double> values;
    if (!grid || !images || !surface->GetGridDataArray(values) || values.GetCellCount() == 0 ||
        values.cols != grid->colCount || values.rows != grid->rowCount)
        return false;
    m_nImageCount = qint32(images->GetImageCount());
    const int columns = int(grid->colCount), rows = int(grid->rowCount);
    const double dx = grid->GetColSpace(), dy = grid->GetRowSpace();
    // A grid of one column or row has no area to drape an image on.
    if (m_nImageCount < 1 || !(dx > 0) || !(dy > 0) || !std::isfinite(grid->xMin) || !std::isfinite(grid->yMin))
        return false;

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glEnable(GL_TEXTURE_2D);
    for (quint32 i = 0; i < images->GetImageCount(); ++i) {
        const OvTextureSurfaceImage* image = images->GetImage(i);
        if (!image)
            continue;
        const qint64 id = image->GetImageID();
        const bool made = m_mapTextures.count(id) != 0;
        // A picture that could not be read is looked for again, so that one put back shows.
        if (made && !m_setUnread.count(id))
            continue;
        const QString file = OvTextureImageFile::PathOf(*image);
        QString why;
        const QImage pixels = TextureImage(file, maxSize > 0 ? maxSize : 1024, &why);
        if (why.isEmpty()) {
            setUnread(id, false);
            unreadSaid().erase(id);
        } else {
            setUnread(id, true);
            // The white stand-in alone would leave the user guessing; said again only when
            // another file is looked for or the picture was read in between.
            if (sayUnread(id, file))
                OutputEventsLog(OvEventsLog::eWarning,
                                QCoreApplication::translate("OvGlTextSurfaceBuilder",
                                                            "Cannot read the texture image [%1]: %2.")
                                    .arg(file, why));
            if (made)
                continue;
        }
        if (!made) {
            glGenTextures(1, &m_nTexture);
            m_mapTextures[id] = m_nTexture;
        }
        glBindTexture(GL_TEXTURE_2D, m_mapTextures[id]);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                          pixels.constBits());
    }
    glDisable(GL_TEXTURE_2D);

    const double blank = grid->invalidValue;
    const double* data = values.data.get();
    m_origin[0] = grid->xMin;
    m_origin[1] = grid->yMin;
    m_origin[2] = std::isfinite(grid->dataMin) && std::isfinite(grid->dataMax) && grid->dataMin <= grid->dataMax
                      ? grid->dataMin + (grid->dataMax - grid->dataMin) / 2
                      : 0;
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    for (quint32 i = 0; i < images->GetImageCount(); ++i) {
        const OvTextureSurfaceImage* image = images->GetImage(i);
        if (!image || !m_mapTextures.count(image->GetImageID()))
            continue;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        image->GetImageCoordinate(minX, minY, maxX, maxY);
        if (!(maxX > minX) || !(maxY > minY))
            continue;
        const int c0 = roundedIndex((minX - grid->xMin) / dx), c1 = roundedIndex((maxX - grid->xMin) / dx);
        const int r0 = roundedIndex((minY - grid->yMin) / dy), r1 = roundedIndex((maxY - grid->yMin) / dy);
        // Beside the grid, or narrower than one cell: nothing to draw and no span to divide by.
        if (c1 < 0 || r1 < 0 || c0 >= columns || r0 >= rows || c1 <= c0 || r1 <= r0)
            continue;
        glColor3f(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, m_mapTextures[image->GetImageID()]);
        const int firstColumn = std::max(c0, 0), lastColumn = std::min(c1, columns - 1);
        const int firstRow = std::max(r0, 0), lastRow = std::min(r1, rows - 1);
        for (int k = firstRow; k < lastRow; ++k) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int j = firstColumn; j <= lastColumn; ++j) {
                for (int row : {k, k + 1}) {
                    const double value = data[size_t(row) * size_t(columns) + size_t(j)];
                    if (std::fabs(value - blank) < 1e-20) {
                        glEnd();
                        glBegin(GL_TRIANGLE_STRIP);
                        continue;
                    }
                    glTexCoord2d(double(j - c0) / (c1 - c0), 1.0 - double(row - r0) / (r1 - r0));
                    glVertex3d(j * dx, row * dy, value - m_origin[2]);
                }
            }
            glEnd();
        }
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glEndList();
    SetObjectListID(list);
    setLimitInvalid();
    return true;
}

void OvGlTextSurfaceBuilder::Draw()
{
    if (GetObjectListID() == 0)
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    // The list holds vertices about the local origin: placed by the exact camera matrix
    // when the current one is its GL form, so the origin cancels in double precision.
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    const double* base = current;
    if (auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager())) {
        const double* exact = scene->GetCamera()->GetModelViewMatrix();
        bool same = true;
        for (int i = 0; i < 16 && same; ++i)
            same = float(current[i]) == float(exact[i]);
        if (same)
            base = exact;
    }
    const double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, m_origin[0], m_origin[1], m_origin[2], 1};
    double placed[16];
    OvGlCamera::MultMatrix(base, shift, placed);
    glPushMatrix();
    glLoadMatrixd(placed);
    OvGlBuilder::Draw();
    glPopMatrix();
}
