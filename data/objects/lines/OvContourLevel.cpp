/*
 * Copies, frees and stores one contour value with the polylines it owns through raw pointers.
 * There are two record forms: raw device input and output with a fixed 16-bit version, and archive
 * serialization with the shared version helper. Both put the value and a polyline count before the
 * curves. Copying and raw reading drop the held polylines first, while archive loading adds to
 * them.
 */
#include "OvContourLevel.h"

#include "Ov3DPolyline.h"
#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvOwnedPointers.h"
#include "OvRawFileIO.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>

#include <memory>

OvContourLevel::OvContourLevel(const OvContourLevel& other)
{
    *this = other;
}

OvContourLevel& OvContourLevel::operator=(const OvContourLevel& other)
{
    // Without this test self-assignment would delete the curves it is about to copy.
    if (this == &other)
        return *this;
    RemovePolylines();
    value = other.value;
    OvAppendCopies(other.polylines, polylines);
    return *this;
}

OvContourLevel::~OvContourLevel()
{
    RemovePolylines();
}

bool OvContourLevel::Copy(OvContourLevel* source)
{
    if (!source)
        return false;
    *this = *source;
    return true;
}

void OvContourLevel::RemovePolylines()
{
    OvDeleteAll(polylines);
}

bool OvContourLevel::WriteToFile(QIODevice* file) const
{
    if (!file || !file->isWritable())
        return false;
    // These fields take 2 + 8 + 8 = 18 bytes, which kEmptyRecordBytes has to match when the layout
    // changes.
    if (!OvRawFileIO::Write(file, static_cast<quint16>(1)) || !OvRawFileIO::Write(file, value) ||
        !OvRawFileIO::Write(file, static_cast<quint64>(polylines.size())))
        return false;
    for (const Ov3DPolyline* polyline : polylines) {
        if (!polyline->WriteToFile(file))
            return false;
    }
    return true;
}

bool OvContourLevel::ReadFromFile(QIODevice* file)
{
    if (!file || !file->isReadable())
        return false;
    quint16 version = 0;
    if (!OvRawFileIO::Read(file, version))
        return false;
    if (version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical, QCoreApplication::translate(
                                                         "OvContourLevel", "Fail to read contour curve polyline, unknow version."));
        return false;
    }
    // The version is checked before this, so an unknown one leaves the level as it was; a later
    // failure has already lost the old curves.
    RemovePolylines();
    quint64 count = 0;
    if (!OvRawFileIO::Read(file, value) || !OvRawFileIO::Read(file, count) ||
        !OvRawFileIO::CountFits(file, count, Ov3DPolyline::kEmptyRecordBytes))
        return false;
    // The count comes from the file, so it is checked before it sizes the vector.
    polylines.reserve(static_cast<size_t>(count));
    for (quint64 i = 0; i < count; ++i) {
        auto polyline = std::make_unique<Ov3DPolyline>();
        if (!polyline->ReadFromFile(file))
            return false;
        polylines.push_back(polyline.release());
    }
    return true;
}

bool OvContourLevel::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "OvContourLevel"))
        return false;
    if (ar.IsStoring()) {
        ar << value << static_cast<quint64>(polylines.size());
        for (const Ov3DPolyline* polyline : polylines)
            ar << *polyline;
        return ar.IsOk();
    }
    quint64 count = 0;
    ar >> value;
    if (!ar.ReadCount(count, Ov3DPolyline::kEmptyRecordBytes))
        return false;
    // Loading appends to the polylines already held.
    for (quint64 i = 0; i < count; ++i) {
        // The local owner frees a polyline whose read fails; release hands a complete one to the
        // level.
        auto polyline = std::make_unique<Ov3DPolyline>();
        ar >> *polyline;
        if (!ar.IsOk())
            return false;
        polylines.push_back(polyline.release());
    }
    return true;
}
