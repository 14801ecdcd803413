#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons and images are plain files in the folder "icon" beside the executable
// (or, failing that, in the working folder), looked up by a short name.

// The icon folder with a trailing slash.
QString GetImagePath();
// The icon folder followed by name, unchanged (no extension is added).
QString GetImageName(const QString& name);
// The icons and pixmap of the files name + ".ico" / ".png"; empty when the file
// is missing, unreadable or not a regular file.
QIcon GetOvIcon(const QString& name);
QIcon GetPngIcon(const QString& name);
QPixmap GetPngPixmap(const QString& name);

// The image folder relative to a folder one level below the application's.
class OvImageResource
{
public:
    OvImageResource() = default;
    OvImageResource(const OvImageResource&) {}
    OvImageResource& operator=(const OvImageResource&) { return *this; }
    virtual ~OvImageResource() = default;

    static QString GetImagePath();
    static QString GetImageName(const QString& name);
};
