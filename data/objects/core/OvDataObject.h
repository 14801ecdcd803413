#pragma once

#include "OvObject.h"

#include <QStringList>

#include <memory>

class OvDataObjectInfo;
class OvHistgram;

// The base of every data type of a project. It owns its lazily created info and
// knows its parent only by the parent id held in that info.
class OvDataObject : public OvObject
{
    OV_DECLARE_RUNTIME(OvDataObject)

public:
    OvDataObject();
    ~OvDataObject() override;
    // Assigns the name only; each object keeps its own info.
    OvDataObject& operator=(const OvDataObject& other);

    QString GetName() override;
    void SetName(const QString& name) override;
    // Sets the id and the info's object id (so it creates the info).
    void SetID(qint64 id) override;

    virtual bool Copy(OvDataObject* source);
    // The info, created on first call with a "Create the object" history entry.
    virtual OvDataObjectInfo* GetDataObjInfo();
    virtual void StatisticObjInfo();
    virtual void SetParentID(qint64 id);
    virtual void SetParentObj(OvObject* parent);
    virtual OvDataObject* GetParentDataObj();
    virtual OvObject* GetParentObj();
    virtual qint64 GetParentObjID();
    virtual OvHistgram* GetHistgram();
    // Appends the full paths of the object's side data files.
    virtual void GetDataObjDataFiles(QStringList& files);
    // Appends the full paths of the files holding values written since the object was last
    // saved; they are named after the object, and no other object's.
    virtual void GetDataObjValueFiles(QStringList& files);

    // Takes ownership of info, replacing the current one.
    void SetDataObjInfo(OvDataObjectInfo* info);
    bool HasDataObjInfo() const { return m_pInfo != nullptr; }

    bool Serialize(OrveArchive& ar) override;

    // While one lives in a thread, data objects made or destroyed there (objects read
    // back from their files) leave the project's modified flag alone.
    class ReadingScope
    {
    public:
        ReadingScope();
        ~ReadingScope();
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;
        static bool IsActive();
    };

protected:
    virtual OvDataObjectInfo* createObjectInfo();

    // source as an Object whose info is a valid Info, else null: what a Copy takes from.
    template <class Object, class Info>
    static Object* validCopySource(OvDataObject* source)
    {
        auto* object = dynamic_cast<Object*>(source);
        auto* info = object ? dynamic_cast<Info*>(object->GetDataObjInfo()) : nullptr;
        return info && info->IsValid() ? object : nullptr;
    }

private:
    std::unique_ptr<OvDataObjectInfo> m_pInfo;
};
