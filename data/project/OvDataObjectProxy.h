#pragma once

#include <QtGlobal>

#include <memory>

class OvDataObject;

// One entry of the objects manager: an id and, once read or added, its object.
class OvDataObjectProxy
{
public:
    OvDataObjectProxy(OvDataObject* object, qint64 id);
    explicit OvDataObjectProxy(qint64 id);
    virtual ~OvDataObjectProxy();

    OvDataObjectProxy(const OvDataObjectProxy&) = delete;
    OvDataObjectProxy& operator=(const OvDataObjectProxy&) = delete;

    OvDataObject* GetObject() const { return m_pObject.get(); }
    qint64 GetID() const { return m_nID; }

    // Reads the object from its object file unless it is in memory already.
    // A file that cannot be read leaves the entry unread; a partly read object is discarded.
    void ReadObjectFile();
    // Writes the object to its object file when it is in memory. The previous file
    // stays intact unless the whole object was written.
    bool SaveObjectFile();

private:
    std::unique_ptr<OvDataObject> m_pObject;
    qint64 m_nID;
};
