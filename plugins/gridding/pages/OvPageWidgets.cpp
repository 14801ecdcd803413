/*
 * Makes the spin boxes, groups and labels that the pages share, so that ranges and object names
 * are set in one place. The group builders create their boxes through doubleSpin and hand them
 * back through reference parameters, while Qt's parent chain owns them. Nothing is kept between
 * calls.
 */
#include "OvPageWidgets.h"

#include "OvDoubleSpinBox.h"
#include "OvSpinBox.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace OvPageWidgets {

namespace {

// Free functions have no class context of their own, so all texts here are looked up under the one
// named below.
QString tr(const char* text)
{
    return QCoreApplication::translate("OvPageEstimatorBase", text);
}

} // namespace

QSpinBox* spin(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* box = new OvSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range goes first: a value set under the default range of 0 to 99 would be clamped to it.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* doubleSpin(QWidget* parent, const char* name, double minimum, double maximum, int decimals,
                           double value)
{
    auto* box = new OvDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Decimals precede range and value because the box rounds both to the decimals in force.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setAccelerated(true);
    return box;
}

QGroupBox* ellipseGroup(QWidget* parent, double minimumRadius, double maximumRadius, QDoubleSpinBox*& radius1,
                        QDoubleSpinBox*& radius2, QDoubleSpinBox*& angle)
{
    auto* group = new QGroupBox(tr("Search Ellipse"), parent);
    auto* form = new QFormLayout(group);
    radius1 = doubleSpin(group, "SpinRadius1", minimumRadius, maximumRadius, 2, 1.0);
    radius2 = doubleSpin(group, "SpinRadius2", minimumRadius, maximumRadius, 2, 1.0);
    angle = doubleSpin(group, "SpinAngle", -360.0, 360.0, 2, 0.0);
    form->addRow(tr("Radius 1"), radius1);
    form->addRow(tr("Radius 2"), radius2);
    form->addRow(tr("Angle"), angle);
    return group;
}

// Call this before setting the radii, or they are rounded to the old decimals.
void fitRadiusDecimals(double extent, QDoubleSpinBox* radius1, QDoubleSpinBox* radius2)
{
    int decimals = 2;
    // Smaller extents get more decimals: 1000 gives 6 - 3 = 3, 0.05 gives 6 + 2 = 8, and 1000000
    // gives 0, raised to 2. Zero, negative or non-finite extents keep 2, as they have no usable
    // logarithm.
    if (std::isfinite(extent) && extent > 0.0)
        decimals = std::clamp(6 - static_cast<int>(std::floor(std::log10(extent))), 2, 12);
    for (QDoubleSpinBox* box : {radius1, radius2})
        box->setDecimals(decimals);
}

QGroupBox* anisotropyGroup(QWidget* parent, QDoubleSpinBox*& ratio, QDoubleSpinBox*& angle)
{
    auto* group = new QGroupBox(tr("Anisotropy"), parent);
    auto* form = new QFormLayout(group);
    ratio = doubleSpin(group, "SpinRatio", 0.0, 8388610.0, 6, 1.0);
    angle = doubleSpin(group, "SpinAngle", -360.0, 360.0, 6, 0.0);
    form->addRow(tr("Ratio"), ratio);
    form->addRow(tr("Angle"), angle);
    return group;
}

QLabel* imageLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("Image"), parent);
    label->setObjectName(QStringLiteral("LabImage"));
    return label;
}

QString shortNumber(double value)
{
    // Six significant digits, so 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

} // namespace OvPageWidgets
