#pragma once

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvProject.h"
#include "OvTaskMagneticDataParam.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <vector>

// Records the current project's events-log entries of one type.
class OvMagLogRecorder
{
public:
    explicit OvMagLogRecorder(OvEventsLog::EEventsLogType type = OvEventsLog::eCritical)
    {
        m_connection = QObject::connect(GetProject()->GetEventsLogManager(), &OvEventsLogManager::SigEventsLog,
                                        [this, type](const OvEventsLog* entry) {
                                            if (entry->GetEventsLogType() == type)
                                                texts.append(entry->GetEventsDetail());
                                            delete entry;
                                        });
    }
    ~OvMagLogRecorder() { QObject::disconnect(m_connection); }

    QStringList texts;

private:
    QMetaObject::Connection m_connection;
};

inline bool ovMagWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A volume of lines x stations x slices whose value at (line, station, slice) is
// value(l, s, k); stations at x = x0 + 10 s, y = y0 + 100 l. Its values are in its
// pending data file.
inline std::unique_ptr<OvMagneticProspectVolume>
ovMakeVolume(int lines, int stations, int slices, const std::function<double(int, int, int)>& value, double x0 = 0,
             double y0 = 0)
{
    auto volume = std::make_unique<OvMagneticProspectVolume>();
    volume->SetID(OvObject::CreateUniqueID());
    volume->SetName(QStringLiteral("Survey"));
    OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
    auto list = std::make_unique<OvMagneticLineList>();
    double low = DBL_MAX, high = -DBL_MAX;
    for (int l = 0; l < lines; ++l) {
        auto line = std::make_unique<OvMagneticLineNo>();
        line->lineNumber = 100 + l;
        for (int s = 0; s < stations; ++s) {
            line->stationNumbers.push_back(s + 1);
            line->x.push_back(x0 + 10.0 * s);
            line->y.push_back(y0 + 100.0 * l);
            std::vector<float> values;
            for (int k = 0; k < slices; ++k) {
                const double v = value(l, s, k);
                values.push_back(float(v));
                low = std::min(low, v);
                high = std::max(high, v);
            }
            line->values.push_back(values);
        }
        list->push_back(std::move(line));
    }
    info->stationCount = quint64(stations);
    info->lineCount = quint64(lines);
    info->sliceCount = quint64(slices);
    info->lineLength = 10.0 * (stations - 1);
    info->crossLineExtent = 100.0 * (lines - 1);
    info->depthExtent = high - low;
    info->dataMin = low;
    info->dataMax = high;
    info->limit.SetLimit(x0, y0, low, x0 + 10.0 * (stations - 1), y0 + 100.0 * (lines - 1), high);
    OvMagneticVolumeData handle;
    handle.SetLines(std::move(list));
    if (!volume->SaveVolumeData(&handle))
        return nullptr;
    return volume;
}

// A survey table of lines 100, 101, ... holding the given numbers of stations: stations
// 10 m apart along x from 500000, lines 100 m apart from y 4100000, two total-field
// values per station.
inline QByteArray ovSurveyTable(const std::vector<int>& stations)
{
    QByteArray text = "Line,Station,X,Y,T1,T2\n";
    for (size_t l = 0; l < stations.size(); ++l)
        for (int s = 0; s < stations[l]; ++s)
            text += QByteArray::number(100 + int(l)) + ',' + QByteArray::number(s + 1) + ',' +
                    QByteArray::number(500000 + 10 * s) + ',' + QByteArray::number(4100000 + 100 * int(l)) + ',' +
                    QByteArray::number(48000 + 3 * int(l) + s) + ',' + QByteArray::number(48100 + s) + '\n';
    return text;
}

// The load parameter of a survey table: comma separated after one header row.
inline OvTaskMagneticDataParam ovSurveyParam(const QString& file)
{
    OvTaskMagneticDataParam param;
    param.SetName(QStringLiteral("Survey"));
    param.m_strFileName = file;
    param.m_bTab = param.m_bSemicolon = param.m_bSpace = param.m_bOther = false;
    param.m_bComma = true;
    param.m_nLineColumn = 0;
    param.m_nStationColumn = 1;
    param.m_nXColumn = 2;
    param.m_nYColumn = 3;
    param.m_valueColumns = {4, 5};
    param.m_nColumnNameRow = 1;
    param.m_nDataStartRow = 1;
    return param;
}
