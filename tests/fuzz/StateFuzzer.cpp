// Feeds arbitrary bytes to the state restore, as a host handing back a damaged or foreign
// project would. Besides the sanitizers' own checks it insists that a block the restore must
// refuse leaves every parameter exactly as it was, and that whatever a block does get through
// leaves a processor that still renders finite audio and saves again.
#include "processor/ShardvaleAudioProcessor.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
struct Harness
{
    Harness()
    {
        processor.prepareToPlay (44100.0, blockSize);
    }

    static constexpr int blockSize = 64;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ShardvaleAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

std::unique_ptr<Harness> harness;

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "state_fuzzer: %s\n", what);
    std::abort();
}

std::uint32_t littleEndian32 (const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
         | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
}

// Decodes code points and checks each against the range its sequence length may encode, up to
// the first zero byte: the other way round from the processor's byte-range check.
bool isUtf8 (const std::uint8_t* text, size_t count)
{
    for (size_t i = 0; i < count && text[i] != 0;)
    {
        const auto lead = text[i];
        const size_t extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : 9;

        if (extra == 9 || i + extra >= count)
            return false;

        std::uint32_t codePoint = extra == 0 ? lead : (lead & (0x3fu >> extra));

        for (size_t k = 1; k <= extra; ++k)
        {
            if ((text[i + k] & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (text[i + k] & 0x3fu);
        }

        constexpr std::uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };

        if (codePoint < smallest[extra] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
}

// The acceptance rule of a saved block, worked out from the bytes independently of the
// processor: size, magic, a positive length, well-formed UTF-8 text that parses, and our root
// tag in any case.
bool shouldBeAccepted (const std::uint8_t* data, size_t size)
{
    if (size <= 8 || littleEndian32 (data) != 0x21324356u)
        return false;

    const auto length = static_cast<std::int32_t> (littleEndian32 (data + 4));

    if (length <= 0)
        return false;

    const auto textBytes = std::min (static_cast<size_t> (length), size - 8);

    if (! isUtf8 (data + 8, textBytes))
        return false;
    const auto xml = juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 8),
                                                             static_cast<int> (textBytes)));
    return xml != nullptr && xml->getTagName().equalsIgnoreCase ("SHARDVALE");
}

using Snapshot = std::array<std::uint32_t, 10>;

Snapshot snapshot (ShardvaleAudioProcessor& p)
{
    Snapshot bits {};
    const auto& params = p.getParameters();

    for (size_t i = 0; i < bits.size(); ++i)
    {
        const float value = params[static_cast<int> (i)]->getValue();
        std::memcpy (&bits[i], &value, sizeof (float));
    }

    return bits;
}
} // namespace

// The entry points libFuzzer's driver calls.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    harness = std::make_unique<Harness>();
    std::atexit ([] { harness.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Larger blocks than any real state add nothing but parse time.
    if (size > 1 << 16)
        return 0;

    auto& p = harness->processor;
    const auto before = snapshot (p);
    // Compared as text: a NaN that an earlier block left in the tree is never equal to itself.
    const auto treeBefore = p.apvts.copyState().toXmlString();
    const bool accepted = shouldBeAccepted (data, size);

    p.setStateInformation (data, static_cast<int> (size));

    if (! accepted)
    {
        if (snapshot (p) != before)
            fail ("a refused block changed a parameter");

        if (p.apvts.copyState().toXmlString() != treeBefore)
            fail ("a refused block changed the state tree");

        return 0;
    }

    // Whatever got through must still render and save.
    for (int ch = 0; ch < harness->buffer.getNumChannels(); ++ch)
        for (int i = 0; i < Harness::blockSize; ++i)
            harness->buffer.setSample (ch, i, ((i * 37 + ch * 11) % 64 - 32) / 40.0f);

    p.processBlock (harness->buffer, harness->midi);

    for (int ch = 0; ch < harness->buffer.getNumChannels(); ++ch)
        for (int i = 0; i < Harness::blockSize; ++i)
            if (! std::isfinite (harness->buffer.getSample (ch, i)))
                fail ("a restored state made the output non-finite");

    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    if (saved.getSize() <= 9)
        fail ("saving after a restore gave no block");

    return 0;
}
