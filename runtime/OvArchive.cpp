/*
 * Keeps an archive in memory as a linked chain of fixed-size sections and copies such a chain to
 * and from a file archive. A value is written whole into the section under the chain's cursor, or
 * into a new one when it does not fit, so no value spans two sections. Reading follows the same
 * rule, and therefore must ask for the same sizes in the same order as the writing did. In a file
 * the chain is its total, its section count, then each section's length and bytes.
 */
#include "OvArchive.h"

#include "OrveArchive.h"
#include "OvArchiveEncoding.h"

#include <limits>
#include <new>

using namespace OvArchiveEncoding;

// ---- OBufferSect ----

OBufferSect::OBufferSect(int length)
{
    if (length <= 0)
        return;
    // The trailing parentheses zero the memory, so the unused end of a section holds zeros when
    // copied to a file. A failed allocation leaves length 0, which GetBuffer reports as false.
    m_data.reset(new (std::nothrow) char[static_cast<size_t>(length)]());
    if (m_data)
        m_nLength = length;
}

OBufferSect::~OBufferSect() = default;

bool OBufferSect::GetBuffer(char*& data, int& length) const
{
    if (!m_data || m_nLength == 0)
        return false;
    data = m_data.get();
    length = m_nLength;
    return true;
}

bool OBufferSect::fits(int count) const
{
    // The sum is taken in 64 bits, as position plus count could overflow an int.
    return m_data && count >= 0 && static_cast<qint64>(m_nPosition) + count <= m_nLength;
}

// Leaves the position where it is, so a second call overwrites the first; WriteData adds the
// advance.
bool OBufferSect::SetData(const void* bytes, int count)
{
    if (!fits(count))
        return false;
    memcpy(m_data.get() + m_nPosition, bytes, static_cast<size_t>(count));
    return true;
}

bool OBufferSect::WriteData(const void* bytes, int count)
{
    if (!SetData(bytes, count))
        return false;
    m_nPosition += count;
    return true;
}

bool OBufferSect::ReadData(void* destination, int count)
{
    if (!fits(count))
        return false;
    memcpy(destination, m_data.get() + m_nPosition, static_cast<size_t>(count));
    m_nPosition += count;
    return true;
}

// ---- OBufferSectMgr ----

OBufferSectMgr::OBufferSectMgr(quint64 limit)
    : m_nLimitLow(static_cast<quint32>(limit & 0xffffffffu)), m_nLimitHigh(static_cast<quint32>(limit >> 32))
{
}

OBufferSectMgr::~OBufferSectMgr()
{
    RemoveAllSects();
}

bool OBufferSectMgr::fitsLimit(quint64 length) const
{
    // The total is a 32-bit count, so it may never pass 2^32 - 1 whatever the limit.
    if (static_cast<quint64>(m_nTotal) + length > std::numeric_limits<quint32>::max())
        return false;
    // A non-zero high half means a limit of at least 2^32, which the total cannot reach, so only
    // the low half needs comparing. With limit 100 and total 60, a section of 40 fits and one of
    // 41 does not.
    return m_nLimitHigh != 0 || static_cast<quint64>(m_nTotal) + length <= m_nLimitLow;
}

void OBufferSectMgr::append(OBufferSect* section)
{
    section->m_pPrev = m_pTail;
    section->m_pNext = nullptr;
    if (m_pTail)
        m_pTail->m_pNext = section;
    else
        m_pHead = section;
    m_pTail = section;
    // The newest section becomes the cursor, so the next write goes there.
    m_pCurrent = section;
    // The full length counts towards the total, not the bytes written so far.
    m_nTotal += static_cast<quint32>(section->GetLength());
}

OBufferSect* OBufferSectMgr::AddNewSect(int length)
{
    if (length <= 0 || !fitsLimit(static_cast<quint64>(length))) {
        AlertError();
        return nullptr;
    }
    auto section = std::make_unique<OBufferSect>(length);
    char* data = nullptr;
    int got = 0;
    if (!section->GetBuffer(data, got)) {
        // Only a failed allocation invalidates the chain, which stops later reads and writes; a
        // length refused above leaves it usable.
        m_bValid = false;
        AlertError();
        return nullptr;
    }
    append(section.get());
    return section.release();
}

