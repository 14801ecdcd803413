#include "OvThreadMagneticDataReader.h"

#include "OvEventsLog.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvPlainFile.h"
#include "OvProject.h"
#include "OvSurveyNumbering.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cfloat>
#include <cmath>
#include <limits>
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

QString tr(const char* text)
{
    return QCoreApplication::translate("OvThreadMagneticDataReader", text);
}

// The number the volume holds a line under: its own where it is a whole number an integer holds,
// else 0.
qint64 heldNumber(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.2e18 ? qint64(v) : 0;
}

// A station or line number that an integer holds, truncated; 0 for one beyond the 64-bit integers.
qint64 wholeOf(double v)
{
    return std::isfinite(v) && std::fabs(v) < 9.2e18 ? qint64(std::trunc(v)) : 0;
}

// "line 5 is missing", "lines 5 and 6 are missing", from the missing numbers one step apart in runs.
QString missingText(const std::vector<double>& missing, double step, const char* one, const char* many)
{
    if (missing.empty())
        return QString();
    unsigned long long count = 0;
    const QString runs = OvSurveyNumbering::MissingRuns(missing, step, count);
    return (count == 1 ? tr(one) : tr(many)).arg(runs);
}

// The survey as its numbers place it: every line and station at its place on the numberings, a
// missing line or station blank there, at a position between (or along) its measured neighbours; a
// station read twice on a line keeps its first reading. What the load did is told in told.
// positions holds each line's place number (not a number for a line its number does not place);
// on return it holds those of the lines placed, made-up ones among them. Lines that have none stay
// after the placed ones, in their order, their stations placed the same way.
void placeByNumbers(OvMagneticLineList& lines, std::vector<double>& positions, const OvSurveyNumbering* lineNumbers,
                    const OvSurveyNumbering& stationNumbers, float blank, size_t slices, QStringList& told,
                    bool& blanks)
{
    const std::vector<OvSurveyNumbering::Place>& stationPlaces = stationNumbers.Places();
    const size_t stations = stationPlaces.size();
    const auto lineAt = [&](qint64 number, float lineBlank) {
        auto made = std::make_unique<OvMagneticLineNo>();
        made->lineNumber = number;
        made->blankValue = lineBlank;
        made->stationNumbers.resize(stations);
        made->x.assign(stations, 0.0);
        made->y.assign(stations, 0.0);
        made->values.assign(stations, std::vector<float>(slices, blank));
        for (size_t s = 0; s < stations; ++s)
            made->stationNumbers[s] = stationPlaces[s].number;
        return made;
    };
    // A line's positions at every station: its own where measured, along the line between its
    // measured neighbours and beyond, by number.
    const auto fillAlong = [&](OvMagneticLineNo& made, const std::vector<size_t>& at) {
        if (at.empty())
            return;
        for (size_t s = 0, hi = 0; s < stations; ++s) {
            while (hi < at.size() && at[hi] < s)
                ++hi;
            if (hi < at.size() && at[hi] == s)
                continue;
            if (at.size() == 1) {
                made.x[s] = made.x[at[0]];
                made.y[s] = made.y[at[0]];
                continue;
            }
            const size_t upper = std::clamp<size_t>(hi, 1, at.size() - 1);
            const size_t a = at[upper - 1], b = at[upper];
            const double t = (made.stationNumbers[s] - made.stationNumbers[a]) /
                             (made.stationNumbers[b] - made.stationNumbers[a]);
            made.x[s] = made.x[a] + t * (made.x[b] - made.x[a]);
            made.y[s] = made.y[a] + t * (made.y[b] - made.y[a]);
        }
    };
    const size_t numbered = size_t(std::count_if(positions.begin(), positions.end(), [](double v) { return std::isfinite(v); }));
    OvMagneticLineList placed(lineNumbers ? lineNumbers->Places().size() : numbered);
    std::vector<double> placedPositions(placed.size(), std::numeric_limits<double>::quiet_NaN());
    OvMagneticLineList unplaced;
    std::vector<size_t> measuredLines;
    QStringList twice, shortLines;
    int moreShort = 0;
    const size_t onStep = stationNumbers.OnStepPlaces();
    blanks = false;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        const bool hasPlace = std::isfinite(positions[li]);
        const long long index = !hasPlace ? -1
                                : lineNumbers ? lineNumbers->PlaceOf(positions[li])
                                              : (long long)measuredLines.size();
        auto made = lineAt(line->lineNumber, line->blankValue);
        std::vector<char> taken(stations, 0);
        quint64 repeated = 0;
        // The stations read again, each once, to be named.
        std::vector<double> repeatedStations;
        for (size_t i = 0; i < line->stationNumbers.size(); ++i) {
            const size_t s = size_t(stationNumbers.PlaceOf(line->stationNumbers[i]));
            if (taken[s]) {
                if (taken[s] == 1)
                    repeatedStations.push_back(line->stationNumbers[i]);
                taken[s] = 2;
                ++repeated;
                continue;
            }
            taken[s] = 1;
            made->x[s] = line->x[i];
            made->y[s] = line->y[i];
            made->values[s] = std::move(line->values[i]);
            made->values[s].resize(slices, blank);
        }
        std::vector<size_t> at;
        std::vector<double> lacking;
        size_t held = 0;
        for (size_t s = 0; s < stations; ++s) {
            if (taken[s]) {
                at.push_back(s);
                held += stationPlaces[s].offStep ? 0 : 1;
            } else if (!stationPlaces[s].offStep) {
                lacking.push_back(stationPlaces[s].number);
            } else {
                // Another line's station off the step: blank on this one.
                blanks = true;
            }
        }
        fillAlong(*made, at);
        const QString number = hasPlace ? OvSurveyNumbering::NumberText(positions[li])
                                        : OvSurveyNumbering::NumberText(double(line->lineNumber));
        if (repeated > 0) {
            std::sort(repeatedStations.begin(), repeatedStations.end());
            unsigned long long count = 0;
            const QString runs = OvSurveyNumbering::MissingRuns(repeatedStations, stationNumbers.Step(), count);
            twice << (repeated == 1 ? tr("line %1 holds station %2 twice").arg(number, runs)
                                    : tr("line %1 holds %2 stations twice: %3").arg(number).arg(repeated).arg(runs));
        }
        if (!lacking.empty()) {
            blanks = true;
            if (shortLines.size() == 5) {
                ++moreShort;
            } else {
                // A line that lacks only stations beyond its last, or before its first, is short; one
                // that lacks stations between its measured ones names them.
                std::vector<double> inner;
                for (const double v : lacking) {
                    if (!at.empty() && v > stationPlaces[at.front()].number && v < stationPlaces[at.back()].number)
                        inner.push_back(v);
                }
                QString text = tr("line %1 has %2 of %3 stations").arg(number).arg(held).arg(onStep);
                const QString runs = missingText(inner, stationNumbers.Step(), ", lacking station %1",
                                                 ", lacking stations %1");
                shortLines << text + runs;
            }
        }
        if (index < 0) {
            unplaced.push_back(std::move(made));
            continue;
        }
        placedPositions[size_t(index)] = lineNumbers ? lineNumbers->Places()[size_t(index)].number : positions[li];
        placed[size_t(index)] = std::move(made);
        measuredLines.push_back(size_t(index));
    }
    std::sort(measuredLines.begin(), measuredLines.end());
    // A missing line lies between the measured lines beside it, by number.
    for (size_t index = 0; index < placed.size(); ++index) {
        if (placed[index])
            continue;
        blanks = true;
        const size_t hi = size_t(std::lower_bound(measuredLines.begin(), measuredLines.end(), index) - measuredLines.begin());
        const OvMagneticLineNo& a = *placed[measuredLines[hi - 1]];
        const OvMagneticLineNo& b = *placed[measuredLines[hi]];
        const double number = lineNumbers->Places()[index].number;
        auto made = lineAt(heldNumber(number), a.blankValue);
        const double t = (number - placedPositions[measuredLines[hi - 1]]) /
                         (placedPositions[measuredLines[hi]] - placedPositions[measuredLines[hi - 1]]);
        placedPositions[index] = number;
        for (size_t s = 0; s < stations; ++s) {
            made->x[s] = a.x[s] + t * (b.x[s] - a.x[s]);
            made->y[s] = a.y[s] + t * (b.y[s] - a.y[s]);
        }
        placed[index] = std::move(made);
    }
    for (auto& line : unplaced)
        placed.push_back(std::move(line));
    lines.swap(placed);
    positions.swap(placedPositions);
    if (!twice.isEmpty())
        told << twice.join(QStringLiteral(", ")) + tr(" (the first reading of each is kept)");
    if (lineNumbers) {
        const QString missingLines = missingText(lineNumbers->MissingNumbers(), lineNumbers->Step(),
                                                 "line %1 is missing", "lines %1 are missing");
        if (!missingLines.isEmpty())
            told << missingLines;
        told += lineNumbers->OffStepTexts(tr("line"), tr("lines"));
    }
    told += stationNumbers.OffStepTexts(tr("station"), tr("stations"));
    if (moreShort > 0)
        shortLines << (moreShort == 1 ? tr("1 more line is short") : tr("%1 more lines are short").arg(moreShort));
    told += shortLines;
}

