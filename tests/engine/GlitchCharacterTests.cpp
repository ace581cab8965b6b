/*
 * Checks makeGlitchCharacter, which turns one 64-bit draw into a style, a rate index, an amount
 * level and four continuous settings, together with the hashUnit and hashTriangular streams it
 * reads. The statistical tests walk a fixed splitmix64 chain of up to 60000 draws, so their counts
 * are the same on every run. The threshold tests work the other way round. They invert splitmix64
 * to build an input whose chosen stream yields an exact value, so a boundary such as 0.7 is hit to
 * the last bit. Stream 0 decides the style and stream 1 the amount level, and salts vary
 * everything else.
 */
#include "GlitchCharacter.h"

#include "EngineTestSupport.h"
#include "GlitchMath.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
    // A fixed, well-spread set of 64-bit draws.
    std::vector<std::uint64_t> fixedDraws (int count)
    {
        std::vector<std::uint64_t> draws;
        // Chaining splitmix64 from a fixed start gives the same draws on every run, so counts and
        // failures reproduce.
        std::uint64_t state = 0x5eed5eed5eed5eedULL;
        for (int i = 0; i < count; ++i)
        {
            state = splitmix64 (state);
            draws.push_back (state);
        }
        return draws;
    }

    // splitmix64 is a bijection; undoing it lets a test pick the exact draw a stream sees.
    std::uint64_t undoXorShift (std::uint64_t y, int shift)
    {
        // The top `shift` bits of y are already right, because the shifted term has zeros there.
        // Each pass recovers the next `shift` bits, so three passes for 27, 30 or 31 rebuild an x
        // with y == x ^ (x >> shift).
        std::uint64_t x = y;
        for (int i = 0; i < 64; i += shift)
            x = y ^ (x >> shift);
        return x;
    }

    std::uint64_t inverseOf (std::uint64_t odd)
    {
        // This is Newton's step for an inverse modulo 2^64. Any odd number is its own inverse
        // modulo 8, so the start is right in 3 bits, and each step doubles that: 6, 12, 24, 48,
        // 96. The argument must be odd, or no inverse exists.
        std::uint64_t inverse = odd;
        for (int i = 0; i < 6; ++i)
            inverse *= 2 - odd * inverse;
        return inverse;
    }

    std::uint64_t unsplitmix64 (std::uint64_t z)
    {
        // Runs splitmix64's mixing backwards. The last xor-shift is undone first, each
        // multiplication is undone by multiplying with its inverse, and the increment is taken off
        // at the end, so splitmix64 (unsplitmix64 (z)) == z.
        z = undoXorShift (z, 31);
        z *= inverseOf (0x94d049bb133111ebULL);
        z = undoXorShift (z, 27);
        z *= inverseOf (0xbf58476d1ce4e5b9ULL);
        z = undoXorShift (z, 30);
        return z - splitmixIncrement;
    }

    // A value x whose stream i draws exactly `unit` (a multiple of 2^-24), with `salt` in
    // the low bits to vary everything else about x.
    std::uint64_t drawWithStream (int i, float unit, std::uint64_t salt)
    {
        // unit must be a multiple of 2^-24 in [0, 1), so scaling by 2^24 is exact. For example,
        // 0.375 gives 6291456, and bits 40 to 63 of streamValue carry it, where unitValue reads it
        // back.
        const auto top = static_cast<std::uint64_t> (unit * 16777216.0f);
        const std::uint64_t streamValue = (top << 40) | (salt & 0xffffffffffULL);
        // Stream i hashes x ^ ((i + 1) * increment), as the HashStreams test pins. Since xor
        // undoes itself, stream i of the returned value sees exactly streamValue.
        return unsplitmix64 (streamValue) ^ ((static_cast<std::uint64_t> (i) + 1u) * splitmixIncrement);
    }

    int levelOf (float amount)
    {
        // Maps an amount back to its level index by exact bit comparison. -1 marks an amount that
        // is none of the four levels, and the odds test fails on it.
        const float levels[] = { 0.16f, 0.5f, 0.83f, 1.0f };
        for (int k = 0; k < 4; ++k)
            if (sameBits (amount, levels[k]))
                return k;
        return -1;
    }
}

