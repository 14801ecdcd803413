/*
 * Reads a text file into a polyline object on a worker thread and hands the object over in the
 * thread this QThread object lives in. StartThread copies the parameter and starts run, which
 * reads the points, builds the object and emits sigPolylineRead; slotHandOverPolyline then looks
 * up the parent and emits sigSubCreatedObject. The target id is read only in that last step.
 */
#include "OvThreadPolylineLoader.h"

#include "OvEventsLog.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineTextReader.h"
#include "OvProject.h"

#include <QCoreApplication>

#include <memory>

OvThreadPolylineLoader::OvThreadPolylineLoader(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Polyline Reader"));
    SetDescription(tr("Read polyline and create polyline object."));
    // Sender and receiver are the same object, but run emits from the worker thread, so the
    // default connection queues the call to the thread the object lives in.
    connect(this, &OvThreadPolylineLoader::sigPolylineRead, this, &OvThreadPolylineLoader::slotHandOverPolyline);
}

OvThreadPolylineLoader::~OvThreadPolylineLoader() = default;

bool OvThreadPolylineLoader::StartThread(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskPolylineLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvThreadPolylineLoader::run()
{
    if (!m_bHasParam)
        return;
    const QString fileName = m_param.m_strFileName;
    OvPolylineTextReader::Result result;
    QString error;
    const bool read = OvPolylineTextReader::Read(
        m_param, result, error,
        [this](qint64 lines) { emit sigProcessMessage(tr("Reading File...,%1 lines read.").arg(lines)); },
        [this] { return !isInterruptionRequested(); });
    // An empty error means the read was stopped on request, which ends the run without a log
    // entry.
    if (!read) {
        if (!error.isEmpty())
            OutputEventsLog(OvEventsLog::eCritical, error);
        return;
    }
    if (result.skipped > 0)
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("%1 lines of file [%2] were skipped: too few fields, a field that is no number, "
                           "or too long.")
                            .arg(result.skipped)
                            .arg(fileName));
    if (result.points.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No polyline point was read from file [%1].").arg(fileName));
        return;
    }
    emit sigProcessPercent(100, tr("Creating Object"));
    auto polyline = std::make_unique<OvPolylineObj>();
    polyline->SetID(OvObject::CreateUniqueID());
    polyline->SetName(m_param.GetName());
    *polyline->GetPolyline() = result.points;
    auto* info = dynamic_cast<OvPolylineObjInfo*>(polyline->GetDataObjInfo());
    if (!info)
        return;
    info->limit.SetLimit(result.limit);
    // The value range is the range of z: points with z from -5 to 12 give dataMin -5 and dataMax
    // 12.
    info->dataMax = result.limit.GetMaxZ();
    info->dataMin = result.limit.GetMinZ();
    // Up to the release below, an early return lets the unique_ptr delete the polyline.
    if (isInterruptionRequested())
        return;
    // Qt lets an object be moved only by the thread it lives in, so the worker that made the
    // polyline has to push it over before handing it out.
    if (QCoreApplication* app = QCoreApplication::instance())
        polyline->moveToThread(app->thread());
    emit sigPolylineRead(polyline.release());
    emit sigProcessMessage(tr("Finished Reading File."));
}

void OvThreadPolylineLoader::slotHandOverPolyline(OvObject* polyline)
{
    OvProject* project = GetProject();
    OvDataObject* parent = project && m_nTargetObjID != 0 ? project->FindDataObj(m_nTargetObjID) : nullptr;
    emit sigSubCreatedObject(polyline, parent);
}
