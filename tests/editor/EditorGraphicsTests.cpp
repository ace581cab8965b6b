// The palette, makeFont and the two image functions, and the embedded pictures.

#include "DrawingTestSupport.h"

#include "editor/EmbeddedImages.h"

#include <cstring>

using namespace drawing_tests;

namespace
{
    // The raw pixel bytes of an image, in its own storage format (ARGB is premultiplied).
    juce::MemoryBlock rawPixels (const juce::Image& image)
    {
        // BitmapData in readOnly mode gives the stored bytes directly, so premultiplied ARGB is
        // seen as stored, unlike getPixelAt, which unpremultiplies. Each row copies only width
        // times pixelStride bytes, so any padding past a line's pixels is left out. Two images of
        // the same size and format then compare equal exactly when their pixels match byte for
        // byte.
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        juce::MemoryBlock block;
        for (int y = 0; y < data.height; ++y)
            block.append (data.getLinePointer (y), (size_t) (data.width * data.pixelStride));
        return block;
    }

    // The image after the framework's own pixel round trip: each pixel read with getPixelAt and written
    // back with setPixelAt. For translucent pixels that moves stored values by a level or two (the
    // unpremultiply truncates), so it is the reference for anything that goes through that access.
    juce::Image pixelRoundTrip (const juce::Image& source)
    {
        // The copy has its own pixels, so each write leaves the source unchanged and every read
        // below still sees the original value.
        auto copy = source.createCopy();
        for (int y = 0; y < copy.getHeight(); ++y)
            for (int x = 0; x < copy.getWidth(); ++x)
                copy.setPixelAt (x, y, source.getPixelAt (x, y));
        return copy;
    }

    // Opaque and translucent colours of every kind: greys, saturated, dark, full-brightness.
    juce::Image colourChart()
    {
        auto image = blankImage (16, 16);
        // A fixed seed gives the same chart on every run, so any failure can be reproduced.
        juce::Random random (1234);
        // Rows 0 to 7 are opaque. Rows 8 to 15 take alpha 16x + 15, so x = 0 gives 15 and x = 15
        // gives 255, a ramp from nearly transparent to opaque.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                      (juce::uint8) random.nextInt (256), (juce::uint8) (y < 8 ? 255 : 16 * x + 15)));
        return image;
    }

    // Lets the tests build base64 text from any bytes: a written PNG stream, plain text or a
    // zeroed block.
    juce::String base64Of (const void* data, size_t size)
    {
        return juce::Base64::toBase64 (data, size);
    }
}

//==============================================================================================
TEST (Palette, HoldsTheEightColours)
{
    // Each palette entry is paired with its expected ARGB value and compared exactly through
    // getARGB. The window tests repeat some of these values as constants.
    const std::pair<juce::Colour, juce::uint32> table[] = {
        { Palette::background, 0xff05080d }, { Palette::panel, 0xff111923 },  { Palette::outline, 0xff253140 },
        { Palette::textDim, 0xff94a1b3 },    { Palette::text, 0xfff2f6fb },   { Palette::accent, 0xff3d9bff },
        { Palette::amber, 0xfff3c84e },      { Palette::teal, 0xff3eecd5 },
    };

    for (auto& [colour, argb] : table)
        EXPECT_EQ (colour.getARGB(), argb);
}

//==============================================================================================
TEST (MakeFont, PlainWithoutKerningIsTheFrameworksPlainFont)
{
    // Asking for height 12.5, no bold and no kerning must give exactly the font built from
    // FontOptions alone, so makeFont adds nothing it was not asked for.
    const auto font = makeFont (12.5f, false, 0.0f);

    EXPECT_TRUE (font == juce::Font (juce::FontOptions (12.5f)));
    EXPECT_FLOAT_EQ (font.getHeight(), 12.5f);
    EXPECT_FALSE (font.isBold());
    EXPECT_FALSE (font.isItalic());
    EXPECT_FALSE (font.isUnderlined());
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f);
    EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

