// The magnetics plug-in's hot paths: continuing a 1000-station x 1000-line level by one
// level (rows in parallel), and reading a 1 000 000-row survey table (about 40 MB of
// comma-separated text). Without a project the read volume has nowhere to write its data
// file, so the read figure is the parsing and grouping of the rows alone.
#include "OvMagneticFactorContinuation.h"
#include "OvMagneticProspectVolume.h"
#include "OvSurveyNumbering.h"
#include "OvTaskMagneticDataParam.h"
#include "OvThreadMagneticDataReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 1000;
constexpr int kRows = 1000000;

void BM_Continuation(benchmark::State& state)
{
    std::vector<double> in(size_t(kSide) * kSide), out(in.size());
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            in[size_t(r) * kSide + c] = 100 * std::sin(r * 0.05) * std::cos(c * 0.03);
    OvMagneticFactorContinuation continuation;
    for (auto _ : state) {
        if (!continuation.DoContinuation(true, 1, kSide, kSide, in.data(), out.data()))
            state.SkipWithError("continuation failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(in.size()));
}
BENCHMARK(BM_Continuation)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Survey
{
    Survey()
    {
        QRandomGenerator random(7);
        QByteArray text = "Line,Station,X,Y,T\n";
        text.reserve(kRows * 40);
        for (int i = 0; i < kRows; ++i) {
            const int line = i / 1000, station = i % 1000;
            text += QByteArray::number(line) + ',' + QByteArray::number(station) + ',';
            text += QByteArray::number(403500 + station * 25.0, 'f', 2) + ',';
            text += QByteArray::number(4788700 + line * 50.0, 'f', 2) + ',';
            text += QByteArray::number(50000 + random.generateDouble() * 300, 'f', 3) + '\n';
        }
        QFile file(fileName());
        written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QString fileName() const { return dir.filePath(QStringLiteral("survey.csv")); }

    QTemporaryDir dir;
    bool written = false;
};

void BM_ReadSurvey(benchmark::State& state)
{
    static Survey survey;
    if (!survey.written) {
        state.SkipWithError("cannot write the survey file");
        return;
    }
    OvTaskMagneticDataParam param;
    param.m_strFileName = survey.fileName();
    param.m_bTab = param.m_bSemicolon = param.m_bSpace = param.m_bOther = false;
    param.m_nLineColumn = 0;
    param.m_nStationColumn = 1;
    param.m_nXColumn = 2;
    param.m_nYColumn = 3;
    param.m_valueColumns = {4};
    for (auto _ : state)
        benchmark::DoNotOptimize(OvThreadMagneticDataReader::ReadVolume(param));
    state.SetBytesProcessed(state.iterations() * QFileInfo(survey.fileName()).size());
}
BENCHMARK(BM_ReadSurvey)->Unit(benchmark::kMillisecond)->UseRealTime();

// A line of 1 000 000 station numbers with decimals that differ (chainages measured along the
// line, about 25 m apart): the numbering tallies their gaps by sorting them. The tally by a search of
// the distinct gaps took 0.75 s for 40 000 such numbers and would take about 8 minutes here.
void BM_NumberingOfChainages(benchmark::State& state)
{
    QRandomGenerator random(11);
    std::vector<double> chainages;
    chainages.reserve(kRows);
    double at = 0.0;
    for (int i = 0; i < kRows; ++i) {
        at += 25.0 + std::round(random.generateDouble() * 400.0 - 200.0) / 100.0;
        chainages.push_back(at);
    }
    for (auto _ : state) {
        OvSurveyNumbering numbering;
        benchmark::DoNotOptimize(numbering.Build(chainages));
    }
    state.SetItemsProcessed(state.iterations() * qint64(chainages.size()));
}
BENCHMARK(BM_NumberingOfChainages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
