#pragma once

#include <QString>

class OvContourCurveData;
class QFile;

// Writer and reader of the contour curves file (".curdat"): the 43-byte flag,
// u16 version 1, u64 level count, then the level records.
class OvContourCurveDataFile
{
public:
    OvContourCurveDataFile() = default;
    explicit OvContourCurveDataFile(const QString& fileName) : m_strFileName(fileName) {}
    virtual ~OvContourCurveDataFile() = default;

    void SetFileName(const QString& fileName) { m_strFileName = fileName; }
    QString GetFileName() const { return m_strFileName; }

    // A name is set and the file is either new or writable.
    bool IsWriteValid() const;
    // The file opens and carries the flag and version 1.
    bool IsReadValid() const;
    // Writes the whole file; an existing file changes only when every byte was written.
    bool WriteCurves(const OvContourCurveData& curves) const;
    // Replaces the levels of curves by those of the file. A damaged header leaves curves
    // as they were; a damaged level keeps the levels read before it and returns false.
    bool ReadCurves(OvContourCurveData& curves) const;

    static QString FileFlag();

private:
    bool openAndCheck(QFile& file) const;

    QString m_strFileName;
};
