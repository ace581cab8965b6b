// Label drawing: the styled preset label, slider value boxes, and the framework's drawing for the rest.

#include "DrawingTestSupport.h"

using namespace drawing_tests;

namespace
{
    // labelH is also the slider's text-box height, so the styled label and the value box share one
    // set of rows for the face helpers.
    constexpr int labelW = 140, labelH = 24;

    juce::Colour styledFace (int y)
    {
        // The styled label's expected face at row y. The two ends are the panel colour darkened by
        // 0.22 and brightened by 0.04, and they are passed to gradientAtRow across rows 0.5 to
        // labelH - 0.5.
        return gradientAtRow (Palette::panel.darker (0.22f), Palette::panel.brighter (0.04f), 0.5f, labelH - 0.5f, y);
    }

    juce::Colour valueBoxFace (int y)
    {
        // The value box uses half the darkening of the styled face (0.11 against 0.22), so the two
        // faces give different expected colours.
        return gradientAtRow (Palette::panel.darker (0.11f), Palette::panel.brighter (0.03f), 0.5f, labelH - 0.5f, y);
    }

    // Used to find text pixels. The tests rely on the text colour passing this check and the face
    // failing it, so an empty result means no text was drawn.
    bool isBright (juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() > 0.5f; }

    // Each test gets a fresh editor look-and-feel, a styled preset label, and a slider whose text
    // box supplies the value-box label.
    class LabelDrawing : public ::testing::Test
    {
    protected:
        LabelDrawing()
        {
            // The preset label as the editor sets it up.
            styled.setText ("INIT", juce::dontSendNotification);
            styled.setJustificationType (juce::Justification::centred);
            styled.setFont (makeFont (12.0f, true, 0.06f));
            // This property turns on the styled drawing. OtherLabelsAreDrawnByTheFramework shows
            // that false, 0 and "0" do not, and ValueBoxIgnoresStyledProperty shows that the value
            // box ignores it.
            styled.getProperties().set ("shdvStyled", true);
            styled.setColour (juce::Label::backgroundColourId, Palette::panel);
            styled.setColour (juce::Label::outlineColourId, Palette::outline);
            styled.setColour (juce::Label::textColourId, Palette::text);
            styled.setSize (labelW, labelH);
            styled.setLookAndFeel (lf.get());

            // A parameter slider as the editor sets it up; its value box is the label inside it.
            slider.setLookAndFeel (lf.get());
            slider.setSliderStyle (juce::Slider::LinearHorizontal);
            // The text box is 64 wide and labelH high, so the value box's rows match the face
            // helpers. ValueBoxHasNoRing asserts this height before it checks any pixel.
            slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 64, labelH);
            slider.setColour (juce::Slider::textBoxTextColourId, Palette::text);
            slider.setColour (juce::Slider::textBoxOutlineColourId, Palette::outline);
            slider.setColour (juce::Slider::textBoxBackgroundColourId, Palette::panel);
            slider.setRange (0.0, 1.0);
            slider.setValue (0.5, juce::dontSendNotification);
            slider.setSize (300, labelH);
        }

        ~LabelDrawing() override
        {
            // Both components are detached from the look-and-feel before the members are
            // destroyed.
            styled.setLookAndFeel (nullptr);
            slider.setLookAndFeel (nullptr);
        }

        juce::Label* findValueBox()
        {
            // The first Label child is taken as the value box. Tests assert that it is not null
            // before they use it.
            for (auto* child : slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label;

            return nullptr;
        }

        juce::Image drawLabel (juce::Label& label)
        {
            // Calls the look-and-feel's drawLabel directly on an image of the label's size, so
            // only that drawing is compared. renderComponent is used where the whole component is
            // wanted.
            return render (label.getWidth(), label.getHeight(), [&] (juce::Graphics& g) { lf->drawLabel (g, label); });
        }

        std::unique_ptr<juce::LookAndFeel> lf = createEditorLookAndFeel();
        juce::Label styled;
        juce::Slider slider;
    };
}

