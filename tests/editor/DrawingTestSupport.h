#pragma once

// Helpers for the headless drawing tests: render at scale 1 into ARGB images, probe pixels against
// colours worked out from the palette, and save what was drawn as PNG files in the build tree.

#include "editor/EditorGraphics.h"
#include "editor/EditorParts.h"
#include "editor/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drawing_tests
{
    inline juce::Image blankImage (int w, int h, juce::Colour fill = juce::Colours::transparentBlack)
    {
        juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        if (! fill.isTransparent())
            image.clear (image.getBounds(), fill);
        return image;
    }

    // Runs draw on a Graphics over a new w x h ARGB image and returns the image.
    inline juce::Image render (int w, int h, const std::function<void (juce::Graphics&)>& draw,
                               juce::Colour fill = juce::Colours::transparentBlack)
    {
        auto image = blankImage (w, h, fill);
        {
            juce::Graphics g (image);
            draw (g);
        }
        return image;
    }

    // A component painted as the framework paints it: its paint, then its children.
    inline juce::Image renderComponent (juce::Component& c, juce::Colour fill = juce::Colours::transparentBlack)
    {
        return render (c.getWidth(), c.getHeight(), [&c] (juce::Graphics& g) { c.paintEntireComponent (g, false); }, fill);
    }

    inline bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    return false;

        return true;
    }

    inline std::string describe (juce::Colour c)
    {
        return juce::String::formatted ("ARGB(%d, %d, %d, %d)", c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue()).toStdString();
    }

    // Every channel, alpha included, within tolerance of the expected colour.
    inline ::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
    {
        const auto off = [&] (int a, int b) { return std::abs (a - b) > tolerance; };

        if (off (actual.getAlpha(), expected.getAlpha()) || off (actual.getRed(), expected.getRed())
            || off (actual.getGreen(), expected.getGreen()) || off (actual.getBlue(), expected.getBlue()))
            return ::testing::AssertionFailure() << describe (actual) << " is not within " << tolerance
                                                 << " of " << describe (expected);

        return ::testing::AssertionSuccess();
    }

    // The premultiplied value an ARGB image stores, which translucent pixels read back through
    // getPixelAt only approximately (about 255 / alpha per step).
    inline juce::PixelARGB storedPixel (const juce::Image& image, int x, int y)
    {
        const juce::Image::BitmapData data (image, x, y, 1, 1);
        return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, 0));
    }

    // Every stored (premultiplied) channel of pixel (x, y) within tolerance of the other image's.
    inline ::testing::AssertionResult storedPixelsNear (const juce::Image& a, const juce::Image& b, int x, int y, int tolerance)
    {
        const auto p = storedPixel (a, x, y), q = storedPixel (b, x, y);
        const auto off = [&] (int u, int v) { return std::abs (u - v) > tolerance; };

        if (off (p.getAlpha(), q.getAlpha()) || off (p.getRed(), q.getRed())
            || off (p.getGreen(), q.getGreen()) || off (p.getBlue(), q.getBlue()))
            return ::testing::AssertionFailure() << "stored " << juce::String::toHexString ((int) p.getNativeARGB()).toStdString()
                                                 << " is not within " << tolerance << " of "
                                                 << juce::String::toHexString ((int) q.getNativeARGB()).toStdString()
                                                 << " at (" << x << ", " << y << ")";

        return ::testing::AssertionSuccess();
    }

    inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
    {
        auto result = colourNear (image.getPixelAt (x, y), expected, tolerance);
        if (! result)
            result << " at (" << x << ", " << y << ")";
        return result;
    }

    // The colour of a vertical two-stop gradient from top (at y0) to bottom (at y1) at pixel row y.
    // JUCE's software renderer looks a vertical gradient up at the row's top edge, not its centre.
    inline juce::Colour gradientAtRow (juce::Colour top, juce::Colour bottom, float y0, float y1, int y)
    {
        const auto t = juce::jlimit (0.0f, 1.0f, ((float) y - y0) / (y1 - y0));
        return top.interpolatedWith (bottom, t);
    }

    // A shape's colour over another colour, for pixels that both cover completely.
    inline juce::Colour over (juce::Colour below, juce::Colour above)
    {
        return below.overlaidWith (above);
    }

    inline juce::File artefactDirectory()
    {
        juce::File dir (SHARDVALE_EDITOR_ARTEFACTS_DIR);
        dir.createDirectory();
        return dir;
    }

    // Saves the image as <name>.png, and small images also as <name>@4x.png (nearest neighbour) so that
    // single pixels can be seen.
    inline void saveArtefact (const juce::Image& image, const juce::String& name)
    {
        const auto write = [] (const juce::Image& img, const juce::File& file)
        {
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            ASSERT_TRUE (out.openedOk() && png.writeImageToStream (img, out)) << file.getFullPathName();
        };

        write (image, artefactDirectory().getChildFile (name + ".png"));

        if (image.getWidth() <= 400 && image.getHeight() <= 200)
        {
            constexpr int zoom = 4;
            juce::Image big (juce::Image::ARGB, image.getWidth() * zoom, image.getHeight() * zoom, true, juce::SoftwareImageType());
            for (int y = 0; y < big.getHeight(); ++y)
                for (int x = 0; x < big.getWidth(); ++x)
                    big.setPixelAt (x, y, image.getPixelAt (x / zoom, y / zoom));
            write (big, artefactDirectory().getChildFile (name + "@4x.png"));
        }
    }

    // Lays images out in a column (or a row) on a background, with gaps, for one artefact per subject.
    inline juce::Image sheet (const std::vector<juce::Image>& images, juce::Colour background = Palette::background,
                              bool inARow = false, int gap = 6)
    {
        int along = gap, across = 0;
        for (auto& i : images)
        {
            along += (inARow ? i.getWidth() : i.getHeight()) + gap;
            across = juce::jmax (across, inARow ? i.getHeight() : i.getWidth());
        }

        return render (inARow ? along : across + 2 * gap, inARow ? across + 2 * gap : along, [&] (juce::Graphics& g)
        {
            int position = gap;
            for (auto& i : images)
            {
                g.drawImageAt (i, inARow ? position : gap, inARow ? gap : position);
                position += (inARow ? i.getWidth() : i.getHeight()) + gap;
            }
        }, background);
    }

    // Installs the look and feel on a component for the scope, and takes it off again before the
    // look and feel can go away.
    struct ScopedLookAndFeel
    {
        ScopedLookAndFeel (juce::Component& c, juce::LookAndFeel& lf) : component (c) { component.setLookAndFeel (&lf); }
        ~ScopedLookAndFeel() { component.setLookAndFeel (nullptr); }
        juce::Component& component;
    };

    // The bounding box of the pixels for which test holds; empty when there are none.
    inline juce::Rectangle<int> boundsWhere (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
    {
        int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (test (image.getPixelAt (x, y)))
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }

        return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
    }
}
