#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ShardvaleAudioProcessor;

class ShardvaleAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ShardvaleAudioProcessorEditor (ShardvaleAudioProcessor& processorToEdit);
    ~ShardvaleAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    ShardvaleAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShardvaleAudioProcessorEditor)
};
