/*
 * Checks StutterSlicer, which copies a slice of a HistoryBuffer ending just before a given
 * position into its own per-channel buffer and replays it in a loop. start fixes sliceLen (limited
 * to capacity), playLen, and a fadeLen limited to half the slice and half the play, and it resets
 * playPos. render advances playPos across calls and writes zeros once playLen is reached or while
 * idle. Each pass overlaps the next by fadeLen samples with linear head and tail weights, so the
 * loop period is sliceLen - fadeLen. A raised-cosine envelope shapes the first and last fadeLen
 * samples of the play.
 */
#include "StutterSlicer.h"

#include "EngineTestSupport.h"
#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
    // Output channels are pre-filled with 7 by default, so a sample that render leaves alone still
    // reads 7 afterwards.
    struct Rendered
    {
        std::vector<std::vector<float>> channels;

        Rendered (int channelCount, int numSamples, float fill = 7.0f)
            : channels (static_cast<std::size_t> (channelCount), std::vector<float> (static_cast<std::size_t> (numSamples), fill)) {}

        // Builds a fresh pointer vector on each call. In render below it lives until the end of
        // the full expression that calls slicer.render.
        std::vector<float*> pointers()
        {
            std::vector<float*> result;
            for (auto& c : channels)
                result.push_back (c.data());
            return result;
        }

        float at (int ch, int i) const { return channels[static_cast<std::size_t> (ch)][static_cast<std::size_t> (i)]; }
    };

    Rendered render (StutterSlicer& slicer, int channelCount, int numSamples)
    {
        Rendered out (channelCount, numSamples);
        slicer.render (out.pointers().data(), channelCount, numSamples);
        return out;
    }

    // This is the envelope shape the tests expect: 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1. For
    // example, 0.5 - 0.5 cos(pi/4) ≈ 0.146 at t = 0.25.
    float raisedCosine (float t) { return 0.5f - 0.5f * std::cos (3.1415927f * t); }
}

TEST (StutterSlicer, PrepareLeavesItIdle)
{
    StutterSlicer slicer;
    slicer.prepare (2, 32);

    EXPECT_EQ (slicer.numChannels, 2);
    EXPECT_EQ (slicer.capacity, 32);
    EXPECT_FALSE (slicer.active);
    EXPECT_EQ (slicer.sliceLen, 0);
    EXPECT_EQ (slicer.playLen, 0);
    EXPECT_EQ (slicer.fadeLen, 0);
    EXPECT_EQ (slicer.playPos, 0);

    // An idle slicer still writes every output sample, as exact zeros over the fill of 7.
    const auto out = render (slicer, 2, 8);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE (sameBits (out.at (ch, i), 0.0f));
}