TEST (GlitchCharacter, CharacterOfTheDefaultSeedsFirstDraw)
{
    // This draw is two splitmix64 steps from seed 675309, as the math tests pin, so any change in
    // how a field is derived shows up here.
    const auto c = makeGlitchCharacter (0xad4854d2808ebc32ULL);
    EXPECT_EQ (c.style, 0);
    EXPECT_EQ (c.rateIndex, 3);
    EXPECT_TRUE (sameBits (c.amount, 0.5f));
    EXPECT_TRUE (sameBits (c.density, 0.32194707f)) << c.density;
    EXPECT_TRUE (sameBits (c.variation, 0.1467782f)) << c.variation;
    EXPECT_TRUE (sameBits (c.crush, 0.079377793f)) << c.crush;
    EXPECT_TRUE (sameBits (c.mix, 0.57143456f)) << c.mix;
}

TEST (GlitchCharacter, SameDrawSameCharacter)
{
    // Fifty draws, each built twice, must agree field for field and bit for bit.
    for (auto x : fixedDraws (50))
    {
        const auto a = makeGlitchCharacter (x);
        const auto b = makeGlitchCharacter (x);
        EXPECT_EQ (a.style, b.style);
        EXPECT_EQ (a.rateIndex, b.rateIndex);
        EXPECT_TRUE (sameBits (a.amount, b.amount));
        EXPECT_TRUE (sameBits (a.density, b.density));
        EXPECT_TRUE (sameBits (a.variation, b.variation));
        EXPECT_TRUE (sameBits (a.crush, b.crush));
        EXPECT_TRUE (sameBits (a.mix, b.mix));
    }
}

TEST (HashStreams, StreamsAreDistinctUnitValues)
{
    for (auto x : fixedDraws (200))
    {
        // Every one of the seven streams, uniform or triangular, has to stay in [0, 1) and never
        // reach 1.
        for (int i = 0; i < 7; ++i)
        {
            const float u = hashUnit (x, i);
            const float t = hashTriangular (x, i);
            ASSERT_GE (u, 0.0f);
            ASSERT_LT (u, 1.0f);
            ASSERT_GE (t, 0.0f);
            ASSERT_LT (t, 1.0f);
        }
        // Seven streams drawing the same 24 bits would mean they share a constant.
        EXPECT_FALSE (sameBits (hashUnit (x, 0), hashUnit (x, 1)) && sameBits (hashUnit (x, 1), hashUnit (x, 2)));
    }

    // Stream i mixes x with (i + 1) times the increment.
    const std::uint64_t x = 0x0123456789abcdefULL;
    // Both ends of the stream range are pinned to the formula: stream 0 uses one increment and
    // stream 6 uses seven.
    EXPECT_TRUE (sameBits (hashUnit (x, 0), unitValue (splitmix64 (x ^ splitmixIncrement))));
    EXPECT_TRUE (sameBits (hashUnit (x, 6), unitValue (splitmix64 (x ^ (7 * splitmixIncrement)))));
}

TEST (HashStreams, UnitIsUniformAndTriangularPeaksInTheMiddle)
{
    const auto draws = fixedDraws (40000);
    int unitMiddle = 0;
    int triangularMiddle = 0;
    double triangularSum = 0.0;
    for (auto x : draws)
    {
        // With 40000 draws, a proportion near 0.5 has a standard deviation of about 0.0025, so the
        // 0.015 tolerance is six deviations wide.
        const float u = hashUnit (x, 3);
        const float t = hashTriangular (x, 3);
        unitMiddle += (u >= 0.25f && u < 0.75f) ? 1 : 0;
        triangularMiddle += (t >= 0.25f && t < 0.75f) ? 1 : 0;
        triangularSum += t;
    }
    const auto n = static_cast<double> (draws.size());
    EXPECT_NEAR (unitMiddle / n, 0.5, 0.015);
    // A triangular value peaked at 0.5 falls below 0.25 with chance 2 * 0.25^2 = 0.125, and above
    // 0.75 equally often, which leaves 0.75 for the middle half.
    EXPECT_NEAR (triangularMiddle / n, 0.75, 0.015);
    EXPECT_NEAR (triangularSum / n, 0.5, 0.01);
}

