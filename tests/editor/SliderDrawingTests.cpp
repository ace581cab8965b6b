// Horizontal slider bars: track, fill, end tick and the layered thumb; other styles stay the framework's.

#include "DrawingTestSupport.h"

using namespace drawing_tests;

namespace
{
    // The bar area used throughout: x 10 to 210, 24 high, so the track is 5 high (rows 9.5 to 14.5),
    // its corner 2.5, and the thumb radius 12.
    constexpr int areaX = 10, areaW = 200, areaH = 24, imageW = 220;

    bool isAccentFill (juce::Colour c) { return c.getBlue() > c.getRed() + 120; }
    bool isThumbBody (juce::Colour c)
    {
        const auto lo = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
        const auto hi = juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
        return lo > 90 && hi - lo < 30;
    }

    class SliderDrawing : public ::testing::Test
    {
    protected:
        SliderDrawing()
        {
            // A parameter slider as the editor colours it.
            slider.setLookAndFeel (lf.get());
            slider.setSliderStyle (juce::Slider::LinearHorizontal);
            slider.setColour (juce::Slider::trackColourId, Palette::accent);
            slider.setColour (juce::Slider::backgroundColourId, Palette::outline);
            slider.setColour (juce::Slider::thumbColourId, Palette::text);
            slider.setSize (imageW, areaH);
        }

        ~SliderDrawing() override { slider.setLookAndFeel (nullptr); }

        juce::Image drawBar (float sliderPos, int areaHeight = areaH,
                             juce::Colour fill = Palette::background, juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal)
        {
            return render (imageW, areaH, [&] (juce::Graphics& g)
            {
                lf->drawLinearSlider (g, areaX, 0, areaW, areaHeight, sliderPos, (float) areaX, (float) (areaX + areaW), style, slider);
            }, fill);
        }

        std::unique_ptr<juce::LookAndFeel> lf = createEditorLookAndFeel();
        juce::Slider slider;
    };
}

//==============================================================================================
TEST_F (SliderDrawing, FillRunsToTheValueAndTheThumbIsHeldInsideTheBar)
{
    struct Case { const char* name; float pos; float thumbCentre; std::vector<int> filled, unfilled; };
    const Case cases[] = {
        { "minimum", 10.0f, 22.0f, {}, { 40, 100, 180 } },
        { "left of the lower bound", 15.0f, 22.0f, {}, { 40, 100, 180 } },
        { "middle", 110.0f, 110.0f, { 20, 60, 95 }, { 125, 180, 205 } },
        { "right of the upper bound", 205.0f, 198.0f, { 20, 100, 180 }, {} },
        { "maximum", 210.0f, 198.0f, { 20, 100, 180 }, {} },
    };

    std::vector<juce::Image> shown;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = drawBar (c.pos);
        shown.push_back (image);

        for (int x : c.filled)
            EXPECT_TRUE (isAccentFill (image.getPixelAt (x, 12))) << x << ": " << describe (image.getPixelAt (x, 12));
        for (int x : c.unfilled)
            EXPECT_FALSE (isAccentFill (image.getPixelAt (x, 12))) << x << ": " << describe (image.getPixelAt (x, 12));

        // The thumb's body on the middle row: centred on the expected x and wholly inside the bar.
        int left = imageW, right = -1;
        for (int x = 0; x < imageW; ++x)
            if (isThumbBody (image.getPixelAt (x, 12)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }

        ASSERT_GE (right, 0);
        EXPECT_NEAR ((float) (left + right + 1) * 0.5f, c.thumbCentre, 1.0f);
        EXPECT_NEAR ((float) (right + 1 - left), 24.0f, 3.0f);
        EXPECT_GE (left, areaX);
        EXPECT_LE (right + 1, areaX + areaW);
    }

    saveArtefact (sheet (shown), "slider-bars");
}

TEST_F (SliderDrawing, TrackAndFillAreVerticalGradients)
{
    const auto image = drawBar (110.0f);

    // Rows 11 and 12 lie clear of the rim and of the fill's highlight and shade lines.
    for (int y : { 11, 12 })
    {
        EXPECT_TRUE (pixelNear (image, 50, y, gradientAtRow (Palette::accent.brighter (0.12f), Palette::accent.darker (0.1f), 9.5f, 14.5f, y), 2));
        EXPECT_TRUE (pixelNear (image, 160, y, gradientAtRow (Palette::outline.darker (0.3f), Palette::outline.brighter (0.06f), 9.5f, 14.5f, y), 2));
    }

    // Outside the track, above and below, only the background.
    EXPECT_TRUE (pixelNear (image, 50, 7, Palette::background, 0));
    EXPECT_TRUE (pixelNear (image, 160, 16, Palette::background, 0));
}

