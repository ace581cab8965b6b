#pragma once

// Test access to the editor's file-local drawing classes. ShardvaleLookAndFeel
// and MenuButton are defined only inside ShardvaleAudioProcessorEditor.cpp; these
// factories hand out new instances as their framework base types so that tests can draw with them.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

std::unique_ptr<juce::LookAndFeel> createEditorLookAndFeel(); // a new ShardvaleLookAndFeel
std::unique_ptr<juce::Button> createMenuButton();             // a new MenuButton, named "menu"
