#pragma once

#include <QString>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QWidget;

// Builders of the boxes the gridding pages share.
namespace OvPageWidgets {

QSpinBox* spin(QWidget* parent, const char* name, int minimum, int maximum, int value);
// Accelerated, with the given decimals.
QDoubleSpinBox* doubleSpin(QWidget* parent, const char* name, double minimum, double maximum, int decimals,
                           double value);
// "Search Ellipse" with Radius 1, Radius 2 (from the minimum radius up) and Angle.
QGroupBox* ellipseGroup(QWidget* parent, double minimumRadius, double maximumRadius, QDoubleSpinBox*& radius1,
                        QDoubleSpinBox*& radius2, QDoubleSpinBox*& angle);
// Gives the radius boxes the decimals a length of the extent needs (about six significant digits
// of it, never fewer than two decimals), before their values are set: a search in degrees takes
// radii of a thousandth of a degree.
void fitRadiusDecimals(double extent, QDoubleSpinBox* radius1, QDoubleSpinBox* radius2);
// "Anisotropy" with Ratio and Angle.
QGroupBox* anisotropyGroup(QWidget* parent, QDoubleSpinBox*& ratio, QDoubleSpinBox*& angle);
// The place of the method's picture.
QLabel* imageLabel(QWidget* parent);
// A shown value in the shortest general form of six significant digits.
QString shortNumber(double value);

} // namespace OvPageWidgets
