#include "OvMenuAgencyMagnetics.h"

#include "OvElectricSectionTaskLoader.h"
#include "OvEventsLog.h"
#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvMagneticFactorContinuation.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvMagneticSection.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvPageContinuationSetting.h"
#include "OvSurveyNumbering.h"
#include "OvTaskMagneticDataLoader.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyMagnetics, OvMenuAgencyBase, sizeof(OvMenuAgencyMagnetics))

OvMenuAgencyMagnetics::OvMenuAgencyMagnetics() = default;

OvMenuAgencyMagnetics::~OvMenuAgencyMagnetics() = default;

void OvMenuAgencyMagnetics::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    const auto add = [this, menu, &icon](const QString& text, void (OvMenuAgencyMagnetics::*slot)()) {
        QAction* action = menu->addAction(icon, text);
        connect(action, &QAction::triggered, this, slot);
    };
    if (!object || object->IsClass(OvFolderObject::GetThisClass())) {
        add(tr("Load Magnetic Data"), &OvMenuAgencyMagnetics::slotLoadMagneticData);
        add(tr("Load Electric Section"), &OvMenuAgencyMagnetics::slotLoadElectricSection);
        return;
    }
    if (dynamic_cast<OvMagneticProspectVolume*>(object)) {
        add(QStringLiteral("Continuation"), &OvMenuAgencyMagnetics::slotContinuation);
        add(QStringLiteral("New Horizontal Slice"), &OvMenuAgencyMagnetics::slotNewMagSlice);
        add(QStringLiteral("New Line"), &OvMenuAgencyMagnetics::slotNewMagLine);
        add(QStringLiteral("New Station"), &OvMenuAgencyMagnetics::slotNewMagSection);
    }
}

OvMagneticProspectVolume* OvMenuAgencyMagnetics::currentVolume() const
{
    return m_pCurNode ? dynamic_cast<OvMagneticProspectVolume*>(m_pCurNode->GetEmbedObject()) : nullptr;
}

