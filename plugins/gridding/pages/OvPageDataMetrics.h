#pragma once

#include "OvPageEstimatorBase.h"

#include <QTreeWidgetItem>

class QTextEdit;
class QTreeWidget;

// A line of the metrics tree: a metric (identifier 1 to 22) with its description, or a
// group heading (identifier 0, no description).
class OvDataMetricItem : public QTreeWidgetItem
{
public:
    OvDataMetricItem(qint32 metric, const QString& name, const QString& description);
    ~OvDataMetricItem() override;

    qint32 metric;
    QString description;
};

// The "General" tab of data metrics: one metric picked from a tree grouped by kind,
// with its description beside it. No metric is picked until the user clicks one.
class OvPageDataMetrics : public OvPageEstimatorBase
{
    Q_OBJECT

public:
    explicit OvPageDataMetrics(OvSheetEstimator2DBase* sheet);
    ~OvPageDataMetrics() override;

    bool IsParameterOK() override;
    bool GetPageParameters(OvEstimatorGridParam* parameter) override;
    bool SetPageParameter(OvEstimatorGridParam* parameter) override;

protected slots:
    void slotCurItemChange();

private:
    const OvDataMetricItem* currentMetric() const;

    QTreeWidget* m_pTree;
    QTextEdit* m_pDescription;
};
