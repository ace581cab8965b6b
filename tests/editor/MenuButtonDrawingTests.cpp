// The self-painting menu button: a shaded rounded box with three bars, in idle, hover and down states.

#include "DrawingTestSupport.h"

using namespace drawing_tests;

namespace
{
    // One row per button state: a trace name, the state to set, and the base colour of the face
    // gradient plus the expected outline and bar colours.
    struct State
    {
        const char* name;
        juce::Button::ButtonState state;
        juce::Colour base, outline, bars;
    };

    // Idle and hover share the panel face, while down darkens the base to the outline colour.
    // Hover and down share the accent outline at alpha 204 and full text-coloured bars; idle has a
    // brighter outline at 217 and dim bars.
    const State states[] = {
        { "idle", juce::Button::buttonNormal, Palette::panel, Palette::outline.brighter (0.18f).withAlpha ((juce::uint8) 217), Palette::textDim },
        { "hover", juce::Button::buttonOver, Palette::panel, Palette::accent.withAlpha ((juce::uint8) 204), Palette::text },
        { "down", juce::Button::buttonDown, Palette::outline, Palette::accent.withAlpha ((juce::uint8) 204), Palette::text },
    };

    // Expected face colour at pixel row y for a body h pixels tall: the brightened base at 0.5 and
    // the darkened base at h - 0.5 are passed to gradientAtRow, so a 24-pixel body spans 0.5 to
    // 23.5, through pixel centres.
    juce::Colour face (juce::Colour base, int h, int y)
    {
        return gradientAtRow (base.brighter (0.05f), base.darker (0.07f), 0.5f, 0.5f + (float) (h - 1), y);
    }

    class MenuButtonDrawing : public ::testing::Test
    {
    protected:
        // Each test starts at 24 by 24, the size the coordinates in the checks assume unless a
        // test resizes.
        MenuButtonDrawing() { button->setSize (24, 24); }

        // The state is set before every render, so one image never carries an earlier state. The
        // checks use the default transparent fill; the artefact renders pass the panel colour
        // instead.
        juce::Image paintIn (juce::Button::ButtonState state, juce::Colour fill = juce::Colours::transparentBlack)
        {
            button->setState (state);
            return renderComponent (*button, fill);
        }

        std::unique_ptr<juce::Button> button = createMenuButton();
    };
}

TEST_F (MenuButtonDrawing, IsAPlainButtonNamedMenuWithoutTooltip)
{
    EXPECT_EQ (button->getName(), "menu");
    EXPECT_EQ (button->getButtonText(), "menu");
    EXPECT_TRUE (button->getTooltip().isEmpty());
    // A null result from the cast shows the button is not a TextButton.
    EXPECT_EQ (dynamic_cast<juce::TextButton*> (button.get()), nullptr);
}

TEST_F (MenuButtonDrawing, StateSetsFaceOutlineAndBarColours)
{
    // Collects one panel-filled render per state for the saved sheet; these images are not
    // checked.
    std::vector<juce::Image> shown;

    for (auto& s : states)
    {
        SCOPED_TRACE (s.name);
        const auto image = paintIn (s.state);

        // Bars 12 by 2 at x 6 to 18, rows 6-7, 11-12 and 16-17 of the 24 by 24 body (centre 12, 12).
        for (auto [x, y] : { std::pair { 12, 6 }, { 12, 7 }, { 6, 11 }, { 17, 12 }, { 12, 16 }, { 12, 17 } })
            EXPECT_TRUE (pixelNear (image, x, y, s.bars, 1));

        // The face between and beside the bars.
        for (auto [x, y] : { std::pair { 12, 9 }, { 12, 14 }, { 5, 11 }, { 18, 11 }, { 12, 20 } })
            EXPECT_TRUE (pixelNear (image, x, y, face (s.base, 24, y), 2));

        // The outline covers the edge pixels, over the face's anti-aliased half.
        for (auto [x, y] : { std::pair { 0, 12 }, { 23, 12 }, { 12, 23 } })
            EXPECT_TRUE (pixelNear (image, x, y, over (face (s.base, 24, y).withAlpha ((juce::uint8) 128), s.outline), 3));

        shown.push_back (paintIn (s.state, Palette::panel));
    }

    saveArtefact (sheet (shown, Palette::panel, true), "menu-button-states");
}

