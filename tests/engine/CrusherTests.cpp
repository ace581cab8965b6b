/*
 * Tests a per-channel crusher. As its depth ramps toward a target, it low-passes each input, holds
 * the filtered value on a clock derived from the sample rate, shapes it with tanh, quantises it,
 * limits it to ±1 and blends it with the dry signal. The tests drive process() through two small
 * helpers and reach straight into its fields (rateCoef, step, phase, held, lowpass, amount,
 * target) to plant and check state, so prepare() comes first wherever coefficients or per-channel
 * state matter. The worked numbers below use what the expectations imply: 16 levels, drive 3 and
 * make-up 1.5 at depth 1; 1024 levels, drive 2 and make-up 1.25 at depth 0.5; a low-pass
 * coefficient of 1 - 0.85 * depth.
 */
#include "Crusher.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
    // Processes a stereo (or mono) block in place and returns it.
    std::vector<std::vector<float>> processBlock (Crusher& crusher, std::vector<std::vector<float>> block, int channelCount)
    {
        // The block is taken by value, so the caller's data stays as it was. The sample count
        // comes from the first channel, so every channel must be at least that long.
        std::vector<float*> pointers;
        for (auto& c : block)
            pointers.push_back (c.data());
        crusher.process (pointers.data(), channelCount, static_cast<int> (block[0].size()));
        return block;
    }

    // One mono sample through channel 0, for sample-by-sample traces.
    float processOne (Crusher& crusher, float in)
    {
        float sample = in;
        float* pointers[] = { &sample };
        crusher.process (pointers, 1, 1);
        return sample;
    }

    // A slow sine offset by 0.1, spanning about -0.7 to 0.9, that changes on every sample, so any
    // processing shows in the output.
    std::vector<float> testSignal (int length)
    {
        std::vector<float> v;
        for (int i = 0; i < length; ++i)
            v.push_back (0.8f * std::sin (0.05f * static_cast<float> (i)) + 0.1f);
        return v;
    }
}

TEST (Crusher, CoefficientsFollowTheSampleRate)
{
    // rateCoef is 3000 / rate, limited to 0.001..1: 2000 Hz gives 1.5, cut to 1; 4 MHz gives
    // 0.00075, raised to 0.001. step is one over a 5 ms sample count of at least one: 44100 *
    // 0.005 = 220.5 becomes 220, and 100 Hz gives 0.5, raised to 1. A rate of zero or below is
    // stored as 44100.
    const struct { double rate; double storedRate; float rateCoef; float step; } cases[] = {
        { 48000.0,   48000.0, 0.0625f,                                 1.0f / 240.0f },
        { 44100.0,   44100.0, static_cast<float> (3000.0 / 44100.0),   1.0f / 220.0f },
        { 2000.0,    2000.0,  1.0f,                                    1.0f / 10.0f },
        { 3000.0,    3000.0,  1.0f,                                    1.0f / 15.0f },
        { 4.0e6,     4.0e6,   0.001f,                                  1.0f / 20000.0f },
        { 100.0,     100.0,   1.0f,                                    1.0f },
        { 0.0,       44100.0, static_cast<float> (3000.0 / 44100.0),   1.0f / 220.0f },
        { -48000.0,  44100.0, static_cast<float> (3000.0 / 44100.0),   1.0f / 220.0f },
    };
    for (const auto& c : cases)
    {
        Crusher crusher;
        crusher.prepare (c.rate, 2);
        EXPECT_DOUBLE_EQ (crusher.sampleRate, c.storedRate) << c.rate;
        EXPECT_TRUE (sameBits (crusher.rateCoef, c.rateCoef)) << c.rate << ": " << crusher.rateCoef;
        EXPECT_TRUE (sameBits (crusher.step, c.step)) << c.rate << ": " << crusher.step;
    }

    // The float that 3000 / 44100 rounds to, as a readable value for the cases above.
    EXPECT_FLOAT_EQ (static_cast<float> (3000.0 / 44100.0), 0.06802721f);
}

