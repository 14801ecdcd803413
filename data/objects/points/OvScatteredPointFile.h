#pragma once

#include "Ov3DPoint.h"
#include "OvNDPoint.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class OrveArchive;
class OvSideDataFile;

// The point files of scattered points (".scadat") and attribute points (".scaatt"):
// a flag text, a 16-bit version 1, a 64-bit point count, then the points. Writing
// goes through a save file, so a failed write leaves no partial file behind; reading
// checks the count against the file's size before anything is allocated. Every
// failure is an events-log entry that names the file.
class OvScatteredPointFile
{
public:
    enum EKind { eScatteredPoints, eAttrPoints };

    explicit OvScatteredPointFile(EKind kind);
    ~OvScatteredPointFile();

    OvScatteredPointFile(const OvScatteredPointFile&) = delete;
    OvScatteredPointFile& operator=(const OvScatteredPointFile&) = delete;

    static QString Flag(EKind kind);

    bool Write(const QString& fileName, const std::vector<Ov3DPoint>& points) const;
    bool Write(const QString& fileName, const std::vector<OvNDPoint>& points) const;

    // Checks the file, its flag (in any case) and version, and reads the point count.
    bool Open(const QString& fileName);
    // Opens the current point file of the point set id keeps in side; reported when it has none.
    bool Open(const OvSideDataFile& side, qint64 id);
    quint64 GetCount() const { return m_nCount; }
    // All points of an opened ".scadat" file; points is untouched on failure.
    bool ReadAll(std::vector<Ov3DPoint>& points);
    // How many points of a ".scadat" file keep takes, read a block at a time without a copy of them
    // all. Quiet: false, with nothing told, when the file cannot be read.
    bool CountPoints(const QString& fileName, const std::function<bool(const Ov3DPoint&)>& keep, quint64& count);
    // All points of an opened ".scaatt" file; points is untouched on failure.
    bool ReadAll(std::vector<OvNDPoint>& points);
    // The next point of an opened ".scaatt" file.
    bool ReadNext(OvNDPoint& point);

private:
    // Open, telling a failure in the events log or not.
    bool open(const QString& fileName, bool tell);
    bool checkWritable(const QString& fileName) const;
    // Opens fileName for storing and writes the header for count points; null after a report.
    std::unique_ptr<OrveArchive> beginWrite(const QString& fileName, quint64 count) const;
    bool finishWrite(OrveArchive& ar, const QString& fileName) const;
    void reportDamaged();
    void reportNoMemory();

    EKind m_eKind;
    QString m_strFileName;
    std::unique_ptr<OrveArchive> m_pArchive;
    quint64 m_nCount = 0;
    quint64 m_nRead = 0;
};
