/*
 * Reads the listed text files in a worker thread and builds one point object, plus a second object
 * when there are attribute layers. StartWithParameter() copies the settings and starts run(),
 * which reads, drops duplicates if asked, computes the limits and fills the objects. A queued
 * signal then takes them to slotHandOverPoints(), which announces them to the rest of the program.
 * Until that signal is emitted run() owns both objects, so an earlier return frees them.
 */
#include "OvThreadScatteredDataReader.h"

#include "OvEventsLog.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredAttrTextReader.h"
#include "OvScatteredDuplicates.h"
#include "OvScatteredPointsLayers.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

OvThreadScatteredDataReader::OvThreadScatteredDataReader(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(QStringLiteral("Scattered Data Reader"));
    SetDescription(QStringLiteral("Read scattered data and create scattered data object."));
    // This object lives in the thread that created it, so a signal emitted from run() is queued
    // and the slot runs in the creating thread, not in the worker.
    connect(this, &OvThreadScatteredDataReader::sigPointsRead, this, &OvThreadScatteredDataReader::slotHandOverPoints);
}

OvThreadScatteredDataReader::~OvThreadScatteredDataReader() = default;

bool OvThreadScatteredDataReader::StartWithParameter(OvTaskParameter* parameter)
{
    // The cast also gives null for a null parameter, so that case is refused too.
    auto* param = dynamic_cast<OvTaskScatteredAttrLoaderParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    // The copy must be complete before start(), because run() reads m_param without a lock.
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvThreadScatteredDataReader::run()
{
    if (!m_bHasParam)
        return;
    OvScatteredAttrTextReader reader(m_param);
    std::vector<OvNDPoint> points;
    const bool read = OvScatteredTextReader::ReadFiles(
        *this, m_param.m_listFiles,
        [&](const QString& fileName, OvScatteredTextReader::Counts& counts, QString& error,
            const OvScatteredTextReader::Progress& progress) {
            return reader.ReadFile(fileName, points, counts, error, progress);
        });
    if (!read)
        return;
    if (!points.empty() && m_param.m_bCheckDuplication) {
        emit sigProcessPercent(0, QStringLiteral("Checking coordination duplication"));
        // The slab number is doubled to give a percentage: slab 25 reports 50.
        OvRemoveDuplicatePoints(points, [this](int slab) { emit sigProcessPercent(2 * slab, QString()); });
    }
    // The bounds start at opposite extremes so that the first point replaces them: x = 5 gives lo
    // 5 and hi 5. This runs after the duplicate removal, so the limits cover just the points that
    // are kept.
    double lo[3] = {1.7e308, 1.7e308, 1.7e308};
    double hi[3] = {-1.7e308, -1.7e308, -1.7e308};
    for (const OvNDPoint& p : points) {
        // A z that stands for the invalid value stays with its point but widens nothing.
        const int axes = reader.IsInvalid(p.z) ? 2 : 3;
        const double v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < axes; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    emit sigProcessPercent(100, QStringLiteral("Creating Object"));
    if (isInterruptionRequested())
        return;
    if (!points.empty()) {
        auto object = std::make_unique<OvScatteredAttrPoints>();
        object->SetID(OvObject::CreateUniqueID());
        object->SetName(m_param.GetName());
        object->SetInvalidValue(m_param.m_dInvalidValue);
        auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(object->GetDataObjInfo());
        if (!info)
            return;
        info->limit.SetLimit(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        info->layerNames = m_param.m_listDataNames;
        info->dataMax = hi[2];
        info->dataMin = lo[2];
        if (!object->SetScatteredPoints(points)) {
            OutputEventsLog(OvEventsLog::eCritical,
                            tr("Fail to store the points read from [%1].").arg(m_param.m_listFiles.join(", ")));
            return;
        }
        // The layers come after SetScatteredPoints() because their count and value range are asked
        // of the filled object. Without layers the pointer stays null and the signal carries null.
        std::unique_ptr<OvScatteredPointsLayers> layers;
        if (object->GetLayerCount() > 0) {
            layers = std::make_unique<OvScatteredPointsLayers>();
            layers->SetID(OvObject::CreateUniqueID());
            layers->SetName(QStringLiteral("Layers"));
            if (Ov3DObjectInfo* layersInfo = layers->Get3DDataObjInfo()) {
                double maximum = -1.7e308, minimum = 1.7e308;
                object->GetMaxMinLayersValue(maximum, minimum);
                layersInfo->dataMax = maximum;
                layersInfo->dataMin = minimum;
                layersInfo->limit = info->limit;
            }
        }
        if (isInterruptionRequested())
            return;
        // Qt lets an object be pushed only from the thread it lives in, which is this worker, so
        // the move has to come before the hand-over.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            object->moveToThread(app->thread());
            if (layers)
                layers->moveToThread(app->thread());
        }
        emit sigPointsRead(object.release(), layers.release());
    }
    emit sigProcessMessage(QStringLiteral("Finished Reading File."));
}

void OvThreadScatteredDataReader::slotHandOverPoints(OvObject* points, OvObject* layers)
{
    // The layers name the points as their parent: both go together.
    if (!IsProjectOpen()) {
        DropForClosedProject(layers);
        DropForClosedProject(points);
        return;
    }
    OvProject* project = GetProject();
    OvDataObject* parent = project && m_nParentID != 0 ? project->FindDataObj(m_nParentID) : nullptr;
    // The points are announced before the layers, since the layers are filed under them.
    emit sigSubCreatedObject(points, parent);
    emit sigProcessMessage(QStringLiteral("Creating Sub Objects"));
    if (auto* child = dynamic_cast<OvScatteredPointsLayers*>(layers)) {
        child->SetParentObj(points);
        emit sigSubCreatedObject(child, points);
    }
}
