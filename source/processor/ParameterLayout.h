#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Value texts the host shows for Mix and Output. The length limit is ignored on purpose:
// a truncated "10" for "100 %" would be worse than an over-long label.
juce::String mixStringFromValue (float value, int maximumStringLength);
juce::String outputStringFromValue (float value, int maximumStringLength);

// The rate choices, shared by the Rate parameter, the editor's rate box and the presets.
juce::StringArray rateChoiceNames();

// How the plug-in's own features (SHUFFLE, presets) write a value given in the parameter's own
// units: snapped to the range, normalised, the host notified, no change gesture. An ID the tree
// does not hold is skipped.
void setPlainValueNotifyingHost (juce::AudioProcessorValueTreeState& apvts, const char* id, float plainValue);
void setPlainValueNotifyingHost (juce::RangedAudioParameter& parameter, float plainValue);
