// Save and restore of the processor's state: the block a host stores with its project.
#include "processor/GlitchMath.h"
#include "ProcessorTestSupport.h"
#include "../support/DamagedMarkup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Off-default values on every parameter's own step, so a restore that fell back to the
// defaults (or dropped one entry) cannot pass for a faithful one.
constexpr PlainValues distinctValues { 0.1234f, 5.0f, 0.7771f, 0.9003f, 424242.0f, 1.0f, 0.3337f, 0.4518f, -7.53f, 1.0f };

void setAll (ShardvaleAudioProcessor& p, const PlainValues& values)
{
    for (size_t i = 0; i < parameterIds.size(); ++i)
        setPlain (p, parameterIds[i], values[i]);
}

juce::MemoryBlock save (ShardvaleAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (ShardvaleAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

std::uint32_t littleEndianAt (const juce::MemoryBlock& block, size_t offset)
{
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData()) + offset;
    return static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
         | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
}

// Counts every host notification and change gesture a processor sends.
struct NotificationCounter final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    int changes = 0;
    int gestures = 0;
};
} // namespace

//==============================================================================
TEST (SavedState, RoundTripGivesBackAllTenValues)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto expected = plainValues (source);
    const auto block = save (source);

    ShardvaleAudioProcessor target;
    restore (target, block);
    const auto restored = plainValues (target);

    for (size_t i = 0; i < parameterIds.size(); ++i)
    {
        EXPECT_EQ (restored[i], expected[i]) << parameterIds[i];
        EXPECT_EQ (parameter (target, parameterIds[i]).getValue(), parameter (source, parameterIds[i]).getValue())
            << parameterIds[i];
    }

    // A second generation is byte-identical: nothing drifts through the text form.
    EXPECT_EQ (save (target), block);
}

TEST (SavedState, SavingSeesAWriteMadeJustBefore)
{
    // The copy flushes the parameters into the tree first, so no timer needs to have run.
    ShardvaleAudioProcessor p;
    const auto before = save (p);
    setPlain (p, "crush", 0.625f);
    const auto after = save (p);
    EXPECT_NE (before, after);

    ShardvaleAudioProcessor target;
    restore (target, after);
    EXPECT_FLOAT_EQ (target.apvts.getRawParameterValue ("crush")->load(), 0.625f);
}

TEST (SavedState, BlockLayoutIsTheFrameworksXmlWrapping)
{
    ShardvaleAudioProcessor p;
    setAll (p, distinctValues);
    const auto block = save (p);
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (littleEndianAt (block, 4), static_cast<std::uint32_t> (block.getSize() - 9));
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text runs exactly up to the terminating zero and is a single line.
    const auto text = textOf (block);
    EXPECT_EQ (static_cast<size_t> (text.getNumBytesAsUTF8()), block.getSize() - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith (R"(<?xml version="1.0" encoding="UTF-8"?>)")) << text;

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "SHARDVALE");
    EXPECT_EQ (xml->getNumChildElements(), 10);

    const auto expected = plainValues (p);
    for (size_t i = 0; i < parameterIds.size(); ++i)
    {
        int matches = 0;
        for (auto* child : xml->getChildIterator())
        {
            EXPECT_EQ (child->getTagName(), "PARAM");
            if (child->getStringAttribute ("id") != parameterIds[i])
                continue;

            ++matches;
            EXPECT_EQ (static_cast<float> (child->getDoubleAttribute ("value")), expected[i]) << parameterIds[i];
        }
        EXPECT_EQ (matches, 1) << parameterIds[i];
    }

    // Plain values, not normalised ones: Seed as its integer, Rate as its index, Output in dB.
    EXPECT_TRUE (text.contains (R"(id="seed" value="424242.0")")) << text;
    EXPECT_TRUE (text.contains (R"(id="rate" value="5.0")")) << text;
    EXPECT_TRUE (text.contains (R"(id="output" value="-7.53)")) << text;
}

TEST (SavedState, SavingReplacesWhateverTheBlockHeld)
{
    ShardvaleAudioProcessor p;
    const auto fresh = save (p);

    juce::MemoryBlock reused (fresh.getSize() * 3, true);
    std::memset (reused.getData(), 0x7f, reused.getSize());
    p.getStateInformation (reused);
    EXPECT_EQ (reused, fresh);

    juce::MemoryBlock small (3, true);
    p.getStateInformation (small);
    EXPECT_EQ (small, fresh);
}

