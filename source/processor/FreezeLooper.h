#pragma once

#include <cstdint>
#include <vector>

class HistoryBuffer;

// Holds a captured stretch of the history as an endless loop with linear loop-joint
// crossfades. Its level follows a raised-cosine ramp toward `on`, so switching it off
// fades it out, after which it stops by itself.
class FreezeLooper
{
public:
    std::vector<std::vector<float>> buf;
    int numChannels = 0;
    int capacity = 0;
    int loopLen = 0;
    int loopFade = 0;
    std::int64_t playPos = 0;
    float gain = 0.0f;
    float gainStep = 0.02f;
    bool on = false;
    bool playing = false;

    void prepare (int channelCount, int capacityToHold);

    // Copies the newLoopLen samples that end just before endPos and (re)starts the loop.
    void capture (const HistoryBuffer& history, std::int64_t endPos, int newLoopLen, int newLoopFade, int rampLen);

    void render (float* const* out, int channelCount, int numSamples);

    float crossfadeWeight (int a) const;

private:
    void reset();
};
