// setStateInformation on blocks of 1 MB and 4 MB, the size of a damaged or hostile project's
// plug-in data: what a host's thread pays while it loads the project. Each kind of markup the
// framework's reader handles is measured at both sizes: a restore whose time grows faster than
// the block stalls a host on a large enough block.
#include "processor/ShardvaleAudioProcessor.h"
#include "RestoreBenchSupport.h"

namespace
{
juce::String savedText()
{
    ShardvaleAudioProcessor p;
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return textOf (block);
}

void BM_RestoreOwnState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ShardvaleAudioProcessor processor;
    const auto block = blockWithText (savedText());
    timeRestore (state, processor, block, block);
}

void BM_RestoreMarkup (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ShardvaleAudioProcessor processor;
    const auto block = blockWithText (withMarkup (savedText(), markupOf (state), sizeOf (state)));
    timeRestore (state, processor, block, block);
}
} // namespace

BENCHMARK (BM_RestoreOwnState)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RestoreMarkup)->Apply (markupAtTwoSizes)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
