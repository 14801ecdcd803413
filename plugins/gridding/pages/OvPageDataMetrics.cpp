/*
 * Builds a tree of data metrics under four headings and hands the picked one's identifier to the
 * gridding parameter. The constructor pairs a fixed text table with a list of group sizes, so a
 * metric's identifier comes from its place in the table alone. Picking a line refreshes the
 * description beside the tree, and the check and the write-back both read the same current line. A
 * heading carries identifier 0, which is how the page tells it from a metric and refuses it.
 */
#include "OvPageDataMetrics.h"

#include "OvEstDataMetrics.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

// The item is made without a parent. It belongs to nobody until the constructor of the page adds
// it to the tree or to a heading, which then owns it.
OvDataMetricItem::OvDataMetricItem(qint32 id, const QString& name, const QString& text)
    : QTreeWidgetItem(QStringList{name}), metric(id), description(text)
{
}

OvDataMetricItem::~OvDataMetricItem() = default;

namespace {

// Both texts are untranslated literals, marked for the translator under the page's own class name.
// The page's tr() looks them up in that same context when it is built, so the context in the
// macros must stay equal to the class name.
struct MetricText
{
    const char* name;
    const char* description;
};

// In identifier order from 1; the groups take 8, 4, 3 and 7 of them.
const MetricText kMetrics[] = {
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Minimum"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Minimun Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Lower Quartile"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Lower quartile Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Median"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Median Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Upper Quartile"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Upper quartile Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Maximum"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Maximum Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Range"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Range of Z values within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Midrange"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Midrange Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Interquartile Range"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Interquartile range Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Mean"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Mean Z value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Variance"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z variance value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Standard Deviation"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z standard deviation value within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "coef. of Variation"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z coefficient variation within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Sum"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z Sum within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "M.A.D"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z median absolute deviation\twithin the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "R.M.S"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Z root mean square")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Count"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Number of samples within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Approximate Density"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Data Density within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Distance to Nearest"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Distance to the nearest sample within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Distance to Farthest"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Distance to the farthest sample within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Median Distance"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Median distance to the samples within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Average Distance"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Average distance to the samples within the search")},
    {QT_TRANSLATE_NOOP("OvPageDataMetrics", "Offset Distance"), QT_TRANSLATE_NOOP("OvPageDataMetrics", "Distance between the node and the centroid of samples within the search")},
};

} // namespace

OvPageDataMetrics::OvPageDataMetrics(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Data Metric to Grid"), this);
    auto* row = new QHBoxLayout(group);
    m_pTree = new QTreeWidget(group);
    m_pTree->setObjectName(QStringLiteral("TreeMetrics"));
    m_pTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTree->setHeaderLabel(QStringLiteral("1"));
    m_pDescription = new QTextEdit(group);
    m_pDescription->setObjectName(QStringLiteral("TxtDescription"));
    m_pDescription->setMinimumWidth(150);
    m_pDescription->setMaximumWidth(200);
    row->addWidget(m_pTree);
    row->addWidget(m_pDescription);
    layout->addWidget(group);

    // The counts cut the metric table into consecutive runs: 1 to 8, 9 to 12, 13 to 15 and 16 to
    // 22. They must add up to the table's 22 entries: a larger sum would read past its end, a
    // smaller one would leave the last metrics out of the tree.
    const struct
    {
        const char* title;
        int count;
    } groups[] = {{QT_TR_NOOP("Z Order Statistic"), 8},
                  {QT_TR_NOOP("Z Moment Statistic"), 4},
                  {QT_TR_NOOP("Other Z Statistic"), 3},
                  {QT_TR_NOOP("Data Location Statistic"), 7}};
    // The identifier runs on across the groups and is not reset for each. "Mean" is the first line
    // of the second group, for instance, and gets 9 because the first group used up 1 to 8.
    // Inserting a table entry in the middle would renumber all that follow it.
    int id = 1;
    for (const auto& g : groups) {
        auto* heading = new OvDataMetricItem(0, tr(g.title), QString());
        m_pTree->addTopLevelItem(heading);
        for (int i = 0; i < g.count; ++i, ++id) {
            // Identifiers start at 1 and the table at 0, hence the shift: identifier 22 reads
            // entry 21, the last.
            const MetricText& m = kMetrics[id - 1];
            heading->addChild(new OvDataMetricItem(id, tr(m.name), tr(m.description)));
        }
    }
    m_pTree->expandAll();
    m_pTree->setCurrentItem(nullptr);
    // Connected only after the tree is filled and its current line cleared, so building the page
    // does not run the slot.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, &OvPageDataMetrics::slotCurItemChange);
}

OvPageDataMetrics::~OvPageDataMetrics() = default;

// Gives null when no line is current, since a dynamic_cast of null is null; callers have to test
// for it. A heading is returned like a metric, so callers that need a real metric must also look
// for identifier 0.
const OvDataMetricItem* OvPageDataMetrics::currentMetric() const
{
    return dynamic_cast<const OvDataMetricItem*>(m_pTree->currentItem());
}

// A heading has an empty description, so moving from a metric to a heading clears the text, as
// does having no current line.
void OvPageDataMetrics::slotCurItemChange()
{
    const OvDataMetricItem* item = currentMetric();
    m_pDescription->setPlainText(item ? item->description : QString());
}

bool OvPageDataMetrics::IsParameterOK()
{
    const OvDataMetricItem* item = currentMetric();
    return item && item->metric != 0;
}

// Repeats the conditions of IsParameterOK, so it can be called without that check. On failure the
// parameter keeps the metric it had.
bool OvPageDataMetrics::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstDataMetricsParam*>(parameter);
    const OvDataMetricItem* item = currentMetric();
    if (!p || !item || item->metric == 0)
        return false;
    p->metric = item->metric;
    return true;
}

// Leaves the tree as it is and only reports whether there was a parameter.
bool OvPageDataMetrics::SetPageParameter(OvEstimatorGridParam* parameter)
{
    return parameter != nullptr;
}
