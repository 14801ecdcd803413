#pragma once

#include <QtGlobal>

#include <memory>

// A counted buffer of bin counts.
class OvHistgram
{
public:
    OvHistgram() = default;
    // Takes ownership of buffer (allocated with new[]).
    OvHistgram(int* buffer, quint16 size);
    OvHistgram(const OvHistgram& other);
    OvHistgram& operator=(const OvHistgram& other);
    virtual ~OvHistgram() = default;

    int& operator[](quint16 index) { return m_buffer[index]; }
    void Clear();
    // Takes ownership of buffer (allocated with new[]).
    void SetBuffer(quint16 size, int* buffer);
    bool IsAvailable() const { return m_nSize > 0 && m_buffer; }
    quint16 GetSize() const { return m_nSize; }
    int GetValue(quint16 index) const { return m_buffer[index]; }
    void SetValue(quint16 index, int value) { m_buffer[index] = value; }
    const int* GetBuffer() const { return m_buffer.get(); }

    // Data histograms count values into this many bins over the value range.
    static constexpr quint16 kDataBins = 256;
    // The bin of v over [minimum, maximum]: (v - minimum) / (maximum - minimum) * 255 + 0.5,
    // truncated and clamped; -1 when v lies outside the range.
    static int DataBin(double v, double minimum, double maximum);

private:
    quint16 m_nSize = 0;
    std::unique_ptr<int[]> m_buffer;
};
