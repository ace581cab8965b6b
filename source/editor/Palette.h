#pragma once

// The editor's eight constant colours. Every colour the editor's own code draws with is
// one of these, used as it is or changed with juce::Colour::brighter, darker or withAlpha.

#include <juce_graphics/juce_graphics.h>

namespace Palette
{
    inline const juce::Colour background { 0xff05080du }; // window fill, shadows, dark shade lines
    inline const juce::Colour panel      { 0xff111923u }; // faces of buttons, labels, boxes, pads; panels
    inline const juce::Colour outline    { 0xff253140u }; // outlines, slider track, menu highlight
    inline const juce::Colour textDim    { 0xff94a1b3u }; // secondary text
    inline const juce::Colour text       { 0xfff2f6fbu }; // primary text, slider thumb
    inline const juce::Colour accent     { 0xff3d9bffu }; // slider fill, combo arrow, HIT pad, menu hover
    inline const juce::Colour amber      { 0xfff3c84eu }; // lit BYPASS face, FREEZE pad
    inline const juce::Colour teal       { 0xff3eecd5u }; // SHUFFLE pad
}