// Takes ownership only when it returns true; after false the section is still the caller's to
// delete.
bool OBufferSectMgr::AddSect(OBufferSect* section)
{
    char* data = nullptr;
    int length = 0;
    if (!section || !section->GetBuffer(data, length) || !fitsLimit(static_cast<quint64>(length))) {
        AlertError();
        return false;
    }
    append(section);
    return true;
}

int OBufferSectMgr::GetSectCount() const
{
    int count = 0;
    for (OBufferSect* s = m_pHead; s; s = s->m_pNext)
        ++count;
    return count;
}

OBufferSect* OBufferSectMgr::GetNextSect(OBufferSect* section)
{
    // The step moves the chain's own cursor, so a walk to the end leaves it null.
    m_pCurrent = section ? section->m_pNext : nullptr;
    return m_pCurrent;
}

void OBufferSectMgr::ResetSects()
{
    for (OBufferSect* s = m_pHead; s; s = s->m_pNext)
        s->ResetPosition();
    m_pCurrent = m_pHead;
}

void OBufferSectMgr::RemoveAllSects()
{
    OBufferSect* s = m_pHead;
    while (s) {
        // The link is read before the section that holds it is deleted.
        OBufferSect* next = s->m_pNext;
        delete s;
        s = next;
    }
    m_pHead = m_pTail = m_pCurrent = nullptr;
    m_nTotal = 0;
}

// Counts from the cursor on and includes unused section ends, so it can exceed the bytes of real
// data.
quint64 OBufferSectMgr::BytesLeft() const
{
    quint64 left = 0;
    for (OBufferSect* s = m_pCurrent; s; s = s->m_pNext)
        left += static_cast<quint64>(s->GetSpaceLeft());
    return left;
}

// ---- OvArchive ----

OvArchive::OvArchive(unsigned int mode, unsigned int autoIncreaseSize, quint64 maxSize)
    : m_nMode(mode), m_nAutoIncreaseSize(autoIncreaseSize), m_nMaxSize(maxSize)
{
    // A loading archive starts without a chain, and its reads fail until SetBufferMgr gives it
    // one.
    if (IsStoring())
        m_pChain = std::make_unique<OBufferSectMgr>(maxSize);
}

OvArchive::~OvArchive() = default;

bool OvArchive::SetAutoIncreaseSize(unsigned int size)
{
    if (size == 0)
        return false;
    m_nAutoIncreaseSize = size;
    return true;
}

void OvArchive::ClearBuffer()
{
    if (!m_pChain)
        return;
    m_pChain->RemoveAllSects();
    m_pChain->SetValid(true);
    m_bError = false;
}

void OvArchive::SetBufferMgr(OBufferSectMgr* chain)
{
    // The archive becomes the chain's owner, and the chain it held before is deleted with its
    // sections.
    m_pChain.reset(chain);
}

void OvArchive::fail()
{
    m_bError = true;
    AlertError();
}

void OvArchive::WriteBytes(const void* data, quint64 size)
{
    if (size == 0)
        return;
    if (!IsStoring() || !m_pChain || !m_pChain->IsValid() || size > std::numeric_limits<int>::max()) {
        fail();
        return;
    }
    const int n = static_cast<int>(size);
    // A new section always has room for the whole value: with a step of 1024, a write of 10 bytes
    // gets 1024 and one of 5000 gets 5000.
    const int grow = static_cast<int>(qMin<quint64>(qMax<quint64>(size, m_nAutoIncreaseSize),
                                                    std::numeric_limits<int>::max()));
    OBufferSect* section = m_pChain->GetCurSect();
    if (!section) {
        // A cursor past the last section means the chain was copied out already.
        if (m_pChain->GetHeadSect()) {
            fail();
            return;
        }
        section = m_pChain->AddNewSect(grow);
    } else if (section->GetSpaceLeft() < n) {
        // The space left in the old section stays unused; ReadBytes skips it in the same way.
        section = m_pChain->AddNewSect(grow);
    }
    if (!section || !section->WriteData(data, n))
        fail();
}

bool OvArchive::ReadBytes(void* data, quint64 size)
{
    if (size == 0)
        return true;
    if (!IsLoading() || !m_pChain || !m_pChain->IsValid() || size > std::numeric_limits<int>::max()) {
        fail();
        return false;
    }
    const int n = static_cast<int>(size);
    OBufferSect* section = m_pChain->GetCurSect();
    // With 2 bytes left, a read of 4 moves on as the writer did. Only one step is taken, so a next
    // section that is too short fails the read.
    if (section && section->GetSpaceLeft() < n)
        section = m_pChain->GetNextSect(section);
    if (!section || !section->ReadData(data, n)) {
        fail();
        return false;
    }
    return true;
}

