#pragma once

// Shared by the fuzz targets: the harness's lifetime, parameter writes in plain units, and the
// check that a processor still follows its parameters.
#include "processor/ShardvaleAudioProcessor.h"

#include <cstdlib>
#include <memory>

// The one harness of a fuzz target, made when libFuzzer's driver initialises it.
template <typename Harness>
inline std::unique_ptr<Harness> fuzzHarness;

// The framework's singletons come into being after the harness pointer, so they would be gone
// before its static destructor ran; the harness is released ahead of them instead.
template <typename Harness>
void createFuzzHarness()
{
    fuzzHarness<Harness> = std::make_unique<Harness>();
    std::atexit ([] { fuzzHarness<Harness>.reset(); });
}

inline void setPlainValue (ShardvaleAudioProcessor& p, const char* id, float plainValue)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

// Prepares afresh with Crush full and Bypass off, then plays with Mix at 1 and at 0: true when
// the two differ. `render` plays a few clean blocks and returns the last one's samples.
template <typename Render>
bool stillFollowsMix (ShardvaleAudioProcessor& p, int blockSize, Render&& render)
{
    p.prepareToPlay (44100.0, blockSize);
    setPlainValue (p, "bypass", 0.0f);
    setPlainValue (p, "crush", 1.0f);
    setPlainValue (p, "output", 0.0f);
    setPlainValue (p, "mix", 1.0f);
    const auto wet = render();
    setPlainValue (p, "mix", 0.0f);
    return render() != wet;
}