//==============================================================================================
TEST_F (LabelDrawing, StyledLabelHasGradientShadeLinesOutlineAndInnerRing)
{
    const auto image = drawLabel (styled);

    // Column 0 is the outline, brightened by 0.18 on a styled label. The value box is expected to
    // use the plain outline colour.
    EXPECT_TRUE (pixelNear (image, 0, 12, Palette::outline.brighter (0.18f), 2));                         // outline
    // Column 1 is the inner ring: the background colour at alpha 128 laid over the face.
    EXPECT_TRUE (pixelNear (image, 1, 12, over (styledFace (12), Palette::background.withAlpha ((juce::uint8) 128)), 2)); // ring
    EXPECT_TRUE (pixelNear (image, 4, 12, styledFace (12), 2));                                          // face
    EXPECT_TRUE (pixelNear (image, 20, 6, styledFace (6), 2));
    // Upper shade line at y 2, half on row 2 (row 1 is under the ring).
    EXPECT_TRUE (pixelNear (image, 20, 2, over (styledFace (2), Palette::background.withAlpha ((juce::uint8) 57)), 2));
    // Lower shade line at B.bottom - 1.5 = 22: half on row 21, a faint lift of the face.
    const auto lower = image.getPixelAt (20, 21);
    // The lower line is the text colour at alpha 6, so the tolerance is tightened to 1. The next
    // check requires red to rise strictly, so the lift cannot be lost to rounding.
    EXPECT_TRUE (colourNear (lower, over (styledFace (21), Palette::text.withAlpha ((juce::uint8) 6)), 1));
    EXPECT_GT (lower.getRed(), styledFace (21).getRed());

    // Renders the whole label over the background and saves it under "label-styled".
    saveArtefact (renderComponent (styled, Palette::background), "label-styled");
}

