#include "Crusher.h"

#include "GlitchMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void Crusher::prepare (double newSampleRate, int channelCount)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    numChannels = std::max (0, channelCount);
    held.assign (static_cast<std::size_t> (numChannels), 0.0f);
    lowpass.assign (static_cast<std::size_t> (numChannels), 0.0f);

    // The hold clock renews at 3 kHz at full depth; limited so it neither exceeds the
    // sample rate nor stalls at extreme rates.
    rateCoef = static_cast<float> (3000.0 / sampleRate);
    if (rateCoef > 1.0f)
        rateCoef = 1.0f;
    if (rateCoef < 0.001f)
        rateCoef = 0.001f;

    step = 1.0f / static_cast<float> (std::max (1, truncateToLength (0.005 * sampleRate)));

    reset();
}

void Crusher::reset()
{
    std::fill (held.begin(), held.end(), 0.0f);
    std::fill (lowpass.begin(), lowpass.end(), 0.0f);
    phase = 1.0f; // so the first processed sample renews the held value
    amount = 0.0f;
    target = 0.0f;
}

void Crusher::process (float* const* channels, int channelCount, int numSamples)
{
    if (amount <= 0.0f && target <= 0.0f)
        return;

    const int processed = std::clamp (channelCount, 0, numChannels);

    // The per-sample coefficients depend only on the depth, and the shaped held value only
    // on the depth and `held`; while the depth is settled they are reused until the next
    // renewal instead of paying for exp2 and tanh on every sample. Same inputs, same floats:
    // the result is identical to recomputing them each time.
    float steps = 0.0f, smoothing = 0.0f, drive = 0.0f, makeup = 0.0f, holdIncrement = 0.0f;
    bool coefficientsCurrent = false;
    constexpr int cachedChannels = 2;
    float shaped[cachedChannels] = {};
    bool shapedCurrent = false;

    // Note: with a silent input the low-pass decays geometrically and, for coefficients
    // below 0.5, can settle on a subnormal value rather than reach 0. The caller runs us
    // with denormals flushed; nothing here is meant to rely on subnormal arithmetic.
    for (int i = 0; i < numSamples; ++i)
    {
        const bool depthMoves = amount < target || amount > target;
        amount = rampToward (amount, target, step);
        const float x = amount;
        if (x <= 0.0f)
            continue;

        if (depthMoves || ! coefficientsCurrent)
        {
            steps = std::exp2 (16.0f - 12.0f * x);
            smoothing = 1.0f - 0.85f * x;
            drive = (x + x) + 1.0f;
            makeup = 0.5f * x + 1.0f;
            holdIncrement = 1.0f - (1.0f - rateCoef) * x;
            coefficientsCurrent = true;
            shapedCurrent = false;
        }

        phase = phase + holdIncrement;
        const bool renew = phase >= 1.0f;
        if (renew)
        {
            phase = phase - 1.0f;
            shapedCurrent = false;
        }

        for (int k = 0; k < processed; ++k)
        {
            const auto state = static_cast<std::size_t> (k);
            const float in = channels[k][i];

            // One non-finite input (or two huge ones of opposite sign) would otherwise stay in
            // the filter, and in every held value after it, for as long as the crusher runs.
            const float filtered = lowpass[state] + (in - lowpass[state]) * smoothing;
            lowpass[state] = isFiniteSample (filtered) ? filtered : 0.0f;
            if (renew)
                held[state] = lowpass[state];

            float y;
            if (k < cachedChannels && shapedCurrent)
            {
                y = shaped[k];
            }
            else
            {
                y = std::round (std::tanh (held[state] * drive) * steps) / steps;
                y = std::clamp (y * makeup, -1.0f, 1.0f);
                if (k < cachedChannels)
                    shaped[k] = y;
            }

            channels[k][i] = y * x + (1.0f - x) * in;
        }
        shapedCurrent = true;
    }
}
