/*
 * Lets the user choose the distance power and the order of a local polynomial fit, and keeps the
 * search page informed of how many samples that order needs. The radio buttons are the only record
 * of the order, which order() turns into 1, 2 or 3. Each change of order, and each load of a
 * parameter, goes through tellSearch, which hands the search page a function that works out the
 * minimum from a sample count.
 */
#include "OvPageLocalPolynomial.h"

#include "OvEstLocalPolynomial.h"
#include "OvPageSearch.h"
#include "OvPageWidgets.h"
#include "OvSheetEstimator2DBase.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

OvPageLocalPolynomial::OvPageLocalPolynomial(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    setObjectName(QStringLiteral("OvPageLocalPolynomialClass"));
    auto* layout = new QVBoxLayout(this);
    auto* power = new QFormLayout;
    SpinPower = OvPageWidgets::spin(this, "SpinPower", 0, 20, 2);
    power->addRow(tr("Power"), SpinPower);
    layout->addLayout(power);
    auto* orders = new QGroupBox(tr("Polynomial Order"), this);
    auto* column = new QVBoxLayout(orders);
    RadioLinear = new QRadioButton(tr("1: F(X,Y) = a + bX + cY"), orders);
    RadioQuadratic = new QRadioButton(tr("2: F(X,Y) = a + bX + cY + dXY + eX^2 + fY^2"), orders);
    RadioCubic =
        new QRadioButton(tr("3: F(X,Y) = a + bX + cY + dXY + eX^2 + fY^2 + gX^2Y + hXY^2 + iX^3 + jY3"), orders);
    RadioLinear->setObjectName(QStringLiteral("RadioLinear"));
    RadioQuadratic->setObjectName(QStringLiteral("RadioQuadratic"));
    RadioCubic->setObjectName(QStringLiteral("RadioCubic"));
    // Checked before the toggled handlers are connected, so building the page does not call
    // tellSearch.
    RadioLinear->setChecked(true);
    for (QRadioButton* radio : {RadioLinear, RadioQuadratic, RadioCubic})
        column->addWidget(radio);
    layout->addWidget(orders);
    layout->addStretch();
    // A switch toggles two buttons, one off and one on. Reacting only to the one going on informs
    // the search page once.
    for (QRadioButton* radio : {RadioLinear, RadioQuadratic, RadioCubic})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                tellSearch();
        });
}

int OvPageLocalPolynomial::order() const
{
    return RadioLinear->isChecked() ? 1 : RadioQuadratic->isChecked() ? 2 : 3;
}

// The search page is looked up among the sheet's children at each call, and without a sheet or a
// search page nothing happens.
void OvPageLocalPolynomial::tellSearch()
{
    OvPageSearch* search = GetSheet() ? GetSheet()->findChild<OvPageSearch*>() : nullptr;
    if (!search)
        return;
    // The order is captured by value, so the function keeps the order of this moment and a later
    // change needs a new call to replace it.
    const int fit = order();
    // The run's floor of the samples shown; refused, with why and the way out, when they cannot make the fit.
    search->SetLeastMinimum([fit](qint64 samples, QString& why) {
        const int least = OvEstLocalPolynomial::LeastSamples(fit);
        const size_t terms = OvEstLocalPolynomial::Terms(fit);
        // A count of zero or less skips this test. When CannotFit gives a reason, the result is
        // one more than the number of terms: 6 terms give 7.
        if (samples > 0) {
            why = OvEstLocalPolynomial::CannotFit(fit, terms, quint64(samples));
            if (!why.isEmpty())
                return int(terms) + 1;
        }
        why = tr("A fit of order %1 takes at least %2 samples, three for each of its %3 terms:\n"
                 "with fewer it passes through them and swings far between them.")
                  .arg(fit)
                  .arg(least)
                  .arg(terms);
        // Without a sample count there is nothing to adapt to, so the general minimum stands.
        if (samples <= 0)
            return least;
        // Fewer samples in all than that: each node's fit takes every one of them.
        if (samples < least)
            why += tr("\nThere are %1: each node's fit takes every one of them.")
                       .arg(OvEstimatorGrid::SamplesText(quint64(samples)));
        return int(OvEstPolynomial::LocalFitFloor(terms, quint64(samples)));
    });
}

OvPageLocalPolynomial::~OvPageLocalPolynomial() = default;

bool OvPageLocalPolynomial::IsParameterOK()
{
    if (SpinPower->value() >= 0 && SpinPower->value() <= 20)
        return true;
    SpinPower->setFocus(Qt::OtherFocusReason);
    return false;
}

bool OvPageLocalPolynomial::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstLocalPolynomialParam*>(parameter);
    if (!p)
        return false;
    p->power = SpinPower->value();
    // All three limits get the same order, so the x and y limits cut nothing beyond the total:
    // order 2 keeps the XY, X^2 and Y^2 terms.
    p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order();
    p->thirdOrder = 0;
    return true;
}

bool OvPageLocalPolynomial::SetPageParameter(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstLocalPolynomialParam*>(parameter);
    if (!p)
        return false;
    // Finiteness is tested first because clamp passes NaN through and converting NaN to int is
    // undefined. The fraction is then cut off: 2.7 shows as 2, 25 as 20, and infinity as 0.
    const double power = std::isfinite(p->power) ? std::clamp(p->power, 0.0, 20.0) : 0.0;
    SpinPower->setValue(int(power));
    // Orders other than 1 and 2 show as cubic, 0 and 7 included.
    if (p->maxTotalOrder == 1)
        RadioLinear->setChecked(true);
    else if (p->maxTotalOrder == 2)
        RadioQuadratic->setChecked(true);
    else
        RadioCubic->setChecked(true);
    // If the loaded order's button was already checked, toggled is not sent, so the search page
    // has to be told here.
    tellSearch();
    return true;
}
