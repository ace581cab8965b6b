#pragma once

// Histories that the slicer and looper tests capture from.

#include "HistoryBuffer.h"

#include <cstdint>
#include <vector>

// Channel 0 holds 1 + t at position t, channel 1 holds -(1 + t): every sample is distinct,
// so a wrong index shows up as a wrong value.
inline float historyValue (int ch, std::int64_t t)
{
    return static_cast<float> (t + 1) * (ch == 0 ? 1.0f : -1.0f);
}

inline HistoryBuffer makeHistory (int length, int capacity = 4096)
{
    HistoryBuffer history;
    history.prepare (2, capacity);
    std::vector<float> left, right;
    for (int t = 0; t < length; ++t)
    {
        left.push_back (historyValue (0, t));
        right.push_back (historyValue (1, t));
    }
    const float* pointers[] = { left.data(), right.data() };
    history.write (pointers, 2, length);
    return history;
}

// A history of `channelCount` channels that all hold `samples`.
inline HistoryBuffer makeHistoryOf (const std::vector<float>& samples, int channelCount = 2, int capacity = 4096)
{
    HistoryBuffer history;
    history.prepare (channelCount, capacity);
    const std::vector<const float*> pointers (static_cast<std::size_t> (channelCount), samples.data());
    history.write (pointers.data(), channelCount, static_cast<int> (samples.size()));
    return history;
}
