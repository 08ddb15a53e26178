#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QObject;

// Answers to the menus and modal windows a click opens: each is registered before the click and
// runs inside the modal loop that the click starts.

// What a popup menu offered.
struct MenuSeen {
    bool opened = false;
    QMenu* menu = nullptr;          // valid while the menu exists
    std::vector<std::string> items; // object names (or texts, for unnamed items) of the visible items
};

// When the next popup menu is open, notes what it offers, closes it and triggers the item named
// choose (an object name, or a text for unnamed items, also in submenus) unless choose is empty.
// beforeChoosing runs after the menu closed and before the item is triggered: the place to
// register the answer to a dialog that the item opens.
void AnswerNextMenu(MenuSeen& seen, std::string choose = {}, std::function<void()> beforeChoosing = {});

// Runs whenShown once the next modal window is on screen and active; nothing when no modal
// window opens.
void WhenModalShown(std::function<void()> whenShown);

// A key press and release with native values, as the xcb platform gives them, sent to the
// widget that grabbed the keyboard, else the application's focus widget, else target.
void TypeNativeKey(QObject* target, unsigned keycode, unsigned keysym, const QString& text = {});
