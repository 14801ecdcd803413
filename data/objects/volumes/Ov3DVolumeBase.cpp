/*
 * Voxels travel between a caller's matrix and a side file: SetVolumeDataArray writes a new file
 * through WriteVolumeFile, and GetVolumeDataArray reads the current one through ReadVolumeFile
 * into m_voxels. m_side decides which file is current, and Serialize makes the newest one
 * permanent when storing. The static file functions use no object state, and they must agree on
 * the header byte for byte.
 */
#include "Ov3DVolumeBase.h"

#include "Ov3DVolumeBaseInfo.h"
#include "OrveArchive.h"
#include "OvSerializeHelpers.h"
#include "OvTDataMatrix2DFile.h"

#include <QFile>

Ov3DVolumeBase::Ov3DVolumeBase() = default;

Ov3DVolumeBase::~Ov3DVolumeBase() = default;

Ov3DVolumeBase& Ov3DVolumeBase::operator=(const Ov3DVolumeBase& other)
{
    if (this == &other)
        return *this;
    OvDataObject::operator=(other);
    m_voxels = other.m_voxels;
    const QString otherTemp = other.m_side.GetTempFileName();
    // A temporary name counts as unsaved data only while its file exists on disk.
    if (!otherTemp.isEmpty() && QFile::exists(otherTemp)) {
        copyDataFileFrom(other);
    } else if (!m_side.GetTempFileName().isEmpty()) {
        // The other's data is its permanent file, so this object keeps no unsaved data either.
        QFile::remove(m_side.GetTempFileName());
        // The name is cleared with the file, so that m_side no longer refers to a deleted file.
        m_side.SetTempFileName(QString());
    }
    return *this;
}

OvDataObjectInfo* Ov3DVolumeBase::createObjectInfo()
{
    return new Ov3DVolumeBaseInfo;
}

Ov3DVolumeBaseInfo* Ov3DVolumeBase::GetVolumeBaseInfo()
{
    // Null when there is no info or it is of another type, so callers have to test the result.
    return dynamic_cast<Ov3DVolumeBaseInfo*>(GetDataObjInfo());
}

QString Ov3DVolumeBase::getGridArrayFileName() const
{
    return m_side.GetPermanentFileName(GetID());
}

void Ov3DVolumeBase::GetDataObjDataFiles(QStringList& files)
{
    m_side.AppendDataFiles(GetID(), files);
}

void Ov3DVolumeBase::GetDataObjValueFiles(QStringList& files)
{
    m_side.AppendValueFiles(files);
}

bool Ov3DVolumeBase::copyDataFileFrom(const Ov3DVolumeBase& source)
{
    // The new file is complete before the previous data file of this object goes.
    return m_side.CopyFrom(source.m_side, source.GetID(), GetID());
}

bool Ov3DVolumeBase::Copy(OvDataObject* source)
{
    auto* volume = validCopySource<Ov3DVolumeBase, Ov3DVolumeBaseInfo>(source);
    if (!volume || !Ov3DObject::Copy(source))
        return false;
    return copyDataFileFrom(*volume);
}

bool Ov3DVolumeBase::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov3DVolumeBase"))
        return false;
    if (ar.IsStoring()) {
        // The newest data replaces the permanent side file; the old one stays until then.
        if (!m_side.MoveToPermanent(GetID()))
            return false;
    }
    // Covers both directions: an archive error while loading or storing fails the call even if the
    // steps above passed.
    return ar.IsOk();
}

bool Ov3DVolumeBase::SetVolumeDataArray(const OvTDataMatrix3D<signed char>& voxels)
{
    if (voxels.IsEmpty())
        return false;
    // The info is fetched before writing, so a volume without one fails while its data file is
    // still unchanged.
    Ov3DVolumeBaseInfo* info = GetVolumeBaseInfo();
    if (!info)
        return false;
    if (!m_side.WriteValues(GetID(), [&](const QString& name) { return WriteVolumeFile(name, voxels); }))
        return false;
    // The counts are taken only after the file is written, so a failed write leaves the info
    // describing the previous data. They are also read before the Release below, which matters
    // when the caller passes the object's own matrix, as obtained from GetVolumeDataArray.
    info->nx = voxels.nx;
    info->ny = voxels.ny;
    info->nz = voxels.nz;
    // The matrix is a copy of the last read; it is stale now.
    m_voxels.Release();
    return true;
}

