#pragma once

#include <cstdint>
#include <vector>

// Ring of the most recent input. Every sample is addressed by its absolute position (the
// number of samples written before it since prepare), so captures can name "the n samples
// before position t" without caring where the ring currently wraps.
class HistoryBuffer
{
public:
    std::vector<std::vector<float>> buf;
    int numChannels = 0;
    int capacity = 0;
    std::int64_t written = 0;

    void prepare (int channelCount, int capacityToHold);

    // A narrower input fills the remaining channels from its first channel (or with
    // silence when it has none), so a mono block still gives a full stereo history.
    void write (const float* const* in, int channelCount, int numSamples);

    // The stored sample, or 0 for any position not held (never written, already
    // overwritten, or a channel the ring does not have) and for a stored NaN or infinity.
    float sampleAt (int channel, std::int64_t position) const;

    // Fills dest[0 .. count - 1] with sampleAt (channel, from + j). Captures copy whole
    // slices in one go; doing it per sample would cost a 64-bit remainder each.
    void read (int channel, std::int64_t from, int count, float* dest) const;
};
