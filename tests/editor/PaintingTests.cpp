// The painted design surface, checked on whole-window renders at the smallest and largest size.
#include "EditorTestSupport.h"

using namespace EditorTest;
using Access = EditorTestAccess;

namespace
{
const juce::Colour background { 0xff05080du }, panel { 0xff111923u }, outline { 0xff253140u }, textDim { 0xff94a1b3u },
    text { 0xfff2f6fbu }, accent { 0xff3d9bffu };

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

::testing::AssertionResult near (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 2)
{
    const auto actual = image.getPixelAt (x, y);
    if (channelDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << expected.toDisplayString (true);
}

juce::Colour verticalGradientAt (juce::Colour top, juce::Colour bottom, float y0, float y1, float y)
{
    return juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y1, false).getColourAtPosition ((y - y0) / (y1 - y0));
}

juce::Colour backgroundAt (float y) { return verticalGradientAt (background.brighter (0.04f), background.darker (0.18f), 0.0f, 460.0f, y); }
juce::Colour headerAt (float y) { return verticalGradientAt (panel.brighter (0.05f), panel.darker (0.06f), 0.0f, 56.0f, y); }
juce::Colour panelAt (float y) { return verticalGradientAt (panel.brighter (0.07f), panel.darker (0.1f), 170.0f, 440.0f, y); }

// How many pixels of a rectangle are lighter than a threshold: where text has been drawn.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area, float brightness = 0.35f)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > brightness)
                ++count;
    return count;
}

juce::Image render (ShardvaleAudioProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

void saveArtefact (const juce::Image& image, const char* name)
{
    const auto file = juce::File (SHARDVALE_EDITOR_ARTEFACTS_DIR).getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}
} // namespace

