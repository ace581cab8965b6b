/*
 * Turns one 64-bit value into a complete set of control values. Each field takes its own draw from
 * stream i of that value through streamHash, so the same value always gives the same character.
 * The style is drawn first. It picks the level weights, the number of rate choices and the ranges
 * for density, variation, crush and mix. The final bounds then hold every style to the same
 * limits.
 */
#include "GlitchCharacter.h"

#include "GlitchMath.h"

#include <algorithm>

namespace
{
    // Stream i mixes x with (i + 1) × the splitmix increment, so the seven draws of one
    // character are independent of each other.
    std::uint64_t streamHash (std::uint64_t x, int i)
    {
        const std::uint64_t streamConstant = (static_cast<std::uint64_t> (i) + 1u) * splitmixIncrement;
        return splitmix64 (x ^ streamConstant);
    }

    // lo + t × d with the product first; d is the float difference hi − lo.
    float spanned (float lo, float t, float d) { return lo + t * d; }

    constexpr int styleCount = 3;
    constexpr int levelCount = 4;

    // Rows are styles and columns are the four amount levels; each row adds up to 1.
    constexpr float levelWeights[styleCount][levelCount] = {
        { 0.25f, 0.55f, 0.2f,  0.0f  },
        { 0.0f,  0.25f, 0.5f,  0.25f },
        { 0.2f,  0.25f, 0.3f,  0.25f },
    };

    constexpr float amountLevels[levelCount] = { 0.16f, 0.5f, 0.83f, 1.0f };

    // Rate indices 1 ("1/8") upward; the busier styles may also pick the faster divisions.
    constexpr int rateChoices[styleCount] = { 4, 5, 6 };
}

float hashUnit (std::uint64_t x, int i)
{
    return unitValue (streamHash (x, i));
}

float hashTriangular (std::uint64_t x, int i)
{
    const std::uint64_t first = streamHash (x, i);
    return (unitValue (splitmix64 (first)) + unitValue (first)) * 0.5f;
}

GlitchCharacter makeGlitchCharacter (std::uint64_t x)
{
    GlitchCharacter c {};

    const float styleDraw = hashUnit (x, 0);
    // A draw below 0.7 gives style 0, a draw of 0.9 or more gives style 2, and anything between
    // gives style 1.
    c.style = styleDraw < 0.7f ? 0 : (styleDraw >= 0.9f ? 2 : 1);

    const float levelDraw = hashUnit (x, 1);
    int level = levelCount - 1;
    float runningWeight = 0.0f;
    // Walks the running sum of the style's weights. For style 0, a draw of 0.5 does not pass 0.25
    // but does pass 0.8, so the level is 1 and the amount is 0.5.
    for (int k = 0; k < levelCount; ++k)
    {
        runningWeight += levelWeights[c.style][k];
        if (runningWeight > levelDraw)
        {
            level = k;
            break;
        }
    }
    c.amount = amountLevels[level];

    const std::uint64_t rateDraw = streamHash (x, 2);
    // Style 0 picks an index from 1 to 4, style 1 from 1 to 5 and style 2 from 1 to 6.
    c.rateIndex = 1 + static_cast<int> (rateDraw % static_cast<std::uint64_t> (rateChoices[c.style]));

    switch (c.style)
    {
        case 0:
        {
            const std::uint64_t crushStream = streamHash (x, 5);
            const std::uint64_t mixStream = streamHash (x, 6);
            // Taking the lower of two draws leans crush toward 0, and taking the higher of two
            // leans mix toward the top of its range.
            const float crushLow = std::min (unitValue (crushStream), unitValue (splitmix64 (crushStream)));
            const float mixHigh = std::max (unitValue (mixStream), unitValue (splitmix64 (mixStream)));

            c.density   = spanned (0.22f, hashTriangular (x, 3), 0.28f);
            c.variation = spanned (0.1f,  hashTriangular (x, 4), 0.25f);
            c.crush     = spanned (0.0f,  crushLow, 0.18f);
            // With the difference 0.95 − 0.55, mix spans 0.55 up to about 0.95.
            c.mix       = spanned (0.55f, mixHigh, 0.39999998f);
            break;
        }
        case 1:
            c.density   = spanned (0.45f, hashUnit (x, 3), 0.40000004f);
            c.variation = spanned (0.3f,  hashUnit (x, 4), 0.45f);
            c.crush     = spanned (0.1f,  hashUnit (x, 5), 0.45000002f);
            c.mix       = spanned (0.55f, hashUnit (x, 6), 0.45f);
            break;
        default:
            c.density   = spanned (0.25f, hashUnit (x, 3), 0.75f);
            c.variation = spanned (0.2f,  hashUnit (x, 4), 0.8f);
            c.crush     = spanned (0.0f,  hashUnit (x, 5), 0.85f);
            c.mix       = spanned (0.35f, hashUnit (x, 6), 0.65f);
            break;
    }

    // Density for style 0 can start as low as 0.22, so a draw near 0 ends at 0.25 here.
    c.crush = std::min (c.crush, 0.85f);
    c.mix = std::max (c.mix, 0.35f);
    c.density = std::max (c.density, 0.25f);
    c.rateIndex = std::clamp (c.rateIndex, 0, 6);
    c.amount = std::clamp (c.amount, 0.0f, 1.0f);
    c.density = std::clamp (c.density, 0.0f, 1.0f);
    c.variation = std::clamp (c.variation, 0.0f, 1.0f);
    c.crush = std::clamp (c.crush, 0.0f, 1.0f);
    c.mix = std::clamp (c.mix, 0.0f, 1.0f);

    return c;
}
