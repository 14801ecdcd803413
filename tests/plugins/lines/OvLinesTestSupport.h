#pragma once

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

// Records the current project's events-log entries in the GUI thread, whichever thread
// posts them, and frees them.
class OvLinesLogRecorder
{
public:
    OvLinesLogRecorder()
    {
        QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog, &m_context,
                         [this](const OvEventsLog* entry) {
                             m_entries.append({entry->GetEventsLogType(), entry->GetEventsDetail()});
                             delete entry;
                         });
    }

    QStringList texts(OvEventsLog::EEventsLogType type) const
    {
        QStringList result;
        for (const auto& entry : m_entries) {
            if (entry.first == type)
                result << entry.second;
        }
        return result;
    }

private:
    QObject m_context;
    QList<QPair<OvEventsLog::EEventsLogType, QString>> m_entries;
};

// A surface over (x0, y0)..(x1, y1) with the cells, row of least y first; cells equal
// to blank are its blank nodes. Its values go to the current project's folder.
inline std::unique_ptr<OvSurface> ovLinesSurface(quint32 cols, quint32 rows, const std::vector<double>& cells,
                                                 double x0, double y0, double x1, double y1,
                                                 double blank = 1.70141e38)
{
    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Horizon"));
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = cols;
    info->rowCount = rows;
    info->xMin = info->originX = info->rowEndX = x0;
    info->yMin = info->originY = info->colEndY = y0;
    info->xMax = info->colEndX = x1;
    info->yMax = info->rowEndY = y1;
    info->invalidValue = blank;
    double low = 1.7976931348623157e308, high = -1.7976931348623157e308;
    for (double v : cells) {
        if (v != blank) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    info->dataMin = low;
    info->dataMax = high;
    info->limit.SetLimit(x0, y0, low, x1, y1, high);
    surface->SetInvalidValue(blank);
    OvTDataMatrix2D<double> matrix;
    matrix.invalidValue = blank;
    matrix.Create(cols, rows);
    std::copy(cells.begin(), cells.end(), matrix.data.get());
    surface->SetGridDataArray(matrix);
    return surface;
}
