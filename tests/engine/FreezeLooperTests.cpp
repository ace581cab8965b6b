/*
 * Tests a looper that copies a stretch of history, ending at a given position, into its own
 * per-channel buffer and repeats it. It blends the loop's end into its start over a crossfade, and
 * raises or lowers its level along a raised-cosine gain ramp. capture() needs prepare() first; it
 * clamps the requested loop, fade and ramp, sets on and playing and restarts the position, and
 * render() writes every output channel it is given. Clearing on starts the fade-out, and playing
 * falls once the gain reaches 0, after which the output is silent. Expected samples come from
 * historyValue (channel, index).
 */
#include "FreezeLooper.h"

#include "EngineTestSupport.h"
#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
    // Outputs start filled with 7, so a sample the looper fails to write stands out; channelCount
    // may exceed the looper's own.
    std::vector<std::vector<float>> render (FreezeLooper& looper, int channelCount, int numSamples, float fill = 7.0f)
    {
        std::vector<std::vector<float>> out (static_cast<std::size_t> (channelCount),
                                             std::vector<float> (static_cast<std::size_t> (numSamples), fill));
        std::vector<float*> pointers;
        for (auto& c : out)
            pointers.push_back (c.data());
        looper.render (pointers.data(), channelCount, numSamples);
        return out;
    }

    std::vector<float> renderMono (FreezeLooper& looper, int numSamples)
    {
        return render (looper, 1, numSamples)[0];
    }

    // Rises from 0 at t = 0 through 0.5 at t = 0.5 to 1 at t = 1, the shape the gain ramp follows.
    float raisedCosine (float t) { return 0.5f - 0.5f * std::cos (3.1415927f * t); }
}

TEST (FreezeLooper, PrepareLeavesItSilent)
{
    FreezeLooper looper;
    looper.prepare (2, 100);

    EXPECT_EQ (looper.numChannels, 2);
    EXPECT_EQ (looper.capacity, 100);
    EXPECT_FALSE (looper.on);
    EXPECT_FALSE (looper.playing);
    EXPECT_FLOAT_EQ (looper.gain, 0.0f);
    // Before any capture, the gain moves 0.02 per sample, a ramp of 50 samples.
    EXPECT_FLOAT_EQ (looper.gainStep, 0.02f);

    const auto out = render (looper, 2, 4);
    for (const auto& channel : out)
        for (float v : channel)
            EXPECT_TRUE (sameBits (v, 0.0f));
}

TEST (FreezeLooper, CaptureTakesTheStretchBeforeTheEndPosition)
{
    const auto history = makeHistory (300);
    FreezeLooper looper;
    looper.prepare (2, 1000);
    // End 250, loop 100, fade 10, ramp 4.
    looper.capture (history, 250, 100, 10, 4);

    EXPECT_TRUE (looper.on);
    EXPECT_TRUE (looper.playing);
    EXPECT_EQ (looper.loopLen, 100);
    EXPECT_EQ (looper.loopFade, 10);
    EXPECT_EQ (looper.playPos, 0);
    // One over the four-sample ramp.
    EXPECT_FLOAT_EQ (looper.gainStep, 0.25f);
    for (int j = 0; j < 100; ++j)
    {
        // A 100-sample loop ending at 250 holds history 150 to 249.
        EXPECT_FLOAT_EQ (looper.buf[0][static_cast<std::size_t> (j)], historyValue (0, 150 + j)) << j;
        EXPECT_FLOAT_EQ (looper.buf[1][static_cast<std::size_t> (j)], historyValue (1, 150 + j)) << j;
    }
}

TEST (FreezeLooper, CaptureReachingBeforeTheHistoryGetsSilence)
{
    const auto history = makeHistory (5);
    FreezeLooper looper;
    looper.prepare (2, 100);
    // Ending at 5, a loop of 8 reaches back to -3, so the first three places are silence and
    // history 0 to 4 follows.
    looper.capture (history, 5, 8, 0, 1);

    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_TRUE (sameBits (looper.buf[0][j], 0.0f)) << j;
    for (int j = 3; j < 8; ++j)
        EXPECT_FLOAT_EQ (looper.buf[0][static_cast<std::size_t> (j)], historyValue (0, j - 3)) << j;
}

