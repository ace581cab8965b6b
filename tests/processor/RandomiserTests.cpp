// The SHUFFLE press: a seeded chain of glitch characters written through the host-notifying path.
#include "processor/GlitchCharacter.h"
#include "processor/GlitchMath.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// What one press should leave in the parameters for a draw: the character on the parameters' steps.
void expectCharacterWritten (ShardvaleAudioProcessor& p, std::uint64_t draw)
{
    // The character is derived from the raw 64-bit draw, which is the same value the press leaves
    // in rngState.
    const auto c = makeGlitchCharacter (draw);
    constexpr float step = 0.0001f;
    // This snaps a value to the 0.0001 interval of the float parameters. For example, 0.32194707
    // becomes 0.3219.
    const auto onStep = [step] (float v) { return std::round (v / step) * step; };

    EXPECT_NEAR (plain (p, "amount"), onStep (c.amount), 1.0e-6f);
    EXPECT_NEAR (plain (p, "density"), onStep (c.density), 1.0e-6f);
    EXPECT_NEAR (plain (p, "variation"), onStep (c.variation), 1.0e-6f);
    EXPECT_NEAR (plain (p, "crush"), onStep (c.crush), 1.0e-6f);
    EXPECT_NEAR (plain (p, "mix"), onStep (c.mix), 1.0e-6f);
    // Rate is a choice index and Seed is an integer, so both compare exactly. Seed is the draw mod
    // 1000000 plus 1, which keeps it within 1..1000000.
    EXPECT_EQ (plain (p, "rate"), static_cast<float> (c.rateIndex));
    EXPECT_EQ (plain (p, "seed"), static_cast<float> (draw % 1000000u + 1u));
}

// This play head is always playing at 128 BPM. Only ppq changes, and the test advances it after
// each block.
struct PlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (128.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }

    double ppq = 0.0;
};

// Records every host notification and gesture in the order the processor sends them.
struct NotificationLog final : juce::AudioProcessorListener
{
    // Each entry keeps the host index and the normalised value, so both the order and the final
    // values can be checked.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Begin and end share one counter, so any gesture at all makes it nonzero.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    std::vector<std::pair<int, float>> changes;
    int gestures = 0;
};
} // namespace

//==============================================================================
TEST (Randomiser, FirstPressOfTheDefaultSeed)
{
    ShardvaleAudioProcessor p;
    const auto before = plainValues (p);
    p.shuffleParameters();

    // The state is splitmix64 applied twice: once to start the chain from 675309 and once for the
    // press. The Seed of 403443 follows from that state by the mod-1000000-plus-1 rule.
    EXPECT_EQ (p.rngState, 0xad4854d2808ebc32ULL);
    EXPECT_EQ (p.rngState, splitmix64 (splitmix64 (675309u)));
    EXPECT_EQ (p.lastSeed, 403443u);

    // The written character, as the parameters hold it after their 0.0001 step.
    EXPECT_NEAR (plain (p, "amount"), 0.5f, 1.0e-6f);
    EXPECT_NEAR (plain (p, "density"), 0.3219f, 1.0e-6f);
    EXPECT_NEAR (plain (p, "variation"), 0.1468f, 1.0e-6f);
    EXPECT_NEAR (plain (p, "crush"), 0.0794f, 1.0e-6f);
    EXPECT_NEAR (plain (p, "mix"), 0.5714f, 1.0e-6f);
    // Rate 3 is the fourth choice, "1/16".
    EXPECT_EQ (plain (p, "rate"), 3.0f);
    EXPECT_EQ (parameter (p, "rate").getCurrentValueAsText(), "1/16");
    EXPECT_EQ (plain (p, "seed"), 403443.0f);

    // Freeze, Output and Bypass are not part of a character.
    for (const size_t untouched : { 5u, 8u, 9u })
        EXPECT_EQ (plain (p, parameterIds[untouched]), before[untouched]) << parameterIds[untouched];
}

TEST (Randomiser, SecondPressContinuesTheChain)
{
    ShardvaleAudioProcessor p;
    p.shuffleParameters();
    p.shuffleParameters();

    // Seed still holds what the first press wrote, so the second press advances the existing state
    // by one splitmix64 instead of restarting.
    EXPECT_EQ (p.rngState, splitmix64 (0xad4854d2808ebc32ULL));
    EXPECT_EQ (plain (p, "seed"), 197916.0f);
    EXPECT_EQ (p.lastSeed, 197916u);
    expectCharacterWritten (p, p.rngState);
}

TEST (Randomiser, SettingTheSeedBackRepeatsTheChain)
{
    ShardvaleAudioProcessor p;
    std::vector<PlainValues> firstRun;
    for (int i = 0; i < 5; ++i)
    {
        p.shuffleParameters();
        firstRun.push_back (plainValues (p));
    }

    // 675309 differs from lastSeed, which is the fifth press's Seed, so the next press restarts
    // the chain from it and replays the recorded five.
    setPlain (p, "seed", 675309.0f);
    for (size_t i = 0; i < firstRun.size(); ++i)
    {
        p.shuffleParameters();
        EXPECT_EQ (plainValues (p), firstRun[i]) << "press " << i;
    }
}

