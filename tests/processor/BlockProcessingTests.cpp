/*
 * Tests for ShardvaleAudioProcessor's block processing: transport and tempo handling, the step
 * grid, HIT, Freeze, the output stage, and resilience to bad audio, parameters, positions and
 * sample rates. Most tests use one fixture processor driven by a ScriptedPlayHead, set parameters
 * with setPlain, call prepare, then feed blocks. Results are read from the processor's internal
 * state (slicer, freezer, history, beatPosition, the smoothed mix and gain) or from whole renders
 * made with the support helpers. Cases that loop reuse the same processor and call prepare again
 * for each case, so any state that prepare does not reset carries over. The hostile-audio tests
 * build a fresh processor for every render, so a clean run and a spoiled run start from the same
 * state.
 */
#include "ProcessorTestSupport.h"

#include "processor/GlitchMath.h"

#include <gtest/gtest.h>

namespace
{
// At 120 bpm a beat is 22050 samples at this rate and 24000 at the next, which is where the
// expected lengths below come from.
constexpr double rate441 = 44100.0;
constexpr double rate48 = 48000.0;

// Parameters are set before prepare because prepare starts the smoothing from the current values,
// and prepare must run before block.
class BlockProcessing : public ::testing::Test
{
protected:
    void prepare (double sampleRate, int blockSize, bool withPlayHead = true)
    {
        sr = sampleRate;
        // Passing nullptr leaves the processor without a host transport, so it falls back to its
        // internal one. The head is installed before prepareToPlay.
        p.setPlayHead (withPlayHead ? &head : nullptr);
        p.prepareToPlay (sampleRate, blockSize);
    }

    // One block of `n` samples of `value` on every channel; returns the processed buffer.
    juce::AudioBuffer<float> block (int n, float value = 0.0f, int channels = 2)
    {
        // Every channel holds the constant value, and the MIDI buffer stays empty.
        juce::AudioBuffer<float> buffer (channels, n);
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, n);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        return buffer;
    }

    // Where in a block of `n` samples the stutter that is now playing started.
    int stutterStartIn (int n) const
    {
        // Treats playPos as the number of samples the current stutter has played. A stutter that
        // started at sample 0 of a 512-sample block has playPos 512, giving 0. Returns -1 when no
        // stutter is active.
        return p.slicer.active ? n - static_cast<int> (p.slicer.playPos) : -1;
    }

    ShardvaleAudioProcessor p;
    ScriptedPlayHead head;
    // Holds the rate of the last prepare, starting at 44.1 kHz.
    double sr = rate441;
};
} // namespace

//==============================================================================
// Lengths and transport

TEST_F (BlockProcessing, StutterLengthsFollowAmountAtFortyFourPointOneKilohertz)
{
    struct Case
    {
        float amount;
        int sliceLen, fadeLen;
    };

    // playLen is a quarter of a 22050-sample beat, 5512.5. sliceLen halves per case: 5512.5 rounds
    // to 5513, /2 to 2756, /4 to 1378, /8 to 689. The fade stays at 176 until a quarter of the
    // slice is shorter, as with 689 / 4 → 172.
    for (const auto& c : { Case { 0.2f, 5513, 176 }, Case { 0.5f, 2756, 176 }, Case { 0.7f, 1378, 176 },
                           Case { 1.0f, 689, 172 } })
    {
        setPlain (p, "amount", c.amount);
        setPlain (p, "density", 0.0f);
        setPlain (p, "variation", 0.0f);
        prepare (rate441, 512);
        // Stopping the head and setting density to 0 keep the grid silent, so the requested HIT is
        // the only stutter whose lengths are read.
        head.playing = false;
        p.hitRequested = true;
        block (512);

        EXPECT_EQ (p.slicer.playLen, 5513) << c.amount; // 5512.5 rounds half away from zero
        EXPECT_EQ (p.slicer.sliceLen, c.sliceLen) << c.amount;
        EXPECT_EQ (p.slicer.fadeLen, c.fadeLen) << c.amount;
    }
}

