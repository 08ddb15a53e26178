#include "mainwindow/ButtonFunctionMenu.h"

#include "mainwindow/QtText.h"
#include "profiles/FunctionTemplates.h"

#include <array>

namespace {

// Menu order. An entry with a submenu name is an item of that submenu; a submenu is created where
// its first item appears, after the top-level items before it.
struct MenuEntry {
    std::string_view submenu;
    std::string_view item;
};

constexpr std::array kMenuEntries = std::to_array<MenuEntry>({
    {"", "MacroManagement"},   {"", "MouseBtnLeft"},         {"", "MouseBtnRight"},
    {"", "MouseBtnMid"},       {"", "MouseBtn5F"},           {"", "MouseBtn4B"},
    {"", "MouseBtnLDBClick"},  {"", "HotKey"},               {"", "KeyboardRepeat"},
    {"", "MouseBtnRepeat"},    {"Editor", "Copy"},           {"Editor", "Cut"},
    {"Editor", "New"},         {"Editor", "Open"},           {"Editor", "Paste"},
    {"Editor", "Print"},       {"Editor", "Repeat"},         {"Editor", "Save"},
    {"Editor", "SelectAll"},   {"Editor", "Cancel"},         {"Editor", "KeyCtrl"},
    {"Editor", "KeyAlt"},      {"Editor", "KeyShift"},       {"Editor", "WindowGUI"},
    {"MultiMedia", "MediaCenter"}, {"MultiMedia", "PreviousTrack"}, {"MultiMedia", "NextTrack"},
    {"MultiMedia", "PlayPause"},   {"MultiMedia", "Stop"},          {"MultiMedia", "Mute"},
    {"MultiMedia", "VolInc"},      {"MultiMedia", "VolDec"},        {"Window", "MyComputer"},
    {"Window", "WindowMail"},      {"Window", "ACHome"},            {"Window", "WindowWebSearch"},
    {"Window", "CloseWindow"},     {"Window", "Search"},            {"Window", "Max"},
    {"Window", "Min"},             {"Window", "WindowFiles"},       {"Window", "Desktop"},
    {"Window", "Execute"},         {"Macro", "MacroSelect"},        {"", "DpiCycle"},
    {"", "DpiInc"},                {"", "DpiDec"},                  {"", "FireKey"},
    {"", "KeyDisable"},
});

// The macro selection is reached from the button page's dialogs, never from this menu.
constexpr std::string_view kHiddenSubmenu = "Macro";

QMenu* SubmenuFor(QMenu& menu, std::string_view name)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->objectName() == ToQString(name))
            return action->menu();
    }
    QMenu* submenu = menu.addMenu(ToQString(name));
    submenu->menuAction()->setObjectName(ToQString(name));
    submenu->menuAction()->setVisible(name != kHiddenSubmenu);
    return submenu;
}

} // namespace

std::optional<std::size_t> FunctionTemplateRowOf(std::string_view menuItem)
{
    if (menuItem == "MacroSelect")
        return MacroTemplateRow;
    for (std::size_t row = 0; row < FunctionTemplates.size(); ++row) {
        if (FunctionTemplates[row].MenuItem == menuItem)
            return row;
    }
    return std::nullopt;
}

std::optional<std::size_t> FunctionTemplateRowOf(const QAction& item)
{
    bool ok = false;
    const qulonglong row = item.data().toULongLong(&ok);
    if (!ok || row >= FunctionTemplates.size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void BuildButtonFunctionMenu(QMenu& menu)
{
    for (const MenuEntry& entry : kMenuEntries) {
        QMenu& parent = entry.submenu.empty() ? menu : *SubmenuFor(menu, entry.submenu);
        QAction* item = parent.addAction(ToQString(entry.item));
        item->setObjectName(ToQString(entry.item));
        if (const std::optional<std::size_t> row = FunctionTemplateRowOf(entry.item))
            item->setData(QVariant::fromValue<qulonglong>(*row));
    }
}

QAction* FindMenuItem(const QMenu& menu, std::string_view name)
{
    const QString wanted = ToQString(name);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == wanted)
            return action;
        if (action->menu()) {
            if (QAction* inner = FindMenuItem(*action->menu(), name))
                return inner;
        }
    }
    return nullptr;
}