// How the survey is held: by its numbers where they place it, else every reading in the file's
// order. Lines come sorted by number, each station in the file's order. Returns what the load did,
// in words, for the events log; empty where there is nothing to tell.
// Lines whose numbers place none of them (a word, "nan") stand where the file puts them among the
// others: after the line read before them in the file (first at the front). lines holds the placed
// lines first, positions theirs, then the others, after[k] the position of the line each follows
// (not a number: the front).
void keepFileOrder(OvMagneticLineList& lines, const std::vector<double>& positions, const std::vector<double>& after)
{
    // The placed lines stand in the order of their positions; the others, in their order, are taken
    // in the order of the positions they follow, the front first: one pass over both, however many.
    const size_t placedCount = positions.size();
    const auto key = [](double position) { return std::isnan(position) ? -std::numeric_limits<double>::infinity() : position; };
    std::vector<size_t> others(after.size());
    for (size_t k = 0; k < others.size(); ++k)
        others[k] = k;
    std::stable_sort(others.begin(), others.end(), [&](size_t a, size_t b) { return key(after[a]) < key(after[b]); });
    OvMagneticLineList ordered;
    ordered.reserve(lines.size());
    size_t next = 0;
    const auto follow = [&](double position) {
        for (; next < others.size() && key(after[others[next]]) <= key(position); ++next)
            ordered.push_back(std::move(lines[placedCount + others[next]]));
    };
    follow(std::numeric_limits<double>::quiet_NaN());
    for (size_t i = 0; i < placedCount; ++i) {
        ordered.push_back(std::move(lines[i]));
        follow(positions[i]);
    }
    // A line that follows one no longer among them (none should) keeps its place at the end.
    follow(std::numeric_limits<double>::infinity());
    lines.swap(ordered);
}

