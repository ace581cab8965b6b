#pragma once

// TEMPORARY: stand-ins for the palette, font and image helpers that are being written on main.
// Delete this file when they are merged in.

#include <juce_graphics/juce_graphics.h>

namespace Palette
{
    inline const juce::Colour background { 0xff05080du };
    inline const juce::Colour panel      { 0xff111923u };
    inline const juce::Colour outline    { 0xff253140u };
    inline const juce::Colour textDim    { 0xff94a1b3u };
    inline const juce::Colour text       { 0xfff2f6fbu };
    inline const juce::Colour accent     { 0xff3d9bffu };
    inline const juce::Colour amber      { 0xfff3c84eu };
    inline const juce::Colour teal       { 0xff3eecd5u };
}

inline juce::Font makeFont (float height, bool bold, float extraKerning)
{
    return juce::Font (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain))
        .withExtraKerningFactor (extraKerning);
}

inline juce::Image loadBase64Png (const char*) { return {}; }
inline juce::Image brightenImage (const juce::Image& source, float) { return source; }

inline const char* const logoPngBase64 = "";
inline const char* const wordmarkPngBase64 = "";