TEST_F (EditorFixture, DesignSizeRenderShowsTheSurfaceWhereItIsDrawn)
{
    const auto image = render (*editor);
    ASSERT_EQ (image.getWidth(), 680);
    ASSERT_EQ (image.getHeight(), 460);
    saveArtefact (image, "editor-680x460.png");

    // Background gradient, seen in the gaps: under the header, beside and below the panels.
    EXPECT_TRUE (near (image, 2, 62, backgroundAt (62.5f)));
    EXPECT_TRUE (near (image, 340, 300, backgroundAt (300.5f)));
    EXPECT_TRUE (near (image, 200, 455, backgroundAt (455.5f)));
    EXPECT_TRUE (near (image, 2, 455, backgroundAt (455.5f)));

    // Header band, then its two rules: a lighter one on y 56 and a dark one on y 57. Each is one
    // unit thick and centred on its line, so it covers half of the two pixel rows it straddles.
    EXPECT_TRUE (near (image, 630, 2, headerAt (2.5f)));
    EXPECT_TRUE (near (image, 630, 50, headerAt (50.5f)));
    EXPECT_TRUE (near (image, 630, 54, headerAt (54.5f)));

    const auto lightRule = outline.brighter (0.15f);
    const auto darkRule = background.withAlpha ((juce::uint8) 0x73);
    const auto row55 = headerAt (55.5f).interpolatedWith (lightRule, 0.5f);
    const auto row56 = backgroundAt (56.5f).interpolatedWith (lightRule, 0.5f).interpolatedWith (darkRule.withAlpha (1.0f), 0.5f * 0x73 / 255.0f);
    const auto row57 = backgroundAt (57.5f).interpolatedWith (darkRule.withAlpha (1.0f), 0.5f * 0x73 / 255.0f);

    for (int x : { 0, 300, 679 })
    {
        EXPECT_TRUE (near (image, x, 55, row55, 3));
        EXPECT_TRUE (near (image, x, 56, row56, 3));
        EXPECT_TRUE (near (image, x, 57, row57, 3));
        EXPECT_TRUE (near (image, x, 59, backgroundAt (59.5f)));
    }

    // Panels: outline on the outermost pixel ring, the highlight line one row in, the shade inside.
    const auto panelOutline = outline.brighter (0.1f);
    for (int left : { 6, 346 })
    {
        SCOPED_TRACE (left);
        EXPECT_TRUE (near (image, left, 300, panelOutline));
        EXPECT_TRUE (near (image, left + 327, 300, panelOutline));
        EXPECT_TRUE (near (image, left + 100, 170, panelOutline));
        EXPECT_TRUE (near (image, left + 100, 439, panelOutline));
        EXPECT_TRUE (near (image, left - 1, 300, backgroundAt (300.5f)));
        EXPECT_TRUE (near (image, left + 100, 171, panelAt (171.5f).interpolatedWith (text, 13.0f / 255.0f)));
        EXPECT_TRUE (near (image, left + 150, 425, panelAt (425.5f)));
    }

    // OUTPUT rests at 0 dB, two thirds along its range: its fill still starts at the track's left
    // end and runs under the thumb, whatever position the slider gives the value 0.
    auto& output = Access::outputSlider (*editor);
    const auto track = editor->getLocalArea (&output, output.getLookAndFeel().getSliderLayout (output).sliderBounds);
    const auto thumbX = editor->getLocalPoint (&output, juce::Point<float> ((float) output.getPositionOfValue (0.0), 0.0f)).x;
    const auto trackTop = (float) track.getY() + ((float) track.getHeight() - 5.0f) * 0.5f;
    const auto fillRow = track.getCentreY();
    const auto fillColour = verticalGradientAt (accent.brighter (0.12f), accent.darker (0.1f), trackTop, trackTop + 5.0f, (float) fillRow + 0.5f);

    for (int x : { track.getX() + 3, (track.getX() + (int) thumbX) / 2, (int) thumbX - 14 })
        EXPECT_TRUE (near (image, x, fillRow, fillColour, 3));

    // No panel behind the performance row: between the bar's pads the background shows.
    EXPECT_TRUE (near (image, 229, 120, backgroundAt (120.5f)));

    // Section titles start 18 in from their region and 8 below its top (plus the column inset).
    EXPECT_GT (brightPixels (image, { 18, 76, 100, 10 }), 20);
    EXPECT_EQ (brightPixels (image, { 0, 72, 17, 18 }), 0);
    EXPECT_EQ (brightPixels (image, { 18, 66, 200, 9 }), 0);
    EXPECT_GT (brightPixels (image, { 18, 178, 100, 10 }), 20);
    EXPECT_EQ (brightPixels (image, { 8, 176, 9, 12 }), 0);
    EXPECT_GT (brightPixels (image, { 358, 178, 100, 10 }), 20);
    EXPECT_EQ (brightPixels (image, { 348, 176, 9, 12 }), 0);

    // The title in the header's text area, its shadow one unit lower.
    EXPECT_GT (brightPixels (image, { 72, 10, 150, 28 }, 0.8f), 100);
    EXPECT_EQ (brightPixels (image, { 60, 10, 11, 28 }, 0.8f), 0);
    // The subtitle under it.
    EXPECT_GT (brightPixels (image, { 72, 40, 150, 12 }, 0.3f), 20);

    // The version pill ends 16 units in from the right: its outline is the last column it fills.
    EXPECT_TRUE (near (image, 663, 28, outline.brighter (0.18f), 3));
    EXPECT_TRUE (near (image, 664, 28, headerAt (28.5f)));
    EXPECT_TRUE (near (image, 670, 28, headerAt (28.5f)));
    EXPECT_TRUE (near (image, 663, 19, headerAt (19.5f)));
    EXPECT_GT (brightPixels (image, { 620, 21, 43, 14 }, 0.3f), 5);
}

TEST_F (EditorFixture, LargestWindowRenderIsTheSameDesignScaledByHalfAgain)
{
    editor->setSize (1020, 690);
    const auto image = render (*editor);
    ASSERT_EQ (image.getWidth(), 1020);
    ASSERT_EQ (image.getHeight(), 690);
    saveArtefact (image, "editor-1020x690.png");

    // Every design unit is 1.5 pixels now.
    EXPECT_TRUE (near (image, 3, 93, backgroundAt (62.5f)));
    EXPECT_TRUE (near (image, 300, 685, backgroundAt (457.0f)));
    EXPECT_TRUE (near (image, 945, 3, headerAt (2.0f)));
    EXPECT_TRUE (near (image, 945, 80, headerAt (53.5f)));
    EXPECT_TRUE (near (image, 945, 89, backgroundAt (59.5f)));

    // The pill's right edge at 664 units is at pixel 996.
    EXPECT_TRUE (near (image, 997, 42, headerAt (28.3f)));
    EXPECT_GT (channelDistance (image.getPixelAt (995, 42), headerAt (28.3f)), 6);

    // The left panel's outline at 6 units begins at pixel 9; its inside follows the shade.
    EXPECT_TRUE (near (image, 8, 450, backgroundAt (300.0f)));
    EXPECT_GT (channelDistance (image.getPixelAt (9, 450), backgroundAt (300.0f)), 10);
    EXPECT_TRUE (near (image, 150 + 225, 638, panelAt (425.5f)));

    EXPECT_GT (brightPixels (image, { 27, 114, 150, 15 }), 40);  // PERFORMANCE
    EXPECT_GT (brightPixels (image, { 27, 267, 150, 15 }), 40);  // CORE GLITCH
    EXPECT_GT (brightPixels (image, { 537, 267, 150, 15 }), 40); // CHARACTER
}