TEST (Randomiser, TwoProcessorsAgreeWhateverTheAudioBetweenPresses)
{
    // Between presses, busy renders 0 to 3 noise blocks (press % 4), while idle never renders.
    // Both must match after every press, which shows that audio processing never advances the
    // chain.
    ShardvaleAudioProcessor busy;
    ShardvaleAudioProcessor idle;

    PlayHead playHead;
    busy.setPlayHead (&playHead);
    busy.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    juce::Random noise (7);

    for (int press = 0; press < 25; ++press)
    {
        for (int block = 0; block < press % 4; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, noise.nextFloat() * 2.0f - 1.0f);
            busy.processBlock (buffer, midi);
            // 256 samples at 48 kHz and 128 BPM advance 256 / 48000 * 128 / 60 ≈ 0.0114 quarter
            // notes.
            playHead.ppq += 256.0 / 48000.0 * 128.0 / 60.0;
        }

        busy.shuffleParameters();
        idle.shuffleParameters();
        ASSERT_EQ (busy.rngState, idle.rngState) << "press " << press;
        ASSERT_EQ (plainValues (busy), plainValues (idle)) << "press " << press;
    }

    busy.setPlayHead (nullptr);
}

TEST (Randomiser, OnlyTheSeedAtThePressIsComparedWithTheChain)
{
    ShardvaleAudioProcessor reference;
    reference.shuffleParameters();
    reference.shuffleParameters();

    ShardvaleAudioProcessor p;
    p.shuffleParameters();
    const auto chainSeed = plain (p, "seed");
    // Seed passes through three other values and back before the press. Only the value present at
    // the press is compared with lastSeed, so the chain continues as if untouched.
    for (const float detour : { 1.0f, 55555.0f, 1000000.0f })
        setPlain (p, "seed", detour);
    setPlain (p, "seed", chainSeed);
    p.shuffleParameters();

    EXPECT_EQ (p.rngState, reference.rngState);
    EXPECT_EQ (plainValues (p), plainValues (reference));
}

TEST (Randomiser, ASeedChangedByAnyoneElseStartsANewChain)
{
    // 403443 is the Seed the first press writes, so only that case continues the chain. All the
    // others, including the range ends 1 and 1000000, restart it.
    for (const std::uint32_t seed : { 1u, 2u, 42u, 403443u, 999999u, 1000000u })
    {
        ShardvaleAudioProcessor p;
        p.shuffleParameters();
        setPlain (p, "seed", static_cast<float> (seed));
        const bool sameAsChain = seed == p.lastSeed;
        const auto stateBefore = p.rngState;
        p.shuffleParameters();

        // The Seed the first press wrote continues the chain; any other restarts it from that Seed.
        EXPECT_EQ (p.rngState, sameAsChain ? splitmix64 (stateBefore) : splitmix64 (splitmix64 (seed))) << seed;
        expectCharacterWritten (p, p.rngState);
    }
}

TEST (Randomiser, NewSeedStaysWithinItsRangeAlongAChain)
{
    ShardvaleAudioProcessor p;
    // 3000 presses check the mod rule at length: Seed stays within 1..1000000 and lastSeed always
    // equals it.
    for (int press = 0; press < 3000; ++press)
    {
        p.shuffleParameters();
        const auto seed = plain (p, "seed");
        ASSERT_GE (seed, 1.0f) << "press " << press;
        ASSERT_LE (seed, 1000000.0f) << "press " << press;
        ASSERT_EQ (seed, static_cast<float> (p.rngState % 1000000u + 1u)) << "press " << press;
        ASSERT_EQ (p.lastSeed, static_cast<std::uint32_t> (seed)) << "press " << press;

        const auto rate = plain (p, "rate");
        // Rate draws stay between indices 1 and 6, from "1/8" to "1/64", so the "1/4" choice at
        // index 0 never comes up.
        ASSERT_GE (rate, 1.0f) << "press " << press;
        ASSERT_LE (rate, 6.0f) << "press " << press;
    }
}

TEST (Randomiser, SevenHostNotifyingWritesInOrderWithoutAGesture)
{
    ShardvaleAudioProcessor p;
    NotificationLog log;
    p.addListener (&log);
    p.shuffleParameters();
    p.shuffleParameters();
    p.removeListener (&log);

    // amount, density, variation, crush, mix, rate, seed, by their host indices; twice.
    const int order[] = { 0, 2, 3, 6, 7, 1, 4 };
    // Two presses of seven writes each give fourteen changes, with no gesture begin or end around
    // any of them.
    ASSERT_EQ (log.changes.size(), 14u);
    for (size_t i = 0; i < log.changes.size(); ++i)
        EXPECT_EQ (log.changes[i].first, order[i % 7]) << "write " << i;
    EXPECT_EQ (log.gestures, 0);

    // The second press's values are what the host was told last.
    for (size_t i = 7; i < 14; ++i)
    {
        const auto index = log.changes[i].first;
        // Each logged value equals the parameter's current normalised value, so nothing later
        // replaced it.
        EXPECT_EQ (log.changes[i].second, p.getParameters()[index]->getValue()) << "write " << i;
    }
    // The last write is Seed 197916 in normalised form, which is the second press's Seed.
    EXPECT_EQ (log.changes[13].second, parameter (p, "seed").convertTo0to1 (197916.0f));
}

TEST (Randomiser, ParameterListenersSeeTheSameOrder)
{
    // Per-parameter listeners receive the same seven-write order that processor listeners do,
    // again with no gesture.
    struct Recorder final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float) override { order.push_back (index); }
        void parameterGestureChanged (int, bool) override { ++gestures; }

        std::vector<int> order;
        int gestures = 0;
    };

    ShardvaleAudioProcessor p;
    Recorder recorder;
    for (auto* param : p.getParameters())
        param->addListener (&recorder);

    p.shuffleParameters();

    for (auto* param : p.getParameters())
        param->removeListener (&recorder);

    EXPECT_EQ (recorder.order, (std::vector<int> { 0, 2, 3, 6, 7, 1, 4 }));
    EXPECT_EQ (recorder.gestures, 0);
}