TEST_F (LabelDrawing, ShadeLinesShowAgainstALightBackground)
{
    // On a light face the dark upper line (alpha 115 styled, 76 in a value box, half on row 2) and
    // the styled label's light lower line stand well clear of rounding.
    const auto light = Palette::textDim;
    auto* found = findValueBox();
    ASSERT_NE (found, nullptr);

    struct Case { const char* name; juce::Label* label; float darker, brighter; int upper; int lowerAlpha; };
    // darker and brighter are the face's gradient ends. upper is the half-strength alpha seen on
    // row 2: 115 / 2 gives 57 and 76 / 2 gives 38. A lowerAlpha of 0 makes the value box expect
    // the bare face on row 21.
    const Case cases[] = { { "styled", &styled, 0.22f, 0.04f, 57, 6 }, { "value box", found, 0.11f, 0.03f, 38, 0 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Only the background colour changes, so the expected face is rebuilt from the light
        // colour with each case's own darker and brighter amounts.
        c.label->setColour (juce::Label::backgroundColourId, light);
        const auto image = drawLabel (*c.label);
        const auto faceAt = [&] (int y) { return gradientAtRow (light.darker (c.darker), light.brighter (c.brighter), 0.5f, labelH - 0.5f, y); };

        EXPECT_TRUE (pixelNear (image, 4, 2, over (faceAt (2), Palette::background.withAlpha ((juce::uint8) c.upper)), 2));
        EXPECT_TRUE (pixelNear (image, 4, 21, over (faceAt (21), Palette::text.withAlpha ((juce::uint8) c.lowerAlpha)), 1));
        EXPECT_TRUE (pixelNear (image, 4, 12, faceAt (12), 2));
    }
}

TEST_F (LabelDrawing, StyledShadowLiesExactlyOneBelowTheText)
{
    // Only the shadow: no background, no outline, invisible text.
    styled.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    styled.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    styled.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
    const auto shadowOnly = drawLabel (styled);

    // Builds the expected text drawing: the label's font, a 6-unit inset on each side, one line,
    // no horizontal squashing, and the text moved down by dy.
    const auto fitted = [&] (int dy, juce::Colour colour)
    {
        return [=] (juce::Graphics& g)
        {
            g.setFont (makeFont (12.0f, true, 0.06f));
            g.setColour (colour);
            g.drawFittedText ("INIT", juce::Rectangle<int> (6, dy, labelW - 12, labelH), juce::Justification::centred, 1, 0.0f);
        };
    };

    const auto shadowColour = Palette::background.withAlpha ((juce::uint8) 140);
    // An exact match at dy 1 and a mismatch at dy 0 pin the shadow one unit below the text, not on
    // top of it.
    EXPECT_TRUE (sameImage (shadowOnly, render (labelW, labelH, fitted (1, shadowColour))));
    EXPECT_FALSE (sameImage (shadowOnly, render (labelW, labelH, fitted (0, shadowColour))));
    // Checks that the shadow drew something at all.
    EXPECT_FALSE (boundsWhere (shadowOnly, [] (juce::Colour c) { return c.getAlpha() > 0; }).isEmpty());

    // With its text: the shadow, then the text in the label's own font and colour on top.
    styled.setColour (juce::Label::textColourId, Palette::text);
    const auto withText = drawLabel (styled);
    // The shadow is drawn first, so the text covers it wherever they overlap. The order matters
    // for an exact image match.
    const auto expected = render (labelW, labelH, [&] (juce::Graphics& g)
    {
        fitted (1, shadowColour) (g);
        fitted (0, Palette::text) (g);
    });
    EXPECT_TRUE (sameImage (withText, expected));

    // Darkest shadow pixels show below the text's lowest bright row.
    const auto text = boundsWhere (withText, isBright);
    // Shadow pixels here are fairly opaque (alpha above 100) and very dark (brightness below 0.1),
    // which rules out the text and its anti-aliased edges.
    const auto shadow = boundsWhere (withText, [] (juce::Colour c) { return c.getAlpha() > 100 && c.getBrightness() < 0.1f; });
    EXPECT_EQ (shadow.getBottom(), text.getBottom() + 1);
    EXPECT_GE (shadow.getY(), text.getY() + 1);
}

TEST_F (LabelDrawing, ValueBoxHasNoRingNoLowerLineAndTheFixedFont)
{
    auto* found = findValueBox();
    ASSERT_NE (found, nullptr);
    auto& box = *found;
    ASSERT_EQ (box.getHeight(), labelH);
    const auto w = box.getWidth();
    const auto image = drawLabel (box);

    // The value box uses the plain outline colour, where the styled label brightens it by 0.18.
    EXPECT_TRUE (pixelNear (image, 0, 12, Palette::outline, 2));             // plain outline colour
    EXPECT_TRUE (pixelNear (image, 1, 12, valueBoxFace (12), 2));           // no inner ring
    EXPECT_TRUE (pixelNear (image, 4, 20, valueBoxFace (20), 2));
    // A tolerance of 1 on row 21 shows that no lower line is drawn there, not even the faint one.
    EXPECT_TRUE (pixelNear (image, 4, 21, valueBoxFace (21), 1));           // no lower shade line
    EXPECT_TRUE (pixelNear (image, 4, 2, over (valueBoxFace (2), Palette::background.withAlpha ((juce::uint8) 38)), 2));
    saveArtefact (renderComponent (slider, Palette::background), "label-value-box-in-slider");

    // No shadow: the text alone, 12.5 plain, in the value box's justification.
    box.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    const auto textOnly = drawLabel (box);
    // The expected text is 12.5 plain whatever font the box has, with the same 6-unit inset and
    // the box's own justification.
    const auto expected = render (w, labelH, [&] (juce::Graphics& g)
    {
        g.setFont (makeFont (12.5f, false, 0.0f));
        g.setColour (Palette::text);
        g.drawFittedText (box.getText(), juce::Rectangle<int> (6, 0, w - 12, labelH), box.getJustificationType(), 1, 0.0f);
    });
    EXPECT_TRUE (sameImage (textOnly, expected));
}

TEST_F (LabelDrawing, ValueBoxIgnoresStyledPropertyItsOwnFontAndDisablement)
{
    auto* found = findValueBox();
    ASSERT_NE (found, nullptr);
    auto& box = *found;
    // Every later drawing must match this first one exactly, so the property, a different font and
    // disablement must each change nothing.
    const auto plain = drawLabel (box);

    box.getProperties().set ("shdvStyled", true);
    EXPECT_TRUE (sameImage (drawLabel (box), plain));

    box.setFont (makeFont (20.0f, true, 0.2f));
    EXPECT_TRUE (sameImage (drawLabel (box), plain));

    slider.setEnabled (false);
    // Disabling the slider must disable its child box. This is asserted so that the last
    // comparison really tests a disabled box.
    ASSERT_FALSE (box.isEnabled());
    EXPECT_TRUE (sameImage (drawLabel (box), plain));
}

TEST_F (LabelDrawing, ValueBoxBeingEditedShowsBoxButNoText)
{
    auto* found = findValueBox();
    ASSERT_NE (found, nullptr);
    auto& box = *found;
    box.showEditor();
    ASSERT_TRUE (box.isBeingEdited());
    const auto editing = drawLabel (box);
    // Passing true discards the editor's contents, so the text stays as it was. The next
    // comparison then differs from the editing image only in text colour.
    box.hideEditor (true);

    box.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
    EXPECT_TRUE (sameImage (editing, drawLabel (box)));
    EXPECT_TRUE (pixelNear (editing, 0, 12, Palette::outline, 2));
}

TEST_F (LabelDrawing, TransparentBackgroundOrOutlineLeaveThemOut)
{
    {
        SCOPED_TRACE ("no background");
        styled.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        const auto image = drawLabel (styled);
        // With no background, both the fill and the upper shade line disappear. The outline and
        // ring stay, and the ring is the bare background at alpha 128.
        EXPECT_EQ (image.getPixelAt (4, 12).getAlpha(), 0);   // no fill
        EXPECT_EQ (image.getPixelAt (20, 2).getAlpha(), 0);   // no shade line
        EXPECT_TRUE (pixelNear (image, 0, 12, Palette::outline.brighter (0.18f), 2));
        EXPECT_TRUE (pixelNear (image, 1, 12, Palette::background.withAlpha ((juce::uint8) 128), 2));
        EXPECT_FALSE (boundsWhere (image, isBright).isEmpty()); // text still drawn
        // The background is restored so the second block tests the outline on its own.
        styled.setColour (juce::Label::backgroundColourId, Palette::panel);
    }
    {
        SCOPED_TRACE ("no outline");
        styled.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        const auto image = drawLabel (styled);
        EXPECT_TRUE (pixelNear (image, 1, 12, styledFace (12), 2));   // no inner ring either
        // Without an outline, column 0 holds only the face's anti-aliased edge, which is kept
        // below alpha 160.
        EXPECT_LT (image.getPixelAt (0, 12).getAlpha(), 160);         // only the face's anti-aliased edge
        EXPECT_FALSE (boundsWhere (image, isBright).isEmpty());
    }
}

TEST_F (LabelDrawing, OtherLabelsAreDrawnByTheFramework)
{
    juce::LookAndFeel_V4 framework;

    struct Case { const char* name; juce::var property; bool coloured; };
    // None of these values counts as styled. The last case sets a background and outline to show
    // that the framework still draws those colours.
    const Case cases[] = { { "no property", juce::var(), false }, { "false", false, false },
                           { "zero", 0, false },  { "text 0", "0", false },
                           { "false, with background and outline", false, true } };

    std::vector<juce::Image> shown;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label caption;
        caption.setText ("AMOUNT", juce::dontSendNotification);
        caption.setFont (makeFont (12.5f, true, 0.12f));
        caption.setColour (juce::Label::textColourId, Palette::text);
        caption.setJustificationType (juce::Justification::centredLeft);
        caption.setSize (120, 20);

        // The void case leaves the property unset rather than storing an empty var.
        if (! c.property.isVoid())
            caption.getProperties().set ("shdvStyled", c.property);

        if (c.coloured)
        {
            caption.setColour (juce::Label::backgroundColourId, Palette::panel);
            caption.setColour (juce::Label::outlineColourId, Palette::teal);
        }

        caption.setLookAndFeel (lf.get());
        const auto ours = renderComponent (caption);
        // The same label is rendered through both look-and-feels. Identical images show that the
        // editor's look-and-feel hands these labels to the framework.
        caption.setLookAndFeel (&framework);
        const auto theirs = renderComponent (caption);
        // Detached before the caption is destroyed at the end of this iteration.
        caption.setLookAndFeel (nullptr);

        EXPECT_TRUE (sameImage (ours, theirs));
        // Stops the equality check from passing when both images are blank.
        EXPECT_FALSE (boundsWhere (ours, isBright).isEmpty());
        shown.push_back (ours);
    }

    saveArtefact (sheet (shown), "label-captions");
}