TEST (SavedState, RefusedBlocksChangeNothing)
{
    ShardvaleAudioProcessor source;
    const auto valid = save (source);
    const auto validText = textOf (valid);

    auto withByte = [&valid] (size_t offset, std::uint8_t value)
    {
        auto copy = valid;
        static_cast<std::uint8_t*> (copy.getData())[offset] = value;
        return copy;
    };
    auto truncated = [&valid] (size_t size) { return juce::MemoryBlock (valid.getData(), size); };

    juce::String otherRoot (validText);
    otherRoot = otherRoot.replace ("<SHARDVALE>", "<OTHERPLUGIN>").replace ("</SHARDVALE>", "</OTHERPLUGIN>");
    ASSERT_NE (otherRoot, validText);

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };

    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", truncated (8) },
        { "four bytes", truncated (4) },
        { "wrong magic", withByte (0, 0x57) },
        { "magic with its bytes swapped", [&] { auto b = withByte (0, 0x21); auto* d = static_cast<std::uint8_t*> (b.getData());
                                                d[1] = 0x32; d[2] = 0x43; d[3] = 0x56; return b; }() },
        { "length 0", blockWithText (validText, 0) },
        { "length -1", blockWithText (validText, -1) },
        { "length with only the top bit set", blockWithText (validText, std::numeric_limits<std::int32_t>::min()) },
        { "length beyond the data, text cut short", truncated (valid.getSize() / 2) },
        { "length shorter than the text", blockWithText (validText, 40) },
        { "text that is not XML", blockWithText ("hello, host") },
        { "another plug-in's root", blockWithText (otherRoot) },
        { "root that only starts like ours", blockWithText (validText.replace ("SHARDVALE", "SHARDVALE2")) },
        { "empty root of another name", blockWithText ("<PRESET/>") },
    };

    // Text that is not well-formed UTF-8 cannot be read as a state, even where the damage sits in
    // an otherwise well-formed document.
    const auto damaged = [&validText] (const char* bytes, size_t count, bool atTheEnd)
    {
        const auto raw = juce::String (validText).toStdString();
        const auto at = atTheEnd ? raw.size() : raw.find ("value=\"") + 7;
        auto text = raw.substr (0, at) + std::string (bytes, count) + (atTheEnd ? std::string() : raw.substr (at));

        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (text.size() + (atTheEnd ? 1 : 0)));
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    const Case utf8Cases[] = {
        { "byte 0xff inside a value", damaged ("\xff", 1, false) },
        { "lone continuation byte", damaged ("\x80", 1, false) },
        { "overlong slash", damaged ("\xc0\xaf", 2, false) },
        { "encoded surrogate", damaged ("\xed\xa0\x80", 3, false) },
        { "above U+10FFFF", damaged ("\xf4\x90\x80\x80", 4, false) },
        { "lead byte whose sequence runs into the zero byte", damaged ("\xc3", 1, true) },
        { "three-byte lead before the zero byte", damaged ("\xe2\x82", 2, true) },
        { "third byte of three not a continuation", damaged ("\xe2\x82\x41", 3, false) },
        { "fourth byte of four not a continuation", damaged ("\xf0\x9f\x98\x41", 4, false) },
    };

    // A processing instruction inside an element, followed by text, would keep the framework's
    // parser looping for ever; none but the leading declaration is read.
    const auto withInstruction = [&validText] (const char* instruction)
    {
        return blockWithText (juce::String (validText).replace ("<PARAM", instruction + juce::String ("<PARAM")));
    };

    const Case instructionCases[] = {
        { "instruction inside the root, then text", withInstruction ("-<?8\"?> s") },
        { "instruction inside the root", withInstruction ("<?pi data?>") },
        { "bare root with an instruction and text", blockWithText ("<SHARDVALE>-<?x?> s</SHARDVALE>") },
        { "second instruction before the root", blockWithText (juce::String (validText).replace ("?> <SHARDVALE>", "?><?x?> <SHARDVALE>")) },
    };

    // The format is flat: a declaration, the root and one level of PARAM elements. A document
    // type (whose entities the framework expands without bound) or deeper nesting (which its
    // parser reads by recursion) is refused before the parser sees it.
    const auto nested = [] (int levels, const char* open, const char* close)
    {
        return blockWithText ("<SHARDVALE>" + nestedElements (levels, open, close) + "</SHARDVALE>");
    };
    const auto withParams = [&validText] (const char* replacement)
    {
        return blockWithText (juce::String (validText).replace ("<PARAM id=\"amount\"", replacement + juce::String ("<PARAM id=\"amount\"")));
    };
    const auto inRoot = [&validText] (const juce::String& attributes)
    {
        return blockWithText (juce::String (validText).replace ("<SHARDVALE>", "<SHARDVALE" + attributes + ">"));
    };

    const Case markupCases[] = {
        { "entity whose expansion never ends", blockWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <!DOCTYPE SHARDVALE [<!ENTITY a \"&xa;\">]>"
                                                              "<SHARDVALE>&a;</SHARDVALE>") },
        { "entity that names itself", blockWithText ("<!DOCTYPE SHARDVALE [<!ENTITY a \"&a;\">]><SHARDVALE>&a;</SHARDVALE>") },
        { "document type without entities", blockWithText ("<!DOCTYPE SHARDVALE>" + validText.fromFirstOccurrenceOf ("?>", false, false)) },
        { "entity declared inside the root", withParams ("<!ENTITY a \"b\">") },
        { "a third level", withParams ("<A><B/></A>") },
        { "20,000 levels", nested (20000, "<A>", "</A>") },
        { "200,000 levels", nested (200000, "<A>", "</A>") },
        // Closing tags the parser would not see as such must not count as closing.
        { "closing tags inside attribute values", nested (5000, "<A x=\"</A>\">", "</A>") },
        { "closing tags inside comments", nested (5000, "<A><!--</A>-->", "</A>") },
        { "unterminated comment", withParams ("<!-- ") },
        // The parser misreads malformed references: past the end of the text, or over markup.
        { "hex reference cut off by the end of the text", blockWithText ("<SHARDVALE>&#x41") },
        { "hex reference cut off inside a value", blockWithText ("<SHARDVALE><PARAM id=\"mix\" value=\"&#x30") },
        { "entity name running into markup", withParams ("<A>&x</A>;<A>&x</A>;<A>&x</A>;") },
        { "reference without a name", withParams ("& ;") },
        { "reference to character 0", withParams ("&#0;") },
        { "reference to a surrogate", withParams ("&#xD800;") },
        { "reference beyond U+10FFFF", withParams ("&#x110000;") },
        { "decimal reference of thirteen digits", withParams ("&#0000000000065;") },
        // Each distinct name is pooled by the framework; megabytes of them stall the restore.
        { "far more entries than the format has", withParams (juce::String::repeatedString ("<Q/>", 300).toRawUTF8()) },
        { "far more attributes than an entry has", withParams ("<PARAM a0=\"\" a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" "
                                                               "a9=\"\" a10=\"\" a11=\"\" a12=\"\" a13=\"\" a14=\"\" a15=\"\" a16=\"\"/>") },
        { "text before the root", blockWithText ("x" + validText.fromFirstOccurrenceOf ("?>", false, false)) },
        // CDATA sections and runs of text are elements of the parser's tree too.
        { "far more CDATA sections than the format has", withParams (juce::String::repeatedString ("<![CDATA[]]>", 300).toRawUTF8()) },
        { "far more runs of text than the format has", withParams (juce::String::repeatedString ("x<Q/>", 130).toRawUTF8()) },
        // The parser copies an attribute value once for every reference in it: a megabyte of them
        // held the host's thread for a third of a second, and each doubling quadrupled that.
        { "a megabyte of references in the root's attribute", blockWithText (withMarkup (validText, Markup::namedReferencesInRootAttribute, 1 << 20)) },
        { "a megabyte of references in an entry's attribute", blockWithText (withMarkup (validText, Markup::numericReferencesInEntryAttribute, 1 << 20)) },
        { "257 references across attribute values",
          inRoot (" a=\"" + juce::String::repeatedString ("&#65;", 200) + "\" b='" + juce::String::repeatedString ("&lt;", 57) + "'") },
        { "an attribute value of 4,097 bytes", inRoot (" a=\"" + juce::String::repeatedString ("x", 4097) + "\"") },
    };

    std::vector<const Case*> allCases;
    for (const auto& c : cases)
        allCases.push_back (&c);
    for (const auto& c : utf8Cases)
        allCases.push_back (&c);
    for (const auto& c : instructionCases)
        allCases.push_back (&c);
    for (const auto& c : markupCases)
        allCases.push_back (&c);

    for (const auto* entry : allCases)
    {
        const auto& c = *entry;
        ShardvaleAudioProcessor p;
        setAll (p, distinctValues);
        const auto before = plainValues (p);
        const auto treeBefore = p.apvts.copyState();

        NotificationCounter counter;
        p.addListener (&counter);
        p.setStateInformation (c.block.getData(), static_cast<int> (c.block.getSize()));
        p.removeListener (&counter);

        EXPECT_EQ (plainValues (p), before) << c.name;
        EXPECT_TRUE (p.apvts.copyState().isEquivalentTo (treeBefore)) << c.name;
        EXPECT_EQ (counter.changes, 0) << c.name;
    }
}

