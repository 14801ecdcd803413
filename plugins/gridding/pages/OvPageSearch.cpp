#include "OvPageSearch.h"

#include "OvEstGridSearcher.h"
#include "OvPageWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

OvPageSearch::OvPageSearch(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    auto* sectors = new QGroupBox(tr("Search Sectors"), this);
    auto* form = new QFormLayout(sectors);
    ChkSearch = new QCheckBox(tr("&No Search(use all of the data)"), sectors);
    ChkSearch->setObjectName(QStringLiteral("ChkSearch"));
    form->addRow(ChkSearch);
    SpinSectorsCount = OvPageWidgets::spin(sectors, "SpinSectorsCount", 1, 32, 1);
    SpinSectorsCount->setWrapping(false);
    form->addRow(tr("Number of sectors to search"), SpinSectorsCount);
    SpinMaxNumAll = OvPageWidgets::spin(sectors, "SpinMaxNumAll", 1, INT_MAX, 1);
    form->addRow(tr("Maximum number of data to use from ALL sectors"), SpinMaxNumAll);
    SpinMaxNumEach = OvPageWidgets::spin(sectors, "SpinMaxNumEach", 1, INT_MAX, 1);
    form->addRow(tr("Maximum number of data to use from EACH sectors"), SpinMaxNumEach);
    SpinMinNumInAll = OvPageWidgets::spin(sectors, "SpinMinNumInAll", 1, INT_MAX, 1);
    form->addRow(tr("Minimum number of data in all sectors(node is blanked if fewer)"), SpinMinNumInAll);
    LabelLeast = new QLabel(sectors);
    LabelLeast->setObjectName(QStringLiteral("LabelLeast"));
    // Its text breaks its own lines: a wrapped label in a tab is given the height of one line.
    LabelLeast->hide();
    form->addRow(LabelLeast);
    SpinBlankSectors = OvPageWidgets::spin(sectors, "SpinBlankSectors", 1, INT_MAX, 1);
    form->addRow(tr("Blank node if more than this many sectors are empty"), SpinBlankSectors);
    layout->addWidget(sectors);
    QGroupBox* ellipse = OvPageWidgets::ellipseGroup(this, 0.0, 1.7e308, SpinRadius1, SpinRadius2, SpinAngle);
    layout->addWidget(ellipse);
    auto* note = new QLabel(tr("The default value is diagonal value of the geometry limit"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
    connect(SpinSectorsCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageSearch::slotSectorChanged);
    connect(SpinMaxNumAll, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPageSearch::slotMaxFromAllChanged);
    connect(SpinMaxNumEach, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (!m_bFollowing)
            m_nEachChosen = value;
    });
    connect(SpinMinNumInAll, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (!m_bFollowing)
            m_nMinChosen = value;
    });
    // A minimum typed below a method's floor is kept as chosen and comes back when the floor goes;
    // the box shows the floor the run takes in its place once the typing is done.
    connect(SpinMinNumInAll, &QSpinBox::editingFinished, this, [this] {
        if (m_nMinChosen < m_nLeast)
            applyLeast();
    });
    connect(SpinBlankSectors, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (m_bFollowing)
            return;
        m_nBlankChosen = value;
        m_nBlankChosenFor = SpinSectorsCount->value();
    });
}

OvPageSearch::~OvPageSearch() = default;

void OvPageSearch::slotSectorChanged(int)
{
    // The share of a raised minimum each sector gives follows the count.
    applyLeast();
    // Any other count takes every sector; the count the blank sectors were chosen for
    // gets them back.
    const int sectors = SpinSectorsCount->value();
    m_bFollowing = true;
    SpinBlankSectors->setRange(1, sectors);
    SpinBlankSectors->setValue(sectors == m_nBlankChosenFor ? m_nBlankChosen : sectors);
    m_bFollowing = false;
}

void OvPageSearch::slotMaxFromAllChanged(int)
{
    // The boxes clamp to the new range, and grow back to their chosen numbers with it.
    applyLeast();
}

void OvPageSearch::SetLeastMinimum(LeastRule rule)
{
    m_leastRule = std::move(rule);
    applyLeast();
}

void OvPageSearch::applyLeast()
{
    QString why;
    m_nLeast = m_leastRule ? std::max(m_leastRule(m_limit, why), 1) : 1;
    LabelLeast->setText(why);
    LabelLeast->setVisible(m_nLeast > 1 && !why.isEmpty());
    // The counts the run will search with, as it raises those chosen to the floor. A floor past
    // the samples shows what the fit would take; the page refuses it.
    const int least = m_nLeast;
    const int top = int(std::max<qint64>(m_limit, 1));
    const int sectors = SpinSectorsCount->value();
    m_bFollowing = true;
    {
        const QSignalBlocker allBlocked(SpinMaxNumAll);
        SpinMaxNumAll->setRange(std::min(least, top), top);
    }
    const int all = SpinMaxNumAll->value();
    const OvEstGridSearcher::SearchCounts run = OvEstGridSearcher::RunCounts(
        {quint64(m_nMinChosen), quint64(all), quint64(std::min(m_nEachChosen, all))}, sectors,
        least > 1 ? quint64(least) : 0, quint64(std::max<qint64>(m_limit, 0)), 1);
    m_bRaised = run.raised;
    SpinMaxNumEach->setRange(1, all);
    SpinMaxNumEach->setValue(int(std::min<quint64>(run.perSector, quint64(all))));
    SpinMinNumInAll->setRange(1, all);
    SpinMinNumInAll->setValue(int(std::min<quint64>(run.minimum, quint64(all))));
    m_bFollowing = false;
}