TEST_F (EditorFixture, WithoutPicturesTheHeaderStillPaintsEverythingElse)
{
    const auto withPictures = render (*editor);
    Access::setImages (*editor, {}, {});
    const auto without = render (*editor);

    // Where the pictures go, only the band shows now.
    for (int y = 6; y < 50; y += 4)
        EXPECT_TRUE (near (without, 30, y, headerAt ((float) y + 0.5f))) << y;

    // Everything right of the pictures is unchanged: title, subtitle, pill, controls, panels.
    const auto right = juce::Rectangle<int> (70, 0, 610, 460);
    for (int y = right.getY(); y < right.getBottom(); y += 3)
        for (int x = right.getX(); x < right.getRight(); x += 3)
            ASSERT_EQ (withPictures.getPixelAt (x, y), without.getPixelAt (x, y)) << x << ", " << y;

    EXPECT_GT (brightPixels (without, { 72, 10, 150, 28 }, 0.8f), 100);
}

TEST_F (EditorFixture, EditorFillShowsOnlyWhereTheSurfaceDoesNot)
{
    // A host that forces a taller window than the ratio allows: the surface still scales by width.
    editor->setSize (680, 560);
    const auto image = render (*editor);

    EXPECT_TRUE (near (image, 200, 455, backgroundAt (455.5f)));
    for (int y : { 461, 500, 559 })
        EXPECT_EQ (image.getPixelAt (200, y).getARGB(), background.getARGB()) << y;
}

TEST_F (EditorFixture, PadGlowsBrightenWhileLatched)
{
    auto& bar = Access::performanceBar (*editor);
    const auto glowRow = [&] (int padIndex)
    {
        // The middle of the 4-unit bar along the pad's lower edge, in the bar's own pixels.
        const auto b = pad (*editor, padIndex).getBounds();
        return juce::Point<int> (b.getCentreX(), b.getBottom() - 2);
    };

    // The wash above FREEZE's bottom bar, drawn on its own: over the latched amber face an amber
    // wash hardly shows, so only the glows by themselves tell how strong it is.
    const auto freezeWashAlpha = [&]
    {
        juce::Image glows (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        {
            juce::Graphics g (glows);
            bar.paintOverChildren (g);
        }

        const auto b = pad (*editor, 2).getBounds();
        return glows.getPixelAt (b.getCentreX(), b.getBottom() - 6).getAlpha();
    };

    // That row lies about three quarters of the way down the strip over the pad's lower 45 %.
    const auto b = pad (*editor, 2).getBounds();
    const auto stripTop = (float) b.getBottom() - 0.45f * (float) b.getHeight();
    const auto depth = ((float) b.getBottom() - 6.0f + 0.5f - stripTop) / (0.45f * (float) b.getHeight());

    const auto idle = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    EXPECT_NEAR (freezeWashAlpha(), 36.0f * depth, 2.0f);
    parameter (processor, "freeze").setValueNotifyingHost (1.0f);
    pumpMessages();
    const auto latched = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    EXPECT_NEAR (freezeWashAlpha(), 56.0f * depth, 2.0f);

    // Idle: the bottom bar is the pad colour at alpha 235 over the pad face.
    const juce::Colour amber { 0xfff3c84eu }, teal { 0xff3eecd5u };
    const auto f = glowRow (2);
    const auto s = glowRow (0);
    EXPECT_LT (channelDistance (idle.getPixelAt (f.x, f.y), amber), 20);
    EXPECT_GT (channelDistance (idle.getPixelAt (f.x, f.y), amber), 0);
    EXPECT_EQ (latched.getPixelAt (f.x, f.y).getARGB(), amber.getARGB());

    // Latching FREEZE redraws only FREEZE's glow; SHUFFLE's stays idle.
    EXPECT_EQ (idle.getPixelAt (s.x, s.y), latched.getPixelAt (s.x, s.y));
    EXPECT_LT (channelDistance (idle.getPixelAt (s.x, s.y), teal), 20);
}
