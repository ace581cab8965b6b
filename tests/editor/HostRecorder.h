/*
 * Records what an automation-recording host would see from the watched processor. Each
 * host-notified parameter change is appended as its parameter ID and new value, and each gesture
 * begin or end adds to one shared counter. The recorder registers itself in its constructor and
 * unregisters in its destructor, so it must be destroyed before the processor. clear() empties
 * both records between steps of a test.
 */
#pragma once

// Listens to the processor the way a host that records automation does: every host-notifying
// parameter change, and every change gesture, in the order they arrive.
#include "processor/ShardvaleAudioProcessor.h"

#include <vector>

namespace EditorTest
{
struct HostRecorder : public juce::AudioProcessorListener
{
    struct Change
    {
        juce::String id;
        float value;
    };

    explicit HostRecorder (ShardvaleAudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        // The index is turned into an ID when the change arrives, so changes keep the order they
        // were reported in.
        changes.push_back ({ idOf (index), newValue });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Begin and end share one counter, so a complete gesture adds 2 and an unmatched begin leaves
    // it odd.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    juce::StringArray ids() const
    {
        juce::StringArray result;

        for (const auto& change : changes)
            result.add (change.id);

        return result;
    }

    void clear()
    {
        changes.clear();
        gestures = 0;
    }

    juce::String idOf (int index) const
    {
        // Looks the index up in the processor's parameter list. A parameter that is not an
        // AudioProcessorParameterWithID gives an empty ID rather than failing.
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return withID->paramID;

        return {};
    }

    ShardvaleAudioProcessor& processor;
    std::vector<Change> changes;
    int gestures = 0;
};
} // namespace EditorTest
