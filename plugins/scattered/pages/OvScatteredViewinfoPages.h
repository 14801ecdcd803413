#pragma once

class QWidget;

enum class OvScatteredPageKind { ePoints, eDelaunay, eLayers };

// Adds a scattered view info's page under "Scatter" and the "Colormap" page to a
// properties dialog and fills both; false when the widget is no properties dialog.
bool OvAddScatteredPages(QWidget* dialog, OvScatteredPageKind kind);