TEST (StutterSlicer, WorkedExampleOfLoopJointsAndEnvelope)
{
    const auto history = makeHistory (8);

    // Rendering in one go or in uneven pieces must give the same samples.
    const std::vector<std::vector<int>> splits = { { 24 }, { 5, 7, 12 }, std::vector<int> (24, 1) };
    for (const auto& split : splits)
    {
        StutterSlicer slicer;
        slicer.prepare (2, 64);
        // The slice is positions 0 to 7, with fade 2 (under 8 / 2 and 20 / 2, so it stands) and 20
        // samples of play. The period is 8 - 2 = 6.
        slicer.start (history, 8, 8, 20, 2);
        ASSERT_TRUE (slicer.active);
        ASSERT_EQ (slicer.fadeLen, 2);

        std::vector<std::vector<float>> out (2);
        for (int n : split)
        {
            const auto piece = render (slicer, 2, n);
            for (int ch = 0; ch < 2; ++ch)
                out[static_cast<std::size_t> (ch)].insert (out[static_cast<std::size_t> (ch)].end(),
                    piece.channels[static_cast<std::size_t> (ch)].begin(), piece.channels[static_cast<std::size_t> (ch)].end());
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto s = [ch] (int j) { return historyValue (ch, j); };
            // At a joint, the tail of one pass (index 7, weight 0.5) overlaps the head of the next
            // (index 1, weight 0.5). For channel 0 that is 0.5 × 2 + 0.5 × 8 = 5, recurring at
            // outputs 7, 13 and 19.
            const float joint = 0.5f * s (1) + 0.5f * s (7);
            // Outputs 0 and 1 are the first head with weights 0 and 0.5 and no earlier tail.
            // Outputs 6 and 12 pair index 6 (weight 1) with the next head at weight 0, hence plain
            // s(6).
            const float loop[] = { 0.0f, 0.5f * s (1), s (2), s (3), s (4), s (5), s (6), joint,
                                   s (2), s (3), s (4), s (5), s (6), joint,
                                   s (2), s (3), s (4), s (5), s (6), joint };
            const auto& channel = out[static_cast<std::size_t> (ch)];

            EXPECT_FLOAT_EQ (channel[0], 0.0f); // the head rises from a weight of exactly 0
            for (int p = 1; p < 19; ++p)
                EXPECT_FLOAT_EQ (channel[static_cast<std::size_t> (p)], loop[p]) << "channel " << ch << ", position " << p;
            // At output 19 one sample of play remains, so the envelope raisedCosine(1 / 2) = 0.5
            // scales the joint.
            EXPECT_FLOAT_EQ (channel[19], 0.5f * joint) << "channel " << ch;
            // Play ends at 20, so outputs 20 to 23 are exact zeros.
            for (std::size_t p = 20; p < 24; ++p)
                EXPECT_TRUE (sameBits (channel[p], 0.0f)) << "channel " << ch << ", position " << p;
        }
    }
}

TEST (StutterSlicer, StateAdvancesAndEndsAfterThePlayLength)
{
    const auto history = makeHistory (8);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    slicer.start (history, 8, 8, 20, 2);

    // 13 of 20 samples leaves 7. The next 7 reach playLen exactly and end the stutter, and later
    // renders leave playPos at 20.
    render (slicer, 2, 13);
    EXPECT_TRUE (slicer.active);
    EXPECT_EQ (slicer.playPos, 13);
    EXPECT_EQ (slicer.playLen - slicer.playPos, 7);

    render (slicer, 2, 7);
    EXPECT_FALSE (slicer.active);
    EXPECT_EQ (slicer.playPos, 20);

    render (slicer, 2, 5);
    EXPECT_FALSE (slicer.active);
    EXPECT_EQ (slicer.playPos, 20);
}

TEST (StutterSlicer, CrossfadeWeightUsesTheCurrentSlice)
{
    const auto history = makeHistory (8);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    slicer.start (history, 8, 8, 20, 2);

    // The weight is a / fadeLen for the first fadeLen indices, (sliceLen - a) / fadeLen for the
    // last fadeLen, and 1 between. For a = 7 that is (8 - 7) / 2 = 0.5, and for a = 6 it is (8 -
    // 6) / 2 = 1.
    const float expected[] = { 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f };
    for (int a = 0; a < 8; ++a)
        EXPECT_FLOAT_EQ (slicer.crossfadeWeight (a), expected[a]) << a;
}

TEST (StutterSlicer, SliceBeginningBeforePositionZeroIsSilent)
{
    const auto history = makeHistory (4);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    // End 4 with a slice of 8 asks for positions -4 to 3, so buf indices 0 to 3 take the history's
    // silence before position 0.
    slicer.start (history, 4, 8, 16, 0);

    ASSERT_EQ (slicer.sliceLen, 8);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto& slice = slicer.buf[static_cast<std::size_t> (ch)];
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_TRUE (sameBits (slice[j], 0.0f)) << ch << ", " << j;
        for (int j = 4; j < 8; ++j)
            EXPECT_FLOAT_EQ (slice[static_cast<std::size_t> (j)], historyValue (ch, j - 4)) << ch << ", " << j;
    }
}

