/*
 * Builds the reported position from the four public fields on each call, so a test can change them
 * between blocks; an empty bpm or ppq leaves that field unset.
 */
#pragma once

// A transport whose answers the test sets before each block.
#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    bool hasPosition = true;
    bool playing = true;
    std::optional<double> bpm = 120.0;
    std::optional<double> ppq = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        // With hasPosition false the playhead reports no position at all, not a default one.
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        if (bpm)
            info.setBpm (*bpm);
        if (ppq)
            info.setPpqPosition (*ppq);
        return info;
    }
};
