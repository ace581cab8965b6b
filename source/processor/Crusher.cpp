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

    // Note: with a silent input the low-pass decays geometrically and, for coefficients
    // below 0.5, can settle on a subnormal value rather than reach 0. The caller runs us
    // with denormals flushed; nothing here is meant to rely on subnormal arithmetic.
    for (int i = 0; i < numSamples; ++i)
    {
        amount = rampToward (amount, target, step);
        const float x = amount;
        if (x <= 0.0f)
            continue;

        const float steps = std::exp2 (16.0f - 12.0f * x);
        const float smoothing = 1.0f - 0.85f * x;
        const float drive = (x + x) + 1.0f;
        const float makeup = 0.5f * x + 1.0f;

        phase = phase + (1.0f - (1.0f - rateCoef) * x);
        const bool renew = phase >= 1.0f;
        if (renew)
            phase = phase - 1.0f;

        for (int k = 0; k < processed; ++k)
        {
            const auto state = static_cast<std::size_t> (k);
            const float in = channels[k][i];

            lowpass[state] = lowpass[state] + (in - lowpass[state]) * smoothing;
            if (renew)
                held[state] = lowpass[state];

            float y = std::round (std::tanh (held[state] * drive) * steps) / steps;
            y = std::clamp (y * makeup, -1.0f, 1.0f);

            channels[k][i] = y * x + (1.0f - x) * in;
        }
    }
}
