#pragma once

#include "Ov2DSampleRateParam.h"
#include "OvCountInBlocks.h"
#include "OvPlainFile.h"
#include "OvTDataMatrix2D.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

// Messages of the grid value file, posted to the events log as Critical entries.
namespace OvMatrixFileMessage {
void FileNameEmpty();
void NotWritable(const QString& fileName);
void CannotOpenForWriting(const QString& fileName);
void CannotOpenForReading(const QString& fileName);
// The same, with why the file could not be opened.
void CannotOpenForReading(const QString& fileName, const QString& why);
void SizeTooSmall(const QString& fileName);
void WrongFlag(const QString& fileName, const QByteArray& flag);
void RowOrColumnTooSmall(const QString& fileName);
void InvalidFormat(const QString& fileName);
void SampleParamInvalid();
void VersionError(const QString& fileName);
void InvalidSampleRate();
// With the system's reason, when known.
void WriteFailed(const QString& fileName, const QString& why);
void ReadFailed(const QString& fileName);

// Writes content to fileName through a fresh file in the same folder that then
// replaces it, so a failed write never leaves a damaged or truncated file under
// fileName. Posts its own messages; false on failure.
bool ReplaceFileContent(const QString& fileName, const QByteArray& header, const char* cells, qint64 cellBytes);
} // namespace OvMatrixFileMessage

// The grid value file of regular grids: a flag naming the cell size, a 16-bit
// version 1, the column and row counts as u64, the blank value, then the cells
// row 0 first, all little-endian without padding.
template <class T>
class OvTDataMatrix2DFile
{
    static_assert(std::is_arithmetic<T>::value, "cells are plain numbers");
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "cells are written as they lie in memory");

public:
    explicit OvTDataMatrix2DFile(const QString& fileName)
        : m_fileName(fileName),
          m_flag(QByteArray("OV_KELVARI_MIRS_2D_ARRAY_GRID_BINARY_FILE_") + QByteArray::number(int(sizeof(T))) +
                 QByteArray("_BITS_VERSION1"))
    {
    }
    virtual ~OvTDataMatrix2DFile() = default;

    QString GetFileName() const { return m_fileName; }
    QByteArray GetFlag() const { return m_flag; }
    // Flag, version, two counts and the blank value.
    qint64 GetHeaderSize() const { return m_flag.size() + 2 + 8 + 8 + qint64(sizeof(T)); }

    bool IsWriteValid() const
    {
        if (m_fileName.isEmpty()) {
            OvMatrixFileMessage::FileNameEmpty();
            return false;
        }
        const QFileInfo info(m_fileName);
        if (info.exists() && !info.isWritable()) {
            OvMatrixFileMessage::NotWritable(m_fileName);
            return false;
        }
        return true;
    }

    // A grid of one row or one column is refused here with the reader's message,
    // because the reader would never accept the file.
    bool WriteMatrix(const OvTDataMatrix2D<T>& m) const
    {
        if (!m.data || m.cols == 0 || m.rows == 0)
            return false;
        if (m_fileName.isEmpty()) {
            OvMatrixFileMessage::FileNameEmpty();
            return false;
        }
        if (m.cols < 2 || m.rows < 2) {
            OvMatrixFileMessage::RowOrColumnTooSmall(m_fileName);
            return false;
        }
        uchar fields[2 + 8 + 8 + sizeof(T)];
        qToLittleEndian<quint16>(1, fields);
        qToLittleEndian<quint64>(m.cols, fields + 2);
        qToLittleEndian<quint64>(m.rows, fields + 10);
        std::memcpy(fields + 18, &m.invalidValue, sizeof(T));
        QByteArray header = m_flag;
        header.append(reinterpret_cast<const char*>(fields), int(sizeof(fields)));
        const qint64 cellBytes = qint64(m.GetCellCount() * sizeof(T));
        return OvMatrixFileMessage::ReplaceFileContent(m_fileName, header,
                                                       reinterpret_cast<const char*>(m.data.get()), cellBytes);
    }

    bool Write(const OvTDataMatrix2D<T>& m) const { return IsWriteValid() && WriteMatrix(m); }

    bool IsReadValid() const
    {
        QFile file;
        Header header;
        return openAndCheck(file, header);
    }

    // Reads every cell, or the sub-sample rate describes. A failed read leaves m
    // without cells (its blank value is the file's once the header was read).
    bool ReadMatrix(OvTDataMatrix2D<T>& m, const Ov2DSampleRateParam* rate = nullptr) const
    {
        if (rate && !rate->IsValid()) {
            OvMatrixFileMessage::SampleParamInvalid();
            return false;
        }
        QFile file;
        Header header;
        if (!openAndCheck(file, header))
            return false;
        if (header.version != 1) {
            OvMatrixFileMessage::VersionError(m_fileName);
            return false;
        }
        m.invalidValue = header.invalidValue;
        const quint32 cols = quint32(header.cols);
        const quint32 rows = quint32(header.rows);
        if (!rate) {
            // Every cell comes from the file, so the cells are not blanked first.
            if (!m.CreateForOverwrite(cols, rows) || !m.data)
                return false;
            const qint64 cellBytes = qint64(m.GetCellCount() * sizeof(T));
            if (!readBlock(file, GetHeaderSize(), reinterpret_cast<char*>(m.data.get()), cellBytes)) {
                m.Release();
                OvMatrixFileMessage::ReadFailed(m_fileName);
                return false;
            }
            return true;
        }
        if (rate->GetEndCol() >= header.cols || rate->GetEndRow() >= header.rows) {
            OvMatrixFileMessage::InvalidSampleRate();
            return false;
        }
        if (!m.CreateForOverwrite(rate->colCount, rate->rowCount) || !m.data)
            return false;
        // Every cell comes from the file too; only the span from the first to the last
        // taken cell of each taken row is mapped.
        const quint64 spanCells = quint64(rate->colStep) * (rate->colCount - 1) + 1;
        for (quint32 r = 0; r < rate->rowCount; ++r) {
            const quint64 fileRow = rate->startRow + quint64(rate->rowStep) * r;
            const qint64 offset = GetHeaderSize() + qint64((fileRow * header.cols + rate->startCol) * sizeof(T));
            uchar* span = file.map(offset, qint64(spanCells * sizeof(T)));
            if (!span) {
                m.Release();
                OvMatrixFileMessage::ReadFailed(m_fileName);
                return false;
            }
            T* target = m.data.get() + size_t(r) * rate->colCount;
            if (rate->colStep == 1) {
                std::memcpy(target, span, size_t(rate->colCount) * sizeof(T));
            } else {
                for (quint32 c = 0; c < rate->colCount; ++c)
                    std::memcpy(target + c, span + size_t(c) * rate->colStep * sizeof(T), sizeof(T));
            }
            file.unmap(span);
        }
        return true;
    }

    // How many cells keep(value) takes, read a block at a time: no copy of the whole matrix is made.
    // Quiet: false, with nothing told, when the file cannot be read.
    template <class Keep>
    bool CountCells(Keep keep, quint64& count) const
    {
        QFile file;
        Header header;
        if (!openAndCheck(file, header, false) || header.version != 1)
            return false;
        const auto read = [&](quint64 first, quint64 n, T* values) {
            return readBlock(file, GetHeaderSize() + qint64(first * sizeof(T)), reinterpret_cast<char*>(values),
                             qint64(n * sizeof(T)));
        };
        return OvCountInBlocks<T>(header.cols * header.rows, read, keep, count);
    }

