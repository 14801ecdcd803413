/*
 * Carries one trace from request to project. Prepare copies the task's levels and the source's
 * name, id and data into members in the calling thread; run then calls TraceNow in the worker,
 * which builds a contour from those members; slotHandOver files it under its source. Subclasses
 * supply takeSnapshot and traceLevels. The worker reads the members without a lock, so Prepare has
 * to finish before the thread starts.
 */
#include "OvContourTracerThread.h"

#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvEventsLog.h"
#include "OvObjNode.h"
#include "OvProject.h"
#include "OvTaskTraceContourParam.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

OvContourTracerThread::OvContourTracerThread(QObject* parent) : OvDataLoadThread(parent)
{
    // The signal is emitted from the worker while this object lives in the thread that created it,
    // so Qt's automatic connection queues the call and the slot runs there.
    connect(this, &OvContourTracerThread::sigContourTraced, this, &OvContourTracerThread::slotHandOver);
}

OvContourTracerThread::~OvContourTracerThread() = default;

bool OvContourTracerThread::StartTracing(OvTaskTraceContourParam* parameter)
{
    if (!Prepare(parameter))
        return false;
    start(QThread::InheritPriority);
    return true;
}

bool OvContourTracerThread::Prepare(OvTaskTraceContourParam* parameter)
{
    if (!parameter || !parameter->IsParamValid())
        return false;
    OvObjNode* node = parameter->GetSourceNode();
    OvObject* source = node ? node->GetEmbedObject() : nullptr;
    if (!source)
        return false;
    m_levels = parameter->m_levels;
    m_sourceName = source->GetName();
    m_sourceId = source->GetID();
    if (!takeSnapshot(source))
        return false;
    // Set only once takeSnapshot has succeeded, since TraceNow refuses to work without it.
    m_hasSnapshot = true;
    return true;
}

void OvContourTracerThread::run()
{
    if (OvObject* contour = TraceNow()) {
        // Qt lets an object be moved only from the thread it lives in, so the worker does it,
        // before anyone else receives the pointer.
        if (QCoreApplication* app = QCoreApplication::instance())
            contour->moveToThread(app->thread());
        emit sigContourTraced(contour);
    }
}

OvObject* OvContourTracerThread::TraceNow()
{
    if (!m_hasSnapshot || m_levels.empty())
        return nullptr;
    // Cleared before the work because a tracer may use up its copied data; another call returns
    // null until Prepare runs again.
    m_hasSnapshot = false;
    OvContourCurveData curves;
    if (!traceLevels(curves) || interrupted())
        return nullptr;
    emit sigProcessPercent(0, tr("Creating Object..."));
    auto contour = std::make_unique<OvContour>();
    contour->SetID(OvObject::CreateUniqueID());
    contour->SetName(m_sourceName + QStringLiteral("_Contour"));
    if (auto* info = dynamic_cast<OvContourInfo*>(contour->GetDataObjInfo())) {
        info->limit = m_extent;
        // The range covers both data and levels: values 0 to 50 with levels 10 to 60 give 0 to 60.
        // The levels were checked to be non-empty above, so both iterators can be read.
        const auto range = std::minmax_element(m_levels.begin(), m_levels.end());
        info->dataMin = std::min(m_valueMin, *range.first);
        info->dataMax = std::max(m_valueMax, *range.second);
    }
    if (!contour->SetContourCurves(curves)) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Faile to save contour curves data."));
        return nullptr;
    }
    return contour.release();
}

void OvContourTracerThread::reportNoValidValue() const
{
    OutputEventsLog(OvEventsLog::eWarning,
                    tr("The surface \"%1\" has no valid value: there is nothing to contour.").arg(m_sourceName));
}

void OvContourTracerThread::slotHandOver(OvObject* contour)
{
    if (!IsProjectOpen()) {
        DropForClosedProject(contour);
        return;
    }
    OvProject* project = GetProject();
    // Looked up by id, since the source may have been deleted during the run and a kept pointer
    // would dangle.
    OvDataObject* source = project ? project->FindDataObj(m_sourceId) : nullptr;
    if (!source) {
        // The source went while the thread ran: nothing to file the contour under, and the
        // project, which never held it, is not changed by its going.
        const OvDataObject::ReadingScope unchanged;
        delete contour;
        return;
    }
    emit sigSubCreatedObject(contour, source);
}
