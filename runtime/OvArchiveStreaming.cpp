/*
 * Moves scalars in and out of an archive as raw little-endian bytes. Each operator goes through
 * put or get, or a dedicated bool or long double helper, down to the archive's WriteBytes or
 * ReadBytes, and returns the archive so that calls chain. No type tag is stored, so a reader must
 * repeat the writer's types and order.
 */
#include "OvArchiveStreaming.h"

#include "OrveArchive.h"
#include "OvArchive.h"

using namespace OvArchiveEncoding;

// T follows the calling operator's parameter and fixes the stored width: int 5 is stored as 05 00
// 00 00, and reading it back as a short would leave two bytes for the next read.
template <class A>
template <class T>
A& OvArchiveStreaming<A>::put(T v)
{
    writeScalar(self(), v);
    return self();
}

// The archive is returned even when the read failed, so callers must check its error state.
template <class A>
template <class T>
A& OvArchiveStreaming<A>::get(T& v)
{
    readScalar(self(), v);
    return self();
}

// clang-format off
template <class A> A& OvArchiveStreaming<A>::operator<<(bool v) { writeBool(self(), v); return self(); }
template <class A> A& OvArchiveStreaming<A>::operator<<(signed char v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(unsigned char v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(short v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(unsigned short v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(int v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(unsigned int v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(float v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(double v) { return put(v); }
// Narrowed to an 8-byte double, so any extra precision is lost.
template <class A> A& OvArchiveStreaming<A>::operator<<(long double v) { writeLongDouble(self(), v); return self(); }
template <class A> A& OvArchiveStreaming<A>::operator<<(qint64 v) { return put(v); }
template <class A> A& OvArchiveStreaming<A>::operator<<(quint64 v) { return put(v); }

// Takes one byte; a stored 2 also reads as true.
template <class A> A& OvArchiveStreaming<A>::operator>>(bool& v) { readBool(self(), v); return self(); }
template <class A> A& OvArchiveStreaming<A>::operator>>(signed char& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(unsigned char& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(short& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(unsigned short& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(int& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(unsigned int& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(float& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(double& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(long double& v) { readLongDouble(self(), v); return self(); }
template <class A> A& OvArchiveStreaming<A>::operator>>(qint64& v) { return get(v); }
template <class A> A& OvArchiveStreaming<A>::operator>>(quint64& v) { return get(v); }
// clang-format on

template class OvArchiveStreaming<OrveArchive>;
// The definitions are visible only here, so another archive type would need its own instantiation
// line.
template class OvArchiveStreaming<OvArchive>;
