#pragma once

// A saved block in the plug-in's layout (magic, length field, text, zero byte) around text of a
// test's choosing: what the restore is handed by tests, benchmarks and fuzzers.
#include <juce_core/juce_core.h>

#include <cstdint>

inline juce::MemoryBlock savedBlock (const void* text, size_t textBytes, std::int32_t lengthField, bool zeroByte = true)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (lengthField);
    out.write (text, textBytes);
    if (zeroByte)
        out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock blockWithText (const juce::String& text, std::int32_t lengthField, bool zeroByte = true)
{
    return savedBlock (text.toRawUTF8(), text.getNumBytesAsUTF8(), lengthField, zeroByte);
}

inline juce::MemoryBlock blockWithText (const juce::String& text)
{
    return blockWithText (text, static_cast<std::int32_t> (text.getNumBytesAsUTF8()));
}

// The text of a saved block, as far as its length field says: the VST 3 wrapper keeps private
// data of its own after our block in the component chunk.
inline juce::String textOf (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (block.getData());
    const auto length = juce::jlimit (0, static_cast<int> (block.getSize()) - 8, static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4)));
    return juce::String::fromUTF8 (bytes + 8, length);
}

// `levels` elements, each inside the one before ("<A><A>...</A></A>"): the framework's parser
// reads them by recursion, one level at a time.
inline juce::String nestedElements (int levels, juce::StringRef open = "<A>", juce::StringRef close = "</A>")
{
    return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels);
}

// `count` empty elements of distinct names ("<Q0/><Q1/>..."): the framework pools every name.
// Written to a stream: each append to a String measures the whole string first, so building
// a megabyte of names that way took seconds.
inline juce::String distinctlyNamedElements (int count)
{
    juce::MemoryOutputStream names;
    for (int i = 0; i < count; ++i)
        names << "<Q" << i << "/>";
    return names.toString();
}
