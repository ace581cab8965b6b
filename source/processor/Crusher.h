#pragma once

#include <vector>

// Low-pass, sample-and-hold, tanh drive and quantiser, all driven by one smoothed depth
// and mixed with the untouched input by that same depth: transparent at 0, fully wet at 1.
class Crusher
{
public:
    std::vector<float> held;
    std::vector<float> lowpass;
    double sampleRate = 44100.0;
    int numChannels = 0;
    float rateCoef = 0.068f;
    float phase = 1.0f;
    float amount = 0.0f;
    float target = 0.0f;
    float step = 0.02f;

    void prepare (double newSampleRate, int channelCount);
    void reset();

    // Processes channels [0, min(channelCount, numChannels)) in place; any others are left alone.
    void process (float* const* channels, int channelCount, int numSamples);
};