TEST (Crusher, PrepareResetsEverything)
{
    Crusher crusher;
    crusher.prepare (48000.0, 2);
    // A nonzero target plus a processed block moves amount, phase, held and lowpass, so the second
    // prepare has something to reset.
    crusher.target = 1.0f;
    processBlock (crusher, { testSignal (300), testSignal (300) }, 2);

    crusher.prepare (48000.0, 2);
    EXPECT_EQ (crusher.numChannels, 2);
    ASSERT_EQ (crusher.held.size(), 2u);
    ASSERT_EQ (crusher.lowpass.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
    {
        EXPECT_TRUE (sameBits (crusher.held[k], 0.0f));
        EXPECT_TRUE (sameBits (crusher.lowpass[k], 0.0f));
    }
    // Phase comes back at 1, so the first processed sample renews the hold.
    EXPECT_TRUE (sameBits (crusher.phase, 1.0f));
    EXPECT_TRUE (sameBits (crusher.amount, 0.0f));
    EXPECT_TRUE (sameBits (crusher.target, 0.0f));
}

TEST (Crusher, AtRestTheBlockAndStateAreUntouched)
{
    Crusher crusher;
    crusher.prepare (48000.0, 2);
    // After prepare, amount and target are 0, and at rest neither the audio nor the odd state
    // planted here may change.
    crusher.phase = 0.3f;
    crusher.held = { 0.25f, -0.5f };
    crusher.lowpass = { 0.125f, -0.75f };

    const std::vector<std::vector<float>> in = { testSignal (256), testSignal (256) };
    const auto out = processBlock (crusher, in, 2);

    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t i = 0; i < 256; ++i)
            ASSERT_TRUE (sameBits (out[ch][i], in[ch][i])) << ch << ", " << i;
    EXPECT_TRUE (sameBits (crusher.phase, 0.3f));
    EXPECT_TRUE (sameBits (crusher.held[1], -0.5f));
    EXPECT_TRUE (sameBits (crusher.lowpass[0], 0.125f));
}

TEST (Crusher, HoldRenewsEverySixteenthSampleAtFullDepth)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;

    // A rising input moves the low-pass on every sample, so `held` changes exactly on renewals.
    std::vector<int> renewals;
    for (int i = 0; i < 80; ++i)
    {
        const float before = crusher.held[0];
        processOne (crusher, 0.01f * static_cast<float> (i + 1));
        if (! sameBits (before, crusher.held[0]))
            renewals.push_back (i);
    }
    // Starting from phase 1, sample 0 renews at once. After that 1/16 is added per sample, and
    // every sixteenth addition brings the phase back to a renewal, at 15, 31, 47 and so on.
    EXPECT_EQ (renewals, (std::vector<int> { 0, 15, 31, 47, 63, 79 }));
}

TEST (Crusher, FirstSamplesAtFullDepthHoldTheFilteredValue)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;

    // Sample 0 holds the low-pass after one step, 0.5 * 0.15 = 0.075: tanh(0.225) * 16
    // rounds to 4, 4 / 16 * 1.5 = 0.375. That value is held until the renewal at sample 15,
    // where the low-pass is 0.5 * (1 - 0.85^16) = 0.4628: tanh(1.389) * 16 rounds to 14,
    // which the make-up pushes past the limit of 1.
    EXPECT_FLOAT_EQ (processOne (crusher, 0.5f), 0.375f);
    // 0.15 * 0.5: the full-depth coefficient applied once to a cleared filter.
    EXPECT_FLOAT_EQ (crusher.lowpass[0], 0.075f);
    for (int i = 1; i < 15; ++i)
        EXPECT_FLOAT_EQ (processOne (crusher, 0.5f), 0.375f) << i;
    // 14 / 16 * 1.5 = 1.3125, limited to 1.
    EXPECT_FLOAT_EQ (processOne (crusher, 0.5f), 1.0f);
    // The renewal at sample 15 held the low-pass after sixteen steps.
    EXPECT_NEAR (crusher.held[0], 0.5f * (1.0f - std::pow (0.85f, 16.0f)), 1.0e-6f);
}

TEST (Crusher, LowPassOpensAsTheDepthFalls)
{
    // The coefficient is 1 - 0.85 * depth, so 0.5 gives 0.575 and 0.25 gives 0.7875.
    const struct { float depth; float coefficient; } cases[] = {
        { 1.0f, 0.15f }, { 0.5f, 0.575f }, { 0.25f, 0.7875f },
    };
    for (const auto& c : cases)
    {
        Crusher crusher;
        crusher.prepare (48000.0, 1);
        crusher.amount = c.depth;
        crusher.target = c.depth;
        processOne (crusher, 1.0f);
        EXPECT_FLOAT_EQ (crusher.lowpass[0], c.coefficient) << c.depth;
        processOne (crusher, 1.0f);
        // From a, one more step toward 1 adds a * (1 - a).
        EXPECT_FLOAT_EQ (crusher.lowpass[0], c.coefficient + (1.0f - c.coefficient) * c.coefficient) << c.depth;
    }
}

