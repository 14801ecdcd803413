#include "OvSurveyNumbering.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("OvSurveyNumbering", text);
}

// Two gaps or offsets the same but for rounding.
bool same(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

// Where number stands on the step from anchor: its whole number of steps, or false off the step.
bool stepsOf(double number, double anchor, double step, double& steps)
{
    const double offset = (number - anchor) / step;
    steps = std::round(offset);
    return std::isfinite(offset) && std::fabs(offset - steps) <= 1e-6;
}

// Walks the sorted numbers on step from anchor: offStep(v) for a number off it (one that would share
// the place of the one before it too), onStep(v, passed) for one on it, passed the numbers of the
// step it passes over since the one on it before, where none off it stands between them.
template <class OffStep, class OnStep, class Forced>
void walkSteps(const std::vector<double>& numbers, double anchor, double step, OffStep&& offStep, OnStep&& onStep,
               Forced&& forced)
{
    bool havePrevious = false, offSince = false;
    double previous = 0.0;
    for (const double v : numbers) {
        double steps = 0.0;
        if (forced(v) || !stepsOf(v, anchor, step, steps) || (havePrevious && steps <= previous)) {
            offStep(v);
            offSince = true;
            continue;
        }
        onStep(v, havePrevious && !offSince ? std::max(0.0, steps - previous - 1.0) : 0.0);
        havePrevious = true;
        offSince = false;
        previous = steps;
    }
}

// How numbers sit on step: the anchor of the class of offsets most share, how many stand off it, and
// how many numbers it passes over between two on it with none off it between them.
void evaluate(const std::vector<double>& numbers, double step, double& anchor, size_t& off, double& made)
{
    const auto classOf = [&](double v) {
        const double offset = (v - numbers.front()) / step;
        double fraction = offset - std::floor(offset);
        if (fraction > 1.0 - 1e-6)
            fraction = 0.0;
        return (long long)std::llround(fraction * 1e6);
    };
    // The class most offsets share, of the classes sorted (the smallest of as common).
    std::vector<long long> classes;
    classes.reserve(numbers.size());
    for (const double v : numbers)
        classes.push_back(classOf(v));
    std::sort(classes.begin(), classes.end());
    long long best = classes.front();
    size_t bestCount = 0;
    for (size_t i = 0; i < classes.size();) {
        size_t j = i;
        while (j < classes.size() && classes[j] == classes[i])
            ++j;
        if (j - i > bestCount) {
            bestCount = j - i;
            best = classes[i];
        }
        i = j;
    }
    anchor = numbers.front();
    for (const double v : numbers) {
        if (classOf(v) == best) {
            anchor = v;
            break;
        }
    }
    off = 0;
    made = 0.0;
    walkSteps(numbers, anchor, step, [&](double) { ++off; }, [&](double, double passed) { made += passed; },
              [](double) { return false; });
}
} // namespace

QString OvSurveyNumbering::NumberText(double v)
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', 15);
}

