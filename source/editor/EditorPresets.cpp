#include "ShardvaleAudioProcessorEditor.h"

#include "Presets.h"
#include "processor/ShardvaleAudioProcessor.h"

namespace
{
// Preset values are in the parameters' own units; the host must only ever be handed a legal,
// normalised value, so each one is snapped to its range before it is normalised.
void setPresetParameter (juce::AudioProcessorValueTreeState& apvts, const char* id, float value)
{
    auto* parameter = apvts.getParameter (id);

    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
}
} // namespace

void ShardvaleAudioProcessorEditor::applyPreset (int index)
{
    // One unsigned comparison rejects negative indices as well as those past the end.
    if ((unsigned int) index >= (unsigned int) numPresets)
        return;

    const auto& row = presetTable[index];
    auto& apvts = processorRef.apvts;

    // No change gesture around them: to the host these are nine plain value changes, in this
    // order, and "bypass" is left alone.
    setPresetParameter (apvts, "amount", row.amount);
    setPresetParameter (apvts, "rate", (float) row.rateIndex);
    setPresetParameter (apvts, "density", row.density);
    setPresetParameter (apvts, "variation", row.variation);
    setPresetParameter (apvts, "mix", row.mix);
    setPresetParameter (apvts, "crush", row.crush);
    setPresetParameter (apvts, "output", row.outputDb);
    setPresetParameter (apvts, "seed", (float) row.seed);
    setPresetParameter (apvts, "freeze", row.freeze ? 1.0f : 0.0f);

    currentPreset = index;
    presetLabel.setText (row.name, juce::dontSendNotification);
}

void ShardvaleAudioProcessorEditor::stepPreset (int delta)
{
    // C++ remainders keep the sign of the dividend; the second step folds them into 0 .. 39.
    applyPreset (((currentPreset + delta) % numPresets + numPresets) % numPresets);
}

void ShardvaleAudioProcessorEditor::showPresetMenu()
{
    juce::PopupMenu menu;

    for (int i = 0; i < numPresets; ++i)
        menu.addItem (i + 1, presetTable[i].name, true, i == currentPreset);

    // The menu outlives this call and may outlive the window too; the safe pointer lets a late
    // choice find out that there is no editor left to apply it to.
    juce::Component::SafePointer<ShardvaleAudioProcessorEditor> editor (this);

    const auto presetMenuResult = [editor] (int result)
    {
        if (editor == nullptr || result <= 0)
            return;

        editor->applyPreset (result - 1);
    };

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetLabel), presetMenuResult);
}

void ShardvaleAudioProcessorEditor::prevPresetOnClick()
{
    stepPreset (-1);
}

void ShardvaleAudioProcessorEditor::nextPresetOnClick()
{
    stepPreset (1);
}
