/*
 * Reads the text file in a worker thread, builds one surface per value column that has valid
 * values, and passes them to the GUI thread to be placed in the project. StartWithParameter copies
 * the settings and starts run, which emits sigSurfaceRead for a finished surface;
 * slotHandOverSurface then finds or makes the parent and reports both onward. The parent id is
 * shared between hand-overs, so surfaces of one run can end up under the same folder.
 */
#include "OvThreadIrregularSurfaceLoader.h"

#include "OvEventsLog.h"
#include "OvFolderObject.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvIrreSurfaceTextReader.h"
#include "OvProject.h"

#include <QCoreApplication>

#include <memory>

OvThreadIrregularSurfaceLoader::OvThreadIrregularSurfaceLoader(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Irregular Surface Load"));
    SetDescription(tr("Read text format irregular surface file and create irregular surface data object."));
    // The thread object belongs to the thread that created it, not to the one running run(). The
    // default connection is therefore queued when run() emits, and the slot executes in the
    // creating thread.
    connect(this, &OvThreadIrregularSurfaceLoader::sigSurfaceRead, this,
            &OvThreadIrregularSurfaceLoader::slotHandOverSurface);
}

OvThreadIrregularSurfaceLoader::~OvThreadIrregularSurfaceLoader() = default;

bool OvThreadIrregularSurfaceLoader::StartWithParameter(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskIrreSurfaceLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    // The copy has to be complete before start(), because run() reads m_param from the other
    // thread.
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvThreadIrregularSurfaceLoader::run()
{
    if (!m_bHasParam)
        return;
    const QString fileName = m_param.m_strFileName;
    OvIrreSurfaceTextReader reader(m_param);
    OvIrreSurfaceTextReader::Result result;
    QString error;
    // The callback reports progress and also carries cancellation: returning false asks the reader
    // to stop.
    const bool read = reader.Read(result, error, [this](qint64 row) {
        emit sigProcessMessage(tr("Reading File...,%1 rows read.").arg(row));
        return !isInterruptionRequested();
    });
    // Tested before the read result, so a cancelled run ends quietly instead of logging an error.
    if (isInterruptionRequested())
        return;
    if (!read) {
        OutputEventsLog(OvEventsLog::eCritical, error);
        return;
    }
    if (result.skipped > 0)
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("%1 rows of file [%2] were skipped: too few fields, a field that is no number, "
                           "or too long.")
                            .arg(result.skipped)
                            .arg(fileName));
    // Comes after the warning about skipped rows, so a file without one usable row can get both
    // messages.
    if (result.lineCount == 0) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No data found, please check file [%1].").arg(fileName));
        return;
    }
    emit sigProcessMessage(tr("Sorting Geometry."));
    // IsParamValid has already demanded x and y columns, so z is the one axis that can be missing
    // here.
    const bool has[3] = {m_param.m_nColumnX >= 0, m_param.m_nColumnY >= 0, m_param.m_nColumnZ >= 0};
    for (size_t j = 0; j < result.data.size(); ++j) {
        const double low = result.valueMin[j], high = result.valueMax[j];
        // A column without a valid value makes no surface.
        if (high < low)
            continue;
        emit sigProcessMessage(tr("Creating Data Object."));
        auto surface = std::make_unique<OvIrreSurface>();
        surface->SetID(OvObject::CreateUniqueID());
        surface->SetName(result.valueNames.value(int(j)));
        OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
        info->colAxisName = result.stationName;
        info->rowAxisName = result.lineName;
        info->lineAxisTitle = result.lineName;
        info->stationAxisTitle = result.stationName;
        info->hasX = has[0];
        info->hasY = has[1];
        info->hasZ = has[2];
        info->axisNameX = result.axisNames[0];
        info->axisNameY = result.axisNames[1];
        info->axisNameZ = result.axisNames[2];
        // An axis without its coordinate column carries the values.
        double from[3], to[3];
        for (int axis = 0; axis < 3; ++axis) {
            // For example, without a z column and with values from 1700 to 1750, the z limits
            // become 1700 and 1750, while x and y keep the ranges read from the file.
            from[axis] = has[axis] ? result.low[axis] : low;
            to[axis] = has[axis] ? result.high[axis] : high;
        }
        info->limit.SetLimit(from[0], from[1], from[2], to[0], to[1], to[2]);
        info->dataMax = high;
        info->dataMin = low;
        info->colCount = quint32(result.stationCount);
        info->rowCount = quint32(result.lineCount);
        info->invalidValue = m_param.m_dInvalidValue;
        emit sigProcessMessage(tr("Writing object data to file."));
        // A failure costs this column alone: the unique_ptr deletes the surface and the loop goes
        // on with the next.
        if (!surface->SetIrreSurfaceData(*result.data[j])) {
            OutputEventsLog(OvEventsLog::eCritical, tr("Fail to store irregular surface [%1] read from file [%2].")
                                                        .arg(surface->GetName(), fileName));
            continue;
        }
        // The values are stored by now, so the result lets go of them rather than holding on to
        // them until the last column is done.
        result.data[j].reset();
        // Cancelling here drops the current surface through its unique_ptr; those already emitted
        // are not taken back.
        if (isInterruptionRequested())
            return;
        // Qt lets an object be moved only from the thread it lives in, so this happens here, where
        // the surface was created, and before the GUI thread gets the pointer.
        if (QCoreApplication* app = QCoreApplication::instance())
            surface->moveToThread(app->thread());
        emit sigSurfaceRead(surface.release());
    }
    emit sigProcessMessage(tr("Finished Reading File."));
}

void OvThreadIrregularSurfaceLoader::slotHandOverSurface(OvObject* surface)
{
    // No folder is made in a project the run was not started in.
    if (!IsProjectOpen()) {
        DropForClosedProject(surface);
        return;
    }
    OvProject* project = GetProject();
    OvDataObject* parent = project && m_nParentID != 0 ? project->FindDataObj(m_nParentID) : nullptr;
    // An id of 0 and an id the project does not know both lead to a new folder.
    if (!parent) {
        auto folder = std::make_unique<OvFolderObject>();
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(m_param.GetName());
        // Keeping the id makes the next surface of this run look up this folder first.
        m_nParentID = folder->GetID();
        parent = folder.get();
        // The folder is announced before the surface that names it as parent. Ownership goes out
        // with release(), while parent still points to it for the next signal.
        emit sigCreatedObject(folder.release());
    }
    emit sigSubCreatedObject(surface, parent);
}
