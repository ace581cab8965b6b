#pragma once

// Loading the built bundle the way a host built on JUCE does, shared by the hosted tests.
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

inline juce::OwnedArray<juce::PluginDescription> findBundleTypes()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, SHARDVALE_BUNDLE_PATH);
    return found;
}

inline std::unique_ptr<juce::AudioPluginInstance> loadBundle (double sampleRate, int blockSize)
{
    const auto found = findBundleTypes();

    if (found.isEmpty())
        return {};

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

// A transport that reports playback at 120 bpm from the song position the test sets.
class PlayingTransport : public juce::AudioPlayHead
{
public:
    double ppq = 0.0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        return info;
    }
};
