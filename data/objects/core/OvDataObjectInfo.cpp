/*
 * Holds the metadata that goes with a data object and moves it between objects and archives.
 * Copying and assignment share copyFields(), which leaves the history out, so a target keeps the
 * record of its own operations. Serialize() handles the base record and the version, then passes
 * the body to Serialize_V1(), whose storing and reading halves must keep the same field order.
 */
#include "OvDataObjectInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OvDataObjectInfo::OvDataObjectInfo() = default;

OvDataObjectInfo::~OvDataObjectInfo() = default;

void OvDataObjectInfo::copyFields(const OvDataObjectInfo& source)
{
    OvObject::operator=(source);
    parentID = source.parentID;
    objectID = source.objectID;
    histogram = source.histogram;
    comment = source.comment;
    description = source.description;
    extraText = source.extraText;
    limit = source.limit;
}

OvDataObjectInfo& OvDataObjectInfo::operator=(const OvDataObjectInfo& other)
{
    if (this != &other)
        copyFields(other);
    return *this;
}

bool OvDataObjectInfo::Copy(OvDataObjectInfo* source)
{
    if (!source)
        return false;
    // Copying onto itself counts as success and changes nothing.
    if (source != this)
        copyFields(*source);
    return true;
}

void OvDataObjectInfo::AddHistory(const QString& operation, const QString& desc)
{
    history.append(OvOperationHistory(operation, desc));
}

OvHistgram& OvDataObjectInfo::GetHistgram()
{
    return histogram;
}

bool OvDataObjectInfo::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvDataObjectInfo"))
        return false;
    return Serialize_V1(ar);
}

bool OvDataObjectInfo::Serialize_V1(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        if (!limit.Serialize(ar))
            return false;
        ar << objectID << parentID << description << extraText << comment;
        // The flag tells the reader whether a size and counts follow.
        const bool hasHistogram = histogram.IsAvailable();
        ar << hasHistogram;
        if (hasHistogram) {
            ar << histogram.GetSize();
            // Each count takes 4 bytes, so 256 bins write 1024.
            ar.WriteToFile(histogram.GetBuffer(), static_cast<quint64>(histogram.GetSize()) * 4);
        }
        ar << static_cast<quint64>(history.size());
        for (OvOperationHistory entry : history)
            entry.Serialize(ar);
        return ar.IsOk();
    }

    if (!limit.Serialize(ar))
        return false;
    ar >> objectID >> parentID >> description >> extraText >> comment;
    bool hasHistogram = false;
    ar >> hasHistogram;
    if (!ar.IsOk())
        return false;
    if (hasHistogram) {
        quint16 size = 0;
        ar >> size;
        // The size comes from the file, so it is checked before it decides an allocation.
        if (!ar.IsOk() || !ar.CanRead(size, 4))
            return false;
        std::unique_ptr<int[]> counts(new int[size]);
        ar.ReadFromFile(counts.get(), static_cast<quint64>(size) * 4);
        if (!ar.IsOk())
            return false;
        // SetBuffer() takes ownership, hence the release; until this point the unique_ptr frees
        // the counts if reading fails.
        histogram.SetBuffer(size, counts.release());
    }
    // Each stored entry takes at least its version and four empty strings.
    quint64 count = 0;
    if (!ar.ReadCount(count, 2 + 4 * 8))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        OvOperationHistory entry;
        // An entry joins the history only once it has been read whole.
        if (!entry.Serialize(ar))
            return false;
        history.append(entry);
    }
    return true;
}