TEST (Crusher, RenewsEverySampleWhenTheRateCoefficientIsOne)
{
    Crusher crusher;
    // 3000 / 2000 is clamped to a coefficient of 1, so the hold renews on every sample and always
    // equals the filter.
    crusher.prepare (2000.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;

    for (int i = 0; i < 40; ++i)
    {
        processOne (crusher, 0.01f * static_cast<float> (i + 1));
        ASSERT_TRUE (sameBits (crusher.held[0], crusher.lowpass[0])) << i;
    }
}

TEST (Crusher, SteadyInputsSettleOnTheQuantisedLevel)
{
    const struct { float depth; float input; float settled; } cases[] = {
        { 1.0f,  0.5f,  1.0f },         // tanh(1.5) * 16 rounds to 14; 14 / 16 * 1.5 limited to 1
        { 1.0f,  0.05f, 0.1875f },      // rounds to 2; 2 / 16 * 1.5
        { 1.0f, -0.5f, -1.0f },
        { 1.0f,  0.0f,  0.0f },
    };
    for (const auto& c : cases)
    {
        Crusher crusher;
        crusher.prepare (48000.0, 2);
        crusher.amount = c.depth;
        crusher.target = c.depth;
        // 4000 samples leave the low-pass settled, since 0.85 to the power 4000 is negligible.
        const std::vector<float> steady (4000, c.input);
        const auto out = processBlock (crusher, { steady, steady }, 2);
        for (std::size_t ch = 0; ch < 2; ++ch)
            EXPECT_TRUE (sameBits (out[ch].back(), c.settled)) << c.input << ": " << out[ch].back();
    }

    // Half depth: q = 1024, a = 0.575, drive 2, make-up 1.25; tanh(0.4) * 1024 rounds to 389.
    Crusher crusher;
    crusher.prepare (48000.0, 2);
    crusher.amount = 0.5f;
    crusher.target = 0.5f;
    const std::vector<float> steady (4000, 0.2f);
    const auto out = processBlock (crusher, { steady, steady }, 2);
    // 389 / 1024 * 1.25 = 0.47485; half of that plus half of the dry 0.2 gives 0.1 + 0.23743 =
    // 0.33743, an even blend of dry and crushed at half depth.
    EXPECT_FLOAT_EQ (out[0].back(), 0.33742675f);
    EXPECT_FLOAT_EQ (out[1].back(), 0.33742675f);
}

TEST (Crusher, ABadInputSampleSpoilsOnlyItself)
{
    // The filter and the held value carry every input on; a NaN or infinity (or two huge
    // samples whose difference overflows) must not stay in them.
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr auto huge = std::numeric_limits<float>::max();
    // Only the huge pair must keep its first sample finite on the way out. For NaN and the
    // infinities sample 100 may come out as anything, but every other sample must be finite.
    const struct { const char* what; float first, second; bool firstComesOutFinite; } cases[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN(), 0.5f, false },
        { "+inf", inf, 0.5f, false },
        { "-inf", -inf, 0.5f, false },
        { "huge values of opposite sign", huge, -huge, true },
    };

    for (const float depth : { 0.01f, 0.5f, 1.0f })
    {
        for (const auto& c : cases)
        {
            Crusher crusher;
            crusher.prepare (48000.0, 1);
            crusher.amount = depth;
            crusher.target = depth;

            // 2000 samples give the filter and hold time to settle back after the disturbance at
            // 100 and 101.
            std::vector<float> in (2000, 0.5f);
            in[100] = c.first;
            in[101] = c.second;
            const auto out = processBlock (crusher, { in }, 1);

            for (std::size_t i = 0; i < out[0].size(); ++i)
            {
                if (i != 100 || c.firstComesOutFinite)
                {
                    ASSERT_TRUE (std::isfinite (out[0][i])) << c.what << " at depth " << depth << ", sample " << i;
                }
            }

            // Back on the level the steady input settles on without the disturbance.
            Crusher clean;
            clean.prepare (48000.0, 1);
            clean.amount = depth;
            clean.target = depth;
            const auto reference = processBlock (clean, { std::vector<float> (2000, 0.5f) }, 1);
            // Bit-equal to an undisturbed run, so nothing of the bad samples lingers in the state.
            EXPECT_TRUE (sameBits (out[0].back(), reference[0].back())) << c.what << " at depth " << depth;
        }
    }
}

