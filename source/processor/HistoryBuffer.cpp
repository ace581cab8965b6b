#include "HistoryBuffer.h"

#include "GlitchMath.h"

#include <algorithm>
#include <cstddef>

void HistoryBuffer::prepare (int channelCount, int capacityToHold)
{
    numChannels = std::max (0, channelCount);
    capacity = std::max (1, capacityToHold);
    buf.assign (static_cast<std::size_t> (numChannels),
                std::vector<float> (static_cast<std::size_t> (capacity), 0.0f));
    written = 0;
}

void HistoryBuffer::write (const float* const* in, int channelCount, int numSamples)
{
    if (numSamples <= 0)
        return;

    if (capacity < 1)
    {
        // Unprepared: nothing can be held, but positions keep counting.
        written += numSamples;
        return;
    }

    const int copied = std::clamp (channelCount, 0, numChannels);
    auto index = static_cast<int> (written % capacity);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto slot = static_cast<std::size_t> (index);
        for (int ch = 0; ch < copied; ++ch)
            buf[static_cast<std::size_t> (ch)][slot] = in[ch][i];

        const float fill = copied >= 1 ? in[0][i] : 0.0f;
        for (int ch = copied; ch < numChannels; ++ch)
            buf[static_cast<std::size_t> (ch)][slot] = fill;

        if (++index == capacity)
            index = 0;
    }

    written += numSamples;
}

float HistoryBuffer::sampleAt (int channel, std::int64_t position) const
{
    if (channel < 0 || channel >= numChannels || position < 0 || position >= written
        || position < written - capacity)
        return 0.0f;

    const float stored = buf[static_cast<std::size_t> (channel)][static_cast<std::size_t> (position % capacity)];
    return isFiniteSample (stored) ? stored : 0.0f;
}

void HistoryBuffer::read (int channel, std::int64_t from, int count, float* dest) const
{
    if (count <= 0)
        return;

    const std::int64_t end = from + count;

    if (channel < 0 || channel >= numChannels)
    {
        std::fill (dest, dest + count, 0.0f);
        return;
    }

    // Positions held are [oldest, written); everything else reads as silence.
    const std::int64_t oldest = std::max<std::int64_t> (0, written - capacity);
    const std::int64_t heldBegin = std::clamp (oldest, from, end);
    const std::int64_t heldEnd = std::clamp (written, heldBegin, end);

    const auto leading = static_cast<std::ptrdiff_t> (heldBegin - from);
    const auto heldCount = static_cast<std::ptrdiff_t> (heldEnd - heldBegin);

    std::fill (dest, dest + leading, 0.0f);
    std::fill (dest + leading + heldCount, dest + count, 0.0f);

    if (heldCount <= 0)
        return;

    const float* ring = buf[static_cast<std::size_t> (channel)].data();
    const auto start = static_cast<std::ptrdiff_t> (heldBegin % capacity);
    const auto firstRun = std::min<std::ptrdiff_t> (heldCount, capacity - start);

    std::copy (ring + start, ring + start + firstRun, dest + leading);
    std::copy (ring, ring + (heldCount - firstRun), dest + leading + firstRun);

    // The ring keeps what came in, NaN and infinity included; a capture of it must not, since
    // the freeze loop would repeat such a sample for as long as it is held.
    // Written as a select rather than a branch so that it vectorises alongside the copy.
    for (auto* v = dest + leading; v != dest + leading + heldCount; ++v)
        *v = isFiniteSample (*v) ? *v : 0.0f;
}