TEST (FreezeLooper, LengthsAreClamped)
{
    const auto history = makeHistory (300);
    // The loop is limited to the capacity (500 becomes 200). The fade is limited to half the loop,
    // rounded down, and at least 0 (80 of 100 becomes 50, 100 of 41 becomes 20, 5 of 1 becomes 0).
    // gainStep is one over the ramp, or 1 when the ramp is 0 or below.
    const struct { int capacity; int loop; int fade; int ramp; int loopLen; int loopFade; float gainStep; } cases[] = {
        { 200, 100,  80,  4, 100, 50, 0.25f },
        { 200,   1,   5,  4,   1,  0, 0.25f },
        { 200, 500,  30, 10, 200, 30, 0.1f },
        { 200,  40,  -5,  0,  40,  0, 1.0f },
        { 200,  41, 100, -7,  41, 20, 1.0f },
    };
    for (const auto& c : cases)
    {
        FreezeLooper looper;
        looper.prepare (2, c.capacity);
        looper.capture (history, 300, c.loop, c.fade, c.ramp);
        EXPECT_EQ (looper.loopLen, c.loopLen) << c.loop;
        EXPECT_EQ (looper.loopFade, c.loopFade) << c.loop;
        EXPECT_FLOAT_EQ (looper.gainStep, c.gainStep) << c.loop;
    }
}

TEST (FreezeLooper, EmptyCaptureResets)
{
    const auto history = makeHistory (300);
    for (int loopLen : { 0, -4 })
    {
        FreezeLooper looper;
        looper.prepare (2, 200);
        looper.capture (history, 300, 100, 10, 4);
        // Rendering first leaves the looper mid-play, so the reset has a position and a gain to
        // undo.
        render (looper, 2, 10);

        // A loop length of zero or below returns the looper to its prepared state, with the
        // default step of 0.02.
        looper.capture (history, 300, loopLen, 10, 4);
        EXPECT_FALSE (looper.on);
        EXPECT_FALSE (looper.playing);
        EXPECT_EQ (looper.loopLen, 0);
        EXPECT_EQ (looper.loopFade, 0);
        EXPECT_EQ (looper.playPos, 0);
        EXPECT_FLOAT_EQ (looper.gain, 0.0f);
        EXPECT_FLOAT_EQ (looper.gainStep, 0.02f);

        const auto out = render (looper, 2, 6);
        for (float v : out[0])
            EXPECT_TRUE (sameBits (v, 0.0f));
        EXPECT_FALSE (looper.playing);
    }
}

TEST (FreezeLooper, SingleSampleLoopRepeatsThatSample)
{
    const auto history = makeHistory (10);
    FreezeLooper looper;
    looper.prepare (2, 100);
    looper.capture (history, 10, 1, 3, 1);
    // Half of a one-sample loop is 0, so there is no crossfade.
    ASSERT_EQ (looper.loopFade, 0);

    // The first sample is at gain 0; the ramp of one sample is full from the second on.
    const auto out = render (looper, 2, 50);
    EXPECT_TRUE (sameBits (out[0][0], 0.0f));
    for (std::size_t i = 1; i < 50; ++i)
    {
        EXPECT_TRUE (sameBits (out[0][i], historyValue (0, 9))) << i;
        EXPECT_TRUE (sameBits (out[1][i], historyValue (1, 9))) << i;
    }
}

TEST (FreezeLooper, LoopJointsMatchTheStutterReading)
{
    const auto history = makeHistory (8);
    FreezeLooper looper;
    looper.prepare (2, 64);
    looper.capture (history, 8, 8, 2, 1);

    // Loop 8, fade 2, ramp 1.
    const auto out = renderMono (looper, 20);
    const auto s = [] (int j) { return historyValue (0, j); };
    const float joint = 0.5f * s (1) + 0.5f * s (7);
    // The first pass plays positions 0 to 7 scaled by crossfadeWeight, with position 0 also at
    // gain 0. At 7 it mixes s(7) with s(1) half and half, and later passes start at 2, so the loop
    // repeats every 8 - 2 = 6 samples.
    const float loop[] = { 0.0f, 0.5f * s (1), s (2), s (3), s (4), s (5), s (6), joint,
                           s (2), s (3), s (4), s (5), s (6), joint };
    for (std::size_t p = 0; p < std::size (loop); ++p)
        EXPECT_FLOAT_EQ (out[p], loop[p]) << p;

    const float weights[] = { 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f };
    for (int a = 0; a < 8; ++a)
        EXPECT_FLOAT_EQ (looper.crossfadeWeight (a), weights[a]) << a;
}

