#include "OvThreadMagneticDataReader.h"

#include "OvEventsLog.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvPlainFile.h"
#include "OvProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cfloat>
#include <cmath>
#include <map>

namespace {

// The header's fixed rule: commas, tabs and semicolons are spaces, runs of spaces one.
QStringList headerFields(QString line)
{
    line.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    line.replace(QLatin1Char(';'), QLatin1Char(' '));
    return line.simplified().split(QLatin1Char(' '));
}

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void trimBytes(const char*& b, const char*& e)
{
    while (b < e && isSpaceByte(*b))
        ++b;
    while (e > b && isSpaceByte(e[-1]))
        --e;
    if (e - b > 1 && *b == '+' && b[1] != '-')
        ++b;
}

// A field as a text reader takes it: the whole field a number, else 0.
double bytesToDouble(const char* b, const char* e)
{
    trimBytes(b, e);
    double value = 0;
    const auto result = std::from_chars(b, e, value);
    return result.ec == std::errc() && result.ptr == e ? value : 0.0;
}

qint64 bytesToInt64(const char* b, const char* e)
{
    trimBytes(b, e);
    long long value = 0;
    const auto result = std::from_chars(b, e, value);
    return result.ec == std::errc() && result.ptr == e ? qint64(value) : 0;
}


// A line or station number as the user reads it, without group separators: "1005", "12.5".
QString numberText(double v)
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', 15);
}

// The step of a numbering: the smallest gap between its sorted, distinct numbers; 0 for one number.
double stepOf(const std::vector<double>& sorted)
{
    double step = 0.0;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const double gap = sorted[i] - sorted[i - 1];
        if (gap > 0.0 && (step == 0.0 || gap < step))
            step = gap;
    }
    return step;
}

// Where a number stands on a numbering from first by step: its index, or -1 off the numbering.
qint64 placeOf(double number, double first, double step)
{
    if (step <= 0.0)
        return number == first ? 0 : -1;
    const double offset = (number - first) / step;
    const double index = std::round(offset);
    return std::fabs(offset - index) <= 1e-6 ? qint64(index) : -1;
}

// The runs of numbers missing from sorted between neighbours, by step: "20 to 34", "5 and 6", "5",
// joined by commas; the first few are named and the rest counted ("..., 65 and 3 more"). single: one
// number is missing in all.
QString missingRuns(const std::vector<double>& sorted, double step, bool& single)
{
    constexpr int kNamed = 5;
    QStringList runs;
    int more = 0, missing = 0;
    for (size_t i = 1; i < sorted.size() && step > 0.0; ++i) {
        const double gap = sorted[i] - sorted[i - 1];
        if (gap <= step * 1.5)
            continue;
        const double from = sorted[i - 1] + step, to = sorted[i] - step;
        missing += int(std::llround((to - from) / step)) + 1;
        if (runs.size() == kNamed) {
            ++more;
            continue;
        }
        const char* form = to - from < step * 0.5 ? "%1" : to - from < step * 1.5 ? "%1 and %2" : "%1 to %2";
        QString run = QCoreApplication::translate("OvThreadMagneticDataReader", form).arg(numberText(from));
        if (to - from >= step * 0.5)
            run = run.arg(numberText(to));
        runs << run;
    }
    single = missing == 1;
    const QString named = runs.join(QStringLiteral(", "));
    return more == 0 ? named
                     : QCoreApplication::translate("OvThreadMagneticDataReader", "%1 and %2 more")
                           .arg(named)
                           .arg(more);
}