TEST_F (SliderDrawing, TrackHeightIsThreeTenthsOfTheAreaUpTo5AndCentred)
{
    struct Case { int areaHeight; int firstRow, lastRow; };
    const Case cases[] = { { 24, 9, 14 },   // T 5 from 9.5
                           { 16, 5, 10 },   // T 4.8 from 5.6
                           { 10, 3, 6 } };  // T 3 from 3.5

    for (auto& c : cases)
    {
        const auto image = drawBar (10.0f, c.areaHeight, juce::Colours::transparentBlack);
        int first = -1, last = -1;
        for (int y = 0; y < areaH; ++y)
            if (image.getPixelAt (150, y).getAlpha() > 0)
            {
                first = first < 0 ? y : first;
                last = y;
            }

        EXPECT_EQ (first, c.firstRow) << c.areaHeight;
        EXPECT_EQ (last, c.lastRow) << c.areaHeight;
    }
}

TEST_F (SliderDrawing, EndTickOnlyBeyondTwiceTheCornerAndShortOfTheRoundedEnd)
{
    // A transparent thumb shows what lies under it. The tick stands 1 beyond the track, on rows 8 and
    // 15, where nothing else but the thumb's shadow is drawn.
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);

    // Each case is compared with a position that has no tick and the same thumb centre.
    struct Case { float pos; int column; bool tick; float baselinePos; };
    const Case cases[] = {
        { 15.0f, 15, false, 10.0f },   // fill 5 = 2r: no tick
        { 15.5f, 15, true, 10.0f },    // fill 5.5
        { 205.0f, 205, true, 209.0f },
        { 207.0f, 207, true, 209.0f },
        { 207.5f, 207, false, 209.0f }, // x + F = x + width - r: no tick
        { 209.0f, 209, false, 209.0f },
    };

    std::vector<juce::Image> shown;

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.pos));
        const auto image = drawBar (c.pos);
        const auto baseline = drawBar (c.baselinePos);
        shown.push_back (image);

        for (int row : { 8, 15 })
        {
            const auto lift = image.getPixelAt (c.column, row).getBlue() - baseline.getPixelAt (c.column, row).getBlue();
            if (c.tick)
            {
                EXPECT_GE (lift, 15) << row;
            }
            else
            {
                EXPECT_LE (std::abs (lift), 2) << row;
            }
        }
    }

    saveArtefact (sheet (shown), "slider-ticks-under-transparent-thumb");
}

TEST_F (SliderDrawing, ThumbHasHighlightSpotAndTwoToneGroove)
{
    const auto image = drawBar (110.0f);

    // Groove on the middle row: the dark stroke just left of the centre, the accent stroke from it.
    const auto body = image.getPixelAt (105, 12);
    ASSERT_TRUE (isThumbBody (body)) << describe (body);
    EXPECT_LT (image.getPixelAt (109, 12).getRed() + 30, body.getRed());
    EXPECT_GT (image.getPixelAt (110, 12).getBlue(), image.getPixelAt (110, 12).getRed() + 25);

    // The highlight spot lifts the upper left of the body against the same row on the right.
    EXPECT_GT (image.getPixelAt (107, 8).getRed(), image.getPixelAt (113, 8).getRed() + 5);

    // The body is darker at the bottom than at the top.
    EXPECT_GT (image.getPixelAt (104, 4).getRed(), image.getPixelAt (104, 20).getRed() + 30);
}

TEST_F (SliderDrawing, OtherStylesAreDrawnByTheFramework)
{
    juce::LookAndFeel_V4 framework;

    struct Case { juce::Slider::SliderStyle style; int w, h; };
    const Case cases[] = { { juce::Slider::LinearVertical, 40, 150 }, { juce::Slider::LinearBar, 150, 24 },
                           { juce::Slider::TwoValueHorizontal, 200, 24 }, { juce::Slider::ThreeValueVertical, 40, 150 },
                           { juce::Slider::LinearBarVertical, 24, 150 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE ((int) c.style);
        juce::Slider other (c.style, juce::Slider::NoTextBox);
        other.setRange (0.0, 1.0);
        if (other.isTwoValue() || other.isThreeValue())
            other.setMinAndMaxValues (0.2, 0.7, juce::dontSendNotification);
        other.setValue (0.4, juce::dontSendNotification);
        other.setSize (c.w, c.h);

        other.setLookAndFeel (lf.get());
        const auto ours = renderComponent (other);
        other.setLookAndFeel (&framework);
        const auto theirs = renderComponent (other);
        other.setLookAndFeel (nullptr);

        EXPECT_TRUE (sameImage (ours, theirs));
    }
}

TEST_F (SliderDrawing, ParameterSlidersWithValueBoxes)
{
    // Whole sliders as the editor sets them up, for a person to look at.
    std::vector<juce::Image> shown;

    for (double value : { 0.0, 0.5, 1.0 })
    {
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 64, 24);
        slider.setColour (juce::Slider::textBoxTextColourId, Palette::text);
        slider.setColour (juce::Slider::textBoxOutlineColourId, Palette::outline);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, Palette::panel);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (280, 24);

        const auto image = renderComponent (slider, Palette::panel);
        shown.push_back (image);

        // The bar is drawn by this look and feel: accent fill at the middle value's left half.
        if (value > 0.4)
        {
            EXPECT_TRUE (isAccentFill (image.getPixelAt (40, 12))) << describe (image.getPixelAt (40, 12));
        }
    }

    saveArtefact (sheet (shown), "slider-parameter-sliders");
}
