#pragma once

#include "Ov3DLimit.h"
#include "OvHistgram.h"
#include "OvObject.h"
#include "OvOperationHistory.h"

#include <QList>
#include <QString>

// The metadata companion every data object owns: parent id, extent, texts,
// histogram and the history of operations done on the object.
class OvDataObjectInfo : public OvObject
{
    OV_DECLARE_RUNTIME(OvDataObjectInfo)

public:
    OvDataObjectInfo();
    ~OvDataObjectInfo() override;
    OvDataObjectInfo& operator=(const OvDataObjectInfo& other);

    // Copies name, ids, texts, extent and histogram; the history stays.
    virtual bool Copy(OvDataObjectInfo* source);
    virtual bool Serialize_V1(OrveArchive& ar);
    virtual void AddHistory(const QString& operation, const QString& description);
    virtual OvHistgram& GetHistgram();

    bool Serialize(OrveArchive& ar) override;

    const QList<OvOperationHistory>& GetHistory() const { return history; }

    qint64 parentID = 0;
    qint64 objectID = 0;
    QString comment;
    QString description;
    QString extraText;
    Ov3DLimit limit;
    OvHistgram histogram;
    QList<OvOperationHistory> history;

private:
    void copyFields(const OvDataObjectInfo& source);
};