// The survey's gaps in words, from its lines as read (each line's stations sorted by number) and the
// numbering's steps; empty when nothing is missing. stations is the count of the whole numbering.
QString surveyGaps(const OvMagneticLineList& lines, double lineStep, double stationStep, quint64 stations)
{
    QStringList told;
    std::vector<double> lineNumbers;
    for (const auto& line : lines)
        lineNumbers.push_back(double(line->lineNumber));
    bool single = false;
    const QString lineRuns = missingRuns(lineNumbers, lineStep, single);
    if (!lineRuns.isEmpty())
        told << (single ? QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 is missing")
                        : QCoreApplication::translate("OvThreadMagneticDataReader", "lines %1 are missing"))
                    .arg(lineRuns);
    QStringList shortLines;
    int moreShort = 0;
    for (const auto& line : lines) {
        const QString stationRuns = missingRuns(line->stationNumbers, stationStep, single);
        const quint64 count = line->GetStationCount();
        if (count >= stations && stationRuns.isEmpty())
            continue;
        if (shortLines.size() == 5) {
            ++moreShort;
            continue;
        }
        QString text = QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 has %2 of %3 stations")
                           .arg(numberText(double(line->lineNumber)))
                           .arg(count)
                           .arg(stations);
        if (!stationRuns.isEmpty())
            text += (single ? QCoreApplication::translate("OvThreadMagneticDataReader", ", lacking station %1")
                            : QCoreApplication::translate("OvThreadMagneticDataReader", ", lacking stations %1"))
                        .arg(stationRuns);
        shortLines << text;
    }
    if (moreShort > 0)
        shortLines << (moreShort == 1
                           ? QCoreApplication::translate("OvThreadMagneticDataReader", "1 more line is short")
                           : QCoreApplication::translate("OvThreadMagneticDataReader", "%1 more lines are short")
                                 .arg(moreShort));
    told += shortLines;
    return told.join(QStringLiteral("; "));
}

// A station read again on its line (a line number given twice): the first reading is kept. Sorts each
// line's stations by number; says which lines held stations twice.
QString keepFirstReadings(OvMagneticLineList& lines)
{
    QStringList twice;
    for (const auto& line : lines) {
        const size_t n = line->stationNumbers.size();
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return line->stationNumbers[a] < line->stationNumbers[b]; });
        OvMagneticLineNo sorted;
        quint64 repeated = 0;
        for (const size_t i : order) {
            if (!sorted.stationNumbers.empty() && sorted.stationNumbers.back() == line->stationNumbers[i]) {
                ++repeated;
                continue;
            }
            sorted.stationNumbers.push_back(line->stationNumbers[i]);
            sorted.x.push_back(line->x[i]);
            sorted.y.push_back(line->y[i]);
            sorted.values.push_back(std::move(line->values[i]));
        }
        line->stationNumbers.swap(sorted.stationNumbers);
        line->x.swap(sorted.x);
        line->y.swap(sorted.y);
        line->values.swap(sorted.values);
        if (repeated > 0)
            twice << (repeated == 1
                          ? QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 holds a station twice")
                                .arg(numberText(double(line->lineNumber)))
                          : QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 holds %2 stations twice")
                                .arg(numberText(double(line->lineNumber)))
                                .arg(repeated));
    }
    if (twice.isEmpty())
        return QString();
    return twice.join(QStringLiteral(", ")) +
           QCoreApplication::translate("OvThreadMagneticDataReader", " (the first reading of each is kept)");
}

