#pragma once

// Reads and drives the pop-up menu that is open on screen. The framework keeps its menu window
// private, so the menu is reached the way assistive technology reaches it: through the
// accessibility handlers of its items, whose "press" is the framework's own path for choosing an
// item (the same one a mouse-up on the item ends in). The result ID the menu closes with is
// observed by attaching one more callback to the menu's modal state, beside the editor's own.
#include "EditorTestSupport.h"

#include <memory>
#include <optional>
#include <vector>

namespace EditorTest
{
class OpenPopupMenu
{
public:
    struct Item
    {
        juce::String text;
        bool ticked = false;
        bool canBeChosen = false; // enabled, with an ID, and not a header
        bool isHeader = false;    // shown as a title, never chosen
    };

    // The open menu, or nothing: a menu's window is the top-most modal component while it is up.
    static std::unique_ptr<OpenPopupMenu> find()
    {
        auto* window = juce::Component::getCurrentlyModalComponent();

        if (window == nullptr || window->getName() != "menu" || ! window->isOnDesktop())
            return nullptr;

        return std::unique_ptr<OpenPopupMenu> (new OpenPopupMenu (*window));
    }

    std::vector<Item> items() const
    {
        std::vector<Item> result;

        for (auto* handler : itemHandlers())
        {
            Item item;
            item.text = handler->getTitle();
            item.ticked = handler->getCurrentState().isChecked();
            item.canBeChosen = handler->getActions().contains (juce::AccessibilityActionType::press);
            item.isHeader = handler->getRole() == juce::AccessibilityRole::menuItem && ! item.canBeChosen;
            result.push_back (item);
        }

        return result;
    }

    // Chooses the item at this place in the menu (headers and disabled items count as places).
    // Returns false when that item cannot be chosen.
    bool choose (int index)
    {
        const auto handlers = itemHandlers();

        if (index < 0 || index >= (int) handlers.size())
            return false;

        return handlers[(size_t) index]->getActions().invoke (juce::AccessibilityActionType::press);
    }

    // Chooses the item at this place the way a mouse does: over it, press, release. The menu
    // ignores a release in its first quarter second, so the click waits until that has passed.
    // Unlike other components the menu asks the windowing system whether a button is down; on
    // Linux that answer is the state the X event handler keeps, so the click sets it as the
    // handler does around a real press and release.
    void clickWithMouse (int index)
    {
        const auto itemAt = [this, index]() -> juce::Component*
        {
            if (window == nullptr || index < 0 || index >= window->getNumChildComponents())
                return nullptr;

            return window->getChildComponent (index);
        };

        if (itemAt() == nullptr)
            return;

        WindowMouse (*window).moveTo (*itemAt());
        pumpMessages (300);

        // The menu may have closed meanwhile (it closes when the application loses the focus).
        auto* item = itemAt();

        if (item == nullptr)
            return;

        WindowMouse mouse (*window);
        mouse.moveTo (*item);

        auto& buttons = juce::ModifierKeys::currentModifiers;
        buttons = buttons.withFlags (juce::ModifierKeys::leftButtonModifier);
        mouse.press (*item);
        buttons = buttons.withoutFlags (juce::ModifierKeys::leftButtonModifier);
        mouse.release (*item);
    }

    // Chooses the first item with this text.
    bool choose (const juce::String& text)
    {
        const auto all = items();

        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].text == text)
                return choose ((int) i);

        return false;
    }

    // Closes the menu without a choice, as a click elsewhere or the Escape key does.
    static void dismiss() { juce::PopupMenu::dismissAllActiveMenus(); }

    juce::Rectangle<int> screenBounds() const { return window != nullptr ? window->getScreenBounds() : juce::Rectangle<int>(); }
    const juce::LookAndFeel* lookAndFeel() const { return window != nullptr ? &window->getLookAndFeel() : nullptr; }
    bool isOpen() const { return window != nullptr && window->isVisible(); }

    // The ID the menu closed with, once the framework has delivered it (0 for no choice).
    std::optional<int> result() const { return *closedWith; }

private:
    explicit OpenPopupMenu (juce::Component& menuWindow)
        : window (&menuWindow)
    {
        juce::ModalComponentManager::getInstance()->attachCallback (
            &menuWindow, juce::ModalCallbackFunction::create ([record = closedWith] (int id) { *record = id; }));
    }

    std::vector<juce::AccessibilityHandler*> itemHandlers() const
    {
        std::vector<juce::AccessibilityHandler*> handlers;

        if (window != nullptr)
            for (auto* child : window->getChildren())
                if (auto* handler = child->getAccessibilityHandler())
                    handlers.push_back (handler);

        return handlers;
    }

    juce::Component::SafePointer<juce::Component> window;
    std::shared_ptr<std::optional<int>> closedWith = std::make_shared<std::optional<int>>();
};

// Lets the framework finish a menu: its result arrives through the message loop.
inline void settleMenus()
{
    pumpMessages (40);
}
} // namespace EditorTest
