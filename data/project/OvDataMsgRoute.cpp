/*
 * Connects the message route to the current project and derives the file names of data objects
 * from it. The free functions look the project up through the global route, so the names depend on
 * which project is set at the time of the call.
 */
#include "OvDataMsgRoute.h"

#include "OvProject.h"

#include <QFileInfo>

OvDataMsgRoute::OvDataMsgRoute() = default;

OvDataMsgRoute::~OvDataMsgRoute()
{
    m_pProject.reset();
}

void OvDataMsgRoute::SetProject(OvProject* project)
{
    // Setting the current project again must do nothing: reset() with the pointer it already holds
    // would delete the project still in use.
    if (project != m_pProject.get())
        m_pProject.reset(project);
}

void OvDataMsgRoute::UpdateAllView(void* sender, EUpdateMessage message, void* data)
{
    // The base class gets the message while the project still holds the object; the removal below
    // deletes it.
    OvMessageRoute::UpdateAllView(sender, message, data);
    if (message == eRemoveDataObject && m_pProject && data)
        m_pProject->RemoveDataObj(*static_cast<qint64*>(data));
}

void SetModifiedFlag(bool modified)
{
    if (auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute()))
        route->SetModifiedFlag(modified);
}

QString GetDataObjectFileBaseName(qint64 id)
{
    OvProject* project = GetProject();
    if (!project)
        return QString();
    return project->GetProjectPath() + OvProject::FilePrefix(project->GetID()) + QString::number(id);
}

QString GetDataObjectFileName(qint64 id)
{
    const QString base = GetDataObjectFileBaseName(id);
    return base.isEmpty() ? base : base + QStringLiteral(".ovobj");
}

QString GetDataObjectInfoFileName(qint64 id)
{
    const QString base = GetDataObjectFileBaseName(id);
    return base.isEmpty() ? base : base + QStringLiteral(".obinfo");
}

QString CreateTempDataFileName(qint64 id)
{
    const QString base = GetDataObjectFileBaseName(id);
    if (base.isEmpty())
        return base;
    for (int k = 0; k <= 99999; ++k) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the folder name
        // is left alone.
        const QString candidate = k == 0 ? base + QStringLiteral(".tmp") : QStringLiteral("%1%2.tmp").arg(base, QString::number(k));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return base + QStringLiteral(".tmp");
}
