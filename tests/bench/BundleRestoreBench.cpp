// Restoring damaged project data through the built bundle, hosted by JUCE's VST 3 hosting: the
// component state a DAW hands back when it loads a project, base64 and all, at 1 MB and 4 MB of
// each kind of markup the framework's reader handles. The time a host's thread is held is what
// matters, and it must grow no faster than the block.
#include "../host/HostTestSupport.h"
#include "RestoreBenchSupport.h"

namespace
{
struct HostedBundle
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadBundle (48000.0, 256);
    juce::MemoryBlock hostState;
    juce::String ownText;

    explicit HostedBundle (benchmark::State& state)
    {
        if (plugin != nullptr)
        {
            plugin->getStateInformation (hostState);
            ownText = textOf (componentChunk (hostState));
        }

        if (! ownText.contains ("<SHARDVALE>"))
            state.SkipWithError ("the bundle did not load: build Shardvale_VST3 first");
    }

    void timeRestore (benchmark::State& state, const juce::String& text)
    {
        if (state.error_occurred())
            return;

        const auto block = blockWithText (text);
        ::timeRestore (state, *plugin, withComponentChunk (hostState, block), block);
    }
};

void BM_BundleRestoreOwnState (benchmark::State& state)
{
    HostedBundle host (state);
    host.timeRestore (state, host.ownText);
}

void BM_BundleRestoreMarkup (benchmark::State& state)
{
    HostedBundle host (state);
    host.timeRestore (state, withMarkup (host.ownText, markupOf (state), sizeOf (state)));
}
} // namespace

BENCHMARK (BM_BundleRestoreOwnState)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BundleRestoreMarkup)->Apply (markupAtTwoSizes)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
