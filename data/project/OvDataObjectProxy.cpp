/*
 * Moves one data object between memory and its object file. The object's runtime class is written
 * ahead of the data from its own Serialize; reading uses that class to create an empty object,
 * which then reads the rest. The file name follows from the id and the current project, so both
 * directions depend on the project set in the message route. Failures are reported to the events
 * log.
 */
#include "OvDataObjectProxy.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataObject.h"
#include "OvEventsLog.h"
#include "OvPlainFile.h"
#include "OvSaveTransaction.h"

#include <QCoreApplication>
#include <QFile>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("OvDataObjectsManager", text);
}
} // namespace

OvDataObjectProxy::OvDataObjectProxy(OvDataObject* object, qint64 id) : m_pObject(object), m_nID(id)
{
}

OvDataObjectProxy::OvDataObjectProxy(qint64 id) : m_nID(id)
{
}

OvDataObjectProxy::~OvDataObjectProxy() = default;

void OvDataObjectProxy::ReadObjectFile()
{
    // A failed read leaves m_pObject null, so the next call tries the file again.
    if (m_pObject)
        return;
    // Reading an object back is no change to the project.
    OvDataObject::ReadingScope reading;
    const QString fileName = GetDataObjectFileName(m_nID);
    OrveArchive ar(fileName, OrveArchive::eLoad);
    if (!ar.IsValid()) {
        // Asked again for the reason: a file that came back meanwhile has none to give.
        const QString why = OvPlainFile::Problem(fileName);
        OutputEventsLog(OvEventsLog::eCritical,
                        why.isEmpty() ? tr("Can not open file [%1] for reading").arg(fileName)
                                      : tr("Can not open file [%1] for reading: %2.").arg(fileName, why));
        return;
    }
    const OvRuntimeClass* runtimeClass = OvRuntimeClass::Load(ar);
    // A file cut inside its class name is damaged; a missing plug-in is something else.
    if (!ar.IsOk()) {
        OutputEventsLog(OvEventsLog::eCritical,
                        tr("File [%1] is damaged: its class name can not be read.").arg(fileName));
        return;
    }
    // Only data objects may come out of an object file.
    if (!runtimeClass || !runtimeClass->IsDerivedFrom(OvDataObject::GetThisClass())) {
        OutputEventsLog(OvEventsLog::eInformation,
                        tr("Can not identify the format of file [%1], maybe you need to install plugin.").arg(fileName));
        return;
    }
    const QString className = QString::fromLatin1(runtimeClass->m_lpszClassName);
    // The new object is held here so that a failed cast or read below deletes it on return.
    std::unique_ptr<OvObject> created(runtimeClass->InstanceObject());
    auto* object = dynamic_cast<OvDataObject*>(created.get());
    // Both results count: Serialize may return true although the archive has run into an error.
    if (!object || !object->Serialize(ar) || !ar.IsOk()) {
        OutputEventsLog(OvEventsLog::eCritical,
                        tr("Fail to serialize object [%1] from file [%2].").arg(className, fileName));
        return;
    }
    // The object changes owner only after it was read completely; without release() two owners
    // would delete it.
    created.release();
    m_pObject.reset(object);
}

bool OvDataObjectProxy::SaveObjectFile()
{
    // An entry that is not in memory has nothing to write, which counts as success.
    if (!m_pObject)
        return true;
    const QString fileName = GetDataObjectFileName(m_nID);
    OrveArchive ar(fileName, OrveArchive::eStore, OvSaveTransaction::Current());
    if (!ar.IsValid()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Can not open file [%1] for writting").arg(fileName));
        return false;
    }
    const OvRuntimeClass* runtimeClass = m_pObject->GetRuntimeClass();
    // The class goes first, because ReadObjectFile needs it to create the object before reading
    // the rest.
    runtimeClass->Store(ar);
    // Commit() is reached only after a complete Serialize; if either fails, the output is
    // discarded.
    if (!m_pObject->Serialize(ar) || !ar.Commit()) {
        ar.Discard();
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to serialize object [%1] to file [%2].")
                                                    .arg(QString::fromLatin1(runtimeClass->m_lpszClassName), fileName));
        return false;
    }
    return true;
}
