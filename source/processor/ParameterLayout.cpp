/*
 * Defines the plug-in's parameters and the helpers around them. createParameterLayout builds the
 * ten parameters, each under a version-1 ID. Mix and Output get their display text from the two
 * string functions, and Rate takes its choices from rateChoiceNames.
 */
#include "ParameterLayout.h"
#include "ShardvaleAudioProcessor.h"

#include <cmath>

// Full scale reads as "100 %".
juce::String mixStringFromValue (float value, int)
{
    // lrint rounds halves to even in the default rounding mode, so 12.5 shows as 12.
    return juce::String (static_cast<int> (std::lrint (value * 100.0f))) + " %";
}

juce::String outputStringFromValue (float value, int)
{
    // Shown with one decimal place: −6.02 appears as "-6.0 dB".
    return juce::String (static_cast<double> (value), 1) + " dB";
}

void setPlainValueNotifyingHost (juce::AudioProcessorValueTreeState& apvts, const char* id, float plainValue)
{
    if (auto* parameter = apvts.getParameter (id))
        setPlainValueNotifyingHost (*parameter, plainValue);
}

void setPlainValueNotifyingHost (juce::RangedAudioParameter& parameter, float plainValue)
{
    const auto& range = parameter.getNormalisableRange();
    // Snapping also clamps to the range. 20 dB on Output becomes 12 dB and sends 1.0, while 0 dB
    // sends (0 + 24) / 36 ≈ 0.667.
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
}

juce::StringArray rateChoiceNames()
{
    // The order matches the indices divisionToBeats reads, so index 3, the Rate default, is 1/16
    // or 0.25 beats.
    return { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/64" };
}

juce::AudioProcessorValueTreeState::ParameterLayout ShardvaleAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Every unit control steps by 0.0001 with a linear skew, and a fresh range is built for each
    // parameter.
    const auto unitRange = [] { return juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f, 1.0f); };
    // The attributes are optional, so only Mix passes a text function.
    const auto addUnitFloat = [&] (const char* id, const char* name, float defaultValue,
                                   juce::AudioParameterFloatAttributes attributes = {})
    {
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name, unitRange(),
                                                                 defaultValue, std::move (attributes)));
    };

    addUnitFloat ("amount", "Amount", 0.5f);
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "rate", 1 }, "Rate",
                                                              rateChoiceNames(), 3));
    addUnitFloat ("density", "Density", 0.5f);
    addUnitFloat ("variation", "Variation", 0.25f);
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "seed", 1 }, "Seed",
                                                           1, 1000000, 675309));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "freeze", 1 }, "Freeze", false));
    addUnitFloat ("crush", "Crush", 0.0f);
    addUnitFloat ("mix", "Mix", 1.0f,
                  juce::AudioParameterFloatAttributes().withStringFromValueFunction (mixStringFromValue));
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "output", 1 }, "Output", juce::NormalisableRange<float> (-24.0f, 12.0f, 0.01f, 1.0f), 0.0f,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (outputStringFromValue)));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false));

    return layout;
}