TEST (MakeFont, TakesHeightBoldAndKerning)
{
    struct Case { float height; bool bold; float kerning; };
    // Four bold cases with kerning from 0.04 to 0.10 and one plain case with 0.16, at heights from
    // 9 to 22.
    const Case cases[] = { { 12.0f, true, 0.06f }, { 13.5f, true, 0.08f }, { 11.0f, true, 0.10f },
                           { 22.0f, true, 0.04f }, { 9.0f, false, 0.16f } };

    for (auto& c : cases)
    {
        // The trace carries the case's height, so a failure inside the loop names its case.
        SCOPED_TRACE (juce::String (c.height).toStdString());
        const auto font = makeFont (c.height, c.bold, c.kerning);

        EXPECT_FLOAT_EQ (font.getHeight(), c.height);
        EXPECT_EQ (font.isBold(), c.bold);
        EXPECT_FALSE (font.isItalic());
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), c.kerning);
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        // Comparing the whole font also catches attributes that are not checked one by one above.
        EXPECT_TRUE (font == juce::Font (juce::FontOptions (c.height, c.bold ? juce::Font::bold : juce::Font::plain))
                                 .withExtraKerningFactor (c.kerning));
    }

    // Kerning really changes the drawn width.
    EXPECT_GT (juce::GlyphArrangement::getStringWidth (makeFont (12.0f, true, 0.1f), "SHARDVALE"),
               juce::GlyphArrangement::getStringWidth (makeFont (12.0f, true, 0.0f), "SHARDVALE") + 5.0f);
}

//==============================================================================================
TEST (LoadBase64Png, GivesNullForTextThatIsNotAPicture)
{
    // Only bytes that no image format claims: with Debian's JUCE 8.0.6, which reads PNGs through the
    // system libpng, bytes that start with the PNG signature but are corrupt crash inside libpng
    // instead of giving a null image (the loader's error callback returns instead of jumping).
    const juce::String notAnImage = base64Of ("hello, world", 12);
    // A MemoryBlock built with initialise set to true holds 64 zero bytes.
    const juce::String zeros = base64Of (juce::MemoryBlock (64, true).getData(), 64);

    // Empty text, characters outside base64, a stray '*', base64 of plain text and base64 of
    // zeros. None of them decodes to bytes that begin with the PNG signature.
    const char* cases[] = { "", "!!! not base64 !!!", "SGVsbG8*", notAnImage.toRawUTF8(), zeros.toRawUTF8() };

    for (auto* text : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (loadBase64Png (text).isValid());
    }

    // A null pointer must give a null image, the same as bad text.
    EXPECT_FALSE (loadBase64Png (nullptr).isValid());
}

TEST (LoadBase64Png, LoadsAPngWrittenByTheFramework)
{
    // The 16 by 16 chart brings in opaque and translucent pixels, so the round trip exercises
    // alpha.
    auto original = colourChart();
    juce::MemoryOutputStream png;
    // ASSERT stops the test if the writer fails, since nothing after it would mean anything.
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (original, png));

    // The stream goes through base64 and back through loadBase64Png, the same path the embedded
    // pictures take.
    const auto loaded = loadBase64Png (base64Of (png.getData(), png.getDataSize()).toRawUTF8());

    ASSERT_TRUE (loaded.isValid());
    EXPECT_EQ (loaded.getBounds(), original.getBounds());
    const auto reference = pixelRoundTrip (original); // the PNG writer reads pixels the same way
    // Every pixel must be within 1 level of the round-trip reference, not of the original chart.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE (storedPixelsNear (loaded, reference, x, y, 1));
}

