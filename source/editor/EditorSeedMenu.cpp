#include "ShardvaleAudioProcessorEditor.h"

#include "processor/ParameterLayout.h"
#include "processor/ShardvaleAudioProcessor.h"

namespace
{
enum SeedMenuItem
{
    currentSeedItem = 1,
    copySeedItem,
    regenerateSeedItem
};

// Holds what the menu showed rather than the editor: "Copy seed" must copy the number the user
// read, even if automation or SHUFFLE moved the seed while the menu was open.
struct SeedMenuResult
{
    void operator() (int result) const
    {
        if (result == copySeedItem)
        {
            juce::SystemClipboard::copyTextToClipboard (juce::String (shownSeed));
        }
        else if (result == regenerateSeedItem)
        {
            const auto newSeed = 1 + juce::Random::getSystemRandom().nextInt (1000000);
            setPlainValueNotifyingHost (*seedParameter, (float) newSeed);
        }
    }

    juce::RangedAudioParameter* seedParameter;
    int shownSeed;
};
} // namespace

void ShardvaleAudioProcessorEditor::showSeedMenu()
{
    auto* seedParameter = processorRef.apvts.getParameter ("seed");

    if (seedParameter == nullptr)
        return;

    const auto& range = seedParameter->getNormalisableRange();
    const auto shownSeed = juce::roundToInt (range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, seedParameter->getValue()))));

    juce::PopupMenu menu;
    menu.addSectionHeader ("SEED");
    menu.addItem (currentSeedItem, "Current: " + juce::String (shownSeed), false, false);
    menu.addItem (copySeedItem, "Copy seed");
    menu.addItem (regenerateSeedItem, "Regenerate seed");

    // The framework keeps a menu open after its window has gone and still reports the choice;
    // watching the editor turns any late choice into a dismissal, so the captured parameter is
    // never used once the host may have deleted the processor that owns it.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&asButton (*menuButton)).withDeletionCheck (*this),
                        SeedMenuResult { seedParameter, shownSeed });
}

void ShardvaleAudioProcessorEditor::menuButtonOnClick()
{
    showSeedMenu();
}
