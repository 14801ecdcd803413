#pragma once

#include "OvDataLoadThread.h"
#include "OvEstimatorGrid.h"
#include "OvSystemMemory.h"
#include "OvTDataMatrix2D.h"

#include <functional>
#include <memory>

class OvEstGridSearcherParam;
class OvSurface;

// One gridding run: in its worker thread it makes a new surface of the parameter's
// grid, estimates every node (rows in parallel, one estimator clone per thread) and
// hands the surface over. A run asked to stop hands over nothing.
class OvThreadEstimator2D : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadEstimator2D(QObject* parent = nullptr);
    ~OvThreadEstimator2D() override;

    // The run's own copy of the samples, made in the GUI thread: the worker never reads
    // the source object, which the user may save, change or delete meanwhile.
    void SetSampleList(std::unique_ptr<OvEstimatorSamples> samples);
    // In the GUI thread: the samples of a surface (every node, blank ones with the blank
    // value, row by row) or of scattered points (in stored order); false for another
    // object or when its values cannot be read.
    static bool PrepareSamples(OvObject* source, OvEstimatorSamples& samples);
    void SetEstimator(std::unique_ptr<OvEstimatorGrid> estimator);
    // Hands the parameter to the estimator (a given estimator replaces the held one;
    // without one CreateEstimator is asked) and starts the thread. False, starting
    // nothing, for a missing or invalid parameter or without an estimator.
    bool StartEstimate(std::unique_ptr<OvEstimatorGridParam> parameter,
                       std::unique_ptr<OvEstimatorGrid> estimator = nullptr);
    // Threads that estimate rows; 0 (the default) uses every core.
    void SetWorkerCount(int count) { m_workerCount = count; }

    OvEstimatorGrid* GetEstimator() const { return m_estimator.get(); }
    OvEstimatorSamples* GetSampleList() const { return m_samples.get(); }

    // The memory free now, of which a run takes at most three quarters for its systems of
    // equations, less what the runs under way were granted (OvSystemMemory). SetAvailableMemory
    // puts a test's stand-in in its place (0 puts the machine's back) and answers the stand-in before.
    static quint64 SetAvailableMemory(quint64 bytes);
    static quint64 AvailableMemory();

protected:
    void run() override;
    virtual std::unique_ptr<OvEstimatorGrid> CreateEstimator();
    // Fills the surface's values; true when they were stored. A grid of deviations the method
    // makes beside it is kept for the hand-over, which takes both or neither; deviations whose
    // values could not be stored are told and left out, the grid handed over alone.
    virtual bool EstimateSurface(OvSurface* surface);
    // Told, in the worker thread, once a surface's values are stored; a seam for tests.
    virtual void ValuesStored(OvSurface*) {}

    // A new surface (fresh id) of the parameter's grid and blank value.
    static std::unique_ptr<OvSurface> NewSurface(const OvEstimatorGridParam& param, const QString& name);
    // A matrix of the surface's counts, all blank; false (reported by the matrix) when it cannot be had.
    bool CreateMatrix(OvSurface* surface, OvTDataMatrix2D<double>& matrix) const;
    // Stores the matrix as the surface's values, with the value range and extent of its
    // nodes when rangeFromNodes is set; a node that is not a finite number is made blank first.
    // An all-blank grid is stored too, its info marked as having no valid node (range 0 .. 0). With
    // whyBlank, a grid with blank nodes gets a line told once it is handed over, of how many and
    // why (whyBlank of their count), "no node estimated." first where none holds a value; without,
    // an all-blank grid is warned of at once. False when the values could not be written; the
    // caller tells what that means.
    bool StoreMatrix(OvSurface* surface, OvTDataMatrix2D<double>& matrix, bool rangeFromNodes = true,
                     const std::function<QString(quint64 blank)>& whyBlank = nullptr);
    // The account of a run's blank nodes, reason by reason, each with its way out: "1,669 nodes were
    // left blank. 1,200 found fewer samples than the search's minimum of 9: ...".
    static QString BlankNodesText(const OvEstimatorGrid& estimator, const OvEstGridSearcherParam& param,
                                  quint64 blank);
    // A steady clock in milliseconds, for how often the Threads row is told; a seam for tests.
    virtual qint64 ClockMilliseconds() const;

private:
    // Samples whose x, y or z is not a number cannot be placed: dropped with a warning.
    void dropUnusableSamples();
    // The memory of the run's systems of equations, granted before any of it is asked for: one of
    // every usable sample without a search, one of the samples a search finds in each row thread
    // with one. refused, with the reason in the events log, when it is more than the machine can
    // spare now; null and not refused for a method without such systems.
    std::unique_ptr<OvSystemMemory::Grant> takeSystemMemory(const OvEstGridSearcherParam& param, bool& refused) const;
    int rowThreads(const OvEstimatorGridParam& param) const;

    std::unique_ptr<OvEstimatorGrid> m_estimator;
    std::unique_ptr<OvEstimatorSamples> m_samples;
    std::unique_ptr<OvSurface> m_deviationSurface;
    // Why nodes of the grid were left blank: told once the grid is handed over, never for a run that
    // ends without it.
    QString m_blankWhy;
    // Places the samples share with other values: how many, and which value the grid takes.
    QString m_repeatedWhy;
    int m_workerCount = 0;
};
