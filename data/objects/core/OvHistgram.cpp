/*
 * Manages an owned array of counts with its length, copies it deeply, and maps values to data
 * bins.
 */
#include "OvHistgram.h"

#include <algorithm>
#include <cmath>

OvHistgram::OvHistgram(int* buffer, quint16 size) : m_nSize(size), m_buffer(buffer)
{
}

OvHistgram::OvHistgram(const OvHistgram& other) : m_nSize(other.m_nSize)
{
    if (other.m_buffer && other.m_nSize > 0) {
        m_buffer.reset(new int[other.m_nSize]);
        std::copy(other.m_buffer.get(), other.m_buffer.get() + other.m_nSize, m_buffer.get());
    }
}

OvHistgram& OvHistgram::operator=(const OvHistgram& other)
{
    // Without this test the reset below would free the counts about to be copied.
    if (this == &other)
        return *this;
    m_nSize = other.m_nSize;
    m_buffer.reset();
    if (other.m_buffer && other.m_nSize > 0) {
        m_buffer.reset(new int[other.m_nSize]);
        std::copy(other.m_buffer.get(), other.m_buffer.get() + other.m_nSize, m_buffer.get());
    }
    return *this;
}

int OvHistgram::DataBin(double v, double minimum, double maximum)
{
    // Written as a negation so that NaN also gives -1.
    if (!(minimum <= v && v <= maximum))
        return -1;
    // Here all three numbers are equal; returning avoids dividing by zero.
    if (!(minimum < maximum))
        return 0;
    // For 5 over 0 to 10 this is 0.5 * 255 + 0.5 = 128, so bin 128.
    const double position = std::trunc((v - minimum) / (maximum - minimum) * (kDataBins - 1) + 0.5);
    return position < 0 ? 0 : (position > kDataBins - 1 ? kDataBins - 1 : int(position));
}

void OvHistgram::Clear()
{
    m_buffer.reset();
    m_nSize = 0;
}

void OvHistgram::SetBuffer(quint16 size, int* buffer)
{
    m_buffer.reset(buffer);
    m_nSize = size;
}