TEST (StutterSlicer, SliceEndsJustBeforeTheEndPosition)
{
    const auto history = makeHistory (100);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    // End 50 with a slice of 6 takes positions 44 to 49; position 50 itself is excluded.
    slicer.start (history, 50, 6, 12, 0);

    for (int j = 0; j < 6; ++j)
    {
        EXPECT_FLOAT_EQ (slicer.buf[0][static_cast<std::size_t> (j)], historyValue (0, 44 + j));
        EXPECT_FLOAT_EQ (slicer.buf[1][static_cast<std::size_t> (j)], historyValue (1, 44 + j));
    }
}

TEST (StutterSlicer, SliceIsLimitedToCapacity)
{
    const auto history = makeHistory (100);
    StutterSlicer slicer;
    slicer.prepare (2, 16);
    // A 40-sample slice asked of a 16-sample slicer keeps the latest 16 positions before end 100,
    // that is 84 to 99.
    slicer.start (history, 100, 40, 50, 0);

    EXPECT_EQ (slicer.sliceLen, 16);
    EXPECT_FLOAT_EQ (slicer.buf[0][0], historyValue (0, 84));
    EXPECT_FLOAT_EQ (slicer.buf[0][15], historyValue (0, 99));
}

TEST (StutterSlicer, EmptySliceLeavesItIdle)
{
    const auto history = makeHistory (16);
    for (int sliceLen : { 0, -3 })
    {
        StutterSlicer slicer;
        slicer.prepare (2, 64);
        slicer.start (history, 16, 8, 20, 2);
        // A second start with an empty or negative slice drops the running stutter and leaves
        // every length at 0.
        slicer.start (history, 16, sliceLen, 20, 2);

        EXPECT_FALSE (slicer.active) << sliceLen;
        EXPECT_EQ (slicer.sliceLen, 0);
        EXPECT_EQ (slicer.playLen, 0);
        EXPECT_EQ (slicer.fadeLen, 0);

        const auto out = render (slicer, 2, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (sameBits (out.at (0, i), 0.0f));
    }
}

TEST (StutterSlicer, SingleSampleSliceRepeatsWithoutEnvelope)
{
    const auto history = makeHistory (16);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    // A fade of 5 is cut to 0 by half of a one-sample slice (1 / 2 = 0). Position 9 therefore
    // repeats unweighted for six samples, then zeros follow.
    slicer.start (history, 10, 1, 6, 5);

    EXPECT_EQ (slicer.fadeLen, 0);
    const auto out = render (slicer, 2, 9);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE (sameBits (out.at (0, i), historyValue (0, 9))) << i;
        EXPECT_TRUE (sameBits (out.at (1, i), historyValue (1, 9))) << i;
    }
    for (int i = 6; i < 9; ++i)
        EXPECT_TRUE (sameBits (out.at (0, i), 0.0f)) << i;
}

