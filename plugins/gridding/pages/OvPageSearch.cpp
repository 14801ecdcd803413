#include "OvPageSearch.h"

#include "OvEstGridSearcher.h"
#include "OvNumberField.h"
#include "OvPageWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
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
    // The line of what the run takes beyond the boxes follows every count.
    connect(SpinMaxNumEach, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (m_bFollowing)
            return;
        m_nEachChosen = value;
        applyLeast();
    });
    connect(SpinMinNumInAll, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (m_bFollowing)
            return;
        m_nMinChosen = value;
        applyLeast();
    });
    // A text typed into a count box is told on the line at once where the box refuses it, and the
    // line follows the text however it changes after (an arrow or the wheel puts the value back
    // without a signal of the value): once the key is done with, since a box that refuses a text
    // puts its value back before it shows the text again.
    for (QSpinBox* box : {SpinMaxNumAll, SpinMaxNumEach, SpinMinNumInAll}) {
        connect(
            box->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
            [this] {
                if (!m_bFollowing)
                    applyLeast();
            },
            Qt::QueuedConnection);
    }
    // Without a search no cap applies: the line and OK follow the box both ways.
    connect(ChkSearch, &QCheckBox::toggled, this, [this] {
        if (!m_bFollowing)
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
    const int top = int(std::max<qint64>(m_limit, 1));
    // A text refused under the old range that the new one takes is the box's value now ("9" typed
    // while the maximum from all was 4, once it is 64 again); one still refused stays as typed.
    const auto adopt = [](QSpinBox* box, int* chosen) {
        if (!box->hasAcceptableInput())
            return;
        bool read = false;
        const int typed = OvNumberField::Locale().toInt(box->text().trimmed(), &read);
        if (read && typed != box->value()) {
            box->interpretText();
            if (chosen)
                *chosen = box->value();
        }
    };
    // The boxes hold the counts chosen (the maximums from each sector and the minimum no more than
    // the maximum from all); the run applies its rule to exactly these, and the line says what it
    // takes beyond them.
    m_bFollowing = true;
    {
        const QSignalBlocker allBlocked(SpinMaxNumAll);
        SpinMaxNumAll->setRange(1, top);
        adopt(SpinMaxNumAll, nullptr);
    }
    const int all = SpinMaxNumAll->value();
    SpinMaxNumEach->setRange(1, all);
    adopt(SpinMaxNumEach, &m_nEachChosen);
    if (SpinMaxNumEach->hasAcceptableInput())
        SpinMaxNumEach->setValue(std::min(m_nEachChosen, all));
    SpinMinNumInAll->setRange(1, all);
    adopt(SpinMinNumInAll, &m_nMinChosen);
    if (SpinMinNumInAll->hasAcceptableInput())
        SpinMinNumInAll->setValue(std::min(m_nMinChosen, all));
    m_bFollowing = false;
    // A count the boxes cannot read is told here at once, as OK would tell it; the boxes are left
    // alone, so that the text stays for the user to mend.
    for (QSpinBox* box : {SpinMaxNumAll, SpinMaxNumEach, SpinMinNumInAll}) {
        const QString refused = OvNumberField::Refusal(box);
        if (!refused.isEmpty()) {
            LabelLeast->setText(refused);
            LabelLeast->setVisible(true);
            return;
        }
    }
    m_never.clear();
    const QLocale counts(QLocale::English, QLocale::UnitedStates);
    const quint64 sectors = quint64(std::max(SpinSectorsCount->value(), 1));
    const OvEstGridSearcher::SearchCounts run = OvEstGridSearcher::RunCounts(
        {quint64(SpinMinNumInAll->value()), quint64(all), quint64(SpinMaxNumEach->value())}, int(sectors),
        m_nLeast > 1 ? quint64(m_nLeast) : 0, quint64(std::max<qint64>(m_limit, 0)), 1);
    if (run.raised && qint64(m_nLeast) <= m_limit) {
        QStringList takes;
        if (run.minimum != quint64(SpinMinNumInAll->value()))
            takes << tr("at least %1 at each node, not %2")
                         .arg(OvEstimatorGrid::SamplesText(run.minimum), counts.toString(SpinMinNumInAll->value()));
        if (run.maximum > quint64(all))
            takes << tr("up to %1 in all").arg(counts.toString(qulonglong(run.maximum)));
        if (run.perSector > quint64(SpinMaxNumEach->value()))
            takes << tr("up to %1 from each sector").arg(counts.toString(qulonglong(run.perSector)));
        if (!takes.isEmpty()) {
            const QString line = tr("The run takes %1;\na node whose sectors cannot give %2 takes its nearest others "
                                    "up to %2.")
                                     .arg(takes.join(QStringLiteral(", ")), counts.toString(qulonglong(run.minimum)));
            why = why.isEmpty() ? line : why + QLatin1Char('\n') + line;
        }
    }
    // Caps that can never give the minimum blank every node: said, and refused at OK. Without a
    // search the run takes every sample, whatever the caps.
    if (!ChkSearch->isChecked())
        m_never = NeverText(sectors, run);
    if (!m_never.isEmpty())
        why = why.isEmpty() ? m_never : why + QLatin1Char('\n') + m_never;
    LabelLeast->setText(why);
    LabelLeast->setVisible(!why.isEmpty() && (m_nLeast > 1 || !m_never.isEmpty()));
}

QString OvPageSearch::NeverText(quint64 sectors, const OvEstGridSearcher::SearchCounts& run)
{
    const quint64 reach = std::min(run.maximum, sectors * run.perSector);
    if (run.raised || reach >= run.minimum)
        return QString();
    const QLocale counts(QLocale::English, QLocale::UnitedStates);
    const auto count = [&counts](quint64 n) { return counts.toString(qulonglong(n)); };
    const bool inAll = run.maximum < sectors * run.perSector;
    QString text = inAll ? tr("The search can never find %1 at a node: it takes at most %2 in all.")
                               .arg(OvEstimatorGrid::SamplesText(run.minimum), count(reach))
                         : (sectors == 1 ? tr("The search can never find %1 at a node: %2 of at most %3 gives %4.")
                                         : tr("The search can never find %1 at a node: %2 of at most %3 give %4."))
                               .arg(OvEstimatorGrid::SamplesText(run.minimum),
                                    sectors == 1 ? tr("1 sector") : tr("%1 sectors").arg(count(sectors)),
                                    count(run.perSector), count(reach));
    // First the ways that fill every node whose reach holds the samples, past the samples' edge too,
    // where only the sectors facing them hold any: one sector's cap, and the maximum from all, give
    // the minimum, or the minimum is no more than one sector gives.
    const bool each = run.perSector < run.minimum, all = run.maximum < run.minimum;
    const QString raise = each && all ? tr("Raise the maximums from all sectors and from each sector to %1")
                          : each      ? tr("Raise the maximum from each sector to %1")
                                      : tr("Raise the maximum from all sectors to %1");
    text += QLatin1Char('\n') + raise.arg(count(run.minimum)) +
            tr(", or lower the minimum to %1.").arg(count(std::min(run.perSector, run.maximum)));
    // A cap that only several sectors together make up to the minimum fills the nodes whose samples
    // lie in that many, and no other.
    if (!inAll && each && sectors > 1) {
        const quint64 cap = (run.minimum + sectors - 1) / sectors;
        text += QLatin1Char('\n') + tr("Raised only to %1, it fills only the nodes whose samples lie in %2 sectors or "
                                       "more:\nthose past the samples' edge stay blank.")
                                        .arg(count(cap), count((run.minimum + cap - 1) / cap));
    }
    return text;
}

bool OvPageSearch::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p)
        return false;
    const QSignalBlocker sectorsBlocked(SpinSectorsCount);
    const QSignalBlocker allBlocked(SpinMaxNumAll);
    const QSignalBlocker eachBlocked(SpinMaxNumEach);
    const QSignalBlocker minimumBlocked(SpinMinNumInAll);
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
    if (qint64(m_nLeast) > m_limit || !m_never.isEmpty())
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

QString OvPageSearch::RefusalReason() const
{
    if (qint64(m_nLeast) > m_limit)
        return LabelLeast->text();
    return m_never;
}

bool OvPageSearch::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstGridSearcherParam*>(parameter);
    if (!p || !IsParameterOK())
        return false;
    p->searchFlag = !ChkSearch->isChecked();
    p->sectorCount = SpinSectorsCount->value();
    p->maxDataAll = quint64(SpinMaxNumAll->value());
    // Exactly the counts shown: the run raises them as the page's line says.
    p->maxDataPerSector = quint64(SpinMaxNumEach->value());
    p->minDataAll = quint64(SpinMinNumInAll->value());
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
