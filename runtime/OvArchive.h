#pragma once

#include "OvArchiveStreaming.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <string>

// One section of a memory archive's chain: a zero-filled block with a read or write position.
class OBufferSect
{
public:
    explicit OBufferSect(int length);
    virtual ~OBufferSect();

    OBufferSect(const OBufferSect&) = delete;
    OBufferSect& operator=(const OBufferSect&) = delete;

    bool GetBuffer(char*& data, int& length) const;
    bool SetData(const void* bytes, int count);
    bool WriteData(const void* bytes, int count);
    bool ReadData(void* destination, int count);

    int GetLength() const { return m_nLength; }
    int GetPosition() const { return m_nPosition; }
    int GetSpaceLeft() const { return m_nLength - m_nPosition; }
    void ResetPosition() { m_nPosition = 0; }

    OBufferSect* m_pNext = nullptr;
    OBufferSect* m_pPrev = nullptr;

private:
    bool fits(int count) const;

    std::unique_ptr<char[]> m_data;
    int m_nLength = 0;
    int m_nPosition = 0;
};

// The chain of sections of a memory archive, bounded by a total-size limit.
class OBufferSectMgr
{
public:
    explicit OBufferSectMgr(quint64 limit);
    virtual ~OBufferSectMgr();
    virtual void AlertError() {}

    OBufferSectMgr(const OBufferSectMgr&) = delete;
    OBufferSectMgr& operator=(const OBufferSectMgr&) = delete;

    OBufferSect* AddNewSect(int length);
    bool AddSect(OBufferSect* section);
    int GetSectCount() const;
    OBufferSect* GetHeadSect() const { return m_pHead; }
    OBufferSect* GetCurSect() const { return m_pCurrent; }
    OBufferSect* GetNextSect(OBufferSect* section);
    void ResetSects();
    void RemoveAllSects();

    quint64 GetLimit() const { return (static_cast<quint64>(m_nLimitHigh) << 32) | m_nLimitLow; }
    quint32 GetTotal() const { return m_nTotal; }
    bool IsValid() const { return m_bValid; }
    void SetValid(bool valid) { m_bValid = valid; }
    // Bytes not yet read from the current section onwards.
    quint64 BytesLeft() const;

private:
    bool fitsLimit(quint64 length) const;
    void append(OBufferSect* section);

    OBufferSect* m_pHead = nullptr;
    OBufferSect* m_pTail = nullptr;
    OBufferSect* m_pCurrent = nullptr;
    quint32 m_nLimitLow = 0;
    quint32 m_nLimitHigh = 0;
    quint32 m_nTotal = 0;
    bool m_bValid = true;
};

// The in-memory sibling of the file archive: the same encodings written into a
// chain of memory sections up to a maximum total size.
class OvArchive : public OvArchiveStreaming<OvArchive>
{
public:
    // Members of this class for overload resolution, as the free operators' archive is.
    using OvArchiveStreaming<OvArchive>::operator<<;
    using OvArchiveStreaming<OvArchive>::operator>>;

    enum { eStore = 0, eLoad = 1 };

    OvArchive(unsigned int mode, unsigned int autoIncreaseSize, quint64 maxSize);
    virtual ~OvArchive();
    virtual void AlertError() {}

    // A chain keeps exactly one owner.
    OvArchive(const OvArchive&) = delete;
    OvArchive& operator=(const OvArchive&) = delete;

    bool IsStoring() const { return m_nMode == eStore; }
    bool IsLoading() const { return m_nMode == eLoad; }
    quint64 GetMaxSize() const { return m_nMaxSize; }
    bool SetAutoIncreaseSize(unsigned int size);
    unsigned int GetAutoIncreaseSize() const { return m_nAutoIncreaseSize; }
    void ClearBuffer();

    OvArchive& WriteToBuffer(const void* data, unsigned int size);
    OvArchive& ReadFromBuffer(void* data, unsigned int size);

    // Sticky error state, set with every refusal.
    bool HasError() const { return m_bError; }
    bool IsOk() const { return !m_bError; }
    void SetError() { fail(); }

    // The encoding helpers' interface.
    void WriteBytes(const void* data, quint64 size);
    bool ReadBytes(void* data, quint64 size);
    bool CanRead(qint64 count, qint64 unitSize);
    void WriteUnits(const ushort* units, qint64 count);
    bool ReadUnits(ushort* units, qint64 count);

protected:
    OBufferSectMgr* GetBufferMgr() const { return m_pChain.get(); }
    void SetBufferMgr(OBufferSectMgr* chain);
    void fail();

private:
    friend class OrveArchive;

    unsigned int m_nMode;
    unsigned int m_nAutoIncreaseSize;
    quint64 m_nMaxSize;
    std::unique_ptr<OBufferSectMgr> m_pChain;
    bool m_bError = false;
};