TEST_F (LabelDrawing, NarrowLabelDrawsNoTextAndLongTextStaysOnOneLine)
{
    // At 12 wide, the 6-unit insets on both sides leave no width for text, but the face is still
    // drawn.
    styled.setSize (12, labelH);
    const auto narrow = drawLabel (styled);
    EXPECT_TRUE (boundsWhere (narrow, isBright).isEmpty());
    EXPECT_TRUE (pixelNear (narrow, 6, 12, styledFace (12), 2));

    // At 90 wide, the text area is 78. The long name must stay inside the insets and be at most 12
    // high, which means one line.
    styled.setSize (90, labelH);
    styled.setText ("GRANULAR DISINTEGRATION", juce::dontSendNotification);
    const auto longText = drawLabel (styled);
    const auto text = boundsWhere (longText, isBright);
    EXPECT_FALSE (text.isEmpty());
    EXPECT_GE (text.getX(), 6);
    EXPECT_LE (text.getRight(), 90 - 6);
    EXPECT_LE (text.getHeight(), 12); // one line of 12-unit capitals

    // The label is restored so the third image on the sheet shows the label at its default size.
    styled.setText ("INIT", juce::dontSendNotification);
    styled.setSize (labelW, labelH);
    saveArtefact (sheet ({ narrow, longText, drawLabel (styled) }), "label-styled-sizes");
}
