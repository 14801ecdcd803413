/*
 * Loads a text grid on a worker thread and turns it into an electric section object. StartThread
 * copies the parameter and starts run, which calls ReadSection, moves the result to the
 * application's thread and emits sigSectionRead. slotHandOverSection then looks up the parent
 * object and passes both on. ReadSection is static and takes all its input as arguments, so it
 * works without a running thread.
 */
#include "OvElectricSectionTextFileLoadThread.h"

#include "OvDsaaGridFormat.h"
#include "OvElectricProspectSection.h"
#include "OvElectricProspectSectionInfo.h"
#include "OvEventsLog.h"
#include "OvProject.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

OvElectricSectionTextFileLoadThread::OvElectricSectionTextFileLoadThread(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Surface Load"));
    SetDescription(tr("Read text format surface file and create surface data object."));
    // This object lives in the thread that created it, so a signal emitted from run is queued and
    // the project lookup happens in the creator's thread, not in the worker.
    connect(this, &OvElectricSectionTextFileLoadThread::sigSectionRead, this,
            &OvElectricSectionTextFileLoadThread::slotHandOverSection);
}

OvElectricSectionTextFileLoadThread::~OvElectricSectionTextFileLoadThread() = default;

bool OvElectricSectionTextFileLoadThread::StartThread(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvElectricSectionTaskLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    // The worker reads this copy, so the caller may change or delete its parameter once
    // StartThread has returned.
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvElectricSectionTextFileLoadThread::run()
{
    if (!m_bHasParam)
        return;
    emit sigProcessPercent(0, tr("Started reading file"));
    // The callback answers false once an interruption is requested; the test after the read also
    // drops a section finished despite such a request.
    std::unique_ptr<OvElectricProspectSection> section = ReadSection(m_param, [this](int percent) {
        ReportPercent(percent);
        return !isInterruptionRequested();
    });
    if (!section || isInterruptionRequested())
        return;
    // Qt lets an object be pushed only from the thread it lives in, so the move has to happen
    // here, before the pointer leaves run.
    if (QCoreApplication* app = QCoreApplication::instance())
        section->moveToThread(app->thread());
    emit sigSectionRead(section.release());
}

void OvElectricSectionTextFileLoadThread::slotHandOverSection(OvObject* section)
{
    OvProject* project = GetProject();
    // With no project or a target ID of 0 the parent is null, and the section is still announced.
    OvDataObject* parent = project && m_nTargetObjectID != 0 ? project->FindDataObj(m_nTargetObjectID) : nullptr;
    emit sigSubCreatedObject(section, parent);
}

double OvElectricSectionTextFileLoadThread::FindGridBlankValue(const double* values, double a, double b,
                                                                size_t count)
{
    // The product is positive only when a value lies on the same side of both bounds. For bounds
    // 10 and 50, 60 gives 50 * 10 = 500 and is returned, while 30 gives -400; a value equal to a
    // bound gives 0 and counts as inside.
    for (size_t i = 0; i < count; ++i)
        if ((values[i] - a) * (values[i] - b) > 0)
            return values[i];
    return 1.70141e38;
}

std::unique_ptr<OvElectricProspectSection>
OvElectricSectionTextFileLoadThread::ReadSection(OvElectricSectionTaskLoaderParam param,
                                                 const std::function<bool(int)>& progress)
{
    // An empty file is no section and no error.
    if (QFileInfo(param.m_strFileName).exists() && QFileInfo(param.m_strFileName).size() == 0)
        return nullptr;
    OvTDataMatrix2D<double> values;
    QString error;
    if (!OvDsaaGridFormat::ReadValues(param.m_strFileName, param.m_nCols, param.m_nRows, values, error,
                                      progress)) {
        if (!error.isEmpty())
            OutputEventsLog(OvEventsLog::eCritical, error);
        return nullptr;
    }
    const size_t count = values.GetCellCount();
    std::vector<double> data(values.data.get(), values.data.get() + count);
    const double blank = FindGridBlankValue(data.data(), param.m_dValueMax, param.m_dValueMin, count);

    auto section = std::make_unique<OvElectricProspectSection>();
    section->SetID(OvObject::CreateUniqueID());
    section->SetName(param.GetName());
    OvElectricProspectSectionInfo* info = section->GetElectricSectionObjInfo();
    if (!info)
        return nullptr;
    info->cols = qint32(param.m_nCols);
    info->rows = qint32(param.m_nRows);
    double xMin = param.m_dLengthMin, xMax = param.m_dLengthMax;
    double yMin = param.m_dDepthMin, yMax = param.m_dDepthMax;
    info->controlPoints.clear();
    // Two or more control points replace the length and depth ranges as the x and y limits. The
    // reversed start values let the first point set both ends: (0, 5) and (100, 20) give x 0 to
    // 100 and y 5 to 20.
    if (param.m_controlPoints.size() >= 2) {
        xMin = yMin = 1e30;
        xMax = yMax = -1e30;
        for (const Ov2DPoint& p : param.m_controlPoints) {
            info->controlPoints.push_back(p);
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
    } else {
        info->controlPoints = {Ov2DPoint(param.m_dLengthMin, 0), Ov2DPoint(param.m_dLengthMax, 0)};
    }
    info->controlPointCount = qint32(info->controlPoints.size());
    info->dataMin = param.m_dValueMin;
    info->dataMax = param.m_dValueMax;
    info->invalidValue = blank;
    info->limit.SetLimit(xMin, yMin, param.m_dDepthMin, xMax, yMax, param.m_dDepthMax);
    // The vector is moved from here, so the blank value has to be found before this call.
    section->SetSectionData(std::move(data));
    return section;
}