TEST_F (BlockProcessing, TempoFallsBackTo120WithoutAUsableHostTempo)
{
    setPlain (p, "density", 0.0f);
    setPlain (p, "variation", 0.0f);

    struct Case
    {
        bool hasPosition;
        // nullopt stands for a position that carries no tempo.
        std::optional<double> bpm;
    };

    constexpr auto inf = std::numeric_limits<double>::infinity();
    // Zero, negative, missing, NaN and infinite tempos must each give the 120 bpm length. In the
    // case without a position, its 90 bpm is never seen.
    for (const auto& c : { Case { true, 0.0 }, Case { true, -5.0 }, Case { true, std::nullopt }, Case { false, 90.0 },
                           Case { true, std::numeric_limits<double>::quiet_NaN() }, Case { true, inf }, Case { true, -inf } })
    {
        prepare (rate441, 512);
        head.hasPosition = c.hasPosition;
        head.bpm = c.bpm;
        p.hitRequested = true;
        block (512);
        EXPECT_EQ (p.slicer.playLen, 5513);
    }

    // The same fallback applies with no play head at all.
    prepare (rate441, 512, false);
    p.hitRequested = true;
    block (512);
    EXPECT_EQ (p.slicer.playLen, 5513);
}

TEST_F (BlockProcessing, WithoutPlayHeadTheInternalTransportRunsFromZero)
{
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    prepare (rate441, 512, false);

    block (512);
    EXPECT_EQ (stutterStartIn (512), 0); // step 0 sits on the first sample after a prepare
    // Two beats per second at 120 bpm: 512 samples advance the position by 512 / 44100 * 2 ≈
    // 0.02322 beats.
    EXPECT_DOUBLE_EQ (p.beatPosition, 512.0 / rate441 * 2.0);
    block (300);
    EXPECT_DOUBLE_EQ (p.beatPosition, 512.0 / rate441 * 2.0 + 300.0 / rate441 * 2.0);

    // Preparing again starts the internal transport over, so the grid is back at step 0.
    prepare (rate441, 512, false);
    block (512);
    EXPECT_EQ (stutterStartIn (512), 0);
    EXPECT_DOUBLE_EQ (p.beatPosition, 512.0 / rate441 * 2.0);
}

TEST_F (BlockProcessing, StoppedHostHoldsItsPositionAndRunsNoGrid)
{
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    prepare (rate441, 512);
    head.playing = false;
    // Even with density 1, a stopped host must neither start grid steps nor advance past its
    // reported 8 beats.
    head.ppq = 8.0;

    block (512);
    EXPECT_FALSE (p.slicer.active);
    EXPECT_DOUBLE_EQ (p.beatPosition, 8.0);

    // HIT and Freeze still act while stopped.
    p.hitRequested = true;
    setPlain (p, "freeze", 1.0f);
    block (512);
    EXPECT_TRUE (p.slicer.active);
    // The HIT stutter starts at sample 0 even though the transport is stopped.
    EXPECT_EQ (stutterStartIn (512), 0);
    EXPECT_TRUE (p.freezer.on);
    EXPECT_DOUBLE_EQ (p.beatPosition, 8.0);
}

TEST_F (BlockProcessing, PlayingHostPositionCarriesOnlyForABlockWithoutOne)
{
    // 441 samples is 10 ms, or 0.02 beats, so the position after the block is the host's 4.0 plus
    // the block's length, ready to carry into a block that reports no position.
    prepare (rate441, 441);
    head.ppq = 4.0;
    block (441);
    EXPECT_DOUBLE_EQ (p.beatPosition, 4.0 + 441.0 / rate441 * 2.0);
}

//==============================================================================
// The grid

TEST_F (BlockProcessing, GridOffsetsAroundTheBlockEdges)
{
    // 48 kHz at 175.78125 bpm is exactly 16384 samples per beat, so these offsets are exact.
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    setPlain (p, "rate", 0.0f); // "1/4": one step per beat

    struct Case
    {
        const char* what;
        double offsetOfStep1;
        int expectedStart; // -1: no stutter starts in this block
    };

    // 48000 * 60 / 175.78125 = 16384 samples per beat.
    const double beat = 16384.0;
    // The cases place the step at offsets around the block edges and fit rounding to the nearest
    // sample with halves going up: -0.5 lands on 0, anything below it belongs to the block before,
    // 511.5 becomes 512 and so the next block, and 511 stays 511.
    for (const auto& c : { Case { "exactly 0", 0.0, 0 }, Case { "exactly -0.5", -0.5, 0 },
                           Case { "just below -0.5", -0.5 - 1.0 / 1024.0, -1 },
                           Case { "numSamples - 0.5", 511.5, -1 }, Case { "numSamples - 1", 511.0, 511 } })
    {
        prepare (rate48, 512);
        head.bpm = 175.78125;
        // Step 1 sits at ppq 1, so starting the block offsetOfStep1 / beat beats earlier puts that
        // step offsetOfStep1 samples into it.
        head.ppq = 1.0 - c.offsetOfStep1 / beat;
        block (512);
        EXPECT_EQ (stutterStartIn (512), c.expectedStart) << c.what;
    }

    // A count-in: a negative song position exactly on a step sounds that step at sample 0.
    prepare (rate48, 512);
    head.bpm = 175.78125;
    // Rate 0 gives one step per beat, so -4.0 is itself a step.
    head.ppq = -4.0;
    block (512);
    EXPECT_EQ (stutterStartIn (512), 0) << "count-in from -4";

    // The step at numSamples - 0.5 belongs to the next block, at its first sample.
    prepare (rate48, 512);
    // No bpm is set here because the head keeps 175.78125 from the lines above, and prepare does
    // not touch the head.
    head.ppq = 1.0 - 511.5 / beat;
    block (512);
    // One block later, step 1 lies 0.5 samples before this block's start and rounds up onto its
    // first sample.
    head.ppq = 1.0 + 0.5 / beat;
    block (512);
    EXPECT_EQ (stutterStartIn (512), 0);
}