TEST (FreezeLooper, FadeInFollowsARaisedCosine)
{
    const auto history = makeHistoryOf (std::vector<float> (64, 1.0f));
    FreezeLooper looper;
    looper.prepare (2, 64);
    // With history all ones and no fade, the output is the gain curve alone, and a ramp of 4 moves
    // the gain 0.25 per sample.
    looper.capture (history, 64, 8, 0, 4);

    const auto out = renderMono (looper, 6);
    // Each sample uses the gain before it steps: raisedCosine of 0, 0.25, 0.5 and 0.75, then 1.
    EXPECT_TRUE (sameBits (out[0], 0.0f));
    EXPECT_NEAR (out[1], 0.14644662f, 1.0e-6f);
    EXPECT_NEAR (out[2], 0.5f, 1.0e-6f);
    EXPECT_NEAR (out[3], 0.85355338f, 1.0e-6f);
    EXPECT_TRUE (sameBits (out[4], 1.0f));
    EXPECT_TRUE (sameBits (out[5], 1.0f));
}

TEST (FreezeLooper, FadeOutEndsPlaybackWhenSilent)
{
    const auto history = makeHistoryOf (std::vector<float> (64, 1.0f));
    FreezeLooper looper;
    looper.prepare (2, 64);
    looper.capture (history, 64, 8, 0, 4);
    renderMono (looper, 10);
    // Ten samples are well past the four-sample ramp.
    ASSERT_FLOAT_EQ (looper.gain, 1.0f);

    // Clearing on starts the fade-out at the next render.
    looper.on = false;
    const auto out = renderMono (looper, 4);
    // The same curve in reverse, starting from the full gain of 1.
    EXPECT_TRUE (sameBits (out[0], 1.0f));
    EXPECT_NEAR (out[1], 0.85355338f, 1.0e-6f);
    EXPECT_NEAR (out[2], 0.5f, 1.0e-6f);
    EXPECT_NEAR (out[3], 0.14644662f, 1.0e-6f);
    EXPECT_TRUE (sameBits (looper.gain, 0.0f));
    EXPECT_FALSE (looper.playing);

    const auto after = renderMono (looper, 3);
    for (float v : after)
        EXPECT_TRUE (sameBits (v, 0.0f));
    // The position moved over the 14 sounding samples (10 + 4), and the silent ones leave it
    // alone.
    EXPECT_EQ (looper.playPos, 14);
}

TEST (FreezeLooper, CaptureDuringFadeOutKeepsTheLevel)
{
    const auto history = makeHistory (200);
    FreezeLooper looper;
    looper.prepare (2, 64);
    looper.capture (history, 100, 8, 0, 4);
    renderMono (looper, 10);
    looper.on = false;
    // Two fade-out steps bring the gain from 1 to 0.5 while still playing.
    renderMono (looper, 2);
    ASSERT_FLOAT_EQ (looper.gain, 0.5f);
    ASSERT_TRUE (looper.playing);

    // A new four-sample loop ending at 200, captured in the middle of the fade.
    looper.capture (history, 200, 4, 0, 4);
    EXPECT_FLOAT_EQ (looper.gain, 0.5f);
    EXPECT_TRUE (looper.on);
    EXPECT_EQ (looper.playPos, 0);

    // New content at once, level rising again from where it was.
    const auto out = renderMono (looper, 4);
    // Gain 0.5 for the first sample, 0.75 after one step of 0.25, then 1 from the third sample on.
    EXPECT_FLOAT_EQ (out[0], historyValue (0, 196) * raisedCosine (0.5f));
    EXPECT_FLOAT_EQ (out[1], historyValue (0, 197) * raisedCosine (0.75f));
    EXPECT_FLOAT_EQ (out[2], historyValue (0, 198));
    EXPECT_FLOAT_EQ (out[3], historyValue (0, 199));
}

