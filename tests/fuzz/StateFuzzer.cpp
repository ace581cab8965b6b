// Feeds arbitrary bytes to the state restore, as a host handing back a damaged or foreign
// project would. An input that starts with the block's magic is handed over as it is; any other
// input is the text of a block, and the harness puts the magic, a correct length and the closing
// zero around it, so that mutations land in the XML rather than breaking the frame.
//
// Besides the sanitizers' own checks it insists that a block the restore must refuse leaves every
// parameter exactly as it was, and that whatever a block does get through leaves a processor
// whose parameters are finite and in range, that prepares, renders finite audio, still follows
// its parameters (Mix from 1 to 0 changes the output) and saves again.
#include "processor/ShardvaleAudioProcessor.h"
#include "../support/SavedBlock.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// True when "<?" occurs anywhere but as the opening of the text (after white space).
bool hasLaterInstruction (const std::uint8_t* text, size_t count)
{
    const std::string body (reinterpret_cast<const char*> (text), strnlen (reinterpret_cast<const char*> (text), count));
    const auto first = body.find_first_not_of (" \t\n\v\f\r");
    const auto found = body.find ("<?");

    if (found == std::string::npos)
        return false;

    return found != first || body.find ("<?", found + 1) != std::string::npos;
}

// True when the document opens, past white space, comments and instructions, with a document
// type: where the framework's parser looks for one.
bool declaresDocumentType (const std::string& body)
{
    size_t at = 0;

    for (;;)
    {
        at = body.find_first_not_of (" \t\n\v\f\r", at);

        if (at == std::string::npos)
            return false;

        const bool comment = body.compare (at, 4, "<!--") == 0;

        if (! comment && body.compare (at, 2, "<?") != 0)
            return body.compare (at, 9, "<!DOCTYPE") == 0;

        const auto close = body.find (comment ? "-->" : "?>", at + (comment ? 4 : 2));

        if (close == std::string::npos)
            return false;

        at = close + (comment ? 3 : 2);
    }
}

// True when every '&' starts "&name;", "&#digits;" or "&#xhex;". The framework's parser reads
// other ones past the end of the text or across markup, so such a text is not parsed here.
bool referencesAreWellFormed (const std::string& body)
{
    const auto isName = [] (char c) { return std::isalnum (static_cast<unsigned char> (c)) != 0 || std::strchr ("_:.-", c) != nullptr; };

    for (auto at = body.find ('&'); at != std::string::npos; at = body.find ('&', at + 1))
    {
        size_t i = at + 1;
        const bool numeric = i < body.size() && body[i] == '#';
        const bool hex = numeric && i + 1 < body.size() && (body[i + 1] == 'x' || body[i + 1] == 'X');
        i += hex ? 2 : numeric ? 1 : 0;
        const auto start = i;

        while (i < body.size() && (hex ? std::isxdigit (static_cast<unsigned char> (body[i])) != 0
                                       : numeric ? std::isdigit (static_cast<unsigned char> (body[i])) != 0 : isName (body[i])))
            ++i;

        if (i == start || i - start > (hex ? 8u : numeric ? 12u : body.size()) || i >= body.size() || body[i] != ';')
            return false;
    }

    return true;
}

