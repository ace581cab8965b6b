/*
 * Pins the small pure functions of GlitchMath: the splitmix64 hash and its 24-bit unit values, the
 * rate table, the per-step trigger decision, parameter scaling, the equal-power crossfade, ramps,
 * the soft knee, crossfaded loop reading, and the stutter and freeze lengths derived from the
 * tempo. Most tests are tables of worked cases, including NaN, infinities and values just past a
 * boundary, so each expected number records a rounding or clamping rule. The trigger tests fit
 * together: stepHash gives a 64-bit hash, its low 12 bits are the trigger draw, and the next 12
 * bits spread the threshold around the density. In the worked cases, a step fires exactly when the
 * draw is below the threshold.
 */
#include "GlitchMath.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

//==============================================================================
// splitmix64 and unit values

TEST (SplitMix64, MatchesThePublishedSequenceForStateZero)
{
    // The published generator adds the increment before mixing, so its k-th output from
    // state 0 is splitmix64 ((k - 1) * increment).
    const std::uint64_t expected[] = { 0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL,
                                       0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL };
    // Stepping the input by the increment reproduces the published generator's state sequence.
    std::uint64_t state = 0;
    for (auto value : expected)
    {
        EXPECT_EQ (splitmix64 (state), value);
        state += splitmixIncrement;
    }
}

TEST (SplitMix64, TwoStepsFromTheDefaultSeed)
{
    // This is the draw the character tests use for the default seed, which ties the two files
    // together.
    EXPECT_EQ (splitmix64 (splitmix64 (675309)), 0xad4854d2808ebc32ULL);
}

TEST (UnitValue, UsesOnlyTheTopTwentyFourBits)
{
    // unitValue scales the top 24 bits by 2^-24. Bits below bit 40 never count, bit 63 alone gives
    // 0.5, and bit 40 alone gives the smallest step.
    EXPECT_FLOAT_EQ (unitValue (0), 0.0f);
    EXPECT_FLOAT_EQ (unitValue (0x000000ffffffffffULL), 0.0f);
    EXPECT_FLOAT_EQ (unitValue (0x8000000000000000ULL), 0.5f);
    EXPECT_FLOAT_EQ (unitValue (0x0000010000000000ULL), 1.0f / 16777216.0f);

    // All ones gives 16777215 / 16777216, so no 64-bit input reaches 1.
    const float largest = unitValue (~std::uint64_t { 0 });
    EXPECT_TRUE (sameBits (largest, 1.0f - 1.0f / 16777216.0f));
    EXPECT_LT (largest, 1.0f);
}

//==============================================================================
// Rate table

