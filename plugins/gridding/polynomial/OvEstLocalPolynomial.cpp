/*
 * Estimates each grid node from a polynomial fitted to the samples found around it, and words the
 * reasons when that cannot be done. A node goes from the neighbour search to the base class's
 * build, solve and evaluate steps, which must run in that order because they share the fit's
 * state. The message methods use the same sample floor as the base class's search, so advice and
 * behaviour agree.
 */
#include "OvEstLocalPolynomial.h"

#include "OvSearchIndex.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

OvEstLocalPolynomialParam::OvEstLocalPolynomialParam() : OvEstPolynomialParam(3, 3, 3, 0, false, 2.0) {}

OvEstLocalPolynomialParam::OvEstLocalPolynomialParam(int totalOrder, int xOrder, int yOrder, int thirdOrder)
    : OvEstPolynomialParam(totalOrder, xOrder, yOrder, thirdOrder, false, 2.0)
{
}

bool OvEstLocalPolynomialParam::IsValid() const
{
    const auto inRange = [](int order) { return order >= 0 && order <= 3; };
    return OvEstimatorGridParam::IsValid() && inRange(maxTotalOrder) && inRange(maxXOrder) && inRange(maxYOrder)
        && std::isfinite(power);
}

std::unique_ptr<OvEstimatorGridParam> OvEstLocalPolynomialParam::Clone() const
{
    return std::make_unique<OvEstLocalPolynomialParam>(*this);
}

OvEstLocalPolynomial::OvEstLocalPolynomial() = default;
// Only the base part is copied: m_found is a working buffer of one node's search and starts empty
// in the copy.
OvEstLocalPolynomial::OvEstLocalPolynomial(const OvEstLocalPolynomial& other) : OvEstPolynomial(other) {}
OvEstLocalPolynomial::~OvEstLocalPolynomial() = default;

std::unique_ptr<OvEstimatorGrid> OvEstLocalPolynomial::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstLocalPolynomial(*this));
}

size_t OvEstLocalPolynomial::Terms(int order)
{
    // One of two consecutive integers is even, so the division is exact: order 3 gives 4 * 5 / 2 =
    // 10 terms.
    return size_t((order + 1) * (order + 2) / 2);
}

int OvEstLocalPolynomial::LeastSamples(int order)
{
    return int(LocalFitLeast(Terms(order)));
}

QString OvEstLocalPolynomial::CannotFit(int order, size_t terms, quint64 samples)
{
    // The floor exceeds the samples only when they do not outnumber the terms. With 10 terms and 8
    // samples it is min(30, max(11, 8)) = 11, a refusal; order 2 has 6 terms and a floor of
    // min(18, max(7, 8)) = 8, so that order is offered.
    if (LocalFitFloor(terms, samples) <= samples)
        return QString();
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QString text = QCoreApplication::translate("OvEstLocalPolynomial",
                                               "%1 cannot make a local fit of order %2: its %3 terms need at "
                                               "least %4 samples.\n")
                       .arg(SamplesText(samples))
                       .arg(order)
                       .arg(terms)
                       .arg(locale.toString(quint64(terms) + 1));
    // Tries the highest lower order first and stops at 1, so a constant fit is never suggested.
    // Three samples fail even order 1, whose 3 terms need 4, and get the advice to change method.
    for (int lower = order - 1; lower >= 1; --lower) {
        if (LocalFitFloor(Terms(lower), samples) <= samples)
            return text + QCoreApplication::translate("OvEstLocalPolynomial", "Choose order %1.").arg(lower);
    }
    return text + QCoreApplication::translate("OvEstLocalPolynomial", "Grid them by another method.");
}

QString OvEstLocalPolynomial::CannotEstimateReason() const
{
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    const OvSearchIndex* index = GetSearchIndex();
    if (!param || param->globalFit || !index || GetMonomials().empty())
        return QString();
    // The term count comes from the built list, since the x and y limits can make it shorter than
    // Terms gives: total 2 with x limited to 1 leaves 5 terms, not 6. The line break becomes a
    // space to keep the reason on one line.
    return CannotFit(param->maxTotalOrder, GetMonomials().size(), index->Count()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString OvEstLocalPolynomial::OnLinesReason() const
{
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    const int order = param ? param->maxTotalOrder : 1;
    const QString why = QCoreApplication::translate("OvEstLocalPolynomial",
                                                    "the samples each of them found lie %1 that the node is off: they "
                                                    "determine a fit of order %2 along them, not across. ")
                            .arg(LinesText(order))
                            .arg(order);
    // Samples of parallel survey lines: only a search that reaches past the lines of the order gives
    // a quadratic or cubic its terms; sectors do not.
    if (order <= 1)
        return why + QCoreApplication::translate("OvEstLocalPolynomial",
                                                 "Search with sectors and a few samples from each, or a larger minimum.");
    // Order d needs d + 1 parallel lines: with samples only on y = 0 and y = 1, any multiple of
    // y(y - 1) can be added to a quadratic without changing it at a sample, so its value between
    // the lines stays open.
    const QString line = order == 2 ? QCoreApplication::translate("OvEstLocalPolynomial", "a third line")
                                    : QCoreApplication::translate("OvEstLocalPolynomial", "a fourth line");
    return why + QCoreApplication::translate("OvEstLocalPolynomial",
                                             "Search with a larger minimum, so that each node's samples reach %1, or "
                                             "choose a lower order.")
                     .arg(line);
}

QString OvEstLocalPolynomial::BeyondReachWayOut() const
{
    return QCoreApplication::translate("OvEstLocalPolynomial",
                                       "Keep the grid within the samples, search with more samples, or choose a "
                                       "lower order.");
}

double OvEstLocalPolynomial::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    // A sample on the node gives its own value unchanged; a least-squares fit would generally
    // smooth over it.
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    const double z = EstimateFromSamples(m_found, x, y);
    // Passes on why the fit left the node blank. It is eNone when a value was found, and also when
    // building or solving failed, since only the evaluation sets a reason.
    NodeBlank(LastBlank());
    return z;
}

double OvEstLocalPolynomial::EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y)
{
    // Building centres the frame on (x, y) and scales it by the farthest sample, so the evaluation
    // must use the same point. It can still return the blank when the samples do not determine the
    // value there.
    if (BuildNormalEquations(samples, x, y) && SolveCoefficients())
        return EvaluateDetermined(x, y);
    return TargetInvalidValue();
}
