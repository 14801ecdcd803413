#pragma once

#include "OvTDataMatrix2D.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

class OvSurfaceInfo;

// Runs a peer program (a GDAL tool) once per iteration and records its time as the
// iteration's manual time. Without the program on the PATH the benchmark says so.
void OvTimePeerProgram(benchmark::State& state, const QString& name, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The survey grid the grid-format benchmarks write and read: side x side nodes at a
// UTM-like origin, 25 m apart, every 97th node blank.
void OvFillSurveyGrid(quint32 side, double blank, OvTDataMatrix2D<double>& values, OvSurfaceInfo& info);
