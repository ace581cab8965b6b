/*
 * Checks HistoryBuffer through its public fields and calls. prepare sets the channel count and a
 * ring capacity of at least one sample, and resets written. write appends a block at absolute
 * positions, counted by written. sampleAt and read return a stored sample only for a prepared
 * channel and a position in the window [written - capacity, written); everywhere else they return
 * silence. The cases cover mono input spread to both channels, surplus or missing input channels,
 * empty and negative blocks, ring overwrite, non-finite input, and agreement between the range
 * read and the per-sample read.
 */
#include "HistoryBuffer.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
    // Writes `count` samples per channel where sample t of channel ch is value (ch, t),
    // t being the absolute position the sample will get.
    template <typename ValueOf>
    void writeBlock (HistoryBuffer& history, int channelCount, int count, ValueOf value)
    {
        // Each channel gets its own vector, so pointers can collect one base pointer per channel,
        // the shape write takes.
        std::vector<std::vector<float>> data (static_cast<std::size_t> (channelCount));
        std::vector<const float*> pointers;
        for (int ch = 0; ch < channelCount; ++ch)
        {
            auto& channel = data[static_cast<std::size_t> (ch)];
            // Values are keyed on history.written + i, so successive calls keep numbering by
            // absolute position, and the value written at t is the one sampleAt(ch, t) should
            // return.
            for (int i = 0; i < count; ++i)
                channel.push_back (value (ch, history.written + i));
            pointers.push_back (channel.data());
        }
        history.write (pointers.data(), channelCount, count);
    }

    // The value is t + 1, with the sign set by the channel, so every held sample is nonzero and
    // the two channels differ. A read of 0 can then only mean silence; for example, channel 1 at
    // position 2 holds -3.
    float positionValue (int ch, std::int64_t t) { return static_cast<float> (t + 1) * (ch == 0 ? 1.0f : -1.0f); }
}

TEST (HistoryBuffer, FreshlyPreparedReadsSilenceEverywhere)
{
    HistoryBuffer history;
    history.prepare (2, 16);

    EXPECT_EQ (history.numChannels, 2);
    EXPECT_EQ (history.capacity, 16);
    EXPECT_EQ (history.written, 0);
    // The loops reach past both ends. Channels -1 and 2 are outside the two prepared, and with
    // written at 0 every position from -5 to 39 is unheld, so each must read 0.
    for (int ch = -1; ch <= 2; ++ch)
        for (std::int64_t t = -5; t < 40; ++t)
            EXPECT_TRUE (sameBits (history.sampleAt (ch, t), 0.0f)) << ch << ", " << t;
}

TEST (HistoryBuffer, CapacityIsAtLeastOneSample)
{
    HistoryBuffer history;
    history.prepare (2, 0);
    EXPECT_EQ (history.capacity, 1);

    // Two samples go into a one-sample ring. Position 1 takes the only slot, so position 0 leaves
    // the window and reads 0.
    const float in[] = { 3.0f, 4.0f };
    const float* pointers[] = { in };
    history.write (pointers, 1, 2);
    EXPECT_FLOAT_EQ (history.sampleAt (0, 1), 4.0f);
    EXPECT_FLOAT_EQ (history.sampleAt (0, 0), 0.0f);
}

TEST (HistoryBuffer, MonoBlockFillsBothChannels)
{
    HistoryBuffer history;
    history.prepare (2, 64);

    const float in[] = { 0.1f, -0.2f, 0.3f, -0.4f };
    const float* pointers[] = { in };
    history.write (pointers, 1, 4);

    EXPECT_EQ (history.written, 4);
    for (int ch = 0; ch < 2; ++ch)
        for (int t = 0; t < 4; ++t)
            EXPECT_TRUE (sameBits (history.sampleAt (ch, t), in[t])) << ch << ", " << t;
    // Position 4 is one past written, so it reads silence although the ring has room for it.
    EXPECT_FLOAT_EQ (history.sampleAt (0, 4), 0.0f);
}

TEST (HistoryBuffer, StereoChannelsStaySeparateAndExtraInputsAreIgnored)
{
    HistoryBuffer history;
    history.prepare (2, 64);
    // Three input channels go into a two-channel history. The third input (20 + t) is dropped, and
    // channel 2 reads 0 because it was never prepared.
    writeBlock (history, 3, 5, [] (int ch, std::int64_t t) { return static_cast<float> (10 * ch) + static_cast<float> (t); });

    for (int t = 0; t < 5; ++t)
    {
        EXPECT_FLOAT_EQ (history.sampleAt (0, t), static_cast<float> (t));
        EXPECT_FLOAT_EQ (history.sampleAt (1, t), 10.0f + static_cast<float> (t));
        EXPECT_FLOAT_EQ (history.sampleAt (2, t), 0.0f);
    }
}

TEST (HistoryBuffer, WriteWithoutInputChannelsStoresSilence)
{
    HistoryBuffer history;
    history.prepare (2, 4);
    writeBlock (history, 2, 4, [] (int, std::int64_t) { return 1.0f; });

    // Every ring slot now holds 1; a channel-less block must overwrite three of them.
    history.write (nullptr, 0, 3);

    // With written at 7 and capacity 4, the window is positions 3 to 6. Position 3 keeps its 1,
    // and the silent block fills 4 to 6.
    EXPECT_EQ (history.written, 7);
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_FLOAT_EQ (history.sampleAt (ch, 3), 1.0f);
        for (int t = 4; t < 7; ++t)
            EXPECT_TRUE (sameBits (history.sampleAt (ch, t), 0.0f)) << ch << ", " << t;
    }
}