TEST_F (BlockProcessing, DensityAndVariationExtremes)
{
    setPlain (p, "variation", 0.0f);
    // 48000 samples at 48 kHz is one second, or two beats at 120 bpm.
    const auto input = constantSignal (2, 48000, 0.25f);

    setPlain (p, "density", 1.0f);
    prepare (rate48, 256);
    head.ppq = 0.0;
    // stutterStarts reports absolute sample positions across the whole render.
    const auto every = stutterStarts (p, &head, input, { 256 }, rate48);
    // 120 bpm, "1/16": a step every 6000 samples, and every one triggers.
    ASSERT_EQ (every.size(), 8u);
    for (size_t i = 0; i < every.size(); ++i)
        EXPECT_EQ (every[i], static_cast<std::int64_t> (i) * 6000);

    setPlain (p, "density", 0.0f);
    prepare (rate48, 256);
    head.ppq = 0.0;
    // With density 0 no step triggers at all.
    EXPECT_TRUE (stutterStarts (p, &head, input, { 256 }, rate48).empty());
}

TEST_F (BlockProcessing, TriggersFollowTheSeededHashOfEachStep)
{
    // Defaults: seed 675309, density 0.5, variation 0.25. Steps 0 and 3 trigger, 1 and 2 don't.
    prepare (rate48, 500);
    head.ppq = 0.0;
    // 24000 samples covers exactly four 6000-sample steps.
    const auto starts = stutterStarts (p, &head, constantSignal (2, 24000, 0.1f), { 500 }, rate48);

    std::vector<std::int64_t> expected;
    // Computes the expected pattern from stepTriggers directly, then also pins it to {0, 18000}. A
    // change in the hash fails the test even if the processor follows it.
    for (std::int64_t step = 0; step < 4; ++step)
        if (stepTriggers (step, 675309u, 2048, 64))
            expected.push_back (step * 6000);

    EXPECT_EQ (expected, (std::vector<std::int64_t> { 0, 18000 }));
    EXPECT_EQ (starts, expected);
}

TEST_F (BlockProcessing, SamePatternInAnyBlockingAndOnEveryPass)
{
    const auto input = noiseSignal (2, 96000);
    setPlain (p, "crush", 0.4f);
    setPlain (p, "mix", 0.8f);

    std::vector<std::vector<std::int64_t>> patterns;
    std::vector<std::vector<std::vector<float>>> outputs;

    // Even block sizes, larger blocks, and an irregular list of small and odd sizes must all give
    // the same result.
    for (const auto& sizes : { std::vector<int> { 64 }, std::vector<int> { 512 }, std::vector<int> { 1, 17, 511, 333, 97 } })
    {
        prepare (rate48, 512);
        head.ppq = 0.0;
        std::vector<std::vector<float>> out;
        patterns.push_back (stutterStarts (p, &head, input, sizes, rate48, &out));
        outputs.push_back (std::move (out));
    }

    // Requires at least four stutters so that the pattern comparison is not trivially empty.
    ASSERT_GE (patterns[0].size(), 4u);
    for (size_t k = 1; k < patterns.size(); ++k)
    {
        EXPECT_EQ (patterns[k], patterns[0]) << "blocking " << k;
        // sameBits demands bit-identical output, so block size must not change even rounding.
        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < input[0].size(); ++i)
                ASSERT_TRUE (sameBits (outputs[k][ch][i], outputs[0][ch][i])) << "blocking " << k << " sample " << i;
    }

    // A second pass over the same song positions (a loop in the host) triggers the same steps.
    head.ppq = 0.0;
    // No prepare happens here: the processor carries state from the last blocking, yet rewinding
    // the song position alone must repeat the pattern.
    EXPECT_EQ (stutterStarts (p, &head, input, { 128 }, rate48), patterns[0]);

    // Another seed gives another pattern.
    setPlain (p, "seed", 4242.0f);
    // The seed is a parameter, so setting it and preparing again changes which steps trigger.
    prepare (rate48, 512);
    head.ppq = 0.0;
    EXPECT_NE (stutterStarts (p, &head, input, { 64 }, rate48), patterns[0]);
}