TEST (DivisionToBeats, MapsEveryRateChoiceAndFallsBackToASixteenth)
{
    // Indices 0 to 6 map to 1, 1/2, 1/3, 1/4, 1/6, 1/8 and 1/16 of a beat. Any other index,
    // including both int extremes, falls back to 0.25.
    const struct { int index; double beats; } cases[] = {
        { 0, 1.0 }, { 1, 0.5 }, { 2, 1.0 / 3.0 }, { 3, 0.25 }, { 4, 1.0 / 6.0 }, { 5, 0.125 }, { 6, 0.0625 },
        { -1, 0.25 }, { 7, 0.25 }, { std::numeric_limits<int>::min(), 0.25 }, { std::numeric_limits<int>::max(), 0.25 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (divisionToBeats (c.index), c.beats) << "index " << c.index;
}

//==============================================================================
// Trigger decision

TEST (StepTrigger, DrawsComeFromTheLowTwoTwelveBitFields)
{
    // The trigger draw is bits 0 to 11 and the spread draw is bits 12 to 23, so each ranges from 0
    // to 4095.
    const std::uint64_t hash = 0xabcdef0123456789ULL;
    EXPECT_EQ (triggerDrawOf (hash), 0x789);
    EXPECT_EQ (spreadDrawOf (hash), 0x456);
}

TEST (StepTrigger, WorkedExampleForTheDefaultSeed)
{
    // Steps fire when the trigger draw is below the threshold. 1645 < 2525 and 296 < 2519 fire,
    // and 2467 just clears 2477. 3451 and 3811 stay above 1721 and 2108.
    const struct { std::int64_t step; int triggerDraw; int threshold; bool triggers; } cases[] = {
        { -1, 1645, 2525, true },
        {  0, 2467, 2477, true },
        {  1, 3451, 1721, false },
        {  2, 3811, 2108, false },
        {  3,  296, 2519, true },
    };
    for (const auto& c : cases)
    {
        const auto hash = stepHash (c.step, 675309u);
        EXPECT_EQ (triggerDrawOf (hash), c.triggerDraw) << "step " << c.step;
        EXPECT_EQ (stepThreshold (hash, 2048, 64), c.threshold) << "step " << c.step;
        EXPECT_EQ (stepTriggers (c.step, 675309u, 2048, 64), c.triggers) << "step " << c.step;
    }
}

TEST (StepTrigger, ThresholdSpreadRoundsDownAndClamps)
{
    // Hashes are built directly from a spread draw, with junk in the bits that must not count.
    const auto hashWithSpread = [] (int spread)
    {
        // The spread sits in bits 12 to 23, the trigger field is all ones, and junk fills bits 24
        // and up, so only the spread field can explain the result.
        return (static_cast<std::uint64_t> (spread) << 12) | 0xfffu | (0x5a5a5aULL << 24);
    };

    // The cases fit threshold = density + floor((spread - 2048) * variation / 256), clamped to
    // 0..4096. For example, spread 0 with variation 64 gives 2048 - 512 = 1536, and variation 256
    // makes the threshold equal the spread.
    const struct { int spread; int density; int variation; int threshold; } cases[] = {
        { 2048, 2048,  64, 2048 },
        { 2047, 2048,  64, 2047 },   // -64 / 256 rounds toward minus infinity
        { 2049, 2048,  64, 2048 },   // +64 / 256 rounds down to 0
        {    0, 2048,  64, 1536 },
        { 4095, 2048,  64, 2559 },   // 2047 * 64 / 256 = 511.75
        {    0,  100, 256,    0 },   // below the floor
        { 4095, 4000, 256, 4096 },   // above the ceiling
        { 4095, 4096,   0, 4096 },
        {    0,    0,   0,    0 },
        { 1000, 3000,   0, 3000 },   // no variation: the spread is ignored
        { 1234, 2048, 256, 1234 },   // full variation spreads the threshold evenly
        { 4095, 2048, 256, 4095 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stepThreshold (hashWithSpread (c.spread), c.density, c.variation), c.threshold)
            << "spread " << c.spread << ", density " << c.density << ", variation " << c.variation;
}

TEST (StepTrigger, DensityExtremesWithoutVariation)
{
    // Draws run from 0 to 4095. With no variation, density 4096 puts every draw below the
    // threshold and density 0 puts none there, whatever the seed or the sign of the step.
    for (std::uint32_t seed : { 0u, 1u, 675309u, 0xffffffffu })
    {
        for (std::int64_t step = -2000; step <= 2000; ++step)
        {
            ASSERT_TRUE (stepTriggers (step, seed, 4096, 0)) << "seed " << seed << ", step " << step;
            ASSERT_FALSE (stepTriggers (step, seed, 0, 0)) << "seed " << seed << ", step " << step;
        }
    }
}

TEST (StepTrigger, TriggerRateFollowsDensity)
{
    for (int density : { 512, 2048, 3584 })
    {
        int hits = 0;
        const int steps = 40000;
        for (std::int64_t step = 0; step < steps; ++step)
            hits += stepTriggers (step, 675309u, density, 0) ? 1 : 0;

        // Each density should fire density / 4096 of the time: 0.125, 0.5 and 0.875.
        EXPECT_NEAR (static_cast<double> (hits) / steps, density / 4096.0, 0.015) << "density " << density;
    }
}

TEST (StepTrigger, PatternDependsOnSeedAndIsRepeatable)
{
    const auto pattern = [] (std::uint32_t seed)
    {
        std::vector<bool> hits;
        // 128 steps that cross zero. Changing the seed by one, or using two different small seeds,
        // must change at least one step.
        for (std::int64_t step = -32; step < 96; ++step)
            hits.push_back (stepTriggers (step, seed, 2048, 64));
        return hits;
    };

    EXPECT_EQ (pattern (675309u), pattern (675309u));
    EXPECT_NE (pattern (675309u), pattern (675310u));
    EXPECT_NE (pattern (1u), pattern (2u));
}

TEST (StepTrigger, FarAwayStepsUseTheFullSixtyFourBits)
{
    // Steps that differ only above bit 31 must not collapse onto the same hash.
    EXPECT_NE (stepHash (5, 1u), stepHash (5 + (std::int64_t { 1 } << 32), 1u));
    // -1 and 0xffffffff share their low 32 bits, so this catches a hash that keeps only 32 bits of
    // the step.
    EXPECT_NE (stepHash (-1, 1u), stepHash (0xffffffffLL, 1u));
}

TEST (ParameterLevels, DensityAndVariationAreRoundedScaledClamps)
{
    // Density is value * 4096 and variation is value * 256, each rounded to nearest and clamped.
    // NaN is taken as 0 and infinity as the top.
    const struct { float value; int density; int variation; } cases[] = {
        { 0.5f,   2048, 128 },
        { 0.25f,  1024,  64 },
        { 0.0f,      0,   0 },
        { 1.0f,   4096, 256 },
        { -0.5f,     0,   0 },
        { 7.0f,   4096, 256 },
        { 0.1f,    410,  26 },   // 409.6 and 25.6 round up
        { 0.0001f,   0,   0 },   // 0.41 rounds down
        { std::numeric_limits<float>::quiet_NaN(), 0, 0 },
        { std::numeric_limits<float>::infinity(), 4096, 256 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (densityLevelOf (c.value), c.density) << "value " << c.value;
        EXPECT_EQ (variationLevelOf (c.value), c.variation) << "value " << c.value;
    }
}

//==============================================================================
// Crossfades, ramps, knee

TEST (EqualPower, EndPointsAreExact)
{
    // Any x at or below 0, including negative zero and minus infinity, must give exactly 1 dry and
    // 0 wet. Any x at or above 1 gives the reverse.
    for (float x : { 0.0f, -0.0f, -1.0f, -std::numeric_limits<float>::infinity() })
    {
        const auto g = equalPower (x);
        EXPECT_TRUE (sameBits (g.dry, 1.0f)) << x;
        EXPECT_TRUE (sameBits (g.wet, 0.0f)) << x;
    }
    for (float x : { 1.0f, 1.5f, std::numeric_limits<float>::infinity() })
    {
        const auto g = equalPower (x);
        EXPECT_TRUE (sameBits (g.dry, 0.0f)) << x;
        EXPECT_TRUE (sameBits (g.wet, 1.0f)) << x;
    }
}

TEST (EqualPower, KeepsPowerConstantBetweenTheEnds)
{
    // At the midpoint the gains are equal and their squares sum to 1, so each is about 0.7071 and
    // together they make about 1.4142.
    const auto half = equalPower (0.5f);
    EXPECT_FLOAT_EQ (half.dry, half.wet);
    EXPECT_NEAR (half.dry + half.wet, 1.4142135f, 1.0e-6f);

    for (float x = 0.01f; x < 1.0f; x += 0.01f)
    {
        const auto g = equalPower (x);
        EXPECT_NEAR (g.dry * g.dry + g.wet * g.wet, 1.0f, 1.0e-6f) << x;
    }

    // Just inside the ends the curve is already moving.
    EXPECT_GT (equalPower (1.0e-6f).wet, 0.0f);
    // 0.99999994 is the largest float below 1. Its dry gain must be tiny but still above zero.
    EXPECT_LT (equalPower (0.99999994f).dry, 1.0e-6f);
    EXPECT_GT (equalPower (0.99999994f).dry, 0.0f);
}

TEST (RampToward, StepsAndLandsExactlyOnTheTarget)
{
    // The value moves by step toward the target and is clamped there, so a step that would pass
    // the target lands on it exactly.
    const struct { float value; float target; float step; float expected; } cases[] = {
        { 0.0f,   1.0f, 0.25f, 0.25f },
        { 0.9f,   1.0f, 0.25f, 1.0f },   // would overshoot
        { 1.0f,   1.0f, 0.25f, 1.0f },
        { 1.0f,   0.0f, 0.25f, 0.75f },
        { 0.1f,   0.0f, 0.25f, 0.0f },   // would undershoot
        { -0.5f, -1.0f, 0.25f, -0.75f },
        { 0.5f,   0.5f, 0.0f,  0.5f },
        // A value that is no number any more can't step back: it takes the target at once.
        { std::numeric_limits<float>::quiet_NaN(),  0.3f, 0.25f, 0.3f },
        { std::numeric_limits<float>::infinity(),   0.3f, 0.25f, 0.3f },
        { -std::numeric_limits<float>::infinity(),  0.3f, 0.25f, 0.3f },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (sameBits (rampToward (c.value, c.target, c.step), c.expected))
            << c.value << " -> " << c.target << " by " << c.step;
}

TEST (RampToward, ReachesTheTargetAndStaysThere)
{
    // The count cap stops the loop if a ramp ever stalls. Step 0.3 takes four calls (0.3, 0.6,
    // 0.9, 1.0) against 1 / 0.3 = 3.33, inside the 1.5 tolerance. The other steps take about 220,
    // 240 and 441 calls.
    for (float step : { 1.0f / 220.0f, 1.0f / 240.0f, 0.3f, 1.0f / 441.0f })
    {
        float v = 0.0f;
        int count = 0;
        while (v < 1.0f && count < 100000)
        {
            const float next = rampToward (v, 1.0f, step);
            ASSERT_GT (next, v);
            ASSERT_LE (next, 1.0f);
            v = next;
            ++count;
        }
        EXPECT_TRUE (sameBits (v, 1.0f));
        EXPECT_NEAR (count, 1.0f / step, 1.5f) << "step " << step;
        EXPECT_TRUE (sameBits (rampToward (v, 1.0f, step), 1.0f));
    }
}

TEST (SoftKnee, LeavesTheNormalRangeAlone)
{
    // Inputs from -1 to 1 pass through bit for bit, including negative zero and the largest float
    // below 1.
    for (float y : { 0.0f, -0.0f, 0.5f, -0.75f, 1.0f, -1.0f, 0.99999994f })
        EXPECT_TRUE (sameBits (softKnee (y), y)) << y;
}

TEST (SoftKnee, BendsOversBelowTwo)
{
    // The expected values equal 1 + tanh(1) and -(1 + tanh(2)). An over of d beyond 1 comes out at
    // 1 + tanh(d), with the input's sign.
    EXPECT_NEAR (softKnee (2.0f), 1.7615942f, 1.0e-6f);
    EXPECT_NEAR (softKnee (-3.0f), -1.9640276f, 1.0e-6f);

    // Continuous at the knee, odd and monotonic (near 2 the float steps are too coarse
    // for every increment of the input to show).
    EXPECT_NEAR (softKnee (1.0001f), 1.0001f, 1.0e-6f);
    float previous = 1.0f;
    // In steps of 0.01 from just above the knee up to 8, the output must never fall, must stay
    // below 2, and must mirror exactly for negative input.
    for (float y = 1.01f; y < 8.0f; y += 0.01f)
    {
        const float bent = softKnee (y);
        ASSERT_GE (bent, previous) << y;
        if (y < 4.0f)
        {
            ASSERT_GT (bent, previous) << y;
        }
        ASSERT_LT (bent, 2.0f) << y;
        ASSERT_TRUE (sameBits (softKnee (-y), -bent)) << y;
        previous = bent;
    }
}

TEST (SoftKnee, NeverExceedsTwo)
{
    // In single precision tanh saturates to 1, so very large overs land on 2 itself.
    for (float y : { 8.0f, 20.0f, 1.0e6f, 3.0e38f, std::numeric_limits<float>::infinity() })
    {
        EXPECT_LE (softKnee (y), 2.0f) << y;
        EXPECT_GE (softKnee (-y), -2.0f) << y;
        // A hard clip at 1 would fail this bound, because large overs must come out near 2.
        EXPECT_GT (softKnee (y), 1.99f) << y;
    }
}

//==============================================================================
// Loop reading

TEST (LoopJointWeight, RisesHoldsAndFalls)
{
    // The cases fit weight = min(1, a / fade, (length - a) / fade). With length 8 and fade 2, a =
    // 1 gives 0.5 and a = 7 gives 1 / 2. Fade 0 gives 1 everywhere.
    const struct { int a; int length; int fade; float weight; } cases[] = {
        { 0, 8, 2, 0.0f }, { 1, 8, 2, 0.5f }, { 2, 8, 2, 1.0f }, { 5, 8, 2, 1.0f },
        { 6, 8, 2, 1.0f }, { 7, 8, 2, 0.5f },
        { 0, 5, 0, 1.0f }, { 4, 5, 0, 1.0f },
        { 1, 100, 3, 1.0f / 3.0f }, { 99, 100, 3, 1.0f / 3.0f }, { 98, 100, 3, 2.0f / 3.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (loopJointWeight (c.a, c.length, c.fade), c.weight)
            << "a " << c.a << ", length " << c.length << ", fade " << c.fade;
}

TEST (LoopSample, CrossfadesTailIntoHeadAtEveryJoint)
{
    // Powers of two make every sum unique, so a joint value shows exactly which two samples were
    // mixed.
    const float s[] = { 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 128.0f };
    const float joint = 0.5f * s[1] + 0.5f * s[7];
    // The first pass starts from silence, then half of s[1]. From position 2 on, the output
    // repeats every length - fade = 6 samples, and each joint mixes s[1] and s[7] at half weight.
    const float expected[] = { 0.0f, 0.5f * s[1], s[2], s[3], s[4], s[5], s[6], joint,
                               s[2], s[3], s[4], s[5], s[6], joint, s[2] };

    for (int p = 0; p < static_cast<int> (std::size (expected)); ++p)
        EXPECT_FLOAT_EQ (loopSample (s, p, 8, 2), expected[p]) << "position " << p;

    // Positions far beyond 32 bits keep the period of 6.
    const std::int64_t farPass = std::int64_t { 6 } * 1000000000000LL;
    // 6e12 is a multiple of 6, so farPass + 1 matches position 7 and farPass + 4 matches position
    // 10.
    EXPECT_FLOAT_EQ (loopSample (s, farPass + 1, 8, 2), joint);
    EXPECT_FLOAT_EQ (loopSample (s, farPass + 4, 8, 2), s[4]);
}

TEST (LoopSample, WithoutAUsableFadeRepeatsTheWholeLoop)
{
    const float s[] = { 1.0f, 2.0f, 3.0f, 4.0f };
    // Fade 0, a fade equal to the length, and a fade beyond it all fall back to s[p % 4]. For
    // example, 4000000000003 % 4 = 3.
    for (int fade : { 0, 4, 9 })
        for (std::int64_t p : { 0LL, 1LL, 3LL, 4LL, 7LL, 4000000000003LL })
            EXPECT_TRUE (sameBits (loopSample (s, p, 4, fade), s[p % 4])) << "fade " << fade << ", p " << p;

    // A one-sample loop returns its only sample at any position.
    const float single[] = { 0.75f };
    for (std::int64_t p : { 0LL, 1LL, 12345LL })
        EXPECT_TRUE (sameBits (loopSample (single, p, 1, 0), 0.75f));
}

TEST (LoopSample, HalfLengthFadeStillAlternatesHeadAndTail)
{
    // Period 2: the head rises 0, 0.5 while the tail falls 1, 0.5 from the second pass on.
    const float s[] = { 10.0f, 20.0f, 30.0f, 40.0f };
    // Position 1 is half of s[1], which is 10. Position 3 adds half of s[3], 20, to half of s[1],
    // 10.
    EXPECT_FLOAT_EQ (loopSample (s, 0, 4, 2), 0.0f);
    EXPECT_FLOAT_EQ (loopSample (s, 1, 4, 2), 10.0f);
    EXPECT_FLOAT_EQ (loopSample (s, 2, 4, 2), 30.0f);
    EXPECT_FLOAT_EQ (loopSample (s, 3, 4, 2), 10.0f + 20.0f);
}

//==============================================================================
// Lengths from the tempo grid

TEST (StutterLengths, SixteenthsAt120BpmAnd44100Hz)
{
    // 120 bpm at 44100 Hz is 22050 samples per beat, and a sixteenth is a quarter of that.
    const double samplesPerStep = 44100.0 * 60.0 / 120.0 * 0.25;
    ASSERT_DOUBLE_EQ (samplesPerStep, 5512.5);

    // Step length is round(5512.5) = 5513 throughout. The slice halves once for each whole third
    // of amount, using floor(amount * 3) clamped to 0..3: 0.5 gives 2756.25, rounded to 2756, and
    // 1.0 gives 689.06, rounded to 689. The fade is 176, about 0.004 of 44100, until a quarter of
    // the slice is smaller: 689 / 4 = 172.
    const struct { float amount; int slice; int fade; } cases[] = {
        { 0.0f,        5513, 176 },
        { 0.2f,        5513, 176 },
        { 0.3333333f,  5513, 176 },   // times 3 stays just below 1
        { 0.33333334f, 2756, 176 },   // the float nearest 1/3 lands on 1
        { 0.5f,        2756, 176 },
        { 0.6666666f,  2756, 176 },
        { 0.7f,        1378, 176 },
        { 0.99999994f, 1378, 176 },   // only exactly 1 reaches the eighth
        { 1.0f,         689, 172 },
        { 1.5f,         689, 172 },   // amount is not clamped, the shift is
        { -0.5f,       5513, 176 },
        { std::numeric_limits<float>::quiet_NaN(), 5513, 176 },
        { std::numeric_limits<float>::infinity(),   689, 172 },
    };
    for (const auto& c : cases)
    {
        const auto lengths = computeStutterLengths (samplesPerStep, c.amount, 88200, 44100.0);
        EXPECT_EQ (lengths.stepLength, 5513) << "amount " << c.amount;
        EXPECT_EQ (lengths.sliceLength, c.slice) << "amount " << c.amount;
        EXPECT_EQ (lengths.fadeLength, c.fade) << "amount " << c.amount;
    }
}

TEST (StutterLengths, StayWithinTheirBoundsForAnyStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int maxInt = std::numeric_limits<int>::max();

    // Step and slice never fall below 2, and the fade never below 1, even for zero, negative or
    // NaN input. The step saturates at maxInt. The slice is capped by the 88200-sample buffer and
    // otherwise follows the amount, for example 100000 / 8 = 12500.
    const struct { double samplesPerStep; float amount; int step; int slice; int fade; } cases[] = {
        { 2.5,          0.0f, 3,      3,     1 },      // halves round away from zero
        { 1.49,         0.0f, 2,      2,     1 },
        { 0.4,          1.0f, 2,      2,     1 },
        { 0.0,          0.0f, 2,      2,     1 },
        { -100.0,       0.0f, 2,      2,     1 },
        { -inf,         0.0f, 2,      2,     1 },
        { nan,          0.5f, 2,      2,     1 },
        { 88200.0,      0.0f, 88200,  88200, 176 },
        { 100000.0,     0.0f, 100000, 88200, 176 },    // slice capped by the buffer
        { 100000.0,     1.0f, 100000, 12500, 176 },
        { 2147483646.6, 0.0f, maxInt, 88200, 176 },
        { 2147483648.0, 0.0f, maxInt, 88200, 176 },
        { 1.0e300,      1.0f, maxInt, 88200, 176 },
        { inf,          0.0f, maxInt, 88200, 176 },
    };
    for (const auto& c : cases)
    {
        const auto lengths = computeStutterLengths (c.samplesPerStep, c.amount, 88200, 44100.0);
        EXPECT_EQ (lengths.stepLength, c.step) << "samples per step " << c.samplesPerStep;
        EXPECT_EQ (lengths.sliceLength, c.slice) << "samples per step " << c.samplesPerStep;
        EXPECT_EQ (lengths.fadeLength, c.fade) << "samples per step " << c.samplesPerStep;
    }
}

TEST (StutterLengths, FadeFollowsTheSampleRate)
{
    // The fade scales with the sample rate, 192 at 48 kHz and 384 at 96 kHz. A 100-sample slice
    // caps it at a quarter, 25.
    EXPECT_EQ (computeStutterLengths (48000.0, 0.0f, 96000, 48000.0).fadeLength, 192);
    EXPECT_EQ (computeStutterLengths (48000.0, 0.0f, 96000, 96000.0).fadeLength, 384);
    EXPECT_EQ (computeStutterLengths (100.0, 0.0f, 96000, 48000.0).fadeLength, 25);
}

TEST (FreezeLoopLength, OneStepWithinTheFreezeBounds)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The result is samplesPerStep rounded and clamped between the two bounds, here 1323 and
    // 44100. NaN and minus infinity land on the lower bound.
    const struct { double samplesPerStep; int length; } cases[] = {
        { 5512.5,   5513 },    // 120 bpm, sixteenths
        { 44100.0,  44100 },   // 60 bpm, quarters
        { 88200.0,  44100 },   // 30 bpm, quarters: lowered
        { 551.25,   1323 },    // 300 bpm, sixty-fourths: raised
        { 0.0,      1323 },
        { -inf,     1323 },
        { inf,      44100 },
        { 1.0e12,   44100 },
        { std::numeric_limits<double>::quiet_NaN(), 1323 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (freezeLoopLength (c.samplesPerStep, 1323, 44100), c.length) << c.samplesPerStep;
}

TEST (FreezeLoopLength, UpperBoundWinsWhereTheBoundsCross)
{
    // With the lower bound 500 above the upper bound 400, every input returns 400, whether it lies
    // below, between or above them.
    EXPECT_EQ (freezeLoopLength (100.0, 500, 400), 400);
    EXPECT_EQ (freezeLoopLength (450.0, 500, 400), 400);
    EXPECT_EQ (freezeLoopLength (10000.0, 500, 400), 400);
}
