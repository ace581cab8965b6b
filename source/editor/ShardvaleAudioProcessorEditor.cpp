#include "ShardvaleAudioProcessorEditor.h"

#include "processor/ShardvaleAudioProcessor.h"

ShardvaleAudioProcessorEditor::ShardvaleAudioProcessorEditor (ShardvaleAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processor (processorToEdit)
{
    setSize (680, 460);
}

ShardvaleAudioProcessorEditor::~ShardvaleAudioProcessorEditor()
{
    processor.hitHeld.store (false, std::memory_order_release);
}

void ShardvaleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101216));
}