const OvTDataMatrix3D<signed char>* Ov3DVolumeBase::GetVolumeDataArray()
{
    // Reads into a local matrix with the same fill value and swaps on success, so a failed read
    // cannot damage m_voxels. Each call reads the file again. The returned pointer is to the
    // member, so its contents change with the next successful read or SetVolumeDataArray.
    OvTDataMatrix3D<signed char> read(m_voxels.fillValue);
    if (!m_side.ReadValues(GetID(), [&](const QString& name) { return ReadVolumeFile(name, read); }))
        return nullptr;
    m_voxels.Swap(read);
    return &m_voxels;
}

QByteArray Ov3DVolumeBase::VolumeFileFlag()
{
    return QByteArrayLiteral("OV_KELVARI_MIRS_3D_VOLUME_DATA_BINARY_FILE_VERSION1");
}

bool Ov3DVolumeBase::WriteVolumeFile(const QString& fileName, const OvTDataMatrix3D<signed char>& voxels)
{
    if (fileName.isEmpty()) {
        OvMatrixFileMessage::FileNameEmpty();
        return false;
    }
    // An empty matrix is refused without a message, before the file is opened. ReadVolumeFile
    // would reject its zero counts.
    if (voxels.IsEmpty())
        return false;
    OrveArchive ar(fileName, OrveArchive::eStore);
    if (!ar.IsValid()) {
        OvMatrixFileMessage::CannotOpenForWriting(fileName);
        return false;
    }
    const QByteArray flag = VolumeFileFlag();
    // The flag goes out as plain bytes, without a length, so the reader has to know its size
    // beforehand.
    ar.WriteBytes(flag.constData(), quint64(flag.size()));
    ar << quint16(1) << quint64(voxels.nx) << quint64(voxels.ny) << quint64(voxels.nz);
    ar.WriteToFile(voxels.data.get(), voxels.GetCellCount());
    if (!ar.Commit()) {
        OvMatrixFileMessage::WriteFailed(fileName, ar.ErrorString());
        return false;
    }
    return true;
}

bool Ov3DVolumeBase::ReadVolumeFile(const QString& fileName, OvTDataMatrix3D<signed char>& voxels)
{
    if (fileName.isEmpty()) {
        OvMatrixFileMessage::FileNameEmpty();
        return false;
    }
    OrveArchive ar(fileName, OrveArchive::eLoad);
    if (!ar.IsValid()) {
        OvMatrixFileMessage::CannotOpenForReading(fileName);
        return false;
    }
    const QByteArray flag = VolumeFileFlag();
    // The flag has 51 bytes, the version 2 and the three counts 8 each, 77 in all. A volume of 10
    // x 20 x 5 voxels thus makes a file of 77 + 1000 = 1077 bytes.
    const qint64 headerBytes = flag.size() + 2 + 3 * 8;
    // With this many bytes present, the flag, version and counts below cannot run past the end of
    // the file.
    if (ar.BytesLeft() < headerBytes) {
        OvMatrixFileMessage::SizeTooSmall(fileName);
        return false;
    }
    QByteArray readFlag(flag.size(), '\0');
    ar.ReadBytes(readFlag.data(), quint64(readFlag.size()));
    if (readFlag != flag) {
        OvMatrixFileMessage::WrongFlag(fileName, flag);
        return false;
    }
    quint16 version = 0;
    ar >> version;
    if (version != 1) {
        OvMatrixFileMessage::VersionError(fileName);
        return false;
    }
    quint64 counts[3] = {0, 0, 0};
    ar >> counts[0] >> counts[1] >> counts[2];
    bool countsValid = ar.IsOk();
    // The range is checked before the counts are narrowed to 32 bits: 0x100000001 would otherwise
    // turn into 1 and could pass as a real count. A zero count is refused too, as no volume is
    // stored empty.
    for (quint64 count : counts)
        countsValid = countsValid && count > 0 && count <= 0xFFFFFFFFull;
    // The voxels must fill the rest of the file exactly; checked before allocating.
    if (!countsValid || OvTDataMatrix3D<signed char>::CellCount(quint32(counts[0]), quint32(counts[1]),
                                                                quint32(counts[2])) != quint64(ar.BytesLeft())) {
        OvMatrixFileMessage::InvalidFormat(fileName);
        return false;
    }
    if (!voxels.Create(quint32(counts[0]), quint32(counts[1]), quint32(counts[2])))
        return false;
    ar.ReadFromFile(voxels.data.get(), voxels.GetCellCount());
    if (!ar.IsOk()) {
        // Drops the partly filled matrix, so the caller does not get voxels that were never read.
        voxels.Release();
        OvMatrixFileMessage::InvalidFormat(fileName);
        return false;
    }
    return true;
}