// Each line and each station at the place its number gives on the survey's numbering, from the first
// to the last by the smallest step; a line or station the file lacks is blank there, at a position
// between (or beyond) its measured neighbours. False, with the lines as they were, where the numbers
// do not fall on one step or the numbering would be far larger than the survey.
bool placeByNumbers(OvMagneticLineList& lines, double lineStep, double stationStep, double firstStation,
                    quint64 stations, float blank, size_t slices)
{
    if (lines.empty())
        return false;
    const double firstLine = double(lines.front()->lineNumber);
    const quint64 lineCount =
        lineStep > 0.0 ? quint64(std::llround((double(lines.back()->lineNumber) - firstLine) / lineStep)) + 1 : 1;
    quint64 measured = 0, longest = 0;
    for (const auto& line : lines) {
        if (placeOf(double(line->lineNumber), firstLine, lineStep) < 0)
            return false;
        for (const double number : line->stationNumbers) {
            if (placeOf(number, firstStation, stationStep) < 0)
                return false;
        }
        measured += line->GetStationCount();
        longest = std::max<quint64>(longest, line->GetStationCount());
    }
    // A numbering mostly of gaps (stray numbers, a step of a hundredth) is not the survey's.
    if (lineCount > 16 * lines.size() + 16 || stations > 16 * longest + 16 || lineCount * stations > 16 * measured + 4096)
        return false;
    const auto lineAt = [&](size_t index, const OvMagneticLineNo& from) {
        auto made = std::make_unique<OvMagneticLineNo>();
        made->lineNumber = qint64(std::llround(firstLine + double(index) * lineStep));
        made->blankValue = from.blankValue;
        made->stationNumbers.resize(stations);
        made->x.assign(stations, 0.0);
        made->y.assign(stations, 0.0);
        made->values.assign(stations, std::vector<float>(slices, blank));
        for (quint64 s = 0; s < stations; ++s)
            made->stationNumbers[s] = firstStation + double(s) * stationStep;
        return made;
    };
    // A line's positions at every station: its own where measured, along the line between and beyond.
    const auto fillAlong = [&](OvMagneticLineNo& made, const std::vector<qint64>& at) {
        if (at.empty())
            return;
        for (quint64 s = 0; s < stations; ++s) {
            size_t hi = size_t(std::lower_bound(at.begin(), at.end(), qint64(s)) - at.begin());
            if (hi < at.size() && at[hi] == qint64(s))
                continue;
            if (at.size() == 1) {
                made.x[s] = made.x[size_t(at[0])];
                made.y[s] = made.y[size_t(at[0])];
                continue;
            }
            hi = std::clamp<size_t>(hi, 1, at.size() - 1);
            const size_t a = size_t(at[hi - 1]), b = size_t(at[hi]);
            const double t = (double(s) - double(a)) / (double(b) - double(a));
            made.x[s] = made.x[a] + t * (made.x[b] - made.x[a]);
            made.y[s] = made.y[a] + t * (made.y[b] - made.y[a]);
        }
    };
    OvMagneticLineList placed(lineCount);
    std::vector<size_t> measuredLines;
    for (auto& line : lines) {
        const size_t index = size_t(placeOf(double(line->lineNumber), firstLine, lineStep));
        auto made = lineAt(index, *line);
        std::vector<qint64> at;
        for (size_t i = 0; i < line->stationNumbers.size(); ++i) {
            const qint64 s = placeOf(line->stationNumbers[i], firstStation, stationStep);
            made->x[size_t(s)] = line->x[i];
            made->y[size_t(s)] = line->y[i];
            made->values[size_t(s)] = std::move(line->values[i]);
            made->values[size_t(s)].resize(slices, blank);
            at.push_back(s);
        }
        fillAlong(*made, at);
        placed[index] = std::move(made);
        measuredLines.push_back(index);
    }
    // A missing line lies between the measured lines beside it.
    for (size_t index = 0; index < placed.size(); ++index) {
        if (placed[index])
            continue;
        const size_t hi = size_t(std::lower_bound(measuredLines.begin(), measuredLines.end(), index) - measuredLines.begin());
        const OvMagneticLineNo& a = *placed[measuredLines[hi - 1]];
        const OvMagneticLineNo& b = *placed[measuredLines[hi]];
        auto made = lineAt(index, a);
        const double t = (double(index) - double(measuredLines[hi - 1])) / double(measuredLines[hi] - measuredLines[hi - 1]);
        for (quint64 s = 0; s < stations; ++s) {
            made->x[s] = a.x[s] + t * (b.x[s] - a.x[s]);
            made->y[s] = a.y[s] + t * (b.y[s] - a.y[s]);
        }
        placed[index] = std::move(made);
    }
    lines.swap(placed);
    return true;
}
} // namespace

