/*
 * Loads x-y-z points from the listed files in a worker thread and delivers them as one object.
 * StartWithParameter() stores a copy of the settings and starts run(), which collects the points,
 * works out their limits, removes duplicates if asked and fills the object. The object then
 * travels by queued signal to slotHandOverPoints(), which finds the parent and announces it. When
 * no points were read, no object is made, but the finishing message is still sent.
 */
#include "OvThreadScatteredPointsLoader.h"

#include "OvEventsLog.h"
#include "OvProject.h"
#include "OvScatteredDuplicates.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredTextReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

OvThreadScatteredPointsLoader::OvThreadScatteredPointsLoader(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(QStringLiteral("Scattered Data Loader"));
    SetDescription(QStringLiteral("Read scattered points and create scattered data object."));
    connect(this, &OvThreadScatteredPointsLoader::sigPointsRead, this,
            &OvThreadScatteredPointsLoader::slotHandOverPoints);
}

OvThreadScatteredPointsLoader::~OvThreadScatteredPointsLoader() = default;

bool OvThreadScatteredPointsLoader::StartWithParameter(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskScatteredLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    // The run uses this copy, so the caller's parameter may be deleted as soon as this method
    // returns.
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvThreadScatteredPointsLoader::run()
{
    // Guards against a start() that did not go through StartWithParameter().
    if (!m_bHasParam)
        return;
    OvScatteredTextReader reader(m_param);
    std::vector<Ov3DPoint> points;
    // The callback passes the same vector for each file, so the points gather in one set. A false
    // result ends the run before an object exists.
    const bool read = OvScatteredTextReader::ReadFiles(
        *this, m_param.m_listFiles,
        [&](const QString& fileName, OvScatteredTextReader::Counts& counts, QString& error,
            const OvScatteredTextReader::Progress& progress) {
            return reader.ReadFile(fileName, points, counts, error, progress);
        });
    if (!read)
        return;
    double lo[3] = {1.7e308, 1.7e308, 1.7e308};
    double hi[3] = {-1.7e308, -1.7e308, -1.7e308};
    for (const Ov3DPoint& p : points) {
        const double v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    if (!points.empty() && m_param.m_bCheckDuplication) {
        emit sigProcessPercent(0, QStringLiteral("Checking coordination duplication"));
        OvRemoveDuplicatePoints(points, [this](int slab) { emit sigProcessPercent(2 * slab, QString()); });
    }
    emit sigProcessPercent(100, QStringLiteral("Creating Object"));
    // Stopping is cooperative: the request is noticed only at checks like this one, between the
    // steps.
    if (isInterruptionRequested())
        return;
    if (!points.empty()) {
        auto object = std::make_unique<OvScatteredPoints>();
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(m_param.GetName());
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(object->GetDataObjInfo());
        if (!info)
            return;
        info->limit.SetLimit(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        // The value range of the object is its z range: points with z of 3, 8 and 5 give dataMin 3
        // and dataMax 8.
        info->dataMax = hi[2];
        info->dataMin = lo[2];
        if (!object->SetScatteredPoints(points)) {
            OutputEventsLog(OvEventsLog::eCritical,
                            tr("Fail to store the points read from [%1].").arg(m_param.m_listFiles.join(", ")));
            return;
        }
        if (isInterruptionRequested())
            return;
        if (QCoreApplication* app = QCoreApplication::instance())
            object->moveToThread(app->thread());
        // Ownership leaves the smart pointer here; every return above still deletes the object.
        emit sigPointsRead(object.release());
    }
    emit sigProcessMessage(QStringLiteral("Finished Reading File."));
}

void OvThreadScatteredPointsLoader::slotHandOverPoints(OvObject* points)
{
    OvProject* project = GetProject();
    // The parent is found by its ID only now, so no pointer to it is held while the files are
    // read.
    OvDataObject* parent = project && m_nParentID != 0 ? project->FindDataObj(m_nParentID) : nullptr;
    emit sigSubCreatedObject(points, parent);
}