//==============================================================================
// Block sizes outside the prepared range

TEST_F (BlockProcessing, EmptyBlockTouchesNothing)
{
    prepare (rate441, 512);
    // One real block fills the history and advances the position, giving values to compare
    // against.
    block (512, 0.3f);
    const auto written = p.history.written;
    const auto beats = p.beatPosition;
    p.hitRequested = true;

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    // A buffer with zero samples goes through processBlock.
    p.processBlock (empty, midi);

    EXPECT_EQ (p.history.written, written);
    EXPECT_DOUBLE_EQ (p.beatPosition, beats);
    // The pending HIT is not consumed by an empty block and waits for the next real one.
    EXPECT_TRUE (p.hitRequested.load());
}

TEST_F (BlockProcessing, OverlongBlockIsRecordedAndPassedThrough)
{
    // Every stage that could change the sound is set away from its default while bypassed, and the
    // block is one sample longer than the prepared 256.
    setPlain (p, "bypass", 1.0f);
    setPlain (p, "mix", 0.3f);
    setPlain (p, "output", -12.0f);
    setPlain (p, "crush", 1.0f);
    prepare (rate441, 256);
    p.hitRequested = true;

    const auto input = noiseSignal (2, 257);
    juce::AudioBuffer<float> buffer (2, 257);
    for (int ch = 0; ch < 2; ++ch)
        std::copy (input[static_cast<size_t> (ch)].begin(), input[static_cast<size_t> (ch)].end(), buffer.getWritePointer (ch));
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    // The oversized block comes out bit-identical to the input despite the crush, mix and gain
    // settings.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 257; ++i)
            ASSERT_TRUE (sameBits (buffer.getSample (ch, i), input[static_cast<size_t> (ch)][static_cast<size_t> (i)]));

    // All 257 samples still reach the history, but the transport does not advance and the HIT
    // stays pending.
    EXPECT_EQ (p.history.written, 257);
    EXPECT_FLOAT_EQ (p.history.sampleAt (1, 100), input[1][100]);
    EXPECT_DOUBLE_EQ (p.beatPosition, 0.0);
    EXPECT_TRUE (p.hitRequested.load());

    // A block of the prepared size takes the HIT, and the history keeps counting from 257.
    block (256);
    EXPECT_FALSE (p.hitRequested.load());
    EXPECT_EQ (p.history.written, 257 + 256);
}

//==============================================================================
// HIT

TEST_F (BlockProcessing, HitRequestSurvivesPrepareAndIsTakenOnce)
{
    setPlain (p, "density", 0.0f);
    setPlain (p, "variation", 0.0f);
    // The request is made before prepare, and prepare must not clear it.
    p.hitRequested = true;
    prepare (rate441, 512);
    EXPECT_TRUE (p.hitRequested.load());

    block (512, 0.5f);
    EXPECT_FALSE (p.hitRequested.load());
    EXPECT_EQ (stutterStartIn (512), 0);

    // Released before the block: the stutter still starts, but the mix follows the Mix value.
    setPlain (p, "mix", 0.0f);
    p.hitHeld = false;
    p.hitRequested = true;
    block (512, 0.5f);
    EXPECT_EQ (stutterStartIn (512), 0);
    // With the hold released and Mix at 0, the smoothed mix stays at 0 even though a stutter
    // plays.
    EXPECT_FLOAT_EQ (p.smoothedMix, 0.0f);
}

