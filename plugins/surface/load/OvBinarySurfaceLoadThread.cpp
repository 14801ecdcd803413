/*
 * Loads a binary grid in a worker thread and hands the finished surface to the GUI thread, where
 * its parent is looked up. m_nFormat must be set before StartWithParameter, since run reads it in
 * the worker and does nothing further unless it is a binary format. The export entry uses neither
 * the thread nor its stored settings.
 */
#include "OvBinarySurfaceLoadThread.h"

#include "OvEventsLog.h"
#include "OvGridFormats.h"
#include "OvGridSurfaceFactory.h"
#include "OvProject.h"
#include "OvSurface.h"

#include <QCoreApplication>

OvBinarySurfaceLoadThread::OvBinarySurfaceLoadThread(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Surface Load"));
    SetDescription(tr("Read binary surface file and create surface data object."));
    connect(this, &OvBinarySurfaceLoadThread::sigSurfaceRead, this, &OvBinarySurfaceLoadThread::slotHandOverSurface);
}

OvBinarySurfaceLoadThread::~OvBinarySurfaceLoadThread() = default;

bool OvBinarySurfaceLoadThread::StartWithParameter(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskSurfaceLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvBinarySurfaceLoadThread::run()
{
    if (!m_bHasParam)
        return;
    emit sigProcessPercent(0, tr("Started reading file"));
    if (OvGridFormats::IsBinary(m_nFormat))
        ReadBinaryFile();
}

bool OvBinarySurfaceLoadThread::ReadBinaryFile()
{
    QStringList messages;
    // The callback both reports the percentage and returns false once interruption is requested.
    std::unique_ptr<OvSurface> surface =
        OvGridSurfaceFactory::Read(m_nFormat, m_param.m_strFileName, m_param.GetName(),
                                   [this](int percent) {
                                       ReportPercent(percent);
                                       return !isInterruptionRequested();
                                   },
                                   messages);
    // Messages are logged before the result is tested, so they appear even when no surface came
    // back.
    for (const QString& message : messages)
        OutputEventsLog(OvEventsLog::eCritical, message);
    // A surface finished just as the run was cancelled is deleted by its unique_ptr and not
    // announced.
    if (!surface || isInterruptionRequested())
        return false;
    // Must run in this thread, which the surface still belongs to, and before the pointer is
    // passed on.
    if (QCoreApplication* app = QCoreApplication::instance())
        surface->moveToThread(app->thread());
    emit sigSurfaceRead(surface.release());
    return true;
}

void OvBinarySurfaceLoadThread::slotHandOverSurface(OvObject* surface)
{
    OvProject* project = GetProject();
    // With id 0, or an id that is not found, the surface is reported with a null parent.
    OvDataObject* parent = project && m_nParentID != 0 ? project->FindDataObj(m_nParentID) : nullptr;
    emit sigSubCreatedObject(surface, parent);
}

bool OvBinarySurfaceLoadThread::ExportToFile(OvSurface* surface, const QString& fileName, int format)
{
    return OvGridFormats::IsBinary(format) && OvGridSurfaceFactory::Export(surface, fileName, format);
}
