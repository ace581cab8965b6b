#pragma once

// Shared fixtures for driving the processor the way a host does: a scripted play head,
// parameter writes in plain units and block rendering helpers.

#include "processor/ShardvaleAudioProcessor.h"

#include "../support/ParameterIds.h"
#include "../support/ScriptedPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <cstring>
#include <optional>
#include <vector>

using PlainValues = std::array<float, 10>;

inline juce::RangedAudioParameter& parameter (ShardvaleAudioProcessor& p, const char* id)
{
    auto* found = p.apvts.getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

inline void setPlain (ShardvaleAudioProcessor& p, const char* id, float plainValue)
{
    auto& param = parameter (p, id);
    param.setValueNotifyingHost (param.convertTo0to1 (plainValue));
}

inline float plain (ShardvaleAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

inline PlainValues plainValues (ShardvaleAudioProcessor& p)
{
    PlainValues values {};
    for (size_t i = 0; i < parameterIds.size(); ++i)
        values[i] = plain (p, parameterIds[i]);
    return values;
}

inline bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Renders `input` (one vector per channel) through the processor in blocks whose sizes cycle
// through `blockSizes`, advancing the play head's song position sample-exactly when it is
// playing. `afterBlock` (optional) sees each block's first sample index and length. Returns the output.
inline std::vector<std::vector<float>> renderInBlocks (ShardvaleAudioProcessor& p, ScriptedPlayHead* head,
                                                       const std::vector<std::vector<float>>& input,
                                                       const std::vector<int>& blockSizes, double sampleRate,
                                                       const std::function<void (int, int)>& afterBlock = {})
{
    const auto numChannels = static_cast<int> (input.size());
    const auto total = static_cast<int> (input[0].size());
    std::vector<std::vector<float>> output (input.size(), std::vector<float> (input[0].size()));
    juce::AudioBuffer<float> buffer (numChannels, *std::max_element (blockSizes.begin(), blockSizes.end()));
    juce::MidiBuffer midi;
    const double startPpq = head != nullptr && head->ppq ? *head->ppq : 0.0;

    size_t next = 0;
    for (int done = 0; done < total;)
    {
        const int n = std::min (blockSizes[next++ % blockSizes.size()], total - done);
        buffer.setSize (numChannels, n, false, false, true);

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (input[static_cast<size_t> (ch)].begin() + done, n, buffer.getWritePointer (ch));

        if (head != nullptr && head->playing && head->bpm)
            head->ppq = startPpq + done / sampleRate * (*head->bpm / 60.0);

        p.processBlock (buffer, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (buffer.getReadPointer (ch), n, output[static_cast<size_t> (ch)].begin() + done);

        if (afterBlock)
            afterBlock (done, n);

        done += n;
    }

    return output;
}

// Renders and returns the sample index at which each stutter started. Needs blocks shorter
// than the gap between stutter starts, so that at most one starts per block.
inline std::vector<std::int64_t> stutterStarts (ShardvaleAudioProcessor& p, ScriptedPlayHead* head,
                                                const std::vector<std::vector<float>>& input,
                                                const std::vector<int>& blockSizes, double sampleRate,
                                                std::vector<std::vector<float>>* output = nullptr)
{
    std::vector<std::int64_t> starts;
    auto out = renderInBlocks (p, head, input, blockSizes, sampleRate, [&] (int done, int n)
    {
        if (p.slicer.active && p.slicer.playPos <= n)
            starts.push_back (done + n - p.slicer.playPos);
    });

    if (output != nullptr)
        *output = std::move (out);

    return starts;
}

inline std::vector<std::vector<float>> constantSignal (int numChannels, int numSamples, float value)
{
    return std::vector<std::vector<float>> (static_cast<size_t> (numChannels),
                                            std::vector<float> (static_cast<size_t> (numSamples), value));
}

// Deterministic noise in [-0.5, 0.5), different on each channel.
inline std::vector<std::vector<float>> noiseSignal (int numChannels, int numSamples, std::uint32_t seed = 1)
{
    std::vector<std::vector<float>> signal (static_cast<size_t> (numChannels), std::vector<float> (static_cast<size_t> (numSamples)));
    for (auto& channel : signal)
        for (auto& v : channel)
        {
            seed = seed * 1664525u + 1013904223u;
            v = static_cast<float> (seed >> 8) / 16777216.0f - 0.5f;
        }
    return signal;
}