TEST_F (BlockProcessing, GridTriggerAtTheFirstSampleReplacesTheHit)
{
    setPlain (p, "variation", 0.0f);
    setPlain (p, "rate", 0.0f);

    struct Case
    {
        float density;
        float expectedSliceLevel; // the HIT slice holds this block (ones); the grid's, the block before (zeros)
    };

    for (const auto& c : { Case { 0.0f, 1.0f }, Case { 1.0f, 0.0f } })
    {
        setPlain (p, "density", c.density);
        prepare (rate48, 512);
        head.bpm = 175.78125;
        // The first block ends exactly where step 1 begins, and the second starts on step 1 with a
        // HIT also requested.
        head.ppq = 1.0 - 512.0 / 16384.0;
        block (512, 0.0f);
        head.ppq = 1.0;
        p.hitRequested = true;
        block (512, 1.0f);

        EXPECT_EQ (stutterStartIn (512), 0);
        // The last sample of the slice shows which trigger captured it. With density 0, the HIT
        // takes this block of ones. With density 1, the grid step replaces it, and its slice holds
        // the zeros from the block before.
        EXPECT_FLOAT_EQ (p.slicer.buf[0][static_cast<size_t> (p.slicer.sliceLen - 1)], c.expectedSliceLevel) << c.density;
    }
}

TEST_F (BlockProcessing, HeldHitGoesFullyWetUnlessBypassed)
{
    setPlain (p, "density", 0.0f);
    setPlain (p, "mix", 0.0f);
    prepare (rate441, 256);
    // A stopped transport and density 0 leave the held HIT as the only reason for the mix to move.
    head.playing = false;

    p.hitHeld = true;
    int samples = 0;
    // One-sample blocks count how many samples the mix takes to reach 1. The 2000 cap ends the
    // loop if it never does.
    while (p.smoothedMix < 1.0f && samples < 2000)
    {
        block (1);
        ++samples;
    }
    EXPECT_GE (samples, 220); // 5 ms at 44.1 kHz; float rounding may add one clamped step
    EXPECT_LE (samples, 221);

    p.hitHeld = false;
    // 256 samples is longer than the rise, so the mix is back at the Mix value of 0.
    block (256);
    EXPECT_FLOAT_EQ (p.smoothedMix, 0.0f);

    setPlain (p, "mix", 1.0f);
    // Bypass wins over both a held HIT and a full Mix.
    setPlain (p, "bypass", 1.0f);
    p.hitHeld = true;
    block (256);
    EXPECT_FLOAT_EQ (p.smoothedMix, 0.0f);
}

//==============================================================================
// Freeze

TEST_F (BlockProcessing, FreezeLoopLengthIsOneStepWithinItsBounds)
{
    struct Case
    {
        double bpm;
        float rateIndex;
        int loopLen;
    };

    // At 120 bpm, index 3 gives 5512.5 rounded to 5513. Index 0 at 60 bpm is one beat, 44100
    // samples. At 30 bpm one beat would be 88200, so the 44100 expected there is the upper bound.
    // At 300 bpm, index 6 expects 1323.
    for (const auto& c : { Case { 120.0, 3.0f, 5513 }, Case { 60.0, 0.0f, 44100 }, Case { 30.0, 0.0f, 44100 },
                           Case { 300.0, 6.0f, 1323 } })
    {
        setPlain (p, "freeze", 0.0f);
        setPlain (p, "rate", c.rateIndex);
        prepare (rate441, 512);
        head.bpm = c.bpm;
        // Freeze is off for the first block and on for the second, so the loop is captured when
        // the switch happens.
        block (512);
        setPlain (p, "freeze", 1.0f);
        block (512);
        EXPECT_EQ (p.freezer.loopLen, c.loopLen) << c.bpm;
        EXPECT_TRUE (p.freezer.on);
    }
}

TEST_F (BlockProcessing, FreezeOffFadesOutThenSkipsThePath)
{
    prepare (rate441, 512);
    setPlain (p, "freeze", 1.0f);
    block (512, 0.5f);
    // Two blocks give the freeze mix time to reach 1 before it is switched off.
    block (512, 0.5f);
    EXPECT_FLOAT_EQ (p.freezeMix, 1.0f);

    setPlain (p, "freeze", 0.0f);
    block (64, 0.5f);
    // Right after switching off, the loop is no longer on but still playing while it fades.
    EXPECT_FALSE (p.freezer.on);
    EXPECT_TRUE (p.freezer.playing);

    // 1280 more samples are enough for the fade to finish, after which the freeze path stops
    // playing.
    for (int i = 0; i < 20; ++i)
        block (64, 0.5f);
    EXPECT_FALSE (p.freezer.playing);
    EXPECT_FLOAT_EQ (p.freezeMix, 0.0f);
}

TEST_F (BlockProcessing, FreezeOnAfterPrepareIsCapturedAgain)
{
    setPlain (p, "freeze", 1.0f);
    prepare (rate441, 512);
    block (512, 0.5f);
    EXPECT_TRUE (p.freezer.on);
    prepare (rate441, 512);
    // prepare clears the captured loop even though the parameter still says on, and the next block
    // captures a new one.
    EXPECT_FALSE (p.freezer.on);
    block (512, 0.5f);
    EXPECT_TRUE (p.freezer.on);
}