void OvMenuAgencyMagnetics::slotLoadMagneticData()
{
    auto* task = new OvTaskMagneticDataLoader;
    if (m_pCurNode)
        task->m_nTargetObjectID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

void OvMenuAgencyMagnetics::slotLoadElectricSection()
{
    auto* task = new OvElectricSectionTaskLoader;
    if (m_pCurNode)
        task->m_nTargetObjectID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

OvMagneticSection* OvMenuAgencyMagnetics::CreateSection(OvMagneticProspectVolume* volume, int orientation)
{
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return nullptr;
    auto* section = new OvMagneticSection;
    section->SetMagneticVolume(volume);
    section->SetOrientation(orientation);
    section->SetID(OvObject::CreateUniqueID());
    quint32 count = 0;
    switch (orientation) {
    case 1:
        section->SetName(QObject::tr("Line"));
        count = volume->GetLineCount();
        break;
    case 2:
        section->SetName(QObject::tr("Station"));
        count = volume->GetStationCount();
        break;
    default:
        section->SetName(QObject::tr("Horizontal Slice"));
        count = volume->GetSliceCount();
        break;
    }
    section->SetSectionIndex(int(count / 2));
    if (Ov3DObjectInfo* sectionInfo = section->Get3DDataObjInfo()) {
        sectionInfo->dataMax = info->dataMax;
        sectionInfo->dataMin = info->dataMin;
        sectionInfo->limit = info->limit;
    }
    return section;
}

void OvMenuAgencyMagnetics::newSection(int orientation)
{
    OvMagneticProspectVolume* volume = currentVolume();
    OvViewsManager* views = GetViewsManager();
    if (!volume || !views)
        return;
    OvMagneticSection* section = CreateSection(volume, orientation);
    if (section && !views->slotAddSubDataObj(section, volume))
        delete section;
}

void OvMenuAgencyMagnetics::slotNewMagSlice()
{
    newSection(3);
}

void OvMenuAgencyMagnetics::slotNewMagLine()
{
    newSection(1);
}

void OvMenuAgencyMagnetics::slotNewMagSection()
{
    newSection(2);
}

bool OvMenuAgencyMagnetics::ContinueVolume(OvMagneticProspectVolume* volume, bool upward, int level)
{
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return false;
    OvMagneticVolumeData handle(volume);
    OvMagneticLineList* lines = handle.GetLines();
    if (!lines)
        return false;
    // Continuation works on a full grid of stations by lines.
    const auto differing = std::find_if(lines->begin(), lines->end(), [lines](const auto& line) {
        return line->GetStationCount() != lines->front()->GetStationCount();
    });
    if (differing != lines->end()) {
        const OvMagneticLineNo& first = *lines->front();
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The lines of magnetic volume [%1] differ in length: line %2 has %3 stations, line %4 "
                           "has %5. Only a survey whose lines all hold the same number of stations can be continued.")
                            .arg(volume->GetName())
                            .arg(first.lineNumber)
                            .arg(first.GetStationCount())
                            .arg((*differing)->lineNumber)
                            .arg((*differing)->GetStationCount()));
        return false;
    }
    const quint64 rows = info->lineCount, cols = info->stationCount, slices = info->sliceCount;
    // Every line must hold the counted stations, each with every counted slice.
    bool matches = rows > 0 && cols > 0 && slices > 0 && rows <= 0x7FFFFFFF && cols <= 0x7FFFFFFF &&
                   lines->size() == rows;
    for (size_t i = 0; matches && i < lines->size(); ++i) {
        const OvMagneticLineNo& line = *(*lines)[i];
        matches = line.values.size() == cols;
        for (size_t j = 0; matches && j < line.values.size(); ++j)
            matches = line.values[j].size() == slices;
    }
    if (!matches) {
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("The values of magnetic volume [%1] do not match its line, station and slice counts.")
                            .arg(volume->GetName()));
        return false;
    }
    // The continuation works on a grid of evenly spaced lines and stations. A line or station off its
    // numbering's step (an infill between two) is refused, by name, and so is a gap between lines, or
    // between stations of any line, far from the common one; positions that wander about their plan
    // (a GPS's half metre, positions written to the whole metre) keep the grid.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto number = [&english](double v) { return english.toString(v, 'g', 6); };
    const auto refuse = [&](const QString& text) {
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("Magnetic volume [%1]: %2. Only a survey whose lines lie evenly apart, and whose stations "
                           "do, can be continued.")
                            .arg(volume->GetName(), text));
        return false;
    };
    std::vector<double> lineNumbers;
    for (size_t i = 0; i < rows; ++i)
        lineNumbers.push_back(double((*lines)[i]->lineNumber));
    const OvMagneticLineNo& first = *lines->front();
    for (const bool ofLines : {true, false}) {
        OvSurveyNumbering numbering;
        if (!numbering.Build(ofLines ? lineNumbers : first.stationNumbers))
            continue;
        const QStringList off =
            ofLines ? numbering.OffStepTexts(tr("line"), tr("lines")) : numbering.OffStepTexts(tr("station"), tr("stations"));
        if (!off.isEmpty())
            return refuse(off.front());
    }
    const auto uneven = [&](const std::vector<double>& gaps, const auto& nameOf, const QString& kind,
                            const QString& kinds, const QString& where) {
        double common = 0.0;
        const long long at = OvSurveyNumbering::FirstUnevenGap(gaps, OvSurveyNumbering::kEvenShare, common);
        if (at < 0)
            return false;
        const size_t i = size_t(at);
        refuse(tr("%1 %2%3 lies %4 from %1 %5, where its %6 lie %7 apart")
                   .arg(kind, nameOf(i + 1), where, number(gaps[i]), nameOf(i), kinds, number(common)));
        return true;
    };
    // A line the load held as 0 (its number a fraction, or none) stands among the others out of 0's
    // order: named with its neighbours, as the load placed it.
    const auto lineName = [&](size_t i) {
        const QString text = OvSurveyNumbering::NumberText(lineNumbers[i]);
        const bool held = lineNumbers[i] == 0.0 && i > 0 && i + 1 < rows &&
                          !(lineNumbers[i - 1] < 0.0 && lineNumbers[i + 1] > 0.0);
        return held ? tr("%1 (held so, between lines %2 and %3)")
                          .arg(text, OvSurveyNumbering::NumberText(lineNumbers[i - 1]),
                               OvSurveyNumbering::NumberText(lineNumbers[i + 1]))
                    : text;
    };
    // Lines by the gap between their first stations; stations along every line.
    std::vector<double> gaps;
    for (size_t i = 1; i < rows; ++i) {
        const OvMagneticLineNo& line = *(*lines)[i];
        const OvMagneticLineNo& before = *(*lines)[i - 1];
        gaps.push_back(std::hypot(line.x[0] - before.x[0], line.y[0] - before.y[0]));
    }
    if (uneven(gaps, lineName, tr("line"), tr("lines"), QString()))
        return false;
    for (size_t i = 0; i < rows; ++i) {
        const OvMagneticLineNo& line = *(*lines)[i];
        gaps.clear();
        for (size_t j = 1; j < cols; ++j)
            gaps.push_back(std::hypot(line.x[j] - line.x[j - 1], line.y[j] - line.y[j - 1]));
        if (uneven(gaps, [&](size_t j) { return OvSurveyNumbering::NumberText(line.stationNumbers[j]); }, tr("station"),
                   tr("stations"), tr(" of line %1").arg(lineName(i))))
            return false;
    }
    // A station the survey lacks (placed blank at its number) or a blank reading leaves the grid of
    // stations with a hole the continuation cannot fill.
    for (size_t i = 0; i < rows; ++i) {
        const OvMagneticLineNo& line = *(*lines)[i];
        for (size_t j = 0; j < cols; ++j) {
            double v = 0.0;
            if (line.Value(j, 0, v))
                continue;
            OutputEventsLog(OvEventsLog::eWarning,
                            tr("Magnetic volume [%1] lacks a value at station %2 of line %3. Only a survey with a "
                               "value at every station of every line can be continued.")
                                .arg(volume->GetName(), QString::number(line.stationNumbers[j], 'g', 15))
                                .arg(line.lineNumber));
            return false;
        }
    }
    // The continuation takes lines as far apart as stations: where they are not, the result is that
    // of such a survey, and the user is told by how much the spacings differ.
    const double stationSpacing = info->GetStationIncrement(), lineSpacing = info->GetLineIncrement();
    if (rows > 1 && cols > 1 && stationSpacing > 0.0 && lineSpacing > 0.0 &&
        std::fabs(lineSpacing - stationSpacing) > 0.01 * stationSpacing) {
        const QString howFar = lineSpacing > stationSpacing
                                   ? tr("%1 times as far").arg(english.toString(lineSpacing / stationSpacing, 'g', 3))
                                   : tr("%1 times as near").arg(english.toString(stationSpacing / lineSpacing, 'g', 3));
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("Continuation of magnetic volume [%1] takes its lines as one station spacing apart: its "
                           "lines are %2 apart and its stations %3, %4.")
                            .arg(volume->GetName(), number(lineSpacing), number(stationSpacing), howFar));
    }
    std::vector<double> input, output;
    try {
        input.resize(size_t(rows * cols));
        output.resize(input.size());
    } catch (const std::bad_alloc&) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory to 2D data matrix."));
        return false;
    }
    // The operator is made for anomalies that fade to 0 beyond the survey (its border is zeros, its
    // weights sum to less than 1 upward): a total-field survey's level would be continued as a body.
    // The survey's deviations from its level (the mean reading) are continued and the level added
    // back, so a level field continues as itself; a survey whose mean is 0 continues as before.
    long double sum = 0.0L;
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j)
            sum += (long double)(*lines)[i]->values[j][0];
    const double mean = double(sum / (long double)(rows * cols));
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j)
            input[i * cols + j] = double((*lines)[i]->values[j][0]) - mean;
    OvMagneticFactorContinuation continuation;
    const double blank = info->invalidValue;
    if (!continuation.DoContinuation(upward, level, int(rows), int(cols), input.data(), output.data(), blank))
        return false;
    for (double& v : output) {
        if (v != blank)
            v += mean;
    }
    const double oldMin = info->dataMin, oldMax = info->dataMax;
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < cols; ++j) {
            const double x = output[i * cols + j];
            if (x != blank) {
                info->dataMin = std::min(info->dataMin, x);
                info->dataMax = std::max(info->dataMax, x);
            }
            (*lines)[i]->values[j].push_back(float(x));
        }
    }
    ++info->sliceCount;
    if (volume->SaveVolumeData(&handle))
        return true;
    // The new slice exists only in memory: take it back so values and counts agree.
    for (const std::unique_ptr<OvMagneticLineNo>& line : *lines)
        for (std::vector<float>& station : line->values)
            station.pop_back();
    --info->sliceCount;
    info->dataMin = oldMin;
    info->dataMax = oldMax;
    OutputEventsLog(OvEventsLog::eCritical,
                    tr("Fail to save the continued values of magnetic volume [%1].").arg(volume->GetName()));
    return false;
}

void OvMenuAgencyMagnetics::slotContinuation()
{
    OvMagneticProspectVolume* volume = currentVolume();
    if (!volume)
        return;
    OvPageContinuationSetting dialog(GetMainWindow());
    if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    bool upward = true;
    int level = 1;
    dialog.GetContinuationSetting(upward, level);
    if (!ContinueVolume(volume, upward, level))
        return;
    // The new slice is a change of the volume's data: views rebuild and the project is modified.
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, eObjectDataChanged, m_pCurNode);
}
