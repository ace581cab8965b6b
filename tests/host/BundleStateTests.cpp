// Saved state through the built bundle, hosted by JUCE's VST 3 hosting: what a DAW stores with a
// project from one instance and hands to another when the project is reopened.
#include "HostTestSupport.h"
#include "../support/DamagedMarkup.h"

#include <array>
#include <cmath>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadBundle()
{
    return ::loadBundle (48000.0, 256);
}

// The component only takes parameter changes with audio, as in a host; one block delivers them.
void renderOneBlock (juce::AudioPluginInstance& plugin)
{
    plugin.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    plugin.releaseResources();
}

using Normalised = std::array<float, 10>;

Normalised valuesOf (juce::AudioPluginInstance& plugin)
{
    Normalised values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = plugin.getParameters()[static_cast<int> (i)]->getValue();
    return values;
}

// Normalised targets in host order; each lands on a legal value of its parameter.
// Rate 5 of 0..6, Seed 424242 of 1..1000000, Output -7.5 dB of -24..12 dB.
const Normalised changed { 0.1234f, 5.0f / 6.0f, 0.7771f, 0.9003f, 424241.0f / 999999.0f,
                           1.0f,    0.3337f,     0.4518f, 16.5f / 36.0f, 1.0f };

// Moves every parameter to its value in `changed`, as a host's automation would.
void moveAllParameters (juce::AudioPluginInstance& plugin)
{
    for (size_t i = 0; i < changed.size(); ++i)
        plugin.getParameters()[static_cast<int> (i)]->setValueNotifyingHost (changed[i]);
    renderOneBlock (plugin);
}
} // namespace

TEST (BundleState, RoundTripBetweenTwoInstances)
{
    auto source = loadBundle();
    auto target = loadBundle();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    moveAllParameters (*source);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    target->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto expected = valuesOf (*source);
    const auto restored = valuesOf (*target);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (expected[i], changed[i], 1.0e-6f) << i;
        EXPECT_NEAR (restored[i], expected[i], 1.0e-6f) << i;
        auto* param = target->getParameters()[static_cast<int> (i)];
        EXPECT_EQ (param->getText (param->getValue(), 64),
                   source->getParameters()[static_cast<int> (i)]->getText (expected[i], 64)) << i;
    }

    // What the restored instance saves is what it was given.
    juce::MemoryBlock again;
    target->getStateInformation (again);
    EXPECT_EQ (componentChunk (again), componentChunk (state));
}

TEST (BundleState, ComponentChunkStartsWithOurBlock)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);
    plugin->getParameters()[4]->setValueNotifyingHost (424241.0f / 999999.0f);
    renderOneBlock (*plugin);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto chunk = componentChunk (state);
    ASSERT_GT (chunk.getSize(), 9u);

    // The wrapper appends its own private data after our block; our block comes first, whole.
    const auto* bytes = static_cast<const std::uint8_t*> (chunk.getData());
    EXPECT_EQ (juce::String (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    const auto length = static_cast<size_t> (juce::ByteOrder::littleEndianInt (bytes + 4));
    ASSERT_LT (8 + length, chunk.getSize());
    EXPECT_EQ (bytes[8 + length], 0);

    const auto xml = juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), static_cast<int> (length)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "SHARDVALE");
    EXPECT_EQ (xml->getNumChildElements(), 10);

    auto* seed = xml->getChildByAttribute ("id", "seed");
    ASSERT_NE (seed, nullptr);
    EXPECT_EQ (seed->getDoubleAttribute ("value"), 424242.0);
}

TEST (BundleState, RestoringAnInstanceThatMovedOnBringsItBack)
{
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock defaults;
    plugin->getStateInformation (defaults);
    const auto before = valuesOf (*plugin);

    moveAllParameters (*plugin);
    ASSERT_NE (valuesOf (*plugin), before);

    plugin->setStateInformation (defaults.getData(), static_cast<int> (defaults.getSize()));
    const auto after = valuesOf (*plugin);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1.0e-6f) << i;

    // And the component itself is back at the defaults, not just the controller's view of it.
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    EXPECT_EQ (componentChunk (saved), componentChunk (defaults));
}

