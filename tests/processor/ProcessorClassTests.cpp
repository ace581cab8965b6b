/*
 * Tests the processor's fixed identity as a host queries it. This covers which bus layouts it
 * accepts, its default stereo buses, its single program, its name and capability flags, and the
 * seed state it starts with. It also checks that an unprepared or released processor still answers
 * calls. Each test builds its own processor. The layoutOf helper forms a one-input, one-output
 * layout so that only the channel sets change between cases.
 */
#include "processor/GlitchMath.h"
#include "processor/ShardvaleAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// The layout has one input bus and one output bus, matching the processor's single pair, so bus
// counts never cause a refusal.
juce::AudioProcessor::BusesLayout layoutOf (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (ProcessorClass, BusTestAcceptsOnlyMatchingMonoOrStereo)
{
    ShardvaleAudioProcessor p;
    struct Case
    {
        Set in, out;
        bool accepted;
    };

    // Only equal mono or stereo pairs pass. A disabled input, a mono/stereo mismatch in either
    // direction, or 5.1 on both sides is refused.
    for (const auto& c : { Case { Set::stereo(), Set::stereo(), true }, Case { Set::mono(), Set::mono(), true },
                           Case { Set::mono(), Set::stereo(), false }, Case { Set::stereo(), Set::mono(), false },
                           Case { Set::disabled(), Set::stereo(), false }, Case { Set::disabled(), Set::disabled(), false },
                           Case { Set::create5point1(), Set::create5point1(), false } })
        EXPECT_EQ (p.isBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (ProcessorClass, DefaultBusesAreStereoInAndOut)
{
    ShardvaleAudioProcessor p;
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE (p.getBus (true, 0)->isEnabledByDefault());
    // The bus counts are fixed: no input bus can be added and the output bus cannot be removed.
    EXPECT_FALSE (p.canAddBus (true));
    EXPECT_FALSE (p.canRemoveBus (false));
}

TEST (ProcessorClass, SingleProgramNamedDefault)
{
    ShardvaleAudioProcessor p;
    EXPECT_EQ (p.getNumPrograms(), 1);

    // Out-of-range indices such as 5 and -1 still return "Default".
    for (int index : { 0, 5, -1 })
        EXPECT_EQ (p.getProgramName (index), "Default") << index;

    // Selecting program 2 leaves the current program at 0, and a rename has no effect on the name
    // returned.
    p.setCurrentProgram (2);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getProgramName (0), "Default");
}

TEST (ProcessorClass, IdentityAndFrameworkDefaults)
{
    ShardvaleAudioProcessor p;
    EXPECT_EQ (p.getName(), "Shardvale");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_FALSE (p.supportsMPE());
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    // The set includes a Bypass parameter, but none is reported to the host as its bypass control.
    EXPECT_EQ (p.getBypassParameter(), nullptr);
    EXPECT_TRUE (p.hasEditor());
}

TEST (ProcessorClass, SeedStateFollowsTheSeedParameter)
{
    ShardvaleAudioProcessor p;
    // The default Seed, 675309, is recorded as lastSeed, and the generator state starts at
    // splitmix64 of it.
    EXPECT_EQ (p.lastSeed, 675309u);
    EXPECT_EQ (p.rngState, splitmix64 (675309u));
    EXPECT_FALSE (p.hitHeld.load());
    EXPECT_FALSE (p.hitRequested.load());

    // With Seed at 1 the chain restarts from splitmix64(1) before it advances.
    auto* seed = p.apvts.getParameter ("seed");
    // setValueNotifyingHost takes a normalised value, so the plain Seed of 1 is converted first.
    seed->setValueNotifyingHost (seed->convertTo0to1 (1.0f));
    p.shuffleParameters();
    EXPECT_EQ (p.rngState, splitmix64 (splitmix64 (1u)));
}

TEST (ProcessorClass, UnpreparedProcessorStillServesItsCallers)
{
    ShardvaleAudioProcessor p;
    EXPECT_EQ (p.getName(), "Shardvale");
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_TRUE (p.isBusesLayoutSupported (layoutOf (Set::mono(), Set::mono())));

    // The editor is created and destroyed without any call to prepareToPlay, and its size is
    // checked as 680 by 460.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 680);
    EXPECT_EQ (editor->getHeight(), 460);
    editor.reset();

    // Shuffling works unprepared too. Starting from 675309, the first press writes a different
    // Seed.
    const auto seedBefore = p.apvts.getRawParameterValue ("seed")->load();
    p.shuffleParameters();
    EXPECT_NE (p.apvts.getRawParameterValue ("seed")->load(), seedBefore);
}

TEST (ProcessorClass, ReleaseResourcesKeepsBuffersForTheNextBlocks)
{
    ShardvaleAudioProcessor p;
    p.prepareToPlay (44100.0, 256);
    // After releaseResources, a block of the prepared size still runs. The dry buffers keep two
    // channels of 256 samples, and the history has 256 written.
    p.releaseResources();

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    EXPECT_EQ (p.dryBuffer.size(), 2u);
    EXPECT_EQ (p.dryBuffer[0].size(), 256u);
    EXPECT_EQ (p.history.written, 256);
}
