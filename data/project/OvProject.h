#pragma once

#include "Ov3DLimit.h"
#include "Ov3DPoint.h"
#include "OvObject.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class OvDataObject;
class OvDataObjectsManager;
class OvEventsLogManager;

// The open project: its file, folder and id (which names every object file and
// side file), its objects and events log, and the files the next save deletes.
class OvProject : public OvObject
{
public:
    explicit OvProject(const QString& fileName = QString());
    ~OvProject() override;

    OvProject(const OvProject&) = delete;
    OvProject& operator=(const OvProject&) = delete;

    void SetProjectFileName(const QString& fileName) { m_strFileName = fileName; }
    QString GetProjectFileName() const { return m_strFileName; }
    QString GetProjectFileBaseName() const;
    // The folder of the project's files, ending with a separator.
    QString GetProjectPath() const;
    // The folder for files of a project not saved yet (created when missing), ending with a separator.
    QString GetTempProjectPath() const;
    QDateTime GetCreateDateTime() const { return m_createTime; }
    // A number no other project object of this run has had, a reopened project included: the
    // work started in a project knows from it whether that project is still the open one.
    quint64 GetSession() const { return m_nSession; }
    // "ov<project id>_": the start of the name of every file the project keeps beside its
    // project file (object, info, side, view-info and window files).
    static QString FilePrefix(qint64 projectId);

    void SetProjectLimit(const Ov3DLimit& limit);
    bool GetProjectLimit(Ov3DLimit& limit) const;
    void SetOrignalPoint(const Ov3DPoint& point);
    Ov3DPoint GetOrignalPoint() const { return m_origin; }
    bool IsOrignalPointLocked() const { return m_bOriginLocked; }

    OvEventsLogManager* GetEventsLogManager();
    OvDataObjectsManager* GetDataObjectManager();

    bool AddDataObj(OvDataObject* object);
    bool EraseDataObj(OvDataObject* object);
    bool EraseDataObj(qint64 id);
    OvDataObject* FindDataObj(qint64 id);
    // Erases the object and schedules its object file, info file and side files for deletion.
    bool RemoveDataObj(qint64 id);
    bool RemoveDataObj(OvDataObject* object);

    void RegisterToBeDeletedFile(const QString& path);
    void RegisterToTempAddedFile(const QString& path);
    QStringList GetToBeDeletedFiles() const { return m_toDelete; }
    QStringList GetTempAddedFiles() const { return m_tempFiles; }

    // Storing writes every object in memory; it returns false when any object could
    // not be written. The scheduled files stay until a save takes them.
    bool Serialize(OrveArchive& ar) override;
    // Forgets the files scheduled by removals, once a save has taken them: removed them with
    // the project file that no longer names them, or kept them for another project file that does.
    void ClearScheduledFiles();

    // The folder for projects never saved: <temp>/orve-<uid>/tempprjfiles/<pid>/. Ids are
    // seeded from the clock, so two instances started in the same second would name
    // their files alike; each process keeps its own folder.
    static QString UserTempProjectsPath();

private:
    QString m_strFileName;
    QStringList m_toDelete;
    QStringList m_tempFiles;
    std::unique_ptr<OvDataObjectsManager> m_pObjectsManager;
    std::unique_ptr<OvEventsLogManager> m_pEventsLogManager;
    QDateTime m_createTime;
    quint64 m_nSession = 0;
    Ov3DLimit m_limit;
    bool m_bLimitValid = false;
    Ov3DPoint m_origin;
    bool m_bOriginLocked = false;
};

OvProject* GetProject();