//==============================================================================
// Output stage

TEST_F (BlockProcessing, BypassPassesTheInputOnceSettled)
{
    setPlain (p, "density", 1.0f);
    setPlain (p, "crush", 1.0f);
    setPlain (p, "freeze", 1.0f);
    setPlain (p, "output", 9.0f);
    setPlain (p, "bypass", 1.0f);
    prepare (rate441, 512);

    const auto input = noiseSignal (2, 4096);
    auto withEdges = input;
    // Every seventh sample on alternating channels is set to full scale, so bypass must pass ±1
    // exactly, without the soft knee.
    for (size_t i = 0; i < withEdges[0].size(); i += 7)
        withEdges[i % 2][i] = (i % 3 == 0) ? 1.0f : -1.0f;

    const auto out = renderInBlocks (p, &head, withEdges, { 512 }, rate441);
    // The first 2048 samples are left for the bypass to settle, and from there on the output must
    // be bit-identical.
    for (size_t ch = 0; ch < 2; ++ch)
        for (size_t i = 2048; i < withEdges[0].size(); ++i)
            ASSERT_TRUE (sameBits (out[ch][i], withEdges[ch][i])) << ch << " " << i;

    // Beyond ±1 the soft knee still bends the signal.
    const auto loud = block (64, 2.0f);
    // An input of 2.0 comes out as 1 + tanh(1) ≈ 1.7616, with the +9 dB output gain still kept out
    // by bypass.
    EXPECT_NEAR (loud.getSample (0, 63), 1.0f + std::tanh (1.0f), 1.0e-6f);
}

TEST_F (BlockProcessing, EqualPowerMixLawWithNothingSounding)
{
    setPlain (p, "density", 0.0f);
    setPlain (p, "variation", 0.0f);

    struct Case
    {
        float mix;
        float gain;
    };

    // With nothing sounding, the wet path carries the same signal as the dry. At mix 0.5, each is
    // scaled by about 0.7071 and their sum gives √2.
    for (const auto& c : { Case { 0.0f, 1.0f }, Case { 1.0f, 1.0f }, Case { 0.5f, std::sqrt (2.0f) } })
    {
        setPlain (p, "mix", c.mix);
        prepare (rate441, 512);
        const auto out = block (512, 0.25f);
        EXPECT_NEAR (out.getSample (0, 511), 0.25f * c.gain, 1.0e-6f) << c.mix;
        EXPECT_NEAR (out.getSample (1, 0), 0.25f * c.gain, 1.0e-6f) << c.mix;
    }
}

TEST_F (BlockProcessing, OutputGainGlidesAcrossItsRangeInTenMilliseconds)
{
    setPlain (p, "density", 0.0f);
    setPlain (p, "output", -24.0f);
    prepare (rate441, 64);
    // prepare starts the gain at its target, -24 dB ≈ 0.0630957, rather than gliding from unity.
    EXPECT_NEAR (p.smoothedGain, 0.0630957f, 1.0e-6f);

    setPlain (p, "output", 12.0f);
    const float target = juce::Decibels::decibelsToGain (12.0f);
    EXPECT_NEAR (target, 3.981072f, 1.0e-5f);

    int samples = 0;
    // Counts single-sample blocks until the gain reaches +12 dB. The 36 dB jump takes 441 samples,
    // 10 ms at 44.1 kHz.
    while (p.smoothedGain < target && samples < 1000)
    {
        block (1, 0.0f);
        ++samples;
    }
    EXPECT_GE (samples, 441);
    EXPECT_LE (samples, 442);
    EXPECT_FLOAT_EQ (p.smoothedGain, target);
}

TEST_F (BlockProcessing, MonoRunsOnEngineChannelZero)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // A mono-in, mono-out layout must be accepted before preparing.
    ASSERT_TRUE (p.setBusesLayout (mono));

    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    setPlain (p, "crush", 0.5f);
    prepare (rate48, 256);

    const auto input = noiseSignal (1, 12000);
    std::vector<std::vector<float>> out;
    const auto starts = stutterStarts (p, &head, input, { 256 }, rate48, &out);

    // 12000 samples at 6000 per step give starts at 0 and 6000.
    EXPECT_EQ (starts, (std::vector<std::int64_t> { 0, 6000 }));
    // Both history channels hold the single input channel.
    EXPECT_FLOAT_EQ (p.history.sampleAt (1, 11999), input[0][11999]);
    EXPECT_FLOAT_EQ (p.history.sampleAt (0, 11999), input[0][11999]);
    // The mono output must stay finite and below 2 in magnitude.
    for (float v : out[0])
        ASSERT_TRUE (std::isfinite (v) && std::abs (v) < 2.0f);
}