TEST (GlitchCharacter, StylesLevelsAndRatesFollowTheirOdds)
{
    const auto draws = fixedDraws (60000);
    std::array<int, 3> styleCounts {};
    std::array<std::array<int, 4>, 3> levelCounts {};
    std::array<std::array<int, 7>, 3> rateCounts {};

    for (auto x : draws)
    {
        const auto c = makeGlitchCharacter (x);
        ASSERT_GE (c.style, 0);
        ASSERT_LE (c.style, 2);
        const int level = levelOf (c.amount);
        ASSERT_GE (level, 0) << "amount " << c.amount;
        ASSERT_GE (c.rateIndex, 1);
        ASSERT_LE (c.rateIndex, 6);

        const auto style = static_cast<std::size_t> (c.style);
        ++styleCounts[style];
        ++levelCounts[style][static_cast<std::size_t> (level)];
        ++rateCounts[style][static_cast<std::size_t> (c.rateIndex)];
    }

    const auto n = static_cast<double> (draws.size());
    EXPECT_NEAR (styleCounts[0] / n, 0.7, 0.01);
    EXPECT_NEAR (styleCounts[1] / n, 0.2, 0.01);
    EXPECT_NEAR (styleCounts[2] / n, 0.1, 0.01);

    // Rows are styles and columns are the four amount levels. A zero entry means the style must
    // never produce that level, and this is checked as an exact count of zero.
    const double levelOdds[3][4] = { { 0.25, 0.55, 0.2, 0.0 }, { 0.0, 0.25, 0.5, 0.25 }, { 0.2, 0.25, 0.3, 0.25 } };
    // Style s picks its rate index uniformly from 1 to rateChoices[s], so each allowed index has
    // odds 1/4, 1/5 or 1/6. Higher indices and index 0 never appear.
    const int rateChoices[3] = { 4, 5, 6 };
    for (std::size_t style = 0; style < 3; ++style)
    {
        const double inStyle = styleCounts[style];
        for (std::size_t level = 0; level < 4; ++level)
        {
            if (levelOdds[style][level] <= 0.0)
            {
                EXPECT_EQ (levelCounts[style][level], 0) << "style " << style << ", level " << level;
            }
            else
            {
                // Proportions are taken within each style, so style 2, with only about 6000 draws,
                // is the noisiest under the shared 0.03 tolerance.
                EXPECT_NEAR (levelCounts[style][level] / inStyle, levelOdds[style][level], 0.03)
                    << "style " << style << ", level " << level;
            }
        }

        EXPECT_EQ (rateCounts[style][0], 0);
        for (std::size_t rate = 1; rate < 7; ++rate)
        {
            if (static_cast<int> (rate) > rateChoices[style])
            {
                EXPECT_EQ (rateCounts[style][rate], 0) << "style " << style << ", rate " << rate;
            }
            else
            {
                EXPECT_NEAR (rateCounts[style][rate] / inStyle, 1.0 / rateChoices[style], 0.03)
                    << "style " << style << ", rate " << rate;
            }
        }
    }
}

TEST (GlitchCharacter, EveryFieldStaysInItsStylesRange)
{
    struct Range { float lo; float hi; };
    struct StyleRanges { Range density; Range variation; Range crush; Range mix; };
    // Per-style bounds for density, variation, crush and mix. Style 0 has the narrowest bounds and
    // style 2 the widest.
    const StyleRanges ranges[3] = {
        { { 0.25f, 0.5f }, { 0.1f, 0.35f }, { 0.0f, 0.18f }, { 0.55f, 0.95f } },
        { { 0.45f, 0.85f }, { 0.3f, 0.75f }, { 0.1f, 0.55f }, { 0.55f, 1.0f } },
        { { 0.25f, 1.0f }, { 0.2f, 1.0f }, { 0.0f, 0.85f }, { 0.35f, 1.0f } },
    };

    int flooredDensities = 0;
    for (auto x : fixedDraws (60000))
    {
        const auto c = makeGlitchCharacter (x);
        const auto& r = ranges[c.style];
        ASSERT_GE (c.density, r.density.lo);
        ASSERT_LE (c.density, r.density.hi);
        ASSERT_GE (c.variation, r.variation.lo);
        ASSERT_LE (c.variation, r.variation.hi);
        ASSERT_GE (c.crush, r.crush.lo);
        ASSERT_LE (c.crush, r.crush.hi);
        ASSERT_GE (c.mix, r.mix.lo);
        ASSERT_LE (c.mix, r.mix.hi);

        // The final limits, whatever the style.
        ASSERT_LE (c.crush, 0.85f);
        ASSERT_GE (c.mix, 0.35f);
        ASSERT_GE (c.density, 0.25f);
        ASSERT_LE (c.amount, 1.0f);
        ASSERT_LE (c.density, 1.0f);
        ASSERT_LE (c.variation, 1.0f);
        ASSERT_LE (c.mix, 1.0f);

        if (c.style == 0 && sameBits (c.density, 0.25f))
            ++flooredDensities;
    }

    // Style 0 draws densities from 0.22, so some land on the 0.25 floor.
    EXPECT_GT (flooredDensities, 0);
}

