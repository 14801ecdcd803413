#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a voxel volume: the value range of Ov3DObjectInfo and the voxel counts.
class Ov3DVolumeBaseInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(Ov3DVolumeBaseInfo)

public:
    Ov3DVolumeBaseInfo();
    ~Ov3DVolumeBaseInfo() override;
    Ov3DVolumeBaseInfo& operator=(const Ov3DVolumeBaseInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // The stored histogram; it is never filled from the voxels.
    OvHistgram& GetHistgram() override;
    // A valid value range and at least one voxel along every axis.
    bool IsValid() const override;

    // Voxel counts along the first, second and third axis.
    quint32 nx = 0;
    quint32 ny = 0;
    quint32 nz = 0;
};
