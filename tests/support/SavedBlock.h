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