QString arrangeSurvey(OvMagneticLineList& lines, std::vector<double> positions, const std::vector<double>& after,
                      const QString& name, float blank, size_t slices)
{
    // positions: those of the lines a number places, which come first.
    positions.resize(lines.size() - after.size());
    // A station number read again on a line is a station read twice only where most of its
    // numbers are its own: labels ("S1" reads 0) or one number on every row are no numbering.
    QString why;
    std::vector<double> stationNumbers;
    for (const auto& line : lines) {
        std::vector<double> own = line->stationNumbers;
        // Numbers that are not finite have no order to sort them by.
        if (!std::all_of(own.begin(), own.end(), [](double v) { return std::isfinite(v); })) {
            why = tr("are not all numbers");
            break;
        }
        std::sort(own.begin(), own.end());
        own.erase(std::unique(own.begin(), own.end()), own.end());
        if (2 * own.size() < line->stationNumbers.size())
            why = tr("repeat along a line, as labels or one number on every row do");
        stationNumbers.insert(stationNumbers.end(), own.begin(), own.end());
    }
    OvSurveyNumbering stations, numbersOfLines;
    if (why.isEmpty() && !stations.Build(stationNumbers))
        why = stations.Why();
    // Lines whose numbers form no numbering keep their order, no line made up between them.
    // A line the volume cannot hold under its own number (12.5, an infill) stands off the step,
    // between its neighbours: it takes no part in choosing the step.
    std::vector<double> lineNumbers, offStepLines;
    for (const double v : positions) {
        if (std::isfinite(v))
            (double(heldNumber(v)) == v ? lineNumbers : offStepLines).push_back(v);
    }
    if (!numbersOfLines.Build(lineNumbers, offStepLines))
        numbersOfLines = OvSurveyNumbering();
    quint64 measured = 0;
    for (const auto& line : lines)
        measured += line->GetStationCount();
    if (why.isEmpty()) {
        const double lineCount = numbersOfLines.Places().empty() ? double(lines.size()) : double(numbersOfLines.Places().size());
        // A survey of few readings far apart is not made a grid mostly of gaps.
        if (lineCount * double(stations.Places().size()) > 16.0 * double(measured) + 4096.0)
            why = tr("are mostly gaps across the lines");
    }
    if (!why.isEmpty()) {
        std::vector<double> placedPositions;
        for (const double v : positions) {
            if (std::isfinite(v))
                placedPositions.push_back(v);
        }
        keepFileOrder(lines, placedPositions, after);
        return tr("Survey [%1]: its station numbers %2: each line keeps every reading, its stations in the file's "
                  "order.")
            .arg(name, why);
    }
    // Lines whose numbers form no numbering: each its own place in their order, none made up between.
    QStringList told;
    bool blanks = false;
    // The lines no number places follow the placed ones, without a place.
    positions.resize(lines.size(), std::numeric_limits<double>::quiet_NaN());
    placeByNumbers(lines, positions, numbersOfLines.Places().empty() ? nullptr : &numbersOfLines, stations, blank,
                   slices, told, blanks);
    keepFileOrder(lines, positions, after);
    if (told.isEmpty())
        return QString();
    return (blanks ? tr("Survey [%1]: %2. Each line and station is drawn where its number places it; the missing ones "
                        "are blank there.")
                   : tr("Survey [%1]: %2. Each line and station is drawn where its number places it."))
        .arg(name, told.join(QStringLiteral("; ")));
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
        // A file without a row of names: the row taken as names is a reading, lost unless told.
        bool numbers = true;
        std::vector<int> chosen(columns, columns + 4);
        chosen.insert(chosen.end(), param.m_valueColumns.begin(), param.m_valueColumns.end());
        for (const int column : chosen) {
            if (column < 0)
                continue;
            bool read = false;
            if (column < fields.size())
                fields[column].toDouble(&read);
            numbers = numbers && read;
        }
        if (numbers && param.m_nDataStartRow >= param.m_nColumnNameRow) {
            OutputEventsLog(OvEventsLog::eWarning,
                            tr("File [%1]: row %2, read as the column names, holds a number in every column chosen: it "
                               "looks like a reading, and it is not loaded. To load it, set \"Column Name Row at\" to 0 "
                               "and \"Data Row start at\" to %2.")
                                .arg(param.m_strFileName)
                                .arg(param.m_nColumnNameRow));
        }
        file.seek(0);
    } else {
        for (size_t i = 0; i < param.m_valueColumns.size(); ++i)
            sliceNames << QStringLiteral("slice");
    }

    double xMin = DBL_MAX, xMax = -DBL_MAX, yMin = DBL_MAX, yMax = -DBL_MAX;
    qint64 notPlaced = 0;
    // Rows of one line label are one line, whatever its number: a number (whole or not) by its value,
    // anything else ("L5", "nan") by its text. Numbers sort the lines; the others keep the file's
    // order among them.
    struct LineKey
    {
        bool numbered = false;
        double value = 0.0;
        std::string text;
        bool operator<(const LineKey& o) const
        {
            if (numbered != o.numbered)
                return numbered;
            return numbered ? value < o.value : text < o.text;
        }
    };
    struct ReadLine
    {
        std::unique_ptr<OvMagneticLineNo> line;
        size_t firstRow = 0;
    };
    std::map<LineKey, ReadLine> byKey;
    size_t rowsRead = 0;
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
    LineKey currentKey;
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
        LineKey key;
        {
            std::string label;
            if (bytes) {
                const char *b = nullptr, *e = nullptr;
                field(param.m_nLineColumn, b, e);
                trimBytes(b, e);
                label.assign(b, e);
            } else {
                label = textFields[param.m_nLineColumn].trimmed().toStdString();
                if (label.size() > 1 && label[0] == '+' && label[1] != '-')
                    label.erase(0, 1);
            }
            double value = 0.0;
            const auto result = std::from_chars(label.data(), label.data() + label.size(), value);
            key.numbered = result.ec == std::errc() && result.ptr == label.data() + label.size() && std::isfinite(value);
            key.value = key.numbered ? value : 0.0;
            if (!key.numbered)
                key.text = std::move(label);
        }
        ++rowsRead;
        // Rows of one line mostly follow each other: the last line is looked up first.
        if (!current || currentKey < key || key < currentKey) {
            ReadLine& made = byKey[key];
            if (!made.line) {
                made.line = std::make_unique<OvMagneticLineNo>();
                // The volume holds a whole number that an integer holds, and any other as line 0.
                made.line->lineNumber = key.numbered ? heldNumber(key.value) : 0;
                made.line->blankValue = param.m_fInvalidValue;
                made.firstRow = rowsRead;
            }
            current = made.line.get();
            currentKey = key;
        }
        OvMagneticLineNo* const line = current;
        // A position that is not a finite number reads 0, as a field that is not a number does.
        double x = number(param.m_nXColumn), y = number(param.m_nYColumn);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            ++notPlaced;
            x = std::isfinite(x) ? x : 0.0;
            y = std::isfinite(y) ? y : 0.0;
        }
        line->stationNumbers.push_back(number(param.m_nStationColumn));
        line->x.push_back(x);
        line->y.push_back(y);
        std::vector<float> values;
        values.reserve(param.m_valueColumns.size());
        for (int column : param.m_valueColumns) {
            if (column >= 0 && column < fieldCount) {
                // A reading a float cannot hold (not a number, past its range) is blank.
                const double v = number(column);
                values.push_back(std::fabs(v) <= double(FLT_MAX) ? float(v) : param.m_fInvalidValue);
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
    if (notPlaced > 0)
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("%1 row(s) of file [%2] have an X or Y that is not a number; it was read as 0.")
                            .arg(notPlaced)
                            .arg(param.m_strFileName));
    if (byKey.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No data found, please check file."));
        return nullptr;
    }
    say(tr("Sorting Geometry."));
    // The numbered lines by number, then the others; each of those follows the numbered line read
    // before it in the file.
    auto lines = std::make_unique<OvMagneticLineList>();
    std::vector<double> positions, after;
    std::vector<std::pair<size_t, double>> numberedRows;
    for (const auto& entry : byKey) {
        if (entry.first.numbered)
            numberedRows.push_back({entry.second.firstRow, entry.first.value});
    }
    std::sort(numberedRows.begin(), numberedRows.end());
    std::vector<std::pair<const LineKey*, ReadLine*>> inOrder;
    for (auto& entry : byKey)
        inOrder.push_back({&entry.first, &entry.second});
    // The lines without a number (after the numbered ones in the map) in the file's order.
    const auto words = std::partition_point(inOrder.begin(), inOrder.end(), [](const auto& e) { return e.first->numbered; });
    std::sort(words, inOrder.end(), [](const auto& a, const auto& b) { return a.second->firstRow < b.second->firstRow; });
    QStringList held;
    int moreHeld = 0;
    for (auto& entry : inOrder) {
        const LineKey& key = *entry.first;
        if (key.numbered) {
            positions.push_back(key.value);
        } else {
            const auto before = std::lower_bound(numberedRows.begin(), numberedRows.end(),
                                                 std::make_pair(entry.second->firstRow, -DBL_MAX));
            after.push_back(before == numberedRows.begin() ? std::numeric_limits<double>::quiet_NaN()
                                                           : std::prev(before)->second);
        }
        // A line the volume cannot hold under its own number is told, with the number it is held under.
        if (!key.numbered || double(heldNumber(key.value)) != key.value) {
            if (held.size() == 5)
                ++moreHeld;
            else if (!key.numbered)
                held << tr("line \"%1\" is not a number").arg(QString::fromStdString(key.text));
            else if (key.value == std::trunc(key.value))
                held << tr("line %1 is too large a number to hold").arg(OvSurveyNumbering::NumberText(key.value));
            else
                held << tr("line %1 is not a whole number").arg(OvSurveyNumbering::NumberText(key.value));
        }
        lines->push_back(std::move(entry.second->line));
    }
    if (held.size() == 1 && moreHeld == 0) {
        OutputEventsLog(OvEventsLog::eWarning,
                        (after.empty() ? tr("File [%1]: %2. It is held as line 0, a line of its own with every "
                                            "reading, and stands where its number places it.")
                                       : tr("File [%1]: %2. It is held as line 0, a line of its own with every "
                                            "reading, and stands where the file has it among the others."))
                            .arg(param.m_strFileName, held.front()));
    } else if (!held.isEmpty()) {
        if (moreHeld > 0)
            held << (moreHeld == 1 ? tr("1 more line is held so") : tr("%1 more lines are held so").arg(moreHeld));
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("File [%1]: %2. Each is held as line 0, a line of its own with every reading: one with a "
                           "number stands where its number places it, any other where the file has it among the "
                           "others.")
                            .arg(param.m_strFileName, held.join(QStringLiteral("; "))));
    }
    const size_t slices = param.m_valueColumns.size();
    const QString told = arrangeSurvey(*lines, positions, after, param.GetName(), param.m_fInvalidValue, slices);
    if (!told.isEmpty())
        OutputEventsLog(OvEventsLog::eWarning, told);
    // The range of the readings the volume holds, a blank or one beyond the floats passed over; the
    // first station the lowest number a station has.
    double vMin = DBL_MAX, vMax = -DBL_MAX, firstStation = DBL_MAX;
    for (const auto& line : *lines) {
        for (size_t i = 0; i < line->GetStationCount(); ++i) {
            for (size_t k = 0; k < line->values[i].size(); ++k) {
                double v = 0.0;
                if (line->Value(i, k, v)) {
                    vMin = std::min(vMin, v);
                    vMax = std::max(vMax, v);
                }
            }
            if (std::isfinite(line->stationNumbers[i]))
                firstStation = std::min(firstStation, line->stationNumbers[i]);
        }
    }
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
    info->firstStationNumber = wholeOf(firstStation);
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