TEST (HistoryBuffer, EmptyBlocksChangeNothing)
{
    HistoryBuffer history;
    history.prepare (2, 8);
    writeBlock (history, 2, 3, positionValue);

    // Zero and negative counts with a null pointer array leave written at 3 and the held samples
    // unchanged.
    history.write (nullptr, 2, 0);
    history.write (nullptr, 2, -5);

    EXPECT_EQ (history.written, 3);
    EXPECT_FLOAT_EQ (history.sampleAt (0, 2), 3.0f);
}

TEST (HistoryBuffer, OverwrittenPositionsReadAsSilence)
{
    HistoryBuffer history;
    history.prepare (2, 4);
    writeBlock (history, 2, 6, positionValue);

    EXPECT_EQ (history.written, 6);
    // Positions 0 and 1 share ring slots with 4 and 5, which now hold 5 and 6.
    EXPECT_FLOAT_EQ (history.sampleAt (0, 0), 0.0f);
    EXPECT_FLOAT_EQ (history.sampleAt (0, 1), 0.0f);
    for (int t = 2; t < 6; ++t)
    {
        EXPECT_FLOAT_EQ (history.sampleAt (0, t), positionValue (0, t)) << t;
        EXPECT_FLOAT_EQ (history.sampleAt (1, t), positionValue (1, t)) << t;
    }
    EXPECT_FLOAT_EQ (history.sampleAt (0, 6), 0.0f);
}

TEST (HistoryBuffer, StoresFiniteValuesBitForBitAndReadsTheRestAsSilence)
{
    HistoryBuffer history;
    history.prepare (1, 8);

    constexpr auto inf = std::numeric_limits<float>::infinity();
    // -0.0, the smallest subnormal and both float maxima are finite and must come back with their
    // exact bits. -inf, inf and NaN must come back as +0.0.
    const float in[] = { -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(), -inf, inf, std::numeric_limits<float>::quiet_NaN(), 0.25f };
    const float expected[] = { -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(), 0.0f, 0.0f, 0.0f, 0.25f };
    const float* pointers[] = { in };
    history.write (pointers, 1, 8);

    // A capture repeats what it reads (the freeze loop for as long as it is held), so a NaN
    // or infinity from upstream must not come back out of either read.
    float range[8] = {};
    // A range read over all eight samples must apply the same replacement as sampleAt.
    history.read (0, 0, 8, range);

    for (int t = 0; t < 8; ++t)
    {
        EXPECT_TRUE (sameBits (history.sampleAt (0, t), expected[t])) << t;
        EXPECT_TRUE (sameBits (range[t], expected[t])) << t;
    }
}

TEST (HistoryBuffer, PrepareStartsAfresh)
{
    HistoryBuffer history;
    history.prepare (2, 8);
    writeBlock (history, 2, 5, positionValue);

    // A second prepare resets written to 0. The mono write then fills both channels at position 0,
    // and position 1, which held 2 before, now lies past written and reads 0.
    history.prepare (2, 8);
    EXPECT_EQ (history.written, 0);
    writeBlock (history, 1, 1, [] (int, std::int64_t) { return 9.0f; });
    EXPECT_FLOAT_EQ (history.sampleAt (1, 0), 9.0f);
    EXPECT_FLOAT_EQ (history.sampleAt (0, 1), 0.0f);
}

TEST (HistoryBuffer, RangeReadMatchesTheSampleRule)
{
    HistoryBuffer history;
    history.prepare (2, 10);

    // Blocks of odd sizes so the ring wraps at different offsets; after each, compare every
    // window that straddles the held range against the per-sample rule.
    for (int block : { 3, 7, 1, 12, 5 })
    {
        // After each block the totals of written are 3, 10, 11, 23 and 28. From the fourth block
        // on, the ten-slot ring has wrapped and only the last ten positions are held.
        writeBlock (history, 2, block, positionValue);

        for (int ch = -1; ch <= 2; ++ch)
            for (std::int64_t from = -4; from <= history.written + 2; ++from)
                for (int count : { 1, 3, 10, 17 })
                {
                    // Each destination starts at 123, so an entry that read leaves unwritten
                    // cannot pass for silence. Counts of 10 and 17 span the whole ring and run
                    // past written.
                    std::vector<float> dest (static_cast<std::size_t> (count), 123.0f);
                    history.read (ch, from, count, dest.data());
                    for (int j = 0; j < count; ++j)
                        ASSERT_TRUE (sameBits (dest[static_cast<std::size_t> (j)], history.sampleAt (ch, from + j)))
                            << "channel " << ch << ", from " << from << ", count " << count << ", j " << j;
                }
    }
}

TEST (HistoryBuffer, RangeReadOfNothingWritesNothing)
{
    HistoryBuffer history;
    history.prepare (2, 10);
    // dest starts at 5 and must keep that value, because zero and negative counts write nothing,
    // not even the first element.
    float dest = 5.0f;
    history.read (0, 0, 0, &dest);
    history.read (0, 0, -3, &dest);
    EXPECT_FLOAT_EQ (dest, 5.0f);
}
