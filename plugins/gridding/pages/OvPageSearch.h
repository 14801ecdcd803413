#pragma once

#include "OvEstGridSearcher.h"
#include "OvPageEstimatorBase.h"

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// The "Search" tab: the sector rules and the search ellipse of the searching methods.
// The count boxes are bounded by the maximum data of the parameter first shown,
// normally the number of samples. The boxes that follow the sector count and the maximum
// from all sectors remember the numbers last chosen for them, so that a count taken back
// (a refused edit puts back the number held before it) gives them back too.
class OvPageSearch : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageSearch(OvSheetEstimator2DBase* sheet);
    ~OvPageSearch() override;

    bool IsParameterOK() override;
    // Samples too few for the method's fit, or caps that can never give the minimum: the reason
    // and its way out.
    QString RefusalReason() const override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

    // The fewest samples the run of a method takes of so many samples (a fit of many terms), with
    // why in why; 0 samples: not known yet.
    using LeastRule = std::function<int(qint64 samples, QString& why)>;
    // A method that needs more samples than the minimum chosen: the boxes keep the counts chosen,
    // and a line beside them says what the run takes beyond them (the minimum raised to what the
    // rule answers for the samples shown, the maximums with it where needed, the nodes beside the
    // samples' edge topped up), with why. Above the samples (they cannot make the fit) the page
    // refuses. An empty rule takes it back.
    void SetLeastMinimum(LeastRule rule);
    // Why the run's counts over so many sectors can never give its minimum, with the ways out:
    // first those that fill every node, then what a smaller raise leaves blank; empty when they can.
    static QString NeverText(quint64 sectors, const OvEstGridSearcher::SearchCounts& run);

protected slots:
    void slotSectorChanged(int value);
    void slotMaxFromAllChanged(int value);

private:
    // The ranges of the minimum and maximum boxes, with the least minimum.
    void applyLeast();

    qint64 m_limit = 0;
    LeastRule m_leastRule;
    int m_nLeast = 1;
    // Why the caps can never give the minimum; empty when they can.
    QString m_never;
    // The numbers chosen for the boxes that follow, and the sector count the blank sectors
    // were chosen for; set while the page itself moves those boxes.
    int m_nEachChosen = 1;
    int m_nMinChosen = 1;
    int m_nBlankChosen = 1;
    int m_nBlankChosenFor = 1;
    bool m_bFollowing = false;
    QCheckBox* ChkSearch;
    QSpinBox* SpinSectorsCount;
    QSpinBox* SpinMaxNumAll;
    QSpinBox* SpinMaxNumEach;
    QSpinBox* SpinMinNumInAll;
    QSpinBox* SpinBlankSectors;
    QLabel* LabelLeast;
    QDoubleSpinBox* SpinRadius1;
    QDoubleSpinBox* SpinRadius2;
    QDoubleSpinBox* SpinAngle;
};

// The search ellipse alone: the "General" tab of the nearest neighbour dialog.
class OvPageSearchEllipse : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageSearchEllipse(OvSheetEstimator2DBase* sheet);
    ~OvPageSearchEllipse() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

private:
    QDoubleSpinBox* SpinRadius1;
    QDoubleSpinBox* SpinRadius2;
    QDoubleSpinBox* SpinAngle;
};