TEST (SavedState, FlatStatesInOtherLayoutsAreRead)
{
    // The framework's indented layout, a comment between entries, character data in the root and
    // a foreign tool's note on it are all still the flat format.
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto indented = source.apvts.copyState().createXml()->toString();
    ASSERT_TRUE (indented.contains ("\n  <PARAM"));
    const auto singleLine = textOf (save (source));

    for (const auto& text : { indented,
                              singleLine.replace ("<PARAM id=\"rate\"", "<!-- <A><B><C> --><PARAM id=\"rate\""),
                              singleLine.replace ("<PARAM id=\"rate\"", "<![CDATA[<A><B>]]> text &amp; more &#x20AC;&#10; <PARAM id=\"rate\""),
                              singleLine.replace ("<SHARDVALE>", "<SHARDVALE note=\"a&#10;b&#x1F39B;&quot;&lt;&AMP;\">"),
                              singleLine.replace ("<PARAM", "text <PARAM"),
                              // As many references and as long a value as a foreign tool's note may have.
                              singleLine.replace ("<SHARDVALE>", "<SHARDVALE note=\"" + juce::String::repeatedString ("&amp;", 256)
                                                                     + juce::String::repeatedString ("x", 4096 - 256 * 5) + "\">") })
    {
        ShardvaleAudioProcessor p;
        restore (p, blockWithText (text));
        EXPECT_EQ (plainValues (p), plainValues (source)) << text;
    }
}