TEST (FreezeLooper, CaptureFromSilenceStartsAtZeroGain)
{
    const auto history = makeHistoryOf (std::vector<float> (64, 1.0f));
    FreezeLooper looper;
    looper.prepare (2, 64);
    // A leftover gain with nothing playing.
    looper.gain = 0.7f;

    looper.capture (history, 64, 8, 0, 4);
    // A capture while not playing starts the level from 0.
    EXPECT_TRUE (sameBits (looper.gain, 0.0f));
    EXPECT_TRUE (sameBits (renderMono (looper, 1)[0], 0.0f));
}

TEST (FreezeLooper, NeverEndsWhileOn)
{
    const auto history = makeHistory (100);
    FreezeLooper looper;
    looper.prepare (2, 64);
    looper.capture (history, 100, 30, 5, 8);

    const auto first = renderMono (looper, 60);
    // A loop of 30 with a fade of 5 repeats every 25 samples, as in the joint test.
    const int period = 30 - 5;
    for (int block = 0; block < 50; ++block)
    {
        const auto out = renderMono (looper, 4096);
        ASSERT_TRUE (looper.playing);
        ASSERT_TRUE (looper.on);
        // Every later sample repeats the first rendering's second pass, one period apart.
        const std::int64_t blockStart = 60 + std::int64_t { block } * 4096;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            const auto p = blockStart + static_cast<std::int64_t> (i);
            // Maps position p onto the first rendering's second pass, samples 25 to 49, which lie
            // past the fade-in.
            const auto reference = static_cast<std::size_t> (period + p % period);
            ASSERT_TRUE (sameBits (out[i], first[reference])) << "position " << p;
        }
    }
}

TEST (FreezeLooper, ChannelsBeyondItsOwnGetZeros)
{
    const auto history = makeHistory (16);
    FreezeLooper looper;
    looper.prepare (1, 64);
    looper.capture (history, 16, 4, 0, 1);

    // Prepared for one channel but handed three: channel 0 loops history 12 to 15, and the other
    // two are overwritten with zeros instead of keeping the fill.
    const auto out = render (looper, 3, 8);
    // Sample 0 is skipped because the gain is still 0 there.
    for (std::size_t i = 1; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ (out[0][i], historyValue (0, 12 + static_cast<int> (i % 4))) << i;
        EXPECT_TRUE (sameBits (out[1][i], 0.0f)) << i;
        EXPECT_TRUE (sameBits (out[2][i], 0.0f)) << i;
    }
}

TEST (FreezeLooper, UnpreparedCaptureResetsAndRendersZeros)
{
    const auto history = makeHistory (16);
    FreezeLooper looper;
    // Without prepare there is no buffer to fill, so the capture resets instead of starting.
    looper.capture (history, 16, 8, 2, 4);
    EXPECT_FALSE (looper.playing);

    const auto out = render (looper, 2, 4);
    // Zeros overwrite the fill of 7.
    for (float v : out[1])
        EXPECT_TRUE (sameBits (v, 0.0f));
}

TEST (FreezeLooper, FlushedDenormalsNeverReachTheOutput)
{
#if ! SHARDVALE_TEST_HAS_MXCSR
    GTEST_SKIP() << "no MXCSR on this target";
#else
    const auto decaying = decayingIntoSubnormals (64);
    ASSERT_TRUE (containsSubnormal (decaying));

    const auto history = makeHistoryOf (decaying, 1, 128);

    for (int fade : { 0, 4 })
    {
        FreezeLooper looper;
        looper.prepare (1, 128);
        // Loops the last 40 samples of a signal that decays through the subnormals, both with and
        // without a crossfade.
        looper.capture (history, 64, 40, fade, 3);

        // Held, then faded out and silent.
        std::vector<float> held (200, 1.0f), released (300, 1.0f);
        // Outputs start at 1, so only values the looper writes could be subnormal.
        float* heldPointers[] = { held.data() };
        float* releasedPointers[] = { released.data() };
        {
            // The flush covers both renders: the held one and the fade-out.
            ScopedFlushDenormals flush;
            looper.render (heldPointers, 1, 200);
            looper.on = false;
            looper.render (releasedPointers, 1, 300);
        }
        EXPECT_FALSE (containsSubnormal (held)) << "fade " << fade;
        EXPECT_FALSE (containsSubnormal (released)) << "fade " << fade;
    }
#endif
}
