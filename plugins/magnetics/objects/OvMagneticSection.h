#pragma once

#include "Ov3DObject.h"

#include <QPointer>

class OvMagneticProspectVolume;

// One line, station or horizontal slice of a magnetic volume. It holds no values: the
// builders read them from the volume, found through the info's parent id after a load.
class OvMagneticSection : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvMagneticSection)

public:
    OvMagneticSection();
    ~OvMagneticSection() override;

    bool Serialize(OrveArchive& ar) override;
    bool Copy(OvDataObject* source) override;

    void SetOrientation(int orientation);
    int GetOrientation();
    void SetMagneticVolume(OvMagneticProspectVolume* volume);
    OvMagneticProspectVolume* GetMagneticVolume();
    void SetSectionIndex(int index) { m_nSectionIndex = index; }
    int GetSectionIndex() const { return m_nSectionIndex; }

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    // Guarded: a volume deleted before its section leaves no dangling pointer.
    QPointer<OvMagneticProspectVolume> m_pVolume;
    qint32 m_nSectionIndex = 0;
};
