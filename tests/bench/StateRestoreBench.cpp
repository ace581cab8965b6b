// setStateInformation on blocks of about a megabyte, the size of a damaged or hostile project's
// plug-in data: what a host's thread pays while it loads the project.
#include "processor/ShardvaleAudioProcessor.h"
#include "../support/SavedBlock.h"

#include <benchmark/benchmark.h>

namespace
{
juce::String savedText()
{
    ShardvaleAudioProcessor p;
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize()) - 9);
}

enum Shape
{
    ownState,
    nested,          // 200,000 levels, 1.4 MB: refused
    distinctNames,   // 200,000 entries of distinct names, 1.9 MB: refused
    longText         // our entries behind 1 MB of character data: read
};

juce::MemoryBlock blockOf (Shape shape)
{
    const auto text = savedText();

    switch (shape)
    {
        case nested:
            return blockWithText ("<SHARDVALE>" + nestedElements (200000) + "</SHARDVALE>");
        case distinctNames:
            return blockWithText (text.replace ("</SHARDVALE>", distinctlyNamedElements (200000) + "</SHARDVALE>"));
        case longText:
            return blockWithText (text.replace ("</SHARDVALE>", juce::String::repeatedString ("glitch&amp;", 100000) + "</SHARDVALE>"));
        case ownState:
            break;
    }

    return blockWithText (text);
}

void BM_RestoreState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ShardvaleAudioProcessor processor;
    const auto block = blockOf (static_cast<Shape> (state.range (0)));

    for (auto _ : state)
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    state.SetBytesProcessed (state.iterations() * static_cast<std::int64_t> (block.getSize()));
    state.counters["bytes"] = static_cast<double> (block.getSize());
}
} // namespace

BENCHMARK (BM_RestoreState)->Arg (ownState)->Arg (nested)->Arg (distinctNames)->Arg (longText)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
