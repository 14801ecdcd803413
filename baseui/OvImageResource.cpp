/*
 * Turns a short icon name into a path or a loaded image. The icon and pixmap loaders add an
 * extension and share one lookup, which decides file by file between the folder beside the
 * executable and the working folder. The free GetImagePath() instead settles on a whole folder
 * without looking for a particular file in it. The static functions of the class build on a fixed
 * relative path and check nothing on disk.
 */
#include "OvImageResource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

const QString kIconFolder = QStringLiteral("icon/");

QString ApplicationIconFolder()
{
    // Qt knows the executable's folder only once an application object exists; the empty result
    // sends callers on to the working folder.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kIconFolder;
}

bool IsReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// The file of that name in the icon folder beside the executable, else in the
// working folder; empty when neither holds a readable regular file, so that
// nothing but image files reaches the decoders.
QString FindImageFile(const QString& fileName)
{
    const QString besideApplication = ApplicationIconFolder();
    if (!besideApplication.isEmpty() && IsReadableFile(besideApplication + fileName))
        return besideApplication + fileName;
    if (IsReadableFile(kIconFolder + fileName))
        return kIconFolder + fileName;
    return QString();
}

OvImageResource s_imageResource;

} // namespace

QString GetImagePath()
{
    const QString besideApplication = ApplicationIconFolder();
    if (!besideApplication.isEmpty() && QFileInfo(besideApplication).isDir())
        return besideApplication;
    return kIconFolder;
}

QString GetImageName(const QString& name)
{
    return GetImagePath() + name;
}

QIcon GetOvIcon(const QString& name)
{
    const QString file = FindImageFile(name + QStringLiteral(".ico"));
    return file.isEmpty() ? QIcon() : QIcon(file);
}

QIcon GetPngIcon(const QString& name)
{
    // A missing file gives a null icon, which callers can test with isNull().
    const QString file = FindImageFile(name + QStringLiteral(".png"));
    return file.isEmpty() ? QIcon() : QIcon(file);
}

QPixmap GetPngPixmap(const QString& name)
{
    const QString file = FindImageFile(name + QStringLiteral(".png"));
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

QString OvImageResource::GetImagePath()
{
    return QStringLiteral("../icon/");
}

QString OvImageResource::GetImageName(const QString& name)
{
    return GetImagePath() + name;
}
