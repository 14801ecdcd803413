/*
 * Builds a list row from a project path, showing the file name without its last suffix: "a.b.ext"
 * appears as "a.b".
 */
#include "OvStartRecentListItem.h"

#include <QFileInfo>

OvStartRecentListItem::OvStartRecentListItem(const QString& path, QListWidget* list)
    : QListWidgetItem(QFileInfo(path).completeBaseName(), list), m_strPath(path)
{
}
