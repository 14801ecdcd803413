/*
 * Lets the user pick a regression surface by name or by its highest orders, and writes out the
 * resulting polynomial. The two ways are linked: clicking a kind sets the three orders through
 * slotTypeDefined, and editing an order reselects a kind through slotOrderEdited. m_pChosenKind
 * and m_chosenOrders remember the last clicked kind and its orders so that an edit can be undone
 * by hand. Both paths end in UpdateFunctionText, and only the orders are stored in the parameter.
 */
#include "OvPagePolynomialRegression.h"

#include "OvEstPolynomialRegression.h"
#include "OvPageWidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

OvPagePolynomialRegression::OvPagePolynomialRegression(OvSheetEstimator2DBase* sheet) : OvPageEstimatorBase(sheet)
{
    setObjectName(QStringLiteral("OvPagePolynomialRegressionClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGroupBox(tr("Surface Defination"), this);
    auto* column = new QVBoxLayout(kinds);
    RadioSimple = new QRadioButton(tr("Simple planar surface"), kinds);
    RadioBiLinear = new QRadioButton(tr("Bi-Linear Saddle"), kinds);
    RadioQuadratic = new QRadioButton(tr("Quadratic Surface"), kinds);
    RadioCubic = new QRadioButton(tr("Cubic Surface"), kinds);
    RadioPolynomial = new QRadioButton(tr("Use defined polynomial"), kinds);
    // The names are matched to the buttons by position, so this array and the list in the loop
    // must keep the same order.
    const char* names[] = {"RadioSimple", "RadioBiLinear", "RadioQuadratic", "RadioCubic", "RadioPolynomial"};
    int i = 0;
    for (QRadioButton* radio : {RadioSimple, RadioBiLinear, RadioQuadratic, RadioCubic, RadioPolynomial}) {
        radio->setObjectName(QLatin1String(names[i++]));
        column->addWidget(radio);
        // The clicked signal comes from the user, not from setChecked. With toggled, the
        // reselection in slotOrderEdited would run slotTypeDefined and overwrite the orders being
        // typed.
        connect(radio, &QRadioButton::clicked, this, &OvPagePolynomialRegression::slotTypeDefined);
    }
    RadioSimple->setChecked(true);
    layout->addWidget(kinds);
    auto* orders = new QGroupBox(tr("Parameters"), this);
    auto* form = new QFormLayout(orders);
    SpinMaxOrderX = OvPageWidgets::spin(orders, "SpinMaxOrderX", 0, 10, 1);
    SpinMaxOrderY = OvPageWidgets::spin(orders, "SpinMaxOrderY", 0, 10, 1);
    SpinMaxOrderTotal = OvPageWidgets::spin(orders, "SpinMaxOrderTotal", 1, 10, 1);
    form->addRow(tr("Max X Order"), SpinMaxOrderX);
    form->addRow(tr("Max Y Order"), SpinMaxOrderY);
    form->addRow(tr("Max Total Order"), SpinMaxOrderTotal);
    layout->addWidget(orders);
    TxtFunction = new QTextEdit(this);
    TxtFunction->setObjectName(QStringLiteral("TxtFunction"));
    TxtFunction->setReadOnly(true);
    layout->addWidget(TxtFunction);
    for (QSpinBox* box : {SpinMaxOrderX, SpinMaxOrderY, SpinMaxOrderTotal})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvPagePolynomialRegression::slotOrderEdited);
    // The remembered kind must be set before the user can edit an order, since slotOrderEdited
    // dereferences it. The starting orders 1, 1, 1 are those of the simple plane.
    m_pChosenKind = RadioSimple;
    m_chosenOrders = shownOrders();
    UpdateFunctionText();
}

OvPagePolynomialRegression::~OvPagePolynomialRegression() = default;

void OvPagePolynomialRegression::slotTypeDefined(bool)
{
    // The signals are blocked because the orders change one at a time. Going from plane to cubic
    // would pass through total 3 with x and y still 1, and slotOrderEdited would switch the
    // selection to the user defined kind.
    const QSignalBlocker x(SpinMaxOrderX), y(SpinMaxOrderY), t(SpinMaxOrderTotal);
    const auto set = [this](int total, int xOrder, int yOrder) {
        SpinMaxOrderTotal->setValue(total);
        SpinMaxOrderX->setValue(xOrder);
        SpinMaxOrderY->setValue(yOrder);
    };
    // The user defined kind has no branch, so clicking it keeps the orders shown as its starting
    // point.
    if (RadioSimple->isChecked())
        set(1, 1, 1);
    else if (RadioBiLinear->isChecked())
        set(2, 1, 1);
    else if (RadioQuadratic->isChecked())
        set(2, 2, 2);
    else if (RadioCubic->isChecked())
        set(3, 3, 3);
    for (QRadioButton* kind : {RadioSimple, RadioBiLinear, RadioQuadratic, RadioCubic, RadioPolynomial}) {
        if (kind->isChecked())
            m_pChosenKind = kind;
    }
    // Read after the boxes are set, so the remembered orders belong to the kind just clicked.
    m_chosenOrders = shownOrders();
    UpdateFunctionText();
}

// Compares with the last clicked kind only. After a click on quadratic, changing x from 2 to 1
// selects the user defined kind, and changing it back to 2 selects quadratic again. Typing the
// orders of a kind that was not clicked leaves the user defined one selected.
void OvPagePolynomialRegression::slotOrderEdited()
{
    (shownOrders() == m_chosenOrders ? m_pChosenKind : RadioPolynomial)->setChecked(true);
    UpdateFunctionText();
}

// The sequence is total, x, y. The array is only compared as a whole.
std::array<int, 3> OvPagePolynomialRegression::shownOrders() const
{
    return {SpinMaxOrderTotal->value(), SpinMaxOrderX->value(), SpinMaxOrderY->value()};
}

// An empty string means the orders are valid. Total 2 with x order 3 is refused, as no term of
// degree 2 or less could reach x^3.
QString OvPagePolynomialRegression::orderProblem() const
{
    const int t = SpinMaxOrderTotal->value();
    if (SpinMaxOrderX->value() > t || SpinMaxOrderY->value() > t)
        return tr("Total Order must be >= X Order and Y Order");
    if (t < 1 || t > 10)
        return tr("Total Order must be > 0 and <= 10");
    return QString();
}

void OvPagePolynomialRegression::UpdateFunctionText()
{
    TxtFunction->clear();
    const QString problem = orderProblem();
    if (!problem.isEmpty()) {
        TxtFunction->setPlainText(problem);
        return;
    }
    const int t = SpinMaxOrderTotal->value(), xOrder = SpinMaxOrderX->value(), yOrder = SpinMaxOrderY->value();
    QString text = QStringLiteral("z(x,y)= ");
    // One before A, because the letter is advanced before each use.
    ushort letter = 'A' - 1;
    // Terms are listed by total degree d, with j the power of y and e the power of x. Orders 2, 2,
    // 2 give A + Bx + Cy + Dx^2 + Exy + Fy^2, while the saddle's 2, 1, 1 gives A + Bx + Cy + Dxy.
    for (int d = 0; d <= t; ++d) {
        for (int j = 0; j <= yOrder && j <= d; ++j) {
            const int e = d - j;
            // The term is skipped before the letter advances, so the letters shown have no gaps.
            if (e > xOrder)
                continue;
            // After Z the letters go on from a.
            letter = letter == 'Z' ? ushort('a') : ushort(letter + 1);
            text += QChar(letter);
            // The constant term, with both powers 0, matches no branch and stays a bare letter.
            if (e == 0 && j == 1)
                text += QStringLiteral("y");
            else if (e == 0 && j > 1)
                text += QStringLiteral("y^%1").arg(j);
            else if (e == 1 && j == 0)
                text += QStringLiteral("x");
            else if (e > 1 && j == 0)
                text += QStringLiteral("x^%1").arg(e);
            else if (e == 1 && j == 1)
                text += QStringLiteral("xy");
            else if (e > 1 && j == 1)
                text += QStringLiteral("x^%1y").arg(e);
            else if (e == 1 && j > 1)
                text += QStringLiteral("xy^%1").arg(j);
            else if (e > 1)
                text += QStringLiteral("x^%1y^%2").arg(e).arg(j);
            text += QStringLiteral(" + ");
        }
    }
    // Removes the plus sign left after the last term. The constant term is present for every valid
    // set of orders, so there is one to remove.
    text.chop(2);
    TxtFunction->setPlainText(text);
}

// The reason goes in the formula field, where it stays until the next UpdateFunctionText clears
// it.
bool OvPagePolynomialRegression::IsParameterOK()
{
    const QString problem = orderProblem();
    if (problem.isEmpty())
        return true;
    SpinMaxOrderTotal->setFocus(Qt::OtherFocusReason);
    TxtFunction->setPlainText(problem);
    return false;
}

// The selected kind is not stored: a saddle reaches the parameter only as total 2 with x and y 1.
bool OvPagePolynomialRegression::GetPageParameters(OvEstimatorGridParam* parameter)
{
    auto* p = dynamic_cast<OvEstPolynomialRegressionParam*>(parameter);
    if (!p)
        return false;
    p->maxTotalOrder = SpinMaxOrderTotal->value();
    p->maxXOrder = SpinMaxOrderX->value();
    p->maxYOrder = SpinMaxOrderY->value();
    return true;
}

bool OvPagePolynomialRegression::SetPageParameter(OvEstimatorGridParam* parameter)
{
    return parameter != nullptr;
}
