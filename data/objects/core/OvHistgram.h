#pragma once

#include <QtGlobal>

#include <memory>
#include <new>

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

    // Replaces the counts by kDataBins bins over [minimum, maximum] of the values that
    // forEachValue hands, one by one, to the function it is given; nothing changes
    // when the bins cannot be allocated.
    template <class ForEachValue>
    void FillDataBins(double minimum, double maximum, ForEachValue forEachValue)
    {
        std::unique_ptr<int[]> bins(new (std::nothrow) int[kDataBins]());
        if (!bins)
            return;
        forEachValue([&](double v) {
            const int bin = DataBin(v, minimum, maximum);
            if (bin >= 0)
                ++bins[bin];
        });
        m_buffer = std::move(bins);
        m_nSize = kDataBins;
    }

private:
    quint16 m_nSize = 0;
    std::unique_ptr<int[]> m_buffer;
};
