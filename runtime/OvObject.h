#pragma once

#include "OvRuntimeClass.h"

#include <QObject>
#include <QString>

#include <new>

class OrveArchive;

// Root of every persistent object: a name and a 64-bit id that identifies the
// object across saves.
class OvObject : public QObject
{
public:
    static OvRuntimeClass classOvObject;
    static OvRuntimeClass* GetThisClass();
    virtual OvRuntimeClass* GetRuntimeClass() const;

    OvObject();
    ~OvObject() override;

    // Copies the name only; id and QObject state stay.
    OvObject& operator=(const OvObject& other);

    qint64 GetID() const { return m_nObjectID; }
    virtual void SetID(qint64 id);
    virtual QString GetName();
    virtual void SetName(const QString& name);

    bool IsClass(const OvRuntimeClass* runtimeClass) const;
    bool IsKindOf(const OvRuntimeClass* runtimeClass) const;

    virtual bool Serialize(OrveArchive& ar);

    // Ids increase strictly within a run and start above the current time in seconds.
    static qint64 CreateUniqueID();
    // Makes every later CreateUniqueID() larger than id (ids loaded from a project or named by its
    // files). An id above any this system hands out (a made-up or damaged one) is passed over.
    static void ReserveUniqueIDsUpTo(qint64 id);
    static qint64 GetInvalidID() { return 0; }

protected:
    static OvRuntimeClass* _GetBaseClass() { return nullptr; }

    qint64 m_nObjectID = 0;
    QString m_strObjectName;
};