TEST (BundleState, DamagedProjectDataIsRefusedOrRecovered)
{
    // What a DAW hands back from a damaged or hostile project file, as the component's state.
    auto plugin = loadBundle();
    ASSERT_NE (plugin, nullptr);

    moveAllParameters (*plugin);

    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto chunk = componentChunk (hostState);
    ASSERT_GT (chunk.getSize(), 9u);
    const auto ourText = textOf (chunk);
    ASSERT_TRUE (ourText.contains ("<SHARDVALE>"));
    const auto before = valuesOf (*plugin);

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    // Each block would move Mix if it were read.
    const auto otherMix = ourText.replace ("<PARAM id=\"mix\" value=\"", "<PARAM id=\"mix\" value=\"0.0\" was=\"");
    ASSERT_NE (otherMix, ourText);
    const auto behindEntries = [&otherMix] (const juce::String& markup) { return blockWithText (otherMix.replace ("</SHARDVALE>", markup + "</SHARDVALE>")); };

    const Case refused[] = {
        { "entity that expands for ever",
          blockWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <!DOCTYPE SHARDVALE [<!ENTITY a \"&xa;\">]><SHARDVALE>&a;</SHARDVALE>") },
        { "200,000 nested elements (1.4 MB)", blockWithText ("<SHARDVALE>" + nestedElements (200000) + "</SHARDVALE>") },
        { "20,000 nested elements", blockWithText ("<SHARDVALE>" + nestedElements (20000) + "</SHARDVALE>") },
        { "200,000 entries of distinct names (1.9 MB)", behindEntries (distinctlyNamedElements (200000)) },
        { "1 MB of nested elements behind our entries", behindEntries (nestedElements (150000, "<B>", "</B>")) },
        // The framework copies an attribute value once per reference in it: quadratic time.
        { "1 MB of references in the root's attribute", blockWithText (withMarkup (otherMix, Markup::namedReferencesInRootAttribute, 1 << 20)) },
        { "4 MB of references in an entry's attribute", blockWithText (withMarkup (otherMix, Markup::numericReferencesInEntryAttribute, 4 << 20)) },
        { "1 MB of CDATA sections", blockWithText (withMarkup (otherMix, Markup::manyCDataSections, 1 << 20)) },
    };

    for (const auto& c : refused)
    {
        const auto damaged = withComponentChunk (hostState, c.block);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        plugin->setStateInformation (damaged.getData(), static_cast<int> (damaged.getSize()));
        // Recorded for the report, not judged here: speed is the benchmark's business.
        ::testing::Test::RecordProperty (c.what, juce::String (juce::Time::getMillisecondCounterHiRes() - start, 2).toStdString() + " ms");

        const auto after = valuesOf (*plugin);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_NEAR (after[i], before[i], 1.0e-6f) << c.what << ": " << i;
    }

    // A value that is no number leaves that parameter at its default; the rest restores.
    const auto mixDefault = plugin->getParameters()[7]->getDefaultValue();
    const auto withNaNMix = ourText.replace ("<PARAM id=\"mix\" value=\"", "<PARAM id=\"mix\" value=\"nan\" was=\"");
    ASSERT_NE (withNaNMix, ourText);
    const auto damaged = withComponentChunk (hostState, blockWithText (withNaNMix));
    plugin->setStateInformation (damaged.getData(), static_cast<int> (damaged.getSize()));

    const auto after = valuesOf (*plugin);
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_TRUE (std::isfinite (after[i])) << i;
        EXPECT_NEAR (after[i], i == 7 ? mixDefault : before[i], 1.0e-6f) << i;
    }

    // And it still plays: finite output after a fresh prepare.
    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, 256);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    plugin->releaseResources();
}
