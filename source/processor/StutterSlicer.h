#pragma once

#include <cstdint>
#include <vector>

class HistoryBuffer;

// Plays a captured slice of the history as a loop for a fixed number of samples, with
// linear crossfades at the loop joints and a raised-cosine fade-in and fade-out.
class StutterSlicer
{
public:
    std::vector<std::vector<float>> buf;
    int numChannels = 0;
    int capacity = 0;
    int sliceLen = 0;
    int playLen = 0;
    int fadeLen = 0;
    std::int64_t playPos = 0;
    bool active = false;

    void prepare (int channelCount, int capacityToHold);

    // Captures the newSliceLen samples that end just before endPos and plays them from the
    // next rendered sample on. Replaces whatever was playing, without a fade.
    void start (const HistoryBuffer& history, std::int64_t endPos, int newSliceLen, int newPlayLen, int newFadeLen);

    void render (float* const* out, int channelCount, int numSamples);

    float crossfadeWeight (int a) const;

private:
    void goIdle();
};