TEST (SavedState, ValuesThatAreNotFiniteNumbersLeaveTheirParameterAtItsDefault)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto text = textOf (save (source));
    ShardvaleAudioProcessor fresh;
    const auto defaults = plainValues (fresh);

    const auto withValue = [&text] (const char* id, const char* value)
    {
        const juce::String entry = juce::String ("<PARAM id=\"") + id + "\" value=\"";
        const auto start = text.indexOf (entry) + entry.length();
        return blockWithText (text.replaceSection (start, text.indexOfChar (start, '"') - start, value));
    };

    for (size_t target = 0; target < parameterIds.size(); ++target)
    {
        for (const char* bad : { "nan", "inf", "-inf", "1e308", "-1e39", "nan\" value=\"0.5" })
        {
            ShardvaleAudioProcessor p;
            restore (p, withValue (parameterIds[target], bad));

            const auto restored = plainValues (p);
            for (size_t i = 0; i < parameterIds.size(); ++i)
            {
                EXPECT_TRUE (std::isfinite (parameter (p, parameterIds[i]).getValue())) << parameterIds[target] << "=" << bad;
                EXPECT_EQ (restored[i], i == target ? defaults[i] : plainValues (source)[i])
                    << parameterIds[target] << "=" << bad << ": " << parameterIds[i];
            }
        }
    }

    // The smoothing starts from the restored Mix at the next prepare and then follows the
    // parameter, rather than holding a NaN that no ramp can move.
    ShardvaleAudioProcessor p;
    restore (p, withValue ("mix", "nan"));
    p.prepareToPlay (44100.0, 256);
    EXPECT_EQ (p.smoothedMix, 1.0f);
}

TEST (SavedState, NullDataWithNoBytesIsRefused)
{
    ShardvaleAudioProcessor p;
    setAll (p, distinctValues);
    const auto before = plainValues (p);
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (plainValues (p), before);
}

TEST (SavedState, LengthBeyondTheDataUsesTheBytesPresent)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto text = textOf (save (source));

    for (const bool zeroByte : { true, false })
    {
        const auto textBytes = static_cast<std::int32_t> (text.getNumBytesAsUTF8());
        for (const std::int32_t length : { textBytes + 1, textBytes + 1000, std::numeric_limits<std::int32_t>::max() })
        {
            ShardvaleAudioProcessor p;
            restore (p, blockWithText (text, length, zeroByte));
            EXPECT_EQ (plainValues (p), plainValues (source)) << "length " << length << ", zero byte " << zeroByte;
        }
    }
}