TEST (Crusher, OutputStaysWithinUnitRangeAtFullDepth)
{
    Crusher crusher;
    crusher.prepare (44100.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;

    // Four times full scale at 44100 Hz, where the make-up of 1.5 would otherwise take peaks past
    // 1.
    std::vector<float> loud;
    for (int i = 0; i < 2000; ++i)
        loud.push_back (4.0f * std::sin (0.01f * static_cast<float> (i)));
    const auto out = processBlock (crusher, { loud }, 1);
    for (float v : out[0])
        ASSERT_LE (std::fabs (v), 1.0f);
}

TEST (Crusher, DepthRampsInFiveMilliseconds)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.target = 1.0f;

    // The first sample is already processed, at depth 1/240.
    const float first = processOne (crusher, 0.3f);
    // The ramp advances before the sample is processed, so even the first sample sees depth 1/240
    // and comes out below its input.
    EXPECT_TRUE (sameBits (crusher.amount, 1.0f / 240.0f));
    EXPECT_LT (first, 0.3f);

    for (int i = 1; i < 240; ++i)
        processOne (crusher, 0.3f);
    // Adding 1/240 240 times in float lands just short of 1, so the depth is still ramping.
    EXPECT_FLOAT_EQ (crusher.amount, 0.9999992f);
    EXPECT_LT (crusher.amount, 1.0f);

    // The next step passes 1 and is held at exactly 1.
    processOne (crusher, 0.3f);
    EXPECT_TRUE (sameBits (crusher.amount, 1.0f));
}

TEST (Crusher, RampingBackToZeroEndsTransparent)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 0.0f;

    const auto signal = testSignal (400);
    const auto out = processBlock (crusher, { signal }, 1);
    EXPECT_TRUE (sameBits (crusher.amount, 0.0f));

    // From sample 239 on the depth is 0 and samples pass unchanged.
    EXPECT_FALSE (sameBits (out[0][200], signal[200]));
    for (std::size_t i = 239; i < 400; ++i)
        ASSERT_TRUE (sameBits (out[0][i], signal[i])) << i;

    // Once the depth rests at 0, a whole block passes untouched and the clock stops.
    const float phase = crusher.phase;
    const auto again = processBlock (crusher, { signal }, 1);
    EXPECT_EQ (again[0], signal);
    EXPECT_TRUE (sameBits (crusher.phase, phase));
}

TEST (Crusher, SampleWhereTheDepthLandsOnZeroChangesNothing)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.amount = 0.001f;   // less than one step above 0
    crusher.target = 0.0f;
    crusher.phase = 0.3f;
    crusher.lowpass[0] = 0.125f;
    crusher.held[0] = 0.25f;

    // -0.0 survives only if no arithmetic touches the sample, because -0.0 + 0.0 gives +0.0, which
    // sameBits tells apart.
    EXPECT_TRUE (sameBits (processOne (crusher, -0.0f), -0.0f));
    EXPECT_TRUE (sameBits (crusher.amount, 0.0f));
    EXPECT_TRUE (sameBits (crusher.phase, 0.3f));
    EXPECT_TRUE (sameBits (crusher.lowpass[0], 0.125f));
    EXPECT_TRUE (sameBits (crusher.held[0], 0.25f));
}

