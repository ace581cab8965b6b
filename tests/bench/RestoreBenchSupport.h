#pragma once

// What both restore benchmarks share: the markup at two sizes, and a restore timed on whichever
// processor takes the block (the plug-in's own class, or the hosted bundle).
#include "../support/DamagedMarkup.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

// Arguments: the kind of markup, the block's size in megabytes.
inline void markupAtTwoSizes (benchmark::internal::Benchmark* benchmark)
{
    for (size_t i = 0; i < allMarkup.size(); ++i)
        for (const auto megabytes : { 1, 4 })
            benchmark->Args ({ static_cast<std::int64_t> (i), megabytes });
}

inline Markup markupOf (benchmark::State& state)
{
    const auto markup = allMarkup[static_cast<size_t> (state.range (0))];
    state.SetLabel (describe (markup));
    return markup;
}

inline int sizeOf (const benchmark::State& state)
{
    return static_cast<int> (state.range (1)) << 20;
}

// `projectData` is what the processor is handed; `block` the plug-in's own saved block inside it.
inline void timeRestore (benchmark::State& state, juce::AudioProcessor& processor, const juce::MemoryBlock& projectData,
                         const juce::MemoryBlock& block)
{
    auto* mix = processor.getParameters()[7];

    // Whether the block was read: its Mix (the default) replaces the one set here.
    mix->setValueNotifyingHost (0.25f);
    processor.setStateInformation (projectData.getData(), static_cast<int> (projectData.getSize()));
    state.counters["read"] = mix->getValue() == mix->getDefaultValue() ? 1.0 : 0.0;

    for (auto _ : state)
        processor.setStateInformation (projectData.getData(), static_cast<int> (projectData.getSize()));

    state.SetBytesProcessed (state.iterations() * static_cast<std::int64_t> (block.getSize()));
    state.counters["bytes"] = static_cast<double> (block.getSize());
}