TEST (SavedState, NonAsciiTextIsReadAsUtf8)
{
    // A comment and an attribute of a foreign tool, in every UTF-8 sequence length.
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto text = textOf (save (source))
                          .replace ("<SHARDVALE>", juce::String::fromUTF8 ("<SHARDVALE note=\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b\">"
                                                                           "<!-- \xc3\xbc -->"));

    ShardvaleAudioProcessor p;
    restore (p, blockWithText (text));
    EXPECT_EQ (plainValues (p), plainValues (source));
}

TEST (SavedState, DeclarationAfterWhiteSpaceIsRead)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);

    ShardvaleAudioProcessor p;
    restore (p, blockWithText (" \n\t" + textOf (save (source))));
    EXPECT_EQ (plainValues (p), plainValues (source));
}

TEST (SavedState, RootTagIsComparedWithoutLetterCase)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto text = textOf (save (source)).replace ("SHARDVALE", "shardvale");
    ASSERT_TRUE (text.contains ("<shardvale>"));

    ShardvaleAudioProcessor p;
    restore (p, blockWithText (text));
    EXPECT_EQ (plainValues (p), plainValues (source));

    // The framework keeps the restored tree as it came, so the next save carries the lower-case
    // tag; that block is accepted again on the way back in.
    const auto resaved = save (p);
    EXPECT_TRUE (textOf (resaved).contains ("<shardvale>"));
    ShardvaleAudioProcessor again;
    restore (again, resaved);
    EXPECT_EQ (plainValues (again), plainValues (source));
}

TEST (SavedState, RestoreNotifiesTheHostWithoutAGesture)
{
    ShardvaleAudioProcessor source;
    setAll (source, distinctValues);
    const auto block = save (source);

    ShardvaleAudioProcessor p;
    NotificationCounter counter;
    p.addListener (&counter);
    restore (p, block);
    p.removeListener (&counter);

    EXPECT_GE (counter.changes, 10);
    EXPECT_EQ (counter.gestures, 0);
}

TEST (SavedState, RestoreLeavesRandomiserFlagsAndEngineAlone)
{
    ShardvaleAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    p.shuffleParameters();

    const auto rngState = p.rngState;
    const auto lastSeed = p.lastSeed;
    p.hitHeld.store (true);
    p.hitRequested.store (true);
    p.beatPosition = 12.5;
    const auto written = p.history.written;

    ShardvaleAudioProcessor other;
    setAll (other, distinctValues);
    restore (p, save (other));

    ASSERT_EQ (p.apvts.getRawParameterValue ("seed")->load(), 424242.0f);
    EXPECT_EQ (p.rngState, rngState);
    EXPECT_EQ (p.lastSeed, lastSeed);
    EXPECT_TRUE (p.hitHeld.load());
    EXPECT_TRUE (p.hitRequested.load());
    EXPECT_EQ (p.beatPosition, 12.5);
    EXPECT_EQ (p.history.written, written);
}

TEST (SavedState, NextShuffleAfterARestoreStartsFromTheRestoredSeed)
{
    // A processor that has pressed a few times, then gets a project's state with Seed 424242.
    ShardvaleAudioProcessor p;
    for (int i = 0; i < 3; ++i)
        p.shuffleParameters();

    ShardvaleAudioProcessor other;
    setAll (other, distinctValues);
    restore (p, save (other));
    p.shuffleParameters();

    // The same press on a processor that started out with the restored values.
    ShardvaleAudioProcessor fresh;
    setAll (fresh, distinctValues);
    fresh.shuffleParameters();

    EXPECT_EQ (p.rngState, splitmix64 (splitmix64 (424242u)));
    EXPECT_EQ (p.rngState, fresh.rngState);
    EXPECT_EQ (p.lastSeed, fresh.lastSeed);
    EXPECT_EQ (plainValues (p), plainValues (fresh));
}

TEST (SavedState, RestoringTheSeedTheChainIsAtContinuesIt)
{
    // A state saved right after a press holds the Seed that press wrote; restoring it does not
    // restart the chain, just as typing that Seed would not.
    ShardvaleAudioProcessor p;
    p.shuffleParameters();
    const auto afterFirstPress = save (p);
    p.shuffleParameters();
    const auto secondPress = plainValues (p);

    ShardvaleAudioProcessor q;
    q.shuffleParameters();
    setPlain (q, "seed", 17.0f);
    restore (q, afterFirstPress);
    q.shuffleParameters();

    EXPECT_EQ (plainValues (q), secondPress);
    EXPECT_EQ (q.apvts.getRawParameterValue ("seed")->load(), 197916.0f);
}