TEST (EmbeddedPictures, AreStandardBase64OfPngsOfTheirSizes)
{
    // The brightening factors per picture are 1.9 for the logo and 2.0 for the wordmark. The next
    // test uses the same factors.
    struct Case { const char* text; int w, h; const char* name; float brighten; };
    const Case cases[] = { { logoPngBase64, 129, 96, "logo", 1.9f }, { wordmarkPngBase64, 655, 166, "wordmark", 2.0f } };

    std::vector<juce::Image> shown;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // strlen counts up to the terminator, so the embedded strings must hold no null byte.
        const auto length = std::strlen (c.text);

        // Standard base64 with padding always has a length that is a multiple of 4.
        EXPECT_EQ (length % 4, 0u);
        EXPECT_LT (length, 32768u) << "keep the pictures modest";
        // strspn counts the leading characters drawn from the standard alphabet plus '='. Equality
        // with the length means no other character appears anywhere, such as a line break or the
        // URL-safe '-' and '_'.
        EXPECT_EQ (std::strspn (c.text, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), length);
        EXPECT_EQ (juce::String (c.text).substring (0, 8), "iVBORw0K"); // the PNG signature

        const auto image = loadBase64Png (c.text);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.w);
        EXPECT_EQ (image.getHeight(), c.h);
        // ARGB format means the loaded picture kept its alpha channel.
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);

        // A real picture with a transparent surround, not a filled block.
        int transparent = 0, opaque = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                // Only fully transparent and fully opaque pixels are counted. Partly covered edge
                // pixels count as neither.
                const auto a = image.getPixelAt (x, y).getAlpha();
                transparent += a == 0 ? 1 : 0;
                opaque += a == 255 ? 1 : 0;
            }
        // Each count must exceed a fifth of the area. That is 2476 of 12384 pixels for the logo
        // and 21746 of 108730 for the wordmark.
        EXPECT_GT (transparent, c.w * c.h / 5);
        EXPECT_GT (opaque, c.w * c.h / 5);

        // The brightened copies are kept in case order, so shown[0] is the logo and shown[1] the
        // wordmark below.
        shown.push_back (brightenImage (image, c.brighten));
    }

    // What the header will show: the brightened pictures at full size, then placed as the editor's
    // header places them, at scale 1 and 4, over the header band's colours.
    saveArtefact (sheet (shown), "pictures-brightened");

    // Each scale gives its own artefact, so edge quality can be inspected at normal and high
    // density.
    for (int scale : { 1, 4 })
    {
        // The canvas is 120 by 58 design units times the scale. The transform keeps every drawing
        // call in design units, so scale 4 gives a 480 by 232 pixel image of the same layout.
        const auto header = render (120 * scale, 58 * scale, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            // The gradient runs from a slightly brighter panel at the top to a slightly darker one
            // at y = 56, the band's bottom edge, where the outline line is drawn.
            g.setGradientFill (juce::ColourGradient (Palette::panel.brighter (0.05f), 0.0f, 0.0f,
                                                     Palette::panel.darker (0.06f), 0.0f, 56.0f, false));
            g.fillRect (0, 0, 120, 56);
            g.setColour (Palette::outline.brighter (0.15f));
            g.drawLine (0.0f, 56.0f, 120.0f, 56.0f, 1.0f);
            // xLeft with yMid fits each picture into its box with its proportions kept, pushed to
            // the left and centred vertically.
            const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
            g.drawImage (shown[0], { 16.0f, 6.0f, 42.0f, 31.0f }, placement);
            // Each pass composites over the last, so the wordmark's translucent edge pixels build
            // up coverage while its opaque pixels stay as they are.
            for (int pass = 0; pass < 3; ++pass)
                g.drawImage (shown[1], { 16.0f, 39.0f, 46.0f, 11.0f }, placement);
        }, Palette::background);
        // The suffix gives x1 and x4 artefact names.
        saveArtefact (header, "pictures-in-header-x" + juce::String (scale));
    }
}

TEST (EmbeddedPictures, ComeOutInPaletteColoursOnceBrightened)
{
    // The pictures are stored darkened by the editor's brightening factor, so that brightening gives
    // back palette colours: the logo's lit facets are accent and text, the wordmark's letters text.
    const auto containsNear = [] (const juce::Image& image, juce::Colour wanted)
    {
        // Only fully opaque pixels are considered, with a tolerance of 3 levels. The lambda
        // returns at the first match and gives false for an image with no match, including a null
        // image, whose loops do not run.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() == 255 && colourNear (image.getPixelAt (x, y), wanted, 3))
                    return true;
        return false;
    };

    // The factors are those used for the header pictures above, so this checks what the header
    // will actually show.
    const auto logo = brightenImage (loadBase64Png (logoPngBase64), 1.9f);
    EXPECT_TRUE (containsNear (logo, Palette::accent));
    EXPECT_TRUE (containsNear (logo, Palette::text));

    const auto wordmark = brightenImage (loadBase64Png (wordmarkPngBase64), 2.0f);
    EXPECT_TRUE (containsNear (wordmark, Palette::text));
}

//==============================================================================================
TEST (BrightenImage, NullGivesNull)
{
    // A default-constructed Image is null. Brightening it must give null, not an empty image of
    // some size.
    EXPECT_FALSE (brightenImage (juce::Image(), 2.0f).isValid());
}