private:
    struct Header
    {
        quint16 version = 0;
        quint64 cols = 0;
        quint64 rows = 0;
        T invalidValue = T();
    };

    // Opens the file and checks flag, counts and length, telling the user why it cannot be read
    // when report is set; the counts are checked
    // against the file's length by division, so no product can wrap. Only a plain
    // file is read: a pipe under the name would hold the reader until written to.
    bool openAndCheck(QFile& file, Header& header, bool report = true) const
    {
        if (m_fileName.isEmpty()) {
            if (report)
                OvMatrixFileMessage::FileNameEmpty();
            return false;
        }
        QString why;
        if (!OvPlainFile::OpenForReading(file, m_fileName, &why)) {
            if (report)
                OvMatrixFileMessage::CannotOpenForReading(m_fileName, why);
            return false;
        }
        const qint64 size = file.size();
        const qint64 headerSize = GetHeaderSize();
        if (size < headerSize) {
            if (report)
                OvMatrixFileMessage::SizeTooSmall(m_fileName);
            return false;
        }
        const QByteArray raw = file.read(headerSize);
        if (raw.size() != headerSize) {
            if (report)
                OvMatrixFileMessage::ReadFailed(m_fileName);
            return false;
        }
        if (raw.left(m_flag.size()) != m_flag) {
            if (report)
                OvMatrixFileMessage::WrongFlag(m_fileName, m_flag);
            return false;
        }
        const char* p = raw.constData() + m_flag.size();
        header.version = qFromLittleEndian<quint16>(p);
        header.cols = qFromLittleEndian<quint64>(p + 2);
        header.rows = qFromLittleEndian<quint64>(p + 10);
        std::memcpy(&header.invalidValue, p + 18, sizeof(T));
        if (header.cols < 2 || header.rows < 2) {
            if (report)
                OvMatrixFileMessage::RowOrColumnTooSmall(m_fileName);
            return false;
        }
        const quint64 payload = quint64(size - headerSize);
        const quint64 cells = payload / sizeof(T);
        if (header.cols > 0xFFFFFFFFu || header.rows > 0xFFFFFFFFu || payload % sizeof(T) != 0 ||
            cells % header.cols != 0 || cells / header.cols != header.rows) {
            if (report)
                OvMatrixFileMessage::InvalidFormat(m_fileName);
            return false;
        }
        return true;
    }

    static bool readBlock(QFile& file, qint64 offset, char* target, qint64 bytes)
    {
        if (!file.seek(offset))
            return false;
        while (bytes > 0) {
            const qint64 got = file.read(target, bytes);
            if (got <= 0)
                return false;
            target += got;
            bytes -= got;
        }
        return true;
    }

    QString m_fileName;
    QByteArray m_flag;
};