bool OvArchive::CanRead(qint64 count, qint64 unitSize)
{
    const quint64 left = m_pChain ? m_pChain->BytesLeft() : 0;
    if (m_bError || count < 0 || unitSize <= 0 || static_cast<quint64>(count) > left / static_cast<quint64>(unitSize)) {
        fail();
        return false;
    }
    return true;
}

void OvArchive::WriteUnits(const ushort* units, qint64 count)
{
    // Units go one by one so that text can run on into another section; ReadUnits takes the same
    // 2-byte pieces and changes section at the same points.
    for (qint64 i = 0; i < count; ++i)
        WriteBytes(&units[i], 2);
}

bool OvArchive::ReadUnits(ushort* units, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (!ReadBytes(&units[i], 2))
            return false;
    }
    return true;
}

OvArchive& OvArchive::WriteToBuffer(const void* data, unsigned int size)
{
    WriteBytes(data, size);
    return *this;
}

OvArchive& OvArchive::ReadFromBuffer(void* data, unsigned int size)
{
    ReadBytes(data, size);
    return *this;
}

// ---- copying a memory archive to and from a file archive ----

bool OrveArchive::Serialize(OvArchive& mem)
{
    if (!IsValid() || HasError())
        return false;

    if (IsStoring() && mem.IsStoring()) {
        OBufferSectMgr* chain = mem.GetBufferMgr();
        if (!chain || !chain->IsValid())
            return false;
        *this << static_cast<quint32>(chain->GetTotal()) << static_cast<quint32>(chain->GetSectCount());
        // The walk leaves the cursor of mem past its last section, so a filled archive takes no
        // more writes until it is cleared.
        for (OBufferSect* s = chain->GetHeadSect(); s; s = chain->GetNextSect(s)) {
            char* data = nullptr;
            int length = 0;
            if (!s->GetBuffer(data, length)) {
                mem.fail();
                return false;
            }
            *this << static_cast<quint32>(length);
            WriteToFile(data, static_cast<quint64>(length));
        }
        return IsOk();
    }

    if (IsLoading() && mem.IsLoading()) {
        quint32 total = 0;
        quint32 count = 0;
        *this >> total;
        if (!IsOk())
            return false;
        // Tested before any section is allocated, so a damaged total cannot exceed the memory
        // limit of mem.
        if (static_cast<quint64>(total) > mem.GetMaxSize()) {
            mem.fail();
            return false;
        }
        *this >> count;
        // Every section takes at least its 4-byte length.
        if (!IsOk() || !CanRead(count, 4))
            return false;
        auto chain = std::make_unique<OBufferSectMgr>(total);
        for (quint32 i = 0; i < count; ++i) {
            quint32 length = 0;
            *this >> length;
            if (!IsOk())
                return false;
            // Each length is checked against the int range, the declared total and the bytes left
            // before it is allocated. With a total of 100, sections of 60 and 50 fail at the
            // second, since 110 exceeds it.
            if (length > static_cast<quint32>(std::numeric_limits<int>::max())
                || static_cast<quint64>(chain->GetTotal()) + length > total || !CanRead(length, 1)) {
                chain->AlertError();
                SetError();
                return false;
            }
            auto section = std::make_unique<OBufferSect>(static_cast<int>(length));
            char* data = nullptr;
            int got = 0;
            // A stored length of 0 ends here as well, because an empty section has no buffer.
            if (!section->GetBuffer(data, got)) {
                SetError();
                return false;
            }
            ReadFromFile(data, length);
            if (!IsOk() || !chain->AddSect(section.get()))
                return false;
            // The chain owns the section once AddSect succeeds, so it is let go only after that.
            section.release();
        }
        // AddSect left the cursor on the last section; reading has to begin at the head.
        chain->ResetSects();
        // Replaced only once the whole chain is read, so a failed load leaves the previous chain
        // of mem in place.
        mem.SetBufferMgr(chain.release());
        mem.m_bError = false;
        return true;
    }
    // One archive storing and the other loading copies nothing and sets no error.
    return false;
}
