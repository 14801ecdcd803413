/*
 * Copies an archive's section chain to a file stream and rebuilds it from one. EndStoring writes
 * the numbers and raw bytes in one pass; BeginLoading builds a separate chain and hands it to the
 * archive only once every section has been read. BeginStoring and EndLoading touch no stream: they
 * check the archive's mode and its chain.
 */
#include "OvStreamArchive.h"

#include <limits>

namespace {

// From "3", a newline and "abc" this yields 3 and leaves the stream at "a"; value is set only on
// success.
bool readNumber(std::fstream& stream, quint64& value)
{
    unsigned long long n = 0;
    if (!(stream >> n))
        return false;
    // The number ends with exactly one newline before any raw bytes.
    if (stream.get() != '\n')
        return false;
    value = n;
    return true;
}

} // namespace

OvStreamArchive::OvStreamArchive(unsigned int mode, unsigned int autoIncreaseSize, quint64 maxSize)
    : OvArchive(mode, autoIncreaseSize, maxSize)
{
}

bool OvStreamArchive::BeginStoring()
{
    if (!IsStoring() || !GetBufferMgr()) {
        fail();
        return false;
    }
    return GetBufferMgr()->IsValid();
}

bool OvStreamArchive::EndStoring(std::fstream& stream)
{
    OBufferSectMgr* chain = GetBufferMgr();
    if (IsLoading() || !chain) {
        fail();
        return false;
    }
    stream << chain->GetTotal() << '\n' << chain->GetSectCount() << '\n';
    for (OBufferSect* s = chain->GetHeadSect(); s; s = chain->GetNextSect(s)) {
        char* data = nullptr;
        int length = 0;
        if (!s->GetBuffer(data, length)) {
            fail();
            return false;
        }
        // Nothing separates sections: "abc" and "de" give 5, 2, 3, abc2, de, so a reader must take
        // exactly length bytes.
        stream << length << '\n';
        stream.write(data, length);
    }
    // Stream errors stick, so this one check covers the writes above.
    return static_cast<bool>(stream);
}

bool OvStreamArchive::BeginLoading(std::fstream& stream)
{
    if (IsStoring()) {
        fail();
        return false;
    }
    quint64 total = 0;
    if (!readNumber(stream, total) || total > GetMaxSize() || total > std::numeric_limits<quint32>::max()) {
        fail();
        return false;
    }
    auto chain = std::make_unique<OBufferSectMgr>(total);
    quint64 count = 0;
    if (!readNumber(stream, count)) {
        fail();
        return false;
    }
    for (quint64 i = 0; i < count; ++i) {
        quint64 length = 0;
        // Bounded by the stated total before anything is allocated.
        if (!readNumber(stream, length) || length == 0 || chain->GetTotal() + length > total) {
            fail();
            return false;
        }
        auto section = std::make_unique<OBufferSect>(static_cast<int>(length));
        char* data = nullptr;
        int got = 0;
        if (!section->GetBuffer(data, got) || !stream.read(data, got) || !chain->AddSect(section.get())) {
            fail();
            return false;
        }
        // Released only after AddSect succeeded; until then an early return frees the section.
        section.release();
    }
    chain->ResetSects();
    SetBufferMgr(chain.release());
    return GetBufferMgr()->IsValid();
}

bool OvStreamArchive::EndLoading()
{
    if (IsLoading() && GetBufferMgr() && GetBufferMgr()->IsValid())
        return true;
    fail();
    return false;
}
