// Hosts the built bundle through JUCE's VST 3 hosting, as a DAW built on JUCE would.
#include "HostTestSupport.h"

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadBundle()
{
    return ::loadBundle (44100.0, 512);
}
} // namespace

TEST (BundleHost, DescriptionNamesTheEffect)
{
    const auto found = findBundleTypes();
    ASSERT_EQ (found.size(), 1);
    const auto& d = *found[0];
    EXPECT_EQ (d.name, "Shardvale");
    EXPECT_EQ (d.manufacturerName, "Korvane");
    EXPECT_EQ (d.version, "1.0.0");
    EXPECT_EQ (d.category, "Fx");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.pluginFormatName, "VST3");
}

TEST (BundleHost, ElevenParametersInHostOrder)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    const auto& params = plugin->getParameters();
    ASSERT_EQ (params.size(), 11);

    struct Expected
    {
        const char* name;
        const char* defaultText;
        int steps;
    };

    // Continuous parameters report the framework's default step count. The wrapper only gives
    // VST 3 step counts to parameters that call themselves discrete, which an int parameter does
    // not, so the host sees Seed as continuous (its 1000000 steps are checked in-process).
    const int continuous = juce::AudioProcessor::getDefaultNumParameterSteps();
    const Expected expected[] = {
        { "Amount", "0.5000", continuous }, { "Rate", "1/16", 7 },         { "Density", "0.5000", continuous },
        { "Variation", "0.2500", continuous }, { "Seed", "675309", continuous }, { "Freeze", "Off", 2 },
        { "Crush", "0.0000", continuous },  { "Mix", "100 %", continuous },  { "Output", "0.0 dB", continuous },
        { "Bypass", "Off", 2 },
    };

    for (int i = 0; i < 10; ++i)
    {
        auto* p = params[i];
        EXPECT_EQ (p->getName (64), expected[i].name) << i;
        EXPECT_EQ (p->getText (p->getDefaultValue(), 64), expected[i].defaultText) << i;
        EXPECT_TRUE (p->isAutomatable()) << i;
        if (expected[i].steps != continuous)
            EXPECT_EQ (p->getNumSteps(), expected[i].steps) << i;
    }

    // The wrapper adds its own host bypass after our ten.
    EXPECT_EQ (plugin->getBypassParameter(), params[10]);

    EXPECT_NEAR (params[8]->getDefaultValue(), 24.0f / 36.0f, 1.0e-6f);
    EXPECT_EQ (params[7]->getText (0.5f, 16), "50 %");
    EXPECT_EQ (params[8]->getText (0.5f, 16), "-6.0 dB");
}

TEST (BundleHost, BusesLatencyTailAndMidi)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    struct Case
    {
        Set in, out;
        bool accepted;
    };

    for (const auto& c : { Case { Set::stereo(), Set::stereo(), true }, Case { Set::mono(), Set::mono(), true },
                           Case { Set::mono(), Set::stereo(), false }, Case { Set::stereo(), Set::mono(), false } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}