TEST (BrightenImage, FactorOneLeavesPixelsAsTheyAre)
{
    // One synthetic chart with translucent rows, and one real embedded picture.
    for (auto& source : { colourChart(), loadBase64Png (logoPngBase64) })
    {
        const auto result = brightenImage (source, 1.0f);

        // These checks are ASSERTs, so the pixel loop never reads outside a result of the wrong
        // size or format.
        ASSERT_EQ (result.getBounds(), source.getBounds());
        ASSERT_EQ (result.getFormat(), source.getFormat());

        // Brightness, hue and saturation pass through: opaque pixels come back as they were, and
        // translucent ones as the framework's own read and write of them leaves them.
        const auto reference = pixelRoundTrip (source);
        for (int y = 0; y < source.getHeight(); ++y)
            for (int x = 0; x < source.getWidth(); ++x)
            {
                // Every pixel must be within 1 level of the round-trip reference.
                ASSERT_TRUE (storedPixelsNear (result, reference, x, y, 1));
                if (source.getPixelAt (x, y).getAlpha() == 255)
                {
                    // Opaque pixels need no unpremultiply, so they must also match the source
                    // itself within 1 level.
                    ASSERT_TRUE (storedPixelsNear (result, source, x, y, 1));
                }
            }
    }
}

TEST (BrightenImage, FactorZeroBlackensAndKeepsAlpha)
{
    const auto source = colourChart();
    // Factor zero scales every brightness to nothing.
    const auto result = brightenImage (source, 0.0f);

    for (int y = 0; y < source.getHeight(); ++y)
        for (int x = 0; x < source.getWidth(); ++x)
            ASSERT_EQ (result.getPixelAt (x, y).getARGB(),
                       juce::Colour ((juce::uint8) 0, 0, 0, source.getPixelAt (x, y).getAlpha()).getARGB())
                << x << ", " << y;
}

TEST (BrightenImage, ScalesBrightnessKeepingHueAndSaturationAndClipsAtFull)
{
    struct Case { juce::Colour in; float factor; juce::Colour out; };
    // Brightness is scaled while hue and saturation are kept. In the clipped case, (200, 100, 50)
    // times 2 would go past full, so the largest channel stops at 255. That is a factor of 1.275,
    // so 100 becomes 127.5, about 128, and 50 becomes 63.75, about 64. The last case doubles the
    // colour and keeps alpha 128.
    const Case cases[] = {
        { juce::Colour (64, 32, 16), 2.0f, juce::Colour (128, 64, 32) },
        { juce::Colour (0x1e, 0x4e, 0x80), 2.0f, juce::Colour (0x3c, 0x9c, 0xff) },   // stored accent comes back
        { juce::Colour (200, 100, 50), 2.0f, juce::Colour (255, 128, 64) },           // clipped at full brightness
        { juce::Colour (100, 100, 100), 1.9f, juce::Colour (190, 190, 190) },
        { juce::Colour (100, 50, 0), 0.5f, juce::Colour (50, 25, 0) },
        { juce::Colour ((juce::uint8) 120, 60, 30, (juce::uint8) 128), 2.0f, juce::Colour ((juce::uint8) 240, 120, 60, (juce::uint8) 128) },
    };

    for (auto& c : cases)
    {
        // Both pixels go in through setPixelAt, so input and expected value pass through the same
        // premultiplied storage. That is why the tolerance is 2 levels.
        auto source = blankImage (1, 1), expected = blankImage (1, 1);
        source.setPixelAt (0, 0, c.in);
        expected.setPixelAt (0, 0, c.out);
        EXPECT_TRUE (storedPixelsNear (brightenImage (source, c.factor), expected, 0, 0, 2))
            << describe (c.in) << " x " << c.factor;
    }
}

TEST (BrightenImage, BlackStaysBlackAndFullBrightnessStaysFull)
{
    // Each colour has at least one channel at 255, so none of them can grow any brighter.
    const juce::Colour full[] = { Palette::accent, juce::Colour (255, 10, 40), juce::Colour (0, 255, 0), juce::Colours::white };

    // The factors cover below, at and above 1, and an extreme value of 10.
    for (float factor : { 0.5f, 1.0f, 1.9f, 2.0f, 10.0f })
    {
        auto source = blankImage (5, 1);
        source.setPixelAt (0, 0, juce::Colours::black);
        for (int i = 0; i < 4; ++i)
            source.setPixelAt (i + 1, 0, full[i]);

        const auto result = brightenImage (source, factor);

        // Black has zero brightness, and zero times any factor stays zero, so the pixel stays
        // opaque black.
        EXPECT_EQ (result.getPixelAt (0, 0).getARGB(), 0xff000000u) << factor;

        // Below factor 1 these colours darken. Only at or above 1 must they stay as they are,
        // since they are already at the cap.
        if (factor >= 1.0f)
        {
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE (colourNear (result.getPixelAt (i + 1, 0), full[i], 1)) << factor;
        }
    }
}

