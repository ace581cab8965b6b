#include "ShardvaleAudioProcessorEditor.h"

#include "Presets.h"
#include "processor/ParameterLayout.h"
#include "processor/ShardvaleAudioProcessor.h"

void ShardvaleAudioProcessorEditor::applyPreset (int index)
{
    // One unsigned comparison rejects negative indices as well as those past the end.
    if ((unsigned int) index >= (unsigned int) numPresets)
        return;

    const auto& row = presetTable[index];
    auto& apvts = processorRef.apvts;

    // No change gesture around them: to the host these are nine plain value changes, in this
    // order, each snapped to its range, and "bypass" is left alone.
    setPlainValueNotifyingHost (apvts, "amount", row.amount);
    setPlainValueNotifyingHost (apvts, "rate", (float) row.rateIndex);
    setPlainValueNotifyingHost (apvts, "density", row.density);
    setPlainValueNotifyingHost (apvts, "variation", row.variation);
    setPlainValueNotifyingHost (apvts, "mix", row.mix);
    setPlainValueNotifyingHost (apvts, "crush", row.crush);
    setPlainValueNotifyingHost (apvts, "output", row.outputDb);
    setPlainValueNotifyingHost (apvts, "seed", (float) row.seed);
    setPlainValueNotifyingHost (apvts, "freeze", row.freeze ? 1.0f : 0.0f);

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
