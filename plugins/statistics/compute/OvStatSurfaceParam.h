#pragma once

#include <QString>

// The parameters of one statistics command: the analysis window, the spacing factors,
// the light of the Lambertian reflectance and the kind of result, which also names it.
class OvStatSurfaceParam
{
public:
    OvStatSurfaceParam();

    void SetName(const QString& name) { this->name = name; }
    // "<prefix> <name> (<width>*<height>)", without the prefix and its blank when it is empty.
    QString GetOutputName(const QString& prefix) const;

    int width = 3;
    int height = 3;
    int dx = 12;
    int dy = 12;
    bool logScale = false;
    double azimuth = 0.78539816339745;
    double elevation = 0.78539816339745;
    QString name;
};