TEST (BrightenImage, TransparentArgbComesOutAllZero)
{
    auto source = blankImage (3, 1);
    {
        // Even a transparent pixel whose colour bytes are not zero reads as black.
        const juce::Image::BitmapData data (source, juce::Image::BitmapData::writeOnly);
        // Writing through the pixel pointer skips setPixelAt's premultiply, so the stored pixel
        // has alpha 0 but non-zero colour bytes.
        auto* pixel = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (1, 0));
        pixel->setARGB (0, 200, 100, 50);
    }

    const auto result = brightenImage (source, 2.0f);
    // The raw bytes are checked, so leftover colour bytes under zero alpha would show. Reading
    // through getPixelAt could hide them.
    const auto raw = rawPixels (result);

    for (size_t i = 0; i < raw.getSize(); ++i)
        EXPECT_EQ (static_cast<const juce::uint8*> (raw.getData())[i], 0) << i;
}

TEST (BrightenImage, RgbPixelsCountAsOpaque)
{
    // RGB has no alpha channel. Passing true clears the pixels first.
    juce::Image source (juce::Image::RGB, 3, 1, true, juce::SoftwareImageType());
    source.setPixelAt (0, 0, juce::Colour (64, 32, 16));
    source.setPixelAt (1, 0, juce::Colours::black);
    source.setPixelAt (2, 0, Palette::accent);

    const auto doubled = brightenImage (source, 2.0f);
    EXPECT_EQ (doubled.getFormat(), juce::Image::RGB);
    // The opaque doubling case traced above, (64, 32, 16) to (128, 64, 32), must hold in RGB too.
    // Black must stay exact, and accent, already at full brightness, within 1 level.
    EXPECT_TRUE (pixelNear (doubled, 0, 0, juce::Colour (128, 64, 32), 2));
    EXPECT_TRUE (pixelNear (doubled, 1, 0, juce::Colours::black, 0));
    EXPECT_TRUE (pixelNear (doubled, 2, 0, Palette::accent, 1));

    // At factor zero all three RGB pixels must become exact black.
    const auto blackened = brightenImage (source, 0.0f);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE (pixelNear (blackened, x, 0, juce::Colours::black, 0));
}

TEST (BrightenImage, SingleChannelComesBackUnchanged)
{
    // A one-row, 256-pixel image with pixel x set to level x holds every level from 0 to 255 once.
    juce::Image source (juce::Image::SingleChannel, 256, 1, true, juce::SoftwareImageType());
    {
        const juce::Image::BitmapData data (source, juce::Image::BitmapData::writeOnly);
        for (int x = 0; x < 256; ++x)
            *data.getPixelPointer (x, 0) = (juce::uint8) x;
    }

    // At any factor, including 0, the single-channel bytes and format must come back unchanged.
    for (float factor : { 0.0f, 0.5f, 1.0f, 2.0f })
    {
        const auto result = brightenImage (source, factor);
        EXPECT_EQ (result.getFormat(), juce::Image::SingleChannel);
        EXPECT_TRUE (rawPixels (result) == rawPixels (source)) << factor;
    }
}

TEST (BrightenImage, LeavesTheSourceUntouched)
{
    // The wordmark has opaque non-black pixels, so brightening by 2 must change some bytes, which
    // the check after the call relies on.
    auto source = loadBase64Png (wordmarkPngBase64);
    const auto before = rawPixels (source);

    auto result = brightenImage (source, 2.0f);

    EXPECT_TRUE (rawPixels (source) == before);
    EXPECT_FALSE (rawPixels (result) == before);

    // The result shares no pixels with its source.
    result.clear (result.getBounds(), juce::Colours::red);
    EXPECT_TRUE (rawPixels (source) == before);
}
