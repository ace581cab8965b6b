#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class ShardvaleAudioProcessor;
class ShardvaleLookAndFeel;
class MenuButton;

// The menu button as the framework's button, for code outside the file that defines its class.
juce::Button& asButton (MenuButton& button);

// The four areas of the design surface; the layout and the painting both work from them so the
// painted sections and the controls always line up.
struct LayoutRegions
{
    juce::Rectangle<int> header;
    juce::Rectangle<int> performance;
    juce::Rectangle<int> leftColumn;
    juce::Rectangle<int> rightColumn;
};

// The centred preset group of the header: "<", the preset name, ">" and the menu button.
struct HeaderRowLayout
{
    juce::Rectangle<int> prevPresetBounds;
    juce::Rectangle<int> presetLabelBounds;
    juce::Rectangle<int> nextPresetBounds;
    juce::Rectangle<int> menuButtonBounds;
};

HeaderRowLayout computeHeaderRow (juce::Rectangle<int> header);

// A rounded panel with a vertical shade, a faint top highlight and an outline.
void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, float cornerSize);

class ShardvaleAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ShardvaleAudioProcessorEditor (ShardvaleAudioProcessor& processorToEdit);
    ~ShardvaleAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The fixed 680 x 460 design surface; every control lives on it and the window scales it.
    struct Content : public juce::Component
    {
        explicit Content (ShardvaleAudioProcessorEditor& ownerEditor);
        ~Content() override;

        void mouseDown (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        ShardvaleAudioProcessorEditor& owner;
    };

    // The SHUFFLE, HIT and FREEZE pads with their captions and glows.
    class PerformanceBar : public juce::Component
    {
    public:
        explicit PerformanceBar (ShardvaleAudioProcessor& processorToDrive);
        ~PerformanceBar() override;

        void paintOverChildren (juce::Graphics& g) override;
        void resized() override;

    private:
        void shufflePadOnStateChange();
        void hitPadOnStateChange();
        void freezePadOnStateChange();

        ShardvaleAudioProcessor& processorRef;

        juce::TextButton shufflePad;
        juce::TextButton hitPad;
        juce::TextButton freezePad;

        juce::Label shuffleCaption;
        juce::Label hitCaption;
        juce::Label freezeCaption;

        bool lastHitDown = false;
        bool lastShuffleDown = false;

        // Follows a mouse press on one pad from the press until the pad has handled its release.
        // A click too short to have been painted makes the framework flash the button inside its
        // mouse-up: the pad enters the down state again after it has been released. The pad's own
        // press has been counted by then, so that flash must not count as another one.
        class MousePressWatch : private juce::MouseListener
        {
        public:
            explicit MousePressWatch (juce::Button& buttonToWatch);
            ~MousePressWatch() override;

            // True while the framework flashes the watched button inside the release of a press.
            bool isReleaseFlash() const;

        private:
            void mouseDown (const juce::MouseEvent&) override;
            void mouseUp (const juce::MouseEvent&) override;

            juce::Button& button;
            bool pressed = false;
        };

        MousePressWatch shufflePress { shufflePad };
        MousePressWatch hitPress { hitPad };

        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> freezeAttachment;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformanceBar)
    };

    static constexpr int designWidth = 680;
    static constexpr int designHeight = 460;
    static constexpr int snapshotCapacity = 16;

private:
    using SnapshotSlot = std::array<float, snapshotCapacity>;

    // Tests look inside through this one door rather than through public members.
    friend struct EditorTestAccess;

    void setupSlider (juce::Slider& slider);
    void setupCaption (juce::Label& label, const juce::String& text, bool emphasised);
    void attachPercentFormatting (juce::Slider& slider);
    static juce::String percentTextFromValue (double value);
    static double percentValueFromText (const juce::String& text);

    LayoutRegions computeRegions() const;
    void layoutContent();
    void paintContent (juce::Graphics& g) const;

    void applyPreset (int index);
    void stepPreset (int delta);
    void showPresetMenu();
    void prevPresetOnClick();
    void nextPresetOnClick();

    void captureSnapshot (SnapshotSlot& slot);
    void restoreSnapshot (const SnapshotSlot& slot);
    void selectSnapshot (int n);
    void updateSnapshotButtons();
    void snapshotAOnClick();
    void snapshotBOnClick();

    void showSeedMenu();
    void menuButtonOnClick();

    ShardvaleAudioProcessor& processorRef;
    std::unique_ptr<ShardvaleLookAndFeel> lookAndFeel;
    Content content;
    juce::Image logoImage;
    juce::Image wordmarkImage;
    juce::TextButton prevPresetButton;
    juce::TextButton nextPresetButton;
    juce::Label presetLabel;
    std::unique_ptr<MenuButton> menuButton;
    int currentPreset = 0;
    juce::TextButton bypassButton;
    juce::TextButton snapshotAButton;
    juce::TextButton snapshotBButton;
    std::array<SnapshotSlot, 2> snapshots {};
    int currentSnapshot = 0;
    juce::StringArray snapshotParamIDs;

    juce::Slider amountSlider;
    juce::Slider densitySlider;
    juce::Slider variationSlider;
    juce::Slider crushSlider;
    juce::Slider mixSlider;
    juce::Slider outputSlider;
    juce::ComboBox rateBox;

    juce::Label amountCaption;
    juce::Label rateCaption;
    juce::Label densityCaption;
    juce::Label variationCaption;
    juce::Label crushCaption;
    juce::Label mixCaption;
    juce::Label outputCaption;

    PerformanceBar performanceBar;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> amountAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> densityAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> variationAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> crushAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> outputAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rateAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShardvaleAudioProcessorEditor)
};
