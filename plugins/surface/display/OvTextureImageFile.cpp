#include "OvTextureImageFile.h"

#include "OvPlainFile.h"
#include "OvTextureSurfaceImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

// Pictures with more pixels than this are not read at full size.
constexpr qint64 kMaxImagePixels = qint64(1) << 28;

QSize fitted(const QSize& size, int maxSide)
{
    return size.scaled(std::min(size.width(), maxSide), std::min(size.height(), maxSide), Qt::KeepAspectRatio);
}

} // namespace

QImage OvTextureImageFile::Read(const QString& fileName, int maxSide, QString* why)
{
    QString problem;
    QImage image;
    QFile file;
    if (fileName.isEmpty()) {
        problem = QCoreApplication::translate("OvTextureImageFile", "no file is named");
    } else if (OvPlainFile::OpenForReading(file, fileName, &problem)) {
        QImageReader reader(&file);
        const QSize size = reader.size();
        const bool larger = size.isValid() && maxSide > 0 && (size.width() > maxSide || size.height() > maxSide);
        if (larger)
            reader.setScaledSize(fitted(size, maxSide));
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxImagePixels)
            problem = QCoreApplication::translate("OvTextureImageFile", "the picture of %1 x %2 pixels is too large")
                          .arg(size.width())
                          .arg(size.height());
        else
            image = reader.read();
        if (image.isNull() && problem.isEmpty())
            problem = reader.errorString();
        // A picture whose size was not known before it was read is scaled once it is.
        if (maxSide > 0 && (image.width() > maxSide || image.height() > maxSide))
            image = image.scaled(fitted(image.size(), maxSide), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull() && why)
        *why = problem;
    return image;
}

QString OvTextureImageFile::PathOf(const OvTextureSurfaceImage& image)
{
    const QString path = image.GetImageFilePath();
    if (!path.isEmpty())
        return path;
    QString name = image.GetImageName();
    // A name by drive or backslashes was written on Windows and names no file here: what was
    // looked for is the picture in the project folder, and a refusal names that.
    const bool windowsName = name.contains(QLatin1Char('\\')) ||
                             (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter());
    const QString inProject = image.GetProjectFilePath();
    if (windowsName && !inProject.isEmpty())
        return inProject;
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