TEST_F (BlockProcessing, DecayingInputLeavesNoSubnormalOutput)
{
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    setPlain (p, "crush", 0.6f);
    setPlain (p, "mix", 0.5f);
    setPlain (p, "freeze", 1.0f);
    prepare (rate48, 512);

    auto input = constantSignal (2, 48000, 0.0f);
    float level = 0.5f;
    for (size_t i = 0; i < input[0].size(); ++i)
    {
        input[0][i] = level;
        input[1][i] = -level;
        level *= 0.998f; // reaches the subnormal range after about 44000 samples
    }

    const auto out = renderInBlocks (p, &head, input, { 512 }, rate48);
    // Freeze, crush, stutters and a half mix are all active, and none may leave a subnormal sample
    // in the output.
    for (const auto& channel : out)
        for (float v : channel)
            ASSERT_NE (std::fpclassify (v), FP_SUBNORMAL);

    EXPECT_EQ (std::fpclassify (input[0].back()), FP_SUBNORMAL); // the input really went that low
}

//==============================================================================
// Hostile input: what a broken neighbour, a damaged project or a strange host hands us

namespace
{
// Renders with crush, freeze and a stutter on every step, so every recursive state is in use.
std::vector<std::vector<float>> renderBusy (const std::vector<std::vector<float>>& input, float crush)
{
    // A fresh processor and head for every call make the clean and spoiled renders start from
    // identical state.
    ShardvaleAudioProcessor p;
    ScriptedPlayHead head;
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    setPlain (p, "rate", 6.0f);
    setPlain (p, "crush", crush);
    setPlain (p, "mix", 0.7f);
    p.setPlayHead (&head);
    p.prepareToPlay (rate441, 256);

    // Freeze goes on after the bad sample has gone by, so the loop it holds contains it.
    const int freezeAt = 3000;
    auto first = std::vector<std::vector<float>> (input.size());
    auto rest = std::vector<std::vector<float>> (input.size());
    for (size_t ch = 0; ch < input.size(); ++ch)
    {
        first[ch].assign (input[ch].begin(), input[ch].begin() + freezeAt);
        rest[ch].assign (input[ch].begin() + freezeAt, input[ch].end());
    }

    // The first 3000 samples run without Freeze, then the rest run with it on, and the two outputs
    // are joined into one.
    auto out = renderInBlocks (p, &head, first, { 256 }, rate441);
    setPlain (p, "freeze", 1.0f);
    const auto later = renderInBlocks (p, &head, rest, { 256 }, rate441);
    for (size_t ch = 0; ch < out.size(); ++ch)
        out[ch].insert (out[ch].end(), later[ch].begin(), later[ch].end());
    return out;
}
} // namespace

TEST (HostileAudio, OneBadInputSampleSpoilsOnlyAShortStretch)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr auto huge = std::numeric_limits<float>::max();
    constexpr int badAt = 2000;
    constexpr int recovered = 512; // samples after the bad ones by which the output matches a clean run

    struct Case
    {
        const char* what;
        float first, second; // put at badAt and badAt + 1 on both channels; the clean run has 0 there
        bool badSamplesComeOutFinite;
    };

    for (const auto& c : { Case { "NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f, false },
                           Case { "+inf", inf, 0.0f, false }, Case { "-inf", -inf, 0.0f, false },
                           Case { "huge values of opposite sign", huge, -huge, true } })
    {
        for (const float crush : { 0.0f, 0.01f, 1.0f })
        {
            auto input = noiseSignal (2, 12000);
            // The clean reference has zeros at the two bad positions, so the runs differ only in
            // those samples.
            for (auto& channel : input)
                channel[badAt] = channel[badAt + 1] = 0.0f;
            const auto reference = renderBusy (input, crush);

            for (auto& channel : input)
            {
                channel[badAt] = c.first;
                channel[badAt + 1] = c.second;
            }
            const auto out = renderBusy (input, crush);

            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (size_t i = 0; i < out[ch].size(); ++i)
                {
                    const auto index = static_cast<int> (i);
                    // For NaN and infinity, the output at badAt itself may be non-finite, but
                    // every sample from badAt + 1 on must be finite.
                    if (index == badAt && ! c.badSamplesComeOutFinite)
                        continue;

                    ASSERT_TRUE (std::isfinite (out[ch][i])) << c.what << ", crush " << crush << ", sample " << i;

                    // Huge finite samples are audio like any other: the loops replay them, so
                    // only NaN and infinity must leave no trace.
                    const bool mustMatch = index < badAt || (! c.badSamplesComeOutFinite && index > badAt + 1 + recovered);
                    if (mustMatch)
                        ASSERT_TRUE (sameBits (out[ch][i], reference[ch][i])) << c.what << ", crush " << crush << ", sample " << i;
                }
            }
        }
    }
}

