#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskMagneticDataParam.h"

#include <functional>
#include <memory>

class OvMagneticProspectVolume;
class OvTaskParameter;

// Reads a delimited text table of survey rows into a new magnetic volume, in the
// background, and hands it to the views manager under the target object.
class OvThreadMagneticDataReader : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadMagneticDataReader(QObject* parent = nullptr);
    ~OvThreadMagneticDataReader() override;

    // Starts a run over a copy of the parameter; false for another kind or an invalid one.
    virtual bool StartThread(OvTaskParameter* parameter);

    // The whole read: rows grouped into lines by their full line number (in ascending
    // order), stations in file order, the values written to the volume's data file.
    // Null after an events-log entry when the file cannot be opened, holds no data row,
    // or its lines hold different numbers of stations.
    static std::unique_ptr<OvMagneticProspectVolume>
    ReadVolume(OvTaskMagneticDataParam param, const std::function<void(const QString&)>& message = nullptr,
               const std::function<bool()>& stop = nullptr);

    qint64 m_nTargetObjectID = 0;

signals:
    void sigVolumeRead(OvObject* volume);

protected:
    void run() override;

private slots:
    void slotHandOverVolume(OvObject* volume);

private:
    OvTaskMagneticDataParam m_param;
    bool m_bHasParam = false;
};
