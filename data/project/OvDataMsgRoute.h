#pragma once

#include "OvMessageRoute.h"

#include <QString>

#include <atomic>
#include <memory>

class OvProject;

// The data layer of the message route: it owns the current project and its
// modified flag, and removes a data object from the project when its removal
// is announced. Worker threads set the flag, so it is atomic.
class OvDataMsgRoute : public OvMessageRoute
{
public:
    OvDataMsgRoute();
    ~OvDataMsgRoute() override;

    OvProject* GetProject() const { return m_pProject.get(); }
    // Takes ownership; the previous project is deleted.
    void SetProject(OvProject* project);

    void SetModifiedFlag(bool modified) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }

    // Message 4 (data: a pointer to the removed object's id) removes the object from the project.
    void UpdateAllView(void* sender, EUpdateMessage message, void* data) override;

private:
    std::unique_ptr<OvProject> m_pProject;
    std::atomic<bool> m_bModified{false};
};

void SetModifiedFlag(bool modified);

// Names of a data object's files in the current project's folder; empty without a project.
QString GetDataObjectFileName(qint64 id);
QString GetDataObjectInfoFileName(qint64 id);
// A name for new bulk data: ".tmp", or the first free "<k>.tmp"; no file is created.
QString CreateTempDataFileName(qint64 id);
// The base every side file of the object shares: folder + "ov" + project id + "_" + id.
QString GetDataObjectFileBaseName(qint64 id);
