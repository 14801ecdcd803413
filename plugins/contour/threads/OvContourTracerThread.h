#pragma once

#include "OvDataLoadThread.h"

#include "Ov3DLimit.h"

#include <QString>

#include <vector>

class OvContourCurveData;
class OvTaskTraceContourParam;

// What the three contour tracer threads share: the start, which takes a snapshot of the
// source in the GUI thread (its values, name and id, the levels), the run, which traces
// the snapshot into a new contour named after the source with "_Contour", and the
// hand-over, which files the contour under its source when the source still exists.
// A run asked to stop hands over nothing.
class OvContourTracerThread : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvContourTracerThread(QObject* parent = nullptr);
    ~OvContourTracerThread() override;

    // In the GUI thread: false, starting nothing, for a missing or invalid parameter or a
    // source this thread cannot trace; otherwise the snapshot is taken and the thread started.
    virtual bool StartTracing(OvTaskTraceContourParam* parameter);
    // The snapshot alone, without starting the thread; false as StartTracing.
    bool Prepare(OvTaskTraceContourParam* parameter);
    // The work of run() in the calling thread, once for a snapshot taken; the contour made,
    // or null. The caller owns it.
    OvObject* TraceNow();

signals:
    // The contour, already moved to the GUI thread; delivered there.
    void sigContourTraced(OvObject* contour);

protected:
    void run() override;
    // In the GUI thread: copies what the run needs from the source object.
    virtual bool takeSnapshot(OvObject* source) = 0;
    // In the worker: the levels and their curves; false when nothing is to be made.
    virtual bool traceLevels(OvContourCurveData& curves) = 0;
    bool interrupted() const { return isInterruptionRequested(); }
    // Tells the events log that the source has no valid value to trace.
    void reportNoValidValue() const;

    std::vector<double> m_levels;
    QString m_sourceName;
    qint64 m_sourceId = 0;
    Ov3DLimit m_extent;
    double m_valueMin = 0.0;
    double m_valueMax = 0.0;
    bool m_hasSnapshot = false;

private slots:
    void slotHandOver(OvObject* contour);
};
