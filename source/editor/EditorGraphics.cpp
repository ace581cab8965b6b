/*
 * Loads, shades and sets type for the editor's images and text. loadBase64Png decodes the text
 * into a memory stream, then lets the framework's image formats choose a decoder. brightenImage
 * copies the source and rewrites each pixel through hue, saturation and brightness. No state is
 * kept between calls.
 */
#include "EditorGraphics.h"

juce::Font makeFont (float height, bool bold, float extraKerning)
{
    // No typeface name: the framework's default typeface. No italic, underline or horizontal scale.
    return juce::Font (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain))
        .withExtraKerningFactor (extraKerning);
}

juce::Image loadBase64Png (const char* base64Text)
{
    if (base64Text == nullptr)
        return {};

    juce::MemoryOutputStream decoded;

    if (! juce::Base64::convertFromBase64 (decoded, juce::StringRef (base64Text)))
        return {};

    // Empty or unrecognised bytes give a null image.
    return juce::ImageFileFormat::loadFrom (decoded.getData(), decoded.getDataSize());
}

juce::Image brightenImage (const juce::Image& source, float factor)
{
    if (! source.isValid())
        return {};

    // The copy is what changes, so the caller's image is never altered.
    auto result = source.createCopy();

    const auto format = result.getFormat();

    if (format != juce::Image::ARGB && format != juce::Image::RGB && format != juce::Image::SingleChannel)
        return result; // any other pixel format is left alone

    const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);

            float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
            colour.getHSB (hue, saturation, brightness);

            // For example, brightness 0.6 with factor 1.9 gives 1.14, clipped to 1.0. A factor
            // below 1 darkens instead.
            brightness = juce::jmin (brightness * factor, 1.0f);

            pixels.setPixelColour (x, y, juce::Colour (hue, saturation, brightness, colour.getAlpha()));
        }
    }

    return result;
}
