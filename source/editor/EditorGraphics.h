#pragma once

// The editor's font function and its two image functions. Free functions at file scope,
// called on the message thread; none of them keeps any state.

#include <juce_graphics/juce_graphics.h>

// A font in the framework's default typeface: the given height, bold or plain, with extra kerning.
// Every font the editor's own code uses comes from here.
juce::Font makeFont (float height, bool bold, float extraKerning);

// Decodes standard base64 text and loads the bytes with whichever image format recognises them.
// Returns a null image when the text is not valid base64 or the bytes are not an image.
juce::Image loadBase64Png (const char* base64Text);

// A new image whose pixels have their HSB brightness multiplied by factor (clipped at 1), hue,
// saturation and alpha kept. The source is not changed. A null source gives a null image.
juce::Image brightenImage (const juce::Image& source, float factor);