OvThreadMagneticDataReader::OvThreadMagneticDataReader(QObject* parent) : OvDataLoadThread(parent)
{
    SetThreadName(tr("Magnetic Data Reader"));
    SetDescription(tr("Read Magnetic data and create Magnetic data object."));
    connect(this, &OvThreadMagneticDataReader::sigVolumeRead, this, &OvThreadMagneticDataReader::slotHandOverVolume);
}

OvThreadMagneticDataReader::~OvThreadMagneticDataReader() = default;

bool OvThreadMagneticDataReader::StartThread(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskMagneticDataParam*>(parameter);
    if (!param || !param->IsParamValid())
        return false;
    m_param = *param;
    m_bHasParam = true;
    start(QThread::InheritPriority);
    return true;
}

void OvThreadMagneticDataReader::run()
{
    if (!m_bHasParam)
        return;
    std::unique_ptr<OvMagneticProspectVolume> volume =
        ReadVolume(m_param, [this](const QString& text) { emit sigProcessMessage(text); },
                   [this] { return isInterruptionRequested(); });
    if (!volume || isInterruptionRequested())
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        volume->moveToThread(app->thread());
    emit sigVolumeRead(volume.release());
}

void OvThreadMagneticDataReader::slotHandOverVolume(OvObject* volume)
{
    OvProject* project = GetProject();
    OvDataObject* parent = project && m_nTargetObjectID != 0 ? project->FindDataObj(m_nTargetObjectID) : nullptr;
    emit sigSubCreatedObject(volume, parent);
}

