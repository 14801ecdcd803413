#pragma once

#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvProject.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>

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
// value(l, s, k); stations at x = 10 s, y = 100 l. Its values are in its pending data file.
inline std::unique_ptr<OvMagneticProspectVolume>
ovMakeVolume(int lines, int stations, int slices, const std::function<double(int, int, int)>& value)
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
            line->x.push_back(10.0 * s);
            line->y.push_back(100.0 * l);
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
    info->limit.SetLimit(0, 0, low, 10.0 * (stations - 1), 100.0 * (lines - 1), high);
    OvMagneticVolumeData handle;
    handle.SetLines(std::move(list));
    if (!volume->SaveVolumeData(&handle))
        return nullptr;
    return volume;
}
