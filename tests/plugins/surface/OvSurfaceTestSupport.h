#pragma once

#include "OvLogRecorder.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvUiTestFixture.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// A surface of the project over (x0, y0)..(x1, y1) with the cells, row of least y first;
// cells equal to blank are its blank nodes. T may be a kind of surface.
template <class T = OvSurface>
std::unique_ptr<T> ovMakeSurface(quint32 cols, quint32 rows, const std::vector<double>& cells,
                                                double x0, double y0, double x1, double y1,
                                                double blank = 1.70141e38)
{
    auto surface = std::make_unique<T>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Test Surface"));
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = cols;
    info->rowCount = rows;
    info->xMin = info->originX = info->rowEndX = x0;
    info->yMin = info->originY = info->colEndY = y0;
    info->xMax = info->colEndX = x1;
    info->yMax = info->rowEndY = y1;
    double low = 1.7976931348623157e308, high = -1.7976931348623157e308;
    for (double v : cells) {
        if (v != blank) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    info->dataMin = low;
    info->dataMax = high;
    info->limit.SetLimit(x0, y0, low, x1, y1, high);
    surface->SetInvalidValue(blank);
    OvTDataMatrix2D<double> matrix;
    matrix.invalidValue = blank;
    matrix.Create(cols, rows);
    std::copy(cells.begin(), cells.end(), matrix.data.get());
    surface->SetGridDataArray(matrix);
    return surface;
}

inline std::vector<double> ovValuesOf(OvSurface& surface)
{
    OvTDataMatrix2D<double> matrix;
    if (!surface.GetGridDataArray(matrix))
        return {};
    return std::vector<double>(matrix.data.get(), matrix.data.get() + matrix.GetCellCount());
}

// A surface in degrees with its heights in metres, as gridded from longitude and latitude:
// 0.2 degrees either way from (10, 45), 123 metres from its lowest node to its highest.
inline std::unique_ptr<OvSurface> ovDegreeSurface(quint32 side = 201)
{
    std::vector<double> values(size_t(side) * side);
    for (quint32 r = 0; r < side; ++r) {
        for (quint32 c = 0; c < side; ++c)
            values[size_t(r) * side + c] = 1261.5 + 61.5 * std::sin(r * 0.05) * std::cos(c * 0.04);
    }
    return ovMakeSurface(side, side, values, 10.0, 45.0, 10.2, 45.2);
}

// A PNG file whose header claims width x height true-colour pixels though it holds the
// pixels of four rows only: a reader that believed the header would make room for them all.
inline bool ovWriteClaimingPng(const QString& path, quint32 width, quint32 height)
{
    const auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : bytes) {
            c ^= quint8(b);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto bigEndian = [](quint32 v) {
        QByteArray bytes(4, '\0');
        qToBigEndian(v, bytes.data());
        return bytes;
    };
    const auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray typed = QByteArray(type) + data;
        return bigEndian(quint32(data.size())) + typed + bigEndian(crc(typed));
    };
    // 8 bits a sample, true colour, deflate, adaptive filtering, not interlaced.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // Each row a filter byte and black pixels; qCompress puts the length before the zlib stream.
    const QByteArray rows(4 * (1 + 3 * int(width)), '\0');
    return ovWriteFile(path, QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
                                 chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", QByteArray()));
}
