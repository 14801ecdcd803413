#pragma once

#include <QListWidgetItem>

// A recent project in the start page's list: shown by its base name, it keeps the full path.
class OvStartRecentListItem : public QListWidgetItem
{
public:
    explicit OvStartRecentListItem(const QString& path, QListWidget* list = nullptr);

    QString GetProjectPath() const { return m_strPath; }

private:
    QString m_strPath;
};
