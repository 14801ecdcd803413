#pragma once

#include "OvDataLoadThread.h"
#include "OvElectricSectionTaskLoaderParam.h"

#include <functional>
#include <memory>

class OvElectricProspectSection;
class OvTaskParameter;

// Reads an electric section from a Surfer ASCII grid in the background (through the
// surface plug-in's DSAA reader) and hands it to the views manager.
class OvElectricSectionTextFileLoadThread : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvElectricSectionTextFileLoadThread(QObject* parent = nullptr);
    ~OvElectricSectionTextFileLoadThread() override;

    virtual bool StartThread(OvTaskParameter* parameter);

    // The whole read; null after a Critical entry naming the file when it cannot be
    // opened, is not a DSAA grid, ends in its header or holds too few values.
    static std::unique_ptr<OvElectricProspectSection>
    ReadSection(OvElectricSectionTaskLoaderParam param, const std::function<bool(int)>& progress = nullptr);
    // The first of count values outside [a, b] (either order), else 1.70141e38.
    static double FindGridBlankValue(const double* values, double a, double b, size_t count);

    qint64 m_nTargetObjectID = 0;

signals:
    void sigSectionRead(OvObject* section);

protected:
    void run() override;

private slots:
    void slotHandOverSection(OvObject* section);

private:
    OvElectricSectionTaskLoaderParam m_param;
    bool m_bHasParam = false;
};