bool OvSurveyNumbering::Build(std::vector<double> numbers, std::vector<double> offStep)
{
    m_step = 0.0;
    m_onStep = 0;
    m_places.clear();
    m_why.clear();
    const auto notNumber = [](double v) { return !std::isfinite(v); };
    if (std::any_of(numbers.begin(), numbers.end(), notNumber) || std::any_of(offStep.begin(), offStep.end(), notNumber)) {
        m_why = tr("are not all numbers");
        return false;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::sort(offStep.begin(), offStep.end());
    offStep.erase(std::unique(offStep.begin(), offStep.end()), offStep.end());
    const auto forced = [&offStep](double v) { return std::binary_search(offStep.begin(), offStep.end(), v); };
    // Every number, those given off the step among them, in order.
    const auto merged = [&] {
        std::vector<double> all;
        std::merge(numbers.begin(), numbers.end(), offStep.begin(), offStep.end(), std::back_inserter(all));
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    };
    if (numbers.size() <= 1) {
        for (const double v : merged())
            m_places.push_back({v, true, !std::binary_search(numbers.begin(), numbers.end(), v)});
        m_onStep = numbers.size();
        return true;
    }
    // The common step: of the gaps most numbers keep from the one before them, the one that leaves
    // fewest numbers off it and makes up fewest between them (the more common of two as good).
    // The gaps sorted, and runs of gaps the same but for rounding tallied: n log n, however many
    // distinct gaps numbers with decimals (chainages, fiducials) keep.
    std::vector<double> sortedGaps;
    sortedGaps.reserve(numbers.size());
    for (size_t i = 1; i < numbers.size(); ++i) {
        const double gap = numbers[i] - numbers[i - 1];
        if (gap > 0.0 && std::isfinite(gap))
            sortedGaps.push_back(gap);
    }
    std::sort(sortedGaps.begin(), sortedGaps.end());
    std::vector<std::pair<double, size_t>> gaps;
    for (const double gap : sortedGaps) {
        if (!gaps.empty() && same(gaps.back().first, gap))
            ++gaps.back().second;
        else
            gaps.push_back({gap, 1});
    }
    // The more common first; of two as common, the smaller.
    std::stable_sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    constexpr size_t kCandidates = 8;
    if (gaps.size() > kCandidates)
        gaps.resize(kCandidates);
    // Of three numbers or fewer, none stands off the step: two of them would make any third a step.
    const size_t mostOff = numbers.size() > 3 ? std::max<size_t>(1, numbers.size() / kOffStepShare) : 0;
    double step = 0.0, anchor = numbers.front(), bestCost = 0.0;
    for (const auto& candidate : gaps) {
        double candidateAnchor = 0.0, made = 0.0;
        size_t off = 0;
        evaluate(numbers, candidate.first, candidateAnchor, off, made);
        if (off > mostOff)
            continue;
        const double cost = double(off) + made;
        if (step == 0.0 || cost < bestCost) {
            step = candidate.first;
            anchor = candidateAnchor;
            bestCost = cost;
        }
    }
    if (!(step > 0.0)) {
        m_why = tr("do not fall on one step");
        return false;
    }
    // A numbering mostly of gaps is not the survey's; the count is checked before any place is made,
    // so numbers of any size cannot make one too large to hold.
    if (!(bestCost + double(numbers.size()) <= kGapsPerNumber * double(numbers.size()) + kGapsPerNumber)) {
        m_why = tr("are mostly gaps on their step");
        return false;
    }
    m_step = step;
    walkSteps(
        merged(), anchor, step, [this](double v) { m_places.push_back({v, true, true}); },
        [&](double v, double passed) {
            // The numbers passed over are missing, each a blank place of its own.
            for (double k = passed; k >= 1.0; k -= 1.0) {
                m_places.push_back({v - k * step, false, false});
                ++m_onStep;
            }
            m_places.push_back({v, true, false});
            ++m_onStep;
        },
        forced);
    return true;
}

long long OvSurveyNumbering::PlaceOf(double number) const
{
    const auto at = std::lower_bound(m_places.begin(), m_places.end(), number,
                                     [](const Place& p, double v) { return p.number < v; });
    if (at == m_places.end() || at->number != number || !at->measured)
        return -1;
    return (long long)(at - m_places.begin());
}

std::vector<double> OvSurveyNumbering::MissingNumbers() const
{
    std::vector<double> missing;
    for (const Place& p : m_places) {
        if (!p.measured)
            missing.push_back(p.number);
    }
    return missing;
}

QString OvSurveyNumbering::MissingRuns(const std::vector<double>& numbers, double step, unsigned long long& missing)
{
    constexpr int kNamed = 5;
    QStringList runs;
    unsigned long long more = 0;
    missing = numbers.size();
    // Runs of numbers one step apart.
    for (size_t first = 0; first < numbers.size();) {
        size_t last = first;
        while (last + 1 < numbers.size() && same(numbers[last + 1] - numbers[last], step))
            ++last;
        if (runs.size() == kNamed) {
            more += last - first + 1;
        } else if (last == first) {
            runs << NumberText(numbers[first]);
        } else {
            const char* form = last == first + 1 ? "%1 and %2" : "%1 to %2";
            runs << tr(form).arg(NumberText(numbers[first]), NumberText(numbers[last]));
        }
        first = last + 1;
    }
    const QString named = runs.join(QStringLiteral(", "));
    return more == 0 ? named : tr("%1 and %2 more").arg(named).arg(more);
}

QStringList OvSurveyNumbering::OffStepTexts(const QString& noun, const QString& nouns) const
{
    QStringList texts;
    constexpr int kNamed = 5;
    unsigned long long more = 0;
    for (size_t i = 0; i < m_places.size(); ++i) {
        if (!m_places[i].offStep)
            continue;
        // The first five are placed in words, the others counted.
        if (texts.size() == kNamed) {
            ++more;
            continue;
        }
        // Its neighbours on the step, measured or not.
        const Place* before = nullptr;
        const Place* after = nullptr;
        for (size_t j = i; j-- > 0;) {
            if (!m_places[j].offStep) {
                before = &m_places[j];
                break;
            }
        }
        for (size_t j = i + 1; j < m_places.size(); ++j) {
            if (!m_places[j].offStep) {
                after = &m_places[j];
                break;
            }
        }
        const QString number = noun + QLatin1Char(' ') + NumberText(m_places[i].number);
        if (!(m_step > 0.0)) {
            // Beside a single number on no step.
            if (before && after)
                texts << tr("%1 lies between %2 %3 and %4")
                             .arg(number, nouns, NumberText(before->number), NumberText(after->number));
            else if (after)
                texts << tr("%1 lies before %2 %3").arg(number, noun, NumberText(after->number));
            else if (before)
                texts << tr("%1 lies after %2 %3").arg(number, noun, NumberText(before->number));
        } else if (before && after && same(after->number - before->number, m_step)) {
            texts << tr("%1 lies between %2 %3 and %4")
                         .arg(number, nouns, NumberText(before->number), NumberText(after->number));
        } else if (before && after) {
            texts << tr("%1 lies off the step of %2, between %3 %4 and %5")
                         .arg(number, NumberText(m_step), nouns, NumberText(before->number),
                              NumberText(after->number));
        } else if (after) {
            texts << tr("%1 lies off the step of %2, before %3 %4")
                         .arg(number, NumberText(m_step), noun, NumberText(after->number));
        } else if (before) {
            texts << tr("%1 lies off the step of %2, after %3 %4")
                         .arg(number, NumberText(m_step), noun, NumberText(before->number));
        }
    }
    if (more > 0)
        texts << (more == 1 ? tr("1 more %1 lies off the step").arg(noun)
                            : tr("%1 more %2 lie off the step").arg(more).arg(nouns));
    return texts;
}

long long OvSurveyNumbering::FirstUnevenGap(const std::vector<double>& gaps, double share, double& common)
{
    common = 0.0;
    if (gaps.empty())
        return -1;
    std::vector<double> sorted = gaps;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    common = sorted[sorted.size() / 2];
    for (size_t i = 0; i < gaps.size(); ++i) {
        if (!(std::fabs(gaps[i] - common) <= share * common))
            return (long long)i;
    }
    return -1;
}