TEST (HostileAudio, NonFiniteParameterValuesReadAsTheirDefaults)
{
    // The host's own writes reach a parameter unchecked when the normalised value is NaN.
    for (const char* id : parameterIds)
    {
        ShardvaleAudioProcessor p;
        ScriptedPlayHead head;
        p.setPlayHead (&head);
        setPlain (p, "crush", 0.5f);
        p.prepareToPlay (rate441, 256);
        p.hitRequested = true;

        parameter (p, id).setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        p.prepareToPlay (rate441, 256); // the smoothing starts from the current values here

        const auto out = renderInBlocks (p, &head, noiseSignal (2, 4096), { 256 }, rate441);
        for (const auto& channel : out)
            for (float v : channel)
                ASSERT_TRUE (std::isfinite (v)) << id;

        // The smoothed mix and gain must stay finite, not only the output samples.
        EXPECT_TRUE (std::isfinite (p.smoothedMix) && std::isfinite (p.smoothedGain)) << id;

        // Mix still steers the output once it holds a number again.
        if (std::string (id) == "mix" || std::string (id) == "bypass")
        {
            setPlain (p, "bypass", 0.0f);
            setPlain (p, "crush", 1.0f);
            setPlain (p, "mix", 0.0f);
            const auto dry = renderInBlocks (p, &head, constantSignal (2, 2048, 0.3f), { 256 }, rate441);
            EXPECT_FLOAT_EQ (dry[0].back(), 0.3f) << id;
            setPlain (p, "mix", 1.0f);
            const auto wet = renderInBlocks (p, &head, constantSignal (2, 2048, 0.3f), { 256 }, rate441);
            EXPECT_NE (wet[0].back(), 0.3f) << id;
        }
    }
}

TEST_F (BlockProcessing, NonFiniteSongPositionsAreTreatedAsMissing)
{
    setPlain (p, "density", 1.0f);
    setPlain (p, "variation", 0.0f);
    prepare (rate441, 512);

    // A playing host that reports a NaN position, then none at all: the internal transport
    // carries on from where it was, and the grid keeps running.
    head.ppq = std::numeric_limits<double>::quiet_NaN();
    // The NaN position is ignored, so the internal transport runs from 0 and step 0 lands on the
    // first sample.
    block (512);
    EXPECT_EQ (stutterStartIn (512), 0);
    EXPECT_DOUBLE_EQ (p.beatPosition, 512.0 / rate441 * 2.0);

    head.ppq = std::nullopt;
    for (int i = 0; i < 12; ++i)
        block (512);
    EXPECT_TRUE (std::isfinite (p.beatPosition));
    // Thirteen 512-sample blocks at two beats per second, with no jump or reset along the way.
    EXPECT_DOUBLE_EQ (p.beatPosition, 13 * 512.0 / rate441 * 2.0);
    EXPECT_TRUE (p.slicer.active); // the step at 0.25 beats (sample 5513) started a stutter
}

TEST_F (BlockProcessing, UnusableSampleRatesTakeTheFallback)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();
    // Infinite, NaN, huge, zero and negative rates must all be replaced by the fallback.
    for (const double rate : { inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1.0e12, 6.0e8, 0.0, -48000.0 })
    {
        prepare (rate, 256);
        EXPECT_EQ (p.currentSampleRate, 44100.0) << rate;
        // At the 44.1 kHz fallback, 88200 samples is two seconds of slice and 176400 is four
        // seconds, added to the 256-sample block for the history capacity.
        EXPECT_EQ (p.maxSliceSamples, 88200) << rate;
        EXPECT_EQ (p.history.capacity, 256 + 8 + 176400) << rate;

        // After the fallback, the processor still renders finite audio.
        const auto out = block (256, 0.25f);
        EXPECT_TRUE (std::isfinite (out.getSample (0, 255))) << rate;
    }
}