TEST (StutterSlicer, ZeroPlayLengthCopiesTheSliceButStaysSilent)
{
    const auto history = makeHistory (16);
    for (int playLen : { 0, -10 })
    {
        StutterSlicer slicer;
        slicer.prepare (2, 64);
        // start still copies positions 12 to 15 into buf, but with no play length the slicer stays
        // inactive.
        slicer.start (history, 16, 4, playLen, 1);

        EXPECT_FALSE (slicer.active) << playLen;
        EXPECT_FLOAT_EQ (slicer.buf[0][0], historyValue (0, 12));
        EXPECT_FLOAT_EQ (slicer.buf[0][3], historyValue (0, 15));

        const auto out = render (slicer, 2, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (sameBits (out.at (1, i), 0.0f));
    }
}

TEST (StutterSlicer, FadeIsLimitedByHalfTheSliceAndHalfThePlay)
{
    const auto history = makeHistory (64);
    // Each expected fade is the smallest of the requested fade, slice / 2 and play / 2 in integer
    // division, floored at 0. For example, 10, 7, 8 gives min(8, 5, 3) = 3, and 11, 100, 9 gives
    // min(9, 5, 50) = 5.
    const struct { int slice; int play; int fade; int expected; } cases[] = {
        { 10,   6,  8, 3 },
        { 10, 100,  8, 5 },
        { 10,   7,  8, 3 },
        { 10,  20, -3, 0 },
        { 10,  20,  4, 4 },
        { 11, 100,  9, 5 },
        {  3,   1,  1, 0 },
    };
    for (const auto& c : cases)
    {
        StutterSlicer slicer;
        slicer.prepare (2, 64);
        slicer.start (history, 64, c.slice, c.play, c.fade);
        EXPECT_EQ (slicer.fadeLen, c.expected) << c.slice << ", " << c.play << ", " << c.fade;
        EXPECT_EQ (slicer.playLen, c.play);
    }
}

TEST (StutterSlicer, TailOfAStutterThenZeros)
{
    HistoryBuffer history;
    history.prepare (1, 64);
    const std::vector<float> ones (32, 1.0f);
    const float* pointers[] = { ones.data() };
    history.write (pointers, 1, 32);

    // A slice of ones with its joint crossfades summing to 1: past the first fade the
    // output is exactly the envelope.
    StutterSlicer slicer;
    slicer.prepare (1, 64);
    // The slice is ones from positions 16 to 31, with fade 4 and 50 samples of play. The first 40
    // samples leave 10 for the next render.
    slicer.start (history, 32, 16, 50, 4);
    render (slicer, 1, 40);
    ASSERT_EQ (slicer.playLen - slicer.playPos, 10);

    const auto out = render (slicer, 1, 64);
    EXPECT_FALSE (slicer.active);
    EXPECT_EQ (slicer.playPos, 50);

    for (int i = 0; i < 10; ++i)
    {
        const int remaining = 10 - i;
        // The envelope stays 1 until four samples remain, then follows raisedCosine(remaining /
        // 4): 1 with 4 left, down to about 0.146 on the last sample.
        const float envelope = remaining <= 4 ? raisedCosine (static_cast<float> (remaining) / 4.0f) : 1.0f;
        EXPECT_FLOAT_EQ (out.at (0, i), envelope) << i;
    }
    // The 64-sample render runs 54 samples past the end of play, and those come out as exact
    // zeros.
    for (int i = 10; i < 64; ++i)
        EXPECT_TRUE (sameBits (out.at (0, i), 0.0f)) << i;
}

TEST (StutterSlicer, FadeInRisesFromExactlyZero)
{
    HistoryBuffer history;
    history.prepare (1, 64);
    const std::vector<float> ones (32, 1.0f);
    const float* pointers[] = { ones.data() };
    history.write (pointers, 1, 32);

    StutterSlicer slicer;
    slicer.prepare (1, 64);
    slicer.start (history, 32, 16, 50, 4);
    const auto out = render (slicer, 1, 6);

    // Head weight q / 4 times envelope raisedCosine ((q + 1) / 4).
    EXPECT_TRUE (sameBits (out.at (0, 0), 0.0f));
    // q = 1 gives 0.25 × raisedCosine(0.5) = 0.125. At q = 4 both head weight and envelope have
    // reached 1, so the ones pass unchanged.
    for (int q = 1; q < 4; ++q)
        EXPECT_FLOAT_EQ (out.at (0, q), static_cast<float> (q) / 4.0f * raisedCosine (static_cast<float> (q + 1) / 4.0f)) << q;
    EXPECT_FLOAT_EQ (out.at (0, 4), 1.0f);
    EXPECT_FLOAT_EQ (out.at (0, 5), 1.0f);
}

TEST (StutterSlicer, ChannelsBeyondItsOwnGetZeros)
{
    const auto history = makeHistory (16);
    StutterSlicer slicer;
    slicer.prepare (1, 64);
    slicer.start (history, 16, 4, 8, 0);

    // With fade 0 the period is 4, so channel 0 cycles through positions 12 to 15. Channels 1 and
    // 2, beyond the slicer's one, are overwritten with 0.
    const auto out = render (slicer, 3, 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ (out.at (0, i), historyValue (0, 12 + i % 4)) << i;
        EXPECT_TRUE (sameBits (out.at (1, i), 0.0f)) << i;
        EXPECT_TRUE (sameBits (out.at (2, i), 0.0f)) << i;
    }
}

TEST (StutterSlicer, FewerOutputChannelsTouchOnlyThoseGiven)
{
    const auto history = makeHistory (16);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    slicer.start (history, 16, 4, 8, 0);

    Rendered out (2, 8);
    auto pointers = out.pointers();
    // Only one output pointer reaches a two-channel slicer, so channel 1 keeps its fill of 7.
    slicer.render (pointers.data(), 1, 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ (out.at (0, i), historyValue (0, 12 + i % 4)) << i;
        EXPECT_FLOAT_EQ (out.at (1, i), 7.0f) << i;
    }
}

TEST (StutterSlicer, NewStartReplacesARunningStutterAtOnce)
{
    const auto history = makeHistory (64);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    slicer.start (history, 64, 8, 100, 0);
    render (slicer, 2, 30);

    // Restarting mid-play sets playPos back to 0. With fade 0, the first output is already
    // position 16, unblended with the old stutter, and zeros follow from sample 10.
    slicer.start (history, 20, 4, 10, 0);
    EXPECT_EQ (slicer.playPos, 0);
    EXPECT_EQ (slicer.playLen, 10);
    EXPECT_TRUE (slicer.active);

    const auto out = render (slicer, 2, 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ (out.at (0, i), historyValue (0, 16 + i % 4)) << i;
    EXPECT_TRUE (sameBits (out.at (0, 10), 0.0f));
}

TEST (StutterSlicer, UnpreparedStartsStayIdle)
{
    const auto history = makeHistory (16);
    StutterSlicer slicer;
    // A start before any prepare leaves the slicer inactive, and render still writes 0 over the
    // fill.
    slicer.start (history, 16, 8, 20, 2);
    EXPECT_FALSE (slicer.active);

    Rendered out (2, 4);
    auto pointers = out.pointers();
    slicer.render (pointers.data(), 2, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (sameBits (out.at (1, i), 0.0f));
}

TEST (StutterSlicer, LongPlayKeepsTheLoopPeriod)
{
    const auto history = makeHistory (64);
    StutterSlicer slicer;
    slicer.prepare (2, 64);
    slicer.start (history, 64, 10, 20000, 3);

    const auto out = render (slicer, 1, 20000);
    // With fade 3 the period is 10 - 3 = 7. The checked span runs from 10 up to the last three
    // samples of play, so over 20000 samples a period off by even one sample would show.
    const int period = 10 - 3;
    // Away from the fade-in and fade-out the signal repeats exactly every period.
    for (int i = 10; i + period < 20000 - 3; ++i)
        ASSERT_TRUE (sameBits (out.at (0, i), out.at (0, i + period))) << i;
}

TEST (StutterSlicer, FlushedDenormalsNeverReachTheOutput)
{
#if ! SHARDVALE_TEST_HAS_MXCSR
    GTEST_SKIP() << "no MXCSR on this target";
#else
    // The assert confirms the input really holds subnormals, so the final check cannot pass by
    // default.
    const auto decaying = decayingIntoSubnormals (64);
    ASSERT_TRUE (containsSubnormal (decaying));

    const auto history = makeHistoryOf (decaying, 1, 128);

    for (int fade : { 0, 4 })
    {
        StutterSlicer slicer;
        slicer.prepare (1, 128);
        // A 40-sample slice ending at 64 takes positions 24 to 63 of the decay. Fade 0 plays it
        // unweighted, while fade 4 also runs it through the crossfade and envelope products.
        slicer.start (history, 64, 40, 200, fade);

        std::vector<float> out (200, 1.0f);
        float* outPointers[] = { out.data() };
        {
            // Only the render runs inside the ScopedFlushDenormals scope. The check after it
            // requires that none of the 200 outputs is subnormal.
            ScopedFlushDenormals flush;
            slicer.render (outPointers, 1, 200);
        }
        EXPECT_FALSE (containsSubnormal (out)) << "fade " << fade;
    }
#endif
}