int depthOf (const juce::XmlElement& element)
{
    int deepest = 0;

    for (auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepest = std::max (deepest, depthOf (*child));

    return deepest + 1;
}

enum class Verdict
{
    refused,
    accepted,
    unknown // not safe to parse here: the hazards the restore guards against
};

// The acceptance rule of a saved block, worked out from the bytes independently of the
// processor: size, magic, a positive length, well-formed UTF-8 text with no processing
// instruction past its declaration and no document type, that parses into elements at most two
// levels deep (root and entries), under our root tag in any case. The restore refuses some
// further shapes no saved state has; the oracle only insists on these.
Verdict verdictFor (const std::uint8_t* data, size_t size)
{
    if (size <= 8 || littleEndian32 (data) != 0x21324356u)
        return Verdict::refused;

    const auto length = static_cast<std::int32_t> (littleEndian32 (data + 4));

    if (length <= 0)
        return Verdict::refused;

    const auto textBytes = std::min (static_cast<size_t> (length), size - 8);

    if (! isUtf8 (data + 8, textBytes) || hasLaterInstruction (data + 8, textBytes))
        return Verdict::refused;

    const std::string body (reinterpret_cast<const char*> (data + 8), strnlen (reinterpret_cast<const char*> (data + 8), textBytes));

    if (declaresDocumentType (body))
        return Verdict::refused;

    // The framework's parser recurses once per level; a few thousand levels are safe to parse.
    if (std::count (body.begin(), body.end(), '<') > 2000 || ! referencesAreWellFormed (body))
        return Verdict::unknown;

    const auto xml = juce::parseXML (juce::String::fromUTF8 (body.data(), static_cast<int> (body.size())));
    const bool ours = xml != nullptr && xml->getTagName().equalsIgnoreCase ("SHARDVALE") && depthOf (*xml) <= 2;
    return ours ? Verdict::accepted : Verdict::refused;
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

juce::MemoryBlock blockFromInput (const std::uint8_t* data, size_t size)
{
    if (size >= 4 && littleEndian32 (data) == 0x21324356u)
        return { data, size };

    return savedBlock (data, size, static_cast<std::int32_t> (size));
}

void checkParameters (ShardvaleAudioProcessor& p)
{
    for (auto* param : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        const float normalised = param->getValue();

        if (ranged == nullptr || ! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            fail ("a restored parameter is not a finite normalised value");

        const float plainValue = p.apvts.getRawParameterValue (ranged->getParameterID())->load();
        const auto& range = ranged->getNormalisableRange();

        if (! std::isfinite (plainValue) || plainValue < range.start || plainValue > range.end)
            fail ("a restored parameter is outside its range");
    }
}

// Renders blocks of a fixed signal and returns the last one's first channel.
std::vector<float> render (Harness& h, int blocks)
{
    std::vector<float> last;

    for (int b = 0; b < blocks; ++b)
    {
        for (int ch = 0; ch < h.buffer.getNumChannels(); ++ch)
            for (int i = 0; i < Harness::blockSize; ++i)
                h.buffer.setSample (ch, i, ((i * 37 + ch * 11) % 64 - 32) / 40.0f);

        h.processor.processBlock (h.buffer, h.midi);

        for (int ch = 0; ch < h.buffer.getNumChannels(); ++ch)
            for (int i = 0; i < Harness::blockSize; ++i)
                if (! std::isfinite (h.buffer.getSample (ch, i)))
                    fail ("a restored state made the output non-finite");
    }

    last.assign (h.buffer.getReadPointer (0), h.buffer.getReadPointer (0) + Harness::blockSize);
    return last;
}
} // namespace

// The entry points libFuzzer's driver calls.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    createFuzzHarness<Harness>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Larger blocks than any real state add nothing but parse time.
    if (size > 1 << 16)
        return 0;

    const auto block = blockFromInput (data, size);
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
    auto& h = *fuzzHarness<Harness>;
    auto& p = h.processor;
    const auto before = snapshot (p);
    // Compared as text, so that any difference in the tree counts.
    const auto treeBefore = p.apvts.copyState().toXmlString();
    const auto verdict = verdictFor (bytes, block.getSize());

    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    if (verdict == Verdict::refused)
    {
        if (snapshot (p) != before)
            fail ("a refused block changed a parameter");

        if (p.apvts.copyState().toXmlString() != treeBefore)
            fail ("a refused block changed the state tree");

        return 0;
    }

    // Whatever got through leaves parameters a host can show and automate...
    checkParameters (p);

    // ...and a processor that prepares, plays finite audio and follows its parameters.
    if (! stillFollowsMix (p, Harness::blockSize, [&h] { return render (h, 8); }))
        fail ("Mix no longer changes the output after a restore");

    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    if (saved.getSize() <= 9)
        fail ("saving after a restore gave no block");

    return 0;
}