TEST (Crusher, BlockSizeDoesNotChangeTheResult)
{
    // Whole blocks, odd pieces and single samples must agree bit for bit through depth
    // ramps, settled stretches and renewals, in both channels.
    const auto signal = testSignal (3000);
    // Targets change at set samples, so the runs pass through rising and falling ramps and settled
    // stretches.
    const std::vector<std::pair<int, float>> targetChanges = { { 0, 1.0f }, { 700, 0.3f }, { 1500, 0.0f }, { 1900, 0.65f } };

    const auto run = [&] (int piece)
    {
        Crusher crusher;
        // Three channels, the second inverted and halved, so the channels differ and the third
        // takes the path beyond the first two.
        crusher.prepare (44100.0, 3);
        std::vector<float> left = signal, right = signal, third = signal;
        for (std::size_t i = 0; i < right.size(); ++i)
            right[i] *= -0.5f;
        float* pointers[] = { left.data(), right.data(), third.data() };

        std::size_t change = 0;
        for (int start = 0; start < 3000;)
        {
            // Every change due at or before this piece's start is applied before the piece is
            // processed.
            while (change < targetChanges.size() && targetChanges[change].first <= start)
                crusher.target = targetChanges[change++].second;
            int n = std::min (piece, 3000 - start);
            // A piece never runs past the next change, so each target takes effect at the same
            // sample in every run.
            if (change < targetChanges.size())
                n = std::min (n, targetChanges[change].first - start);
            float* offset[] = { pointers[0] + start, pointers[1] + start, pointers[2] + start };
            crusher.process (offset, 3, n);
            start += n;
        }
        return std::vector<std::vector<float>> { left, right, third };
    };

    const auto whole = run (3000);
    for (int piece : { 1, 7, 100 })
    {
        const auto pieces = run (piece);
        for (std::size_t ch = 0; ch < 3; ++ch)
            for (std::size_t i = 0; i < 3000; ++i)
                ASSERT_TRUE (sameBits (pieces[ch][i], whole[ch][i])) << "piece " << piece << ", channel " << ch << ", sample " << i;
    }
    // The third channel goes through the uncached path; it must match the first.
    for (std::size_t i = 0; i < 3000; ++i)
        ASSERT_TRUE (sameBits (whole[2][i], whole[0][i])) << i;
}

TEST (Crusher, MonoBlockLeavesTheSecondChannelAlone)
{
    Crusher crusher;
    crusher.prepare (48000.0, 2);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;
    crusher.held[1] = 0.25f;
    crusher.lowpass[1] = -0.125f;

    // Only channel 0 is processed, so the state planted in channel 1 must keep its values.
    const auto out = processBlock (crusher, { testSignal (100) }, 1);
    EXPECT_TRUE (sameBits (crusher.held[1], 0.25f));
    EXPECT_TRUE (sameBits (crusher.lowpass[1], -0.125f));
    EXPECT_FALSE (sameBits (crusher.lowpass[0], 0.0f));
}

TEST (Crusher, ChannelsBeyondItsOwnAreNotTouched)
{
    Crusher crusher;
    crusher.prepare (48000.0, 1);
    crusher.amount = 1.0f;
    crusher.target = 1.0f;

    const auto signal = testSignal (100);
    // Prepared for one channel but handed two, it processes only the first.
    const auto out = processBlock (crusher, { signal, signal }, 2);
    EXPECT_EQ (out[1], signal);
    EXPECT_NE (out[0], signal);
}

TEST (Crusher, UnpreparedOnlyMovesItsClock)
{
    Crusher crusher;
    // Without prepare, amount still ramps toward the target, yet the audio passes unchanged.
    crusher.target = 1.0f;

    const auto signal = testSignal (64);
    const auto out = processBlock (crusher, { signal }, 1);
    EXPECT_EQ (out[0], signal);
    EXPECT_GT (crusher.amount, 0.0f);
}

TEST (Crusher, FlushedDenormalsNeverReachTheOutputOrState)
{
#if ! SHARDVALE_TEST_HAS_MXCSR
    GTEST_SKIP() << "no MXCSR on this target";
#else
    for (float depth : { 0.25f, 1.0f })
    {
        // Built in the default mode, so it holds real subnormals before the flush takes effect.
        auto decaying = decayingIntoSubnormals (200);
        ASSERT_TRUE (containsSubnormal (decaying));

        Crusher crusher;
        crusher.prepare (48000.0, 1);
        crusher.amount = depth;
        crusher.target = depth;

        float* pointers[] = { decaying.data() };
        {
            // Flushing applies only within this scope, around the process() call.
            ScopedFlushDenormals flush;
            crusher.process (pointers, 1, 200);
        }
        EXPECT_FALSE (containsSubnormal (decaying)) << depth;
        EXPECT_FALSE (isSubnormal (crusher.lowpass[0])) << depth;
        EXPECT_FALSE (isSubnormal (crusher.held[0])) << depth;
    }
#endif
}
