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


// A survey is held by the order of its lines and stations: a line missing from the numbering, or a
// line short of stations, moves what follows it on screen. What the file lacks, in words; empty when
// the lines are numbered without a gap and each holds its stations without one.
QString surveyGaps(const OvMagneticLineList& lines, quint64 longest)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const auto number = [&locale](double v) { return locale.toString(v, 'g', 15); };
    // The numbering's step: the smallest gap between neighbours.
    const auto stepOf = [](const std::vector<double>& sorted) {
        double step = 0.0;
        for (size_t i = 1; i < sorted.size(); ++i) {
            const double gap = sorted[i] - sorted[i - 1];
            if (gap > 0.0 && (step == 0.0 || gap < step))
                step = gap;
        }
        return step;
    };
    // "20 to 34" for each run missing between neighbours ("5 and 6" for two, "5" for one); single
    // tells whether one number is missing in all.
    const auto missing = [&](const std::vector<double>& sorted, double step, bool& single) {
        QStringList runs;
        single = false;
        for (size_t i = 1; i < sorted.size() && step > 0.0; ++i) {
            const double gap = sorted[i] - sorted[i - 1];
            if (gap <= step * 1.5)
                continue;
            const double from = sorted[i - 1] + step, to = sorted[i] - step;
            const char* form = to - from < step * 0.5 ? "%1" : to - from < step * 1.5 ? "%1 and %2" : "%1 to %2";
            QString run = QCoreApplication::translate("OvThreadMagneticDataReader", form).arg(number(from));
            if (to - from >= step * 0.5)
                run = run.arg(number(to));
            runs << run;
            single = runs.size() == 1 && to - from < step * 0.5;
        }
        return runs;
    };
    QStringList told;
    std::vector<double> lineNumbers;
    for (const auto& line : lines)
        lineNumbers.push_back(double(line->lineNumber));
    bool single = false;
    const QStringList lineRuns = missing(lineNumbers, stepOf(lineNumbers), single);
    if (!lineRuns.isEmpty())
        told << (single ? QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 is missing")
                        : QCoreApplication::translate("OvThreadMagneticDataReader", "lines %1 are missing"))
                              .arg(lineRuns.join(QStringLiteral(", ")));
    for (const auto& line : lines) {
        std::vector<double> stations = line->stationNumbers;
        std::sort(stations.begin(), stations.end());
        const QStringList stationRuns = missing(stations, stepOf(stations), single);
        const quint64 count = line->GetStationCount();
        if (count >= longest && stationRuns.isEmpty())
            continue;
        QString text = QCoreApplication::translate("OvThreadMagneticDataReader", "line %1 has %2 of %3 stations")
                           .arg(line->lineNumber)
                           .arg(count)
                           .arg(longest);
        if (!stationRuns.isEmpty())
            text += (single ? QCoreApplication::translate("OvThreadMagneticDataReader", ", lacking station %1")
                            : QCoreApplication::translate("OvThreadMagneticDataReader", ", lacking stations %1"))
                        .arg(stationRuns.join(QStringLiteral(", ")));
        told << text;
    }
    return told.join(QStringLiteral("; "));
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
    const OvMagneticLineNo& first = *lines->front();
    const OvMagneticLineNo& last = *lines->back();
    // Lines may hold different numbers of stations: the volume is as wide as its longest
    // line (the first of the longest), and shorter lines end at their own last station.
    const OvMagneticLineNo& longest =
        **std::max_element(lines->begin(), lines->end(), [](const auto& a, const auto& b) {
            return a->GetStationCount() < b->GetStationCount();
        });
    const QString gaps = surveyGaps(*lines, longest.GetStationCount());
    if (!gaps.isEmpty())
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("Survey [%1]: %2. Lines and stations are placed by their order: those after a gap are "
                           "drawn where the missing ones would be.")
                            .arg(param.GetName(), gaps));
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
    info->firstStationNumber = qint64(std::trunc(first.stationNumbers.front()));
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