TEST (GlitchCharacter, MildStyleLeansTowardLowCrushAndHighMix)
{
    double crushSum = 0.0;
    double mixSum = 0.0;
    int count = 0;
    for (auto x : fixedDraws (60000))
    {
        const auto c = makeGlitchCharacter (x);
        // Only style 0 is averaged. That is about 70 percent of the 60000 draws, which keeps the
        // means tight.
        if (c.style != 0)
            continue;
        crushSum += c.crush;
        mixSum += c.mix;
        ++count;
    }
    // The smaller of two uniform draws averages 1/3, the larger 2/3.
    EXPECT_NEAR (crushSum / count, 0.18 / 3.0, 0.003);
    // In style 0, crush spans 0 to 0.18 and takes the smaller draw, giving a mean of about 0.06.
    // Mix spans 0.55 to 0.95 and takes the larger draw, giving 0.55 + 0.4 * 2/3, about 0.8167.
    EXPECT_NEAR (mixSum / count, 0.55 + 0.4 * 2.0 / 3.0, 0.005);
}

TEST (HashStreams, InversionHelperRoundTrips)
{
    // Round-trips a hundred values through the inverse, then checks the input builder end to end
    // on stream 4.
    for (auto x : fixedDraws (100))
        ASSERT_EQ (splitmix64 (unsplitmix64 (x)), x);
    EXPECT_TRUE (sameBits (hashUnit (drawWithStream (4, 0.375f, 99), 4), 0.375f));
}

TEST (GlitchCharacter, StyleThresholdsAreExact)
{
    // 2^-24 is the spacing of stream values, so draw - ulp is the largest value just below each
    // threshold.
    const float ulp = 1.0f / 16777216.0f;
    // A draw below 0.7 gives style 0, below 0.9 gives style 1, and the rest give style 2. Each
    // case is tried with three salts, so no other stream can decide the result.
    const struct { float draw; int style; } cases[] = {
        { 0.0f, 0 }, { 0.7f - ulp, 0 }, { 0.7f, 1 }, { 0.9f - ulp, 1 }, { 0.9f, 2 }, { 1.0f - ulp, 2 },
    };
    for (const auto& c : cases)
        for (std::uint64_t salt : { 1u, 2u, 3u })
            EXPECT_EQ (makeGlitchCharacter (drawWithStream (0, c.draw, salt)).style, c.style) << c.draw;
}

TEST (GlitchCharacter, LevelNeedsARunningSumAboveTheDraw)
{
    // A draw of exactly 0.25 equals a running sum in every style; the level is the first
    // whose sum is strictly greater.
    const int expectedLevel[3] = { 1, 2, 1 };
    std::array<bool, 3> seen {};
    for (std::uint64_t salt = 0; salt < 64; ++salt)
    {
        const auto c = makeGlitchCharacter (drawWithStream (1, 0.25f, salt));
        EXPECT_EQ (levelOf (c.amount), expectedLevel[c.style]) << "style " << c.style;
        seen[static_cast<std::size_t> (c.style)] = true;
    }
    // The salts change x, and with it the style drawn from stream 0. The test insists all three
    // styles came up, so every expectation was exercised.
    EXPECT_TRUE (seen[0] && seen[1] && seen[2]);

    // The largest draw still finds a level in every style (style 0 never reaches level 3).
    for (std::uint64_t salt = 0; salt < 64; ++salt)
    {
        // 1 - 2^-24 is the largest stream value and still lies below the final running sum of 1.0.
        const auto c = makeGlitchCharacter (drawWithStream (1, 1.0f - 1.0f / 16777216.0f, salt));
        EXPECT_EQ (levelOf (c.amount), c.style == 0 ? 2 : 3) << "style " << c.style;
    }
}
