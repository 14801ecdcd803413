/*
 * Reads a text grid file in a worker thread and hands the new surface over, and writes text grids
 * in the calling thread. StartWithParameter copies the parameter and starts run(), which picks the
 * DSAA reader, with its geometry from the parameter, or the factory's reader, with its geometry
 * from the file. Both end by moving the surface to the application's thread and emitting
 * sigSurfaceRead, whose slot finds the parent and passes the surface on. Format and parent ID have
 * to be set before the start; the writers use neither.
 */
#include "OvTextFileLoadThread.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvDsaaGridFormat.h"
#include "OvEventsLog.h"
#include "OvGridFormats.h"
#include "OvGridSurfaceFactory.h"
#include "OvProject.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

#include <memory>

OvTextFileLoadThread::OvTextFileLoadThread(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Surface Load"));
    SetDescription(tr("Read text format surface file and create surface data object."));
    // The default connection type is settled at each emit: run() emits from the worker, so the
    // call is queued to the thread this object lives in.
    connect(this, &OvTextFileLoadThread::sigSurfaceRead, this, &OvTextFileLoadThread::slotHandOverSurface);
}

OvTextFileLoadThread::~OvTextFileLoadThread() = default;

bool OvTextFileLoadThread::StartWithParameter(OvTaskParameter* parameter)
{
    // The cast gives null for a null pointer as well as for another class, so one test covers
    // both.
    auto* param = dynamic_cast<OvTaskSurfaceLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    // Copied before start(), because run() reads m_param without a lock.
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvTextFileLoadThread::run()
{
    if (!m_bHasParam)
        return;
    emit sigProcessPercent(0, tr("Started reading file"));
    if (m_nFormat == OvDlgSurfaceFormatSelect::GS_ASCII_DSAA)
        ReadDsaaFile();
    else if (OvGridFormats::IsGridFormat(m_nFormat) && !OvGridFormats::IsBinary(m_nFormat))
        ReadGridFile();
}

bool OvTextFileLoadThread::ReadGridFile()
{
    QStringList messages;
    std::unique_ptr<OvSurface> surface =
        OvGridSurfaceFactory::Read(m_nFormat, m_param.m_strFileName, m_param.GetName(),
                                   [this](int percent) {
                                       // The callback has two jobs: it passes the percentage on,
                                       // and its result tells the reader whether to continue. An
                                       // interruption request turns it false, which stops the
                                       // read.
                                       ReportPercent(percent);
                                       return !isInterruptionRequested();
                                   },
                                   messages);
    for (const QString& message : messages)
        OutputEventsLog(OvEventsLog::eCritical, message);
    // Asks once more about an interruption, as one may arrive after the last progress call; the
    // unique_ptr then frees the finished surface.
    if (!surface || isInterruptionRequested())
        return false;
    // Qt lets an object be moved only from the thread it currently belongs to, so the worker has
    // to do this itself. After the move it must no longer work on the surface.
    if (QCoreApplication* app = QCoreApplication::instance())
        surface->moveToThread(app->thread());
    // From here the receiver of the raw pointer is responsible for the surface; the worker keeps
    // nothing.
    emit sigSurfaceRead(surface.release());
    return true;
}

bool OvTextFileLoadThread::ReadDsaaFile()
{
    const QString fileName = m_param.m_strFileName;
    OvTDataMatrix2D<double> values;
    QString error;
    // The node counts come from the parameter, so the load page must have filled them in for this
    // same file.
    const bool read = OvDsaaGridFormat::ReadValues(
        fileName, m_param.m_nColCount, m_param.m_nRowCount, values, error, [this](int percent) {
            ReportPercent(percent);
            return !isInterruptionRequested();
        });
    if (!read) {
        if (!error.isEmpty())
            OutputEventsLog(OvEventsLog::eCritical, error);
        return false;
    }
    double zMin = m_param.m_dZMin, zMax = m_param.m_dZMax;
    // Works on local copies of the z range, so m_param keeps what the page read. Range, values and
    // blank go into the surface only after this call, which keeps the three in step.
    const double blank = OvDsaaGridFormat::SettleBlankValue(values, zMin, zMax);

    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(m_param.GetName());
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = values.cols;
    info->rowCount = values.rows;
    info->xMin = m_param.m_dXMin;
    info->yMin = m_param.m_dYMin;
    info->xMax = m_param.m_dXMax;
    info->yMax = m_param.m_dYMax;
    info->dataMin = zMin;
    info->dataMax = zMax;
    // Columns run along x and rows along y from the lower left corner. For x from 0 to 300 and y
    // from 0 to 200 the column end is (300, 0) and the row end (0, 200).
    info->originX = m_param.m_dXMin;
    info->originY = m_param.m_dYMin;
    info->colEndX = m_param.m_dXMax;
    info->colEndY = m_param.m_dYMin;
    info->rowEndX = m_param.m_dXMin;
    info->rowEndY = m_param.m_dYMax;
    info->limit.SetLimit(m_param.m_dXMin, m_param.m_dYMin, zMin, m_param.m_dXMax, m_param.m_dYMax, zMax);
    surface->SetInvalidValue(blank);
    if (!surface->SetGridDataArray(values)) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to store the values of surface file [%1].").arg(fileName));
        return false;
    }
    // The last point where a stop request still counts: the surface is dropped here, while past it
    // the handover goes through.
    if (isInterruptionRequested())
        return false;
    if (QCoreApplication* app = QCoreApplication::instance())
        surface->moveToThread(app->thread());
    emit sigSurfaceRead(surface.release());
    return true;
}

void OvTextFileLoadThread::slotHandOverSurface(OvObject* surface)
{
    OvProject* project = GetProject();
    // The parent is kept as an ID and looked up only now, so an object removed during the read
    // leaves no stale pointer behind. With ID 0 or no project the parent stays null.
    OvDataObject* parent = project && m_nParentID != 0 ? project->FindDataObj(m_nParentID) : nullptr;
    emit sigSubCreatedObject(surface, parent);
}

bool OvTextFileLoadThread::ExportToFile(OvSurface* surface, const QString& fileName, int format)
{
    switch (format) {
    case OvDlgSurfaceFormatSelect::GS_ASCII_DSAA:
        return WriteDsaaFile(surface, fileName);
    case OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII:
    case OvDlgSurfaceFormatSelect::Zmap_Grid_ASCII:
    case OvDlgSurfaceFormatSelect::Irap_Classic_ASCII:
    case OvDlgSurfaceFormatSelect::Irap_Rms_ASCII:
    case OvDlgSurfaceFormatSelect::EarthVison_Grid_ASCII:
        return OvGridSurfaceFactory::Export(surface, fileName, format);
    case OvDlgSurfaceFormatSelect::Scattered_Points_ASCII_XYZ:
        return true;
    default:
        return false;
    }
}

bool OvTextFileLoadThread::WriteDsaaFile(OvSurface* surface, const QString& fileName)
{
    if (!surface)
        return false;
    OvTDataMatrix2D<double> values;
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    // Values that do not fit the surface's own geometry are refused before the writer is called,
    // so an existing file is left as it was.
    if (!info || !surface->GetGridDataArray(values) || values.cols != info->colCount ||
        values.rows != info->rowCount)
        return false;
    QString error;
    if (OvDsaaGridFormat::Write(fileName, values, *info, error))
        return true;
    OutputEventsLog(OvEventsLog::eCritical, error);
    return false;
}
