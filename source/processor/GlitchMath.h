#pragma once

// Pure helpers shared by the engine parts, the processor and the randomiser.
// Everything here is a function of its arguments only, so the same settings
// always give the same glitch pattern and the same random character.

#include <cmath>
#include <cstdint>
#include <limits>

constexpr std::uint64_t splitmixIncrement = 0x9e3779b97f4a7c15ULL;

// The output function of the SplitMix64 generator applied to state s.
constexpr std::uint64_t splitmix64 (std::uint64_t s)
{
    std::uint64_t z = s + splitmixIncrement;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Top 24 bits as a fraction in [0, 1): exact in single precision.
inline float unitValue (std::uint64_t z)
{
    return static_cast<float> (z >> 40) * (1.0f / 16777216.0f);
}

// Beats (quarter notes) per grid step for a Rate choice index.
inline double divisionToBeats (int rateIndex)
{
    switch (rateIndex)
    {
        case 0:  return 1.0;
        case 1:  return 0.5;
        case 2:  return 1.0 / 3.0;
        case 3:  return 0.25;
        case 4:  return 1.0 / 6.0;
        case 5:  return 0.125;
        case 6:  return 0.0625;
        default: return 0.25;
    }
}

//==============================================================================
// Grid trigger decision. Integer-only so that the pattern is bit-identical on
// every machine and every pass over the same song position.

inline std::uint64_t stepHash (std::int64_t step, std::uint32_t seed)
{
    const auto stepBits = static_cast<std::uint64_t> (step);
    const auto seedBits = static_cast<std::uint64_t> (seed) * splitmixIncrement;
    return splitmix64 (splitmix64 (stepBits) ^ seedBits);
}

inline int triggerDrawOf (std::uint64_t hash) { return static_cast<int> (hash & 0xfffu); }
inline int spreadDrawOf (std::uint64_t hash)  { return static_cast<int> ((hash >> 12) & 0xfffu); }

inline int stepThreshold (std::uint64_t hash, int densityLevel, int variationLevel)
{
    const auto product = static_cast<std::int64_t> (variationLevel)
                       * static_cast<std::int64_t> (spreadDrawOf (hash) - 2048);
    // Arithmetic shift: negative spreads round toward minus infinity, which keeps
    // the spread symmetric in count (2048 values below, 2048 at or above).
    const std::int64_t threshold = static_cast<std::int64_t> (densityLevel) + (product >> 8);
    if (threshold < 0)    return 0;
    if (threshold > 4096) return 4096;
    return static_cast<int> (threshold);
}

inline bool stepTriggers (std::int64_t step, std::uint32_t seed, int densityLevel, int variationLevel)
{
    const auto hash = stepHash (step, seed);
    return triggerDrawOf (hash) < stepThreshold (hash, densityLevel, variationLevel);
}

// Written so that NaN lands on the lower bound instead of reaching an int conversion.
inline float clampUnit (float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

inline int densityLevelOf (float density)
{
    return static_cast<int> (clampUnit (density) * 4096.0f + 0.5f);
}

inline int variationLevelOf (float variation)
{
    return static_cast<int> (clampUnit (variation) * 256.0f + 0.5f);
}

//==============================================================================
// Crossfades, ramps and the output knee.

struct EqualPowerGains
{
    float dry;
    float wet;
};

inline EqualPowerGains equalPower (float x)
{
    // The end points are exact so a settled crossfade is bit-transparent and costs no cosine.
    if (x <= 0.0f) return { 1.0f, 0.0f };
    if (x >= 1.0f) return { 0.0f, 1.0f };
    const float angle = x * 1.5707964f;
    return { std::cos (angle), std::sin (angle) };
}

inline bool isFiniteSample (float v)
{
    return std::fabs (v) <= std::numeric_limits<float>::max();
}

// One per-sample step of a smoothed value; it lands on the target exactly and stays there.
// A value that is no longer a finite number could never step back, so it takes the target. The
// tests for that sit where a settled ramp, the usual case, never reaches them: it costs nothing.
inline float rampToward (float value, float target, float step)
{
    constexpr float largest = std::numeric_limits<float>::max();

    if (target > value)
    {
        const float next = value + step;
        return next < target && next >= -largest ? next : target;
    }
    if (target < value)
    {
        const float next = value - step;
        return next > target && next <= largest ? next : target;
    }
    // Settled (equal, so either is right), or the value is NaN.
    return target;
}

// Leaves the normal range alone and bends overs continuously (slope 1 at the knee) below 2.
inline float softKnee (float y)
{
    const float magnitude = std::fabs (y);
    if (! (magnitude > 1.0f))
        return y;
    const float sign = y < 0.0f ? -1.0f : 1.0f;
    return sign * (1.0f + std::tanh (magnitude - 1.0f));
}

//==============================================================================
// Loop reading shared by the stutter slicer and the freeze looper.

// Linear weight of sample a of a loop of the given length whose joints fade over `fade` samples.
inline float loopJointWeight (int a, int length, int fade)
{
    if (a < fade)
        return static_cast<float> (a) / static_cast<float> (fade);
    if (a < length - fade)
        return 1.0f;
    return static_cast<float> (length - a) / static_cast<float> (fade);
}

// Value at play position p of the loop held in s[0 .. length - 1]. With a joint fade each
// pass is length - fade samples long and opens with the previous pass's tail fading into
// the head; the first pass has no tail, so it rises from 0. Positions are 64-bit so a loop
// held for hours keeps its period.
inline float loopSample (const float* s, std::int64_t p, int length, int fade)
{
    if (fade > 0 && fade < length)
    {
        const std::int64_t period = length - fade;
        const std::int64_t pass = p / period;
        const auto q = static_cast<int> (p % period);
        float v = loopJointWeight (q, length, fade) * s[q];
        if (pass > 0 && q < fade)
        {
            const auto tail = static_cast<int> (period) + q;
            v += loopJointWeight (tail, length, fade) * s[tail];
        }
        return v;
    }
    return s[p % length];
}

//==============================================================================
// Lengths in samples derived from the tempo grid.

// Sample counts as 32-bit lengths. Tempos near zero (or a NaN/inf step from a broken transport)
// would otherwise overflow them; such a step is far longer than any loop or stutter can be, so
// saturating at INT32_MAX loses nothing. NaN maps to 0, which every caller then raises to its
// own minimum.
inline int saturatedLength (double samples, double (*convert) (double))
{
    if (std::isnan (samples))
        return 0;
    if (samples >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (samples <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int> (convert (samples));
}

// Rounded half away from zero.
inline int roundToLength (double samples)
{
    return saturatedLength (samples, [] (double v) { return static_cast<double> (std::llround (v)); });
}

// Truncated toward zero, for products with the sample rate.
inline int truncateToLength (double samples)
{
    return saturatedLength (samples, [] (double v) { return std::trunc (v); });
}

struct StutterLengths
{
    int stepLength;
    int sliceLength;
    int fadeLength;
};

inline StutterLengths computeStutterLengths (double samplesPerStep, float amount, int maxSliceSamples, double sampleRate)
{
    StutterLengths lengths {};

    lengths.stepLength = roundToLength (samplesPerStep);
    if (lengths.stepLength < 2)
        lengths.stepLength = 2;

    // Clamped while still a float: converting an out-of-range (or NaN) float to int is undefined.
    const float shiftValue = amount * 3.0f;
    int sliceShift = 0;
    if (shiftValue >= 3.0f)
        sliceShift = 3;
    else if (shiftValue > 0.0f)
        sliceShift = static_cast<int> (shiftValue);

    lengths.sliceLength = lengths.stepLength >> sliceShift;
    if (lengths.sliceLength < 2)
        lengths.sliceLength = 2;
    if (lengths.sliceLength > maxSliceSamples)
        lengths.sliceLength = maxSliceSamples;

    const int rateFade = truncateToLength (0.004 * sampleRate);
    const int quarterSlice = lengths.sliceLength / 4;
    lengths.fadeLength = rateFade < quarterSlice ? rateFade : quarterSlice;
    if (lengths.fadeLength < 1)
        lengths.fadeLength = 1;

    return lengths;
}

// One grid step, held within the freeze bounds; where the bounds cross the upper one wins.
inline int freezeLoopLength (double samplesPerStep, int minFreezeSamples, int maxFreezeSamples)
{
    int length = roundToLength (samplesPerStep);
    if (length < minFreezeSamples)
        length = minFreezeSamples;
    if (length > maxFreezeSamples)
        length = maxFreezeSamples;
    return length;
}