std::unique_ptr<OvMagneticProspectVolume>
OvThreadMagneticDataReader::ReadVolume(OvTaskMagneticDataParam param,
                                       const std::function<void(const QString&)>& message,
                                       const std::function<bool()>& stopRequested)
{
    const auto say = [&](const QString& text) {
        if (message)
            message(text);
    };
    if (param.m_valueColumns.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Invalid parameter, No data columns had been set."));
        return nullptr;
    }
    const int needed = std::max({0, param.m_nLineColumn + 1, param.m_nStationColumn + 1, param.m_nXColumn + 1,
                                 param.m_nYColumn + 1});
    QFile file(param.m_strFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Cannot open file [%1] for reading.").arg(param.m_strFileName));
        return nullptr;
    }
    QString names[4];
    QStringList sliceNames;
    if (param.m_nColumnNameRow > 0) {
        QString header;
        for (qint64 n = 0; n < param.m_nColumnNameRow && !file.atEnd(); ++n)
            header = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        const QStringList fields = headerFields(header);
        const int columns[4] = {param.m_nLineColumn, param.m_nStationColumn, param.m_nXColumn, param.m_nYColumn};
        for (int i = 0; i < 4; ++i)
            if (columns[i] >= 0 && columns[i] < fields.size())
                names[i] = fields[columns[i]];
        for (int column : param.m_valueColumns)
            sliceNames << (column >= 0 && column < fields.size() ? fields[column] : QStringLiteral("slice"));
        file.seek(0);
    } else {
        for (size_t i = 0; i < param.m_valueColumns.size(); ++i)
            sliceNames << QStringLiteral("slice");
    }

    double vMin = DBL_MAX, vMax = -DBL_MAX, xMin = DBL_MAX, xMax = -DBL_MAX, yMin = DBL_MAX, yMax = -DBL_MAX;
    std::map<qint64, std::unique_ptr<OvMagneticLineNo>> byNumber;
    // Rows are cut straight from the file's bytes, without a string per field.
    const qint64 size = file.size();
    const char* p = size > 0 ? reinterpret_cast<const char*>(file.map(0, size)) : nullptr;
    const char* const end = p ? p + size : nullptr;
    // A byte order mark before the first row (the header's text drops it when decoded).
    if (p)
        p += OvPlainFile::ByteOrderMarkLength(p, size);
    qint64 shortRows = 0;
    const bool bytes = param.CanSplitBytes();
    std::string row;
    std::vector<std::pair<size_t, size_t>> fields;
    QStringList textFields;
    const auto field = [&](int index, const char*& b, const char*& e) {
        if (bytes) {
            b = row.data() + fields[size_t(index)].first;
            e = b + fields[size_t(index)].second;
        }
    };
    const auto number = [&](int index) {
        if (!bytes)
            return textFields[index].trimmed().toDouble();
        const char *b = nullptr, *e = nullptr;
        field(index, b, e);
        return bytesToDouble(b, e);
    };
    OvMagneticLineNo* current = nullptr;
    qint64 counter = 0;
    while (p && p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char* stop = lineEnd;
        while (stop > p && stop[-1] == '\r')
            --stop;
        const char* const lineStart = p;
        p = lineEnd < end ? lineEnd + 1 : end;
        ++counter;
        if (counter <= param.m_nDataStartRow)
            continue;
        if (counter % 200 == 0) {
            say(tr("Reading File...,") + QString::number(counter) + tr(" rows read."));
            if (stopRequested && stopRequested())
                return nullptr;
        }
        int fieldCount = 0;
        if (bytes) {
            row.assign(lineStart, stop);
            param.SplitRowBytes(row, fields);
            fieldCount = int(fields.size());
        } else {
            textFields = param.SplitRow(QString::fromUtf8(lineStart, int(stop - lineStart)));
            fieldCount = textFields.size();
        }
        if (fieldCount < needed) {
            if (std::any_of(lineStart, stop, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }))
                ++shortRows;
            continue;
        }
        qint64 lineNumber = 0;
        if (bytes) {
            const char *b = nullptr, *e = nullptr;
            field(param.m_nLineColumn, b, e);
            lineNumber = bytesToInt64(b, e);
        } else {
            lineNumber = textFields[param.m_nLineColumn].trimmed().toLongLong();
        }
        // Rows of one line mostly follow each other: the last line is looked up first.
        if (!current || current->lineNumber != lineNumber) {
            std::unique_ptr<OvMagneticLineNo>& made = byNumber[lineNumber];
            if (!made) {
                made = std::make_unique<OvMagneticLineNo>();
                made->lineNumber = lineNumber;
                made->blankValue = param.m_fInvalidValue;
            }
            current = made.get();
        }
        OvMagneticLineNo* const line = current;
        const double x = number(param.m_nXColumn), y = number(param.m_nYColumn);
        line->stationNumbers.push_back(number(param.m_nStationColumn));
        line->x.push_back(x);
        line->y.push_back(y);
        std::vector<float> values;
        values.reserve(param.m_valueColumns.size());
        for (int column : param.m_valueColumns) {
            if (column >= 0 && column < fieldCount) {
                const double v = number(column);
                values.push_back(float(v));
                vMin = std::min(vMin, v);
                vMax = std::max(vMax, v);
            } else {
                values.push_back(param.m_fInvalidValue);
            }
        }
        line->values.push_back(std::move(values));
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    file.close();
    if (shortRows > 0)
        OutputEventsLog(OvEventsLog::eWarning, tr("Skipped %1 row(s) of file [%2] with too few fields.")
                                                   .arg(shortRows)
                                                   .arg(param.m_strFileName));
    if (byNumber.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No data found, please check file."));
        return nullptr;
    }
    say(tr("Sorting Geometry."));
    auto lines = std::make_unique<OvMagneticLineList>();
    for (auto& entry : byNumber)
        lines->push_back(std::move(entry.second));
    const QString twice = keepFirstReadings(*lines);
    // The numberings: lines by their numbers' step, stations by the smallest step within any line.
    std::vector<double> lineNumbers, stationNumbers;
    double stationStep = 0.0;
    for (const auto& line : *lines) {
        lineNumbers.push_back(double(line->lineNumber));
        const double step = stepOf(line->stationNumbers);
        if (step > 0.0 && (stationStep == 0.0 || step < stationStep))
            stationStep = step;
        stationNumbers.insert(stationNumbers.end(), line->stationNumbers.begin(), line->stationNumbers.end());
    }
    const double lineStep = stepOf(lineNumbers);
    const auto [lowest, highest] = std::minmax_element(stationNumbers.begin(), stationNumbers.end());
    const double firstStation = *lowest;
    // A numbering beyond the doubles (a station read as "inf") has no step: the file's order holds.
    const double span = (*highest - firstStation) / stationStep;
    const quint64 stations = stationStep > 0.0 && std::isfinite(span) && span < 1e15 ? quint64(std::llround(span)) + 1 : 1;
    const QString gaps = surveyGaps(*lines, lineStep, stationStep, stations);
    const size_t slices = param.m_valueColumns.size();
    const bool placed = placeByNumbers(*lines, lineStep, stationStep, firstStation, stations, param.m_fInvalidValue, slices);
    QStringList told;
    if (!twice.isEmpty())
        told << twice;
    if (!gaps.isEmpty())
        told << gaps;
    if (!told.isEmpty())
        OutputEventsLog(OvEventsLog::eWarning,
                        placed ? tr("Survey [%1]: %2. Each line and station is drawn where its number places it; the "
                                    "missing ones are blank there.")
                                     .arg(param.GetName(), told.join(QStringLiteral("; ")))
                               : tr("Survey [%1]: %2. Its numbers do not fall on one step: lines and stations are "
                                    "placed by their order, those after a gap drawn where the missing ones would be.")
                                     .arg(param.GetName(), told.join(QStringLiteral("; "))));
    const OvMagneticLineNo& first = *lines->front();
    const OvMagneticLineNo& last = *lines->back();
    // Placed by number, every line holds every station; else the volume is as wide as its longest line
    // (the first of the longest), and shorter lines end at their own last station.
    const OvMagneticLineNo& longest =
        **std::max_element(lines->begin(), lines->end(), [](const auto& a, const auto& b) {
            return a->GetStationCount() < b->GetStationCount();
        });
    say(tr("Creating Data Object."));
    auto volume = std::make_unique<OvMagneticProspectVolume>();
    volume->SetID(OvObject::CreateUniqueID());
    volume->SetName(param.GetName());
    OvMagneticProspectVolumeInfo* info = volume->GetMagneticVolumeObjInfo();
    if (!info)
        return nullptr;
    info->lineColumnName = names[0];
    info->stationColumnName = names[1];
    info->xColumnName = names[2];
    info->yColumnName = names[3];
    info->sliceNames = sliceNames;
    if (vMin > vMax) {
        // Every value was missing: the range collapses onto the blank-free zero.
        vMin = vMax = 0;
    }
    info->limit.SetLimit(xMin, yMin, vMin, xMax, yMax, vMax);
    info->dataMax = vMax;
    info->dataMin = vMin;
    info->invalidValue = double(param.m_fInvalidValue);
    info->firstLineNumber = first.lineNumber;
    info->firstStationNumber = qint64(std::trunc(firstStation));
    info->stationCount = longest.GetStationCount();
    info->lineCount = lines->size();
    info->sliceCount = first.values.front().size();
    info->lineLength = std::hypot(longest.x.back() - longest.x.front(), longest.y.back() - longest.y.front());
    info->crossLineExtent = std::hypot(last.x.front() - first.x.front(), last.y.front() - first.y.front());
    info->depthExtent = vMax - vMin;
    say(tr("Writing object data to file."));
    OvMagneticVolumeData handle;
    handle.SetLines(std::move(lines));
    if (!volume->SaveVolumeData(&handle)) {
        OutputEventsLog(OvEventsLog::eCritical,
                        tr("Fail to write the values of file [%1] to a data file.").arg(param.m_strFileName));
        return nullptr;
    }
    return volume;
}