TEST_F (MenuButtonDrawing, TopLineBrightensUnderTheMouse)
{
    const auto idle = paintIn (juce::Button::buttonNormal);
    const auto hover = paintIn (juce::Button::buttonOver);

    // Same panel face in both: only the line's alpha (13, then 15) differs, by about one level per
    // channel, so sum the line's row (three quarters of the line at y 1.25 falls on row 1).
    const auto rowSum = [] (const juce::Image& image)
    {
        int sum = 0;
        for (int x = 4; x < 20; ++x)
            sum += image.getPixelAt (x, 1).getRed() + image.getPixelAt (x, 1).getGreen() + image.getPixelAt (x, 1).getBlue();
        return sum;
    };

    // Columns 4 to 19 are 16 pixels, and each differs by about one level in each of three
    // channels, so the sums should differ by about 48. Requiring more than 16 leaves room for
    // rounding.
    EXPECT_GT (rowSum (hover), rowSum (idle) + 16);
    // Three quarters of alpha 13 is about 10, and three quarters of 15 is about 11, hence the
    // alphas here and on the next line.
    EXPECT_TRUE (pixelNear (idle, 12, 1, over (face (Palette::panel, 24, 1), Palette::text.withAlpha ((juce::uint8) 10)), 2));
    EXPECT_TRUE (pixelNear (hover, 12, 1, over (face (Palette::panel, 24, 1), Palette::text.withAlpha ((juce::uint8) 11)), 2));
}

TEST_F (MenuButtonDrawing, PaintsItselfWhateverTheLookAndFeelEnablementOrToggleState)
{
    juce::LookAndFeel_V2 v2;
    auto ours = createEditorLookAndFeel();

    for (auto& s : states)
    {
        SCOPED_TRACE (s.name);
        const auto reference = paintIn (s.state);

        // Each look and feel is removed before the next is tried, so every comparison starts from
        // the default again.
        for (juce::LookAndFeel* lf : { static_cast<juce::LookAndFeel*> (&v2), ours.get() })
        {
            button->setLookAndFeel (lf);
            EXPECT_TRUE (sameImage (paintIn (s.state), reference));
            button->setLookAndFeel (nullptr);
        }

        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (sameImage (paintIn (s.state), reference));
        // The toggle state is cleared so the next state's reference is drawn untoggled.
        button->setToggleState (false, juce::dontSendNotification);
    }

    const auto idle = paintIn (juce::Button::buttonNormal);
    // Idle is captured while enabled, so this compares the disabled drawing against the enabled
    // one.
    button->setEnabled (false);
    EXPECT_TRUE (sameImage (paintIn (juce::Button::buttonNormal), idle));
}

TEST_F (MenuButtonDrawing, IconIsCentredOnTheBody)
{
    // 30 by 22: body centre (15, 11), bars at x 9 to 21 and rows 5-6, 10-11, 15-16.
    button->setSize (30, 22);
    const auto image = paintIn (juce::Button::buttonNormal);

    for (auto [x, y] : { std::pair { 9, 10 }, { 20, 11 }, { 15, 5 }, { 15, 6 }, { 15, 10 }, { 15, 15 }, { 15, 16 } })
        EXPECT_TRUE (pixelNear (image, x, y, Palette::textDim, 1));

    // The face is computed for a 22-pixel body to match the new height.
    for (auto [x, y] : { std::pair { 8, 10 }, { 21, 10 }, { 15, 8 }, { 15, 13 }, { 15, 18 } })
        EXPECT_TRUE (pixelNear (image, x, y, face (Palette::panel, 22, y), 2));

    saveArtefact (paintIn (juce::Button::buttonNormal, Palette::panel), "menu-button-30x22");
}