bool OvPageSearch::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    const QSignalBlocker sectorsBlocked(SpinSectorsCount);
    const QSignalBlocker allBlocked(SpinMaxNumAll);
    const QSignalBlocker eachBlocked(SpinMaxNumEach);
    ChkSearch->setChecked(!p->searchFlag);
    SpinSectorsCount->setValue(p->sectorCount);
    m_limit = qint64(std::min<quint64>(p->maxDataAll, INT_MAX));
    const int top = int(std::max<qint64>(m_limit, 1));
    for (QSpinBox* box : {SpinMaxNumAll, SpinMaxNumEach, SpinMinNumInAll})
        box->setRange(1, top);
    SpinMaxNumAll->setValue(p->maxDataAll > 64 ? 64 : int(p->maxDataAll));
    SpinMaxNumEach->setValue(p->maxDataAll > 64 ? 64 : int(std::min<quint64>(p->maxDataPerSector, INT_MAX)));
    SpinMinNumInAll->setValue(int(std::min<quint64>(p->minDataAll, INT_MAX)));
    SpinBlankSectors->setValue(int(std::min<quint64>(p->maxEmptySectors, INT_MAX)));
    m_nMinChosen = SpinMinNumInAll->value();
    m_nEachChosen = SpinMaxNumEach->value();
    applyLeast();
    OvPageWidgets::fitRadiusDecimals(std::hypot(p->GetXLength(), p->GetYLength()), SpinRadius1, SpinRadius2);
    const double radius = std::min(p->radius1, p->radius2);
    SpinRadius1->setValue(radius);
    SpinRadius2->setValue(radius);
    SpinAngle->setValue(p->ellipseAngle);
    m_nBlankChosen = SpinBlankSectors->value();
    m_nBlankChosenFor = SpinSectorsCount->value();
    return true;
}

bool OvPageSearch::IsParameterOK()
{
    const auto outside = [this](const QSpinBox* box) { return qint64(box->value()) > m_limit || box->value() < 1; };
    QWidget* failed = nullptr;
    if (qint64(m_nLeast) > m_limit)
        failed = SpinMinNumInAll;
    else if (outside(SpinMaxNumAll))
        failed = SpinMaxNumAll;
    else if (outside(SpinMaxNumEach))
        failed = SpinMaxNumEach;
    else if (outside(SpinMinNumInAll))
        failed = SpinMinNumInAll;
    else if (SpinBlankSectors->value() > SpinSectorsCount->value())
        failed = SpinBlankSectors;
    if (!failed)
        return true;
    failed->setFocus(Qt::OtherFocusReason);
    return false;
}

bool OvPageSearch::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p || !IsParameterOK())
        return false;
    p->searchFlag = !ChkSearch->isChecked();
    p->sectorCount = SpinSectorsCount->value();
    p->maxDataAll = quint64(SpinMaxNumAll->value());
    // Below a floor the counts chosen go to the run, which raises them as the page shows.
    p->maxDataPerSector = quint64(m_bRaised ? std::min(m_nEachChosen, SpinMaxNumAll->value()) : SpinMaxNumEach->value());
    p->minDataAll = quint64(m_bRaised ? m_nMinChosen : SpinMinNumInAll->value());
    p->maxEmptySectors = quint64(SpinBlankSectors->value());
    p->radius1 = SpinRadius1->value();
    p->radius2 = SpinRadius2->value();
    p->ellipseAngle = SpinAngle->value();
    return true;
}

OvPageSearchEllipse::OvPageSearchEllipse(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OvPageWidgets::ellipseGroup(this, 0.0, 1.7e308, SpinRadius1, SpinRadius2, SpinAngle));
    layout->addWidget(OvPageWidgets::imageLabel(this));
    layout->addStretch();
}

OvPageSearchEllipse::~OvPageSearchEllipse() = default;

bool OvPageSearchEllipse::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    OvPageWidgets::fitRadiusDecimals(std::hypot(p->GetXLength(), p->GetYLength()), SpinRadius1, SpinRadius2);
    const double radius = std::min(p->radius1, p->radius2);
    SpinRadius1->setValue(radius);
    SpinRadius2->setValue(radius);
    SpinAngle->setValue(p->ellipseAngle);
    return true;
}

bool OvPageSearchEllipse::IsParameterOK()
{
    return true;
}

bool OvPageSearchEllipse::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    p->radius1 = SpinRadius1->value();
    p->radius2 = SpinRadius2->value();
    p->ellipseAngle = SpinAngle->value();
    return true;
}
