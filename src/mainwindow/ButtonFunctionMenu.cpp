/*
 * Builds the button-function menu from a fixed ordered table. Top-level items are added straight
 * to the menu. Submenu items go into a submenu that is looked up, or created, by its action's
 * object name. Every item and submenu action takes its table name as its object name, which is how
 * FindMenuItem and the caption code address it. Each leaf that has a function template stores that
 * template's row in its data, and FunctionTemplateRowOf reads the row back when an item is chosen.
 */
#include "mainwindow/ButtonFunctionMenu.h"

#include "mainwindow/QtText.h"
#include "profiles/FunctionTemplates.h"
#include "skinnames/MenuItemNames.h"

#include <array>

namespace {

// Menu order. An entry with a submenu name is an item of that submenu; a submenu is created where
// its first item appears, after the top-level items before it.
struct MenuEntry {
    // Empty for a top-level item, or else the name of the submenu the item belongs to.
    MenuItemName submenu;
    MenuItemName item;
};

namespace M = FunctionMenuItems;

// clang-format off
constexpr std::array kMenuEntries = std::to_array<MenuEntry>({
    {{}, M::MacroManagement}, {{}, M::MouseBtnLeft}, {{}, M::MouseBtnRight}, {{}, M::MouseBtnMid},
    {{}, M::MouseBtn5F}, {{}, M::MouseBtn4B}, {{}, M::MouseBtnLDBClick}, {{}, M::HotKey}, {{}, M::KeyboardRepeat},
    {{}, M::MouseBtnRepeat}, {M::Editor, M::Copy}, {M::Editor, M::Cut}, {M::Editor, M::New}, {M::Editor, M::Open},
    {M::Editor, M::Paste}, {M::Editor, M::Print}, {M::Editor, M::Repeat}, {M::Editor, M::Save},
    {M::Editor, M::SelectAll}, {M::Editor, M::Cancel}, {M::Editor, M::KeyCtrl}, {M::Editor, M::KeyAlt},
    {M::Editor, M::KeyShift}, {M::Editor, M::WindowGUI}, {M::MultiMedia, M::MediaCenter},
    {M::MultiMedia, M::PreviousTrack}, {M::MultiMedia, M::NextTrack}, {M::MultiMedia, M::PlayPause},
    {M::MultiMedia, M::Stop}, {M::MultiMedia, M::Mute}, {M::MultiMedia, M::VolInc}, {M::MultiMedia, M::VolDec},
    {M::Window, M::MyComputer}, {M::Window, M::WindowMail}, {M::Window, M::ACHome}, {M::Window, M::WindowWebSearch},
    {M::Window, M::CloseWindow}, {M::Window, M::Search}, {M::Window, M::Max}, {M::Window, M::Min},
    {M::Window, M::WindowFiles}, {M::Window, M::Desktop}, {M::Window, M::Execute}, {M::Macro, M::MacroSelect},
    {{}, M::DpiCycle}, {{}, M::DpiInc}, {{}, M::DpiDec}, {{}, M::FireKey}, {{}, M::KeyDisable},
});
// clang-format on

// The macro selection is reached from the button page's dialogs, never from this menu.
constexpr MenuItemName kHiddenSubmenu = FunctionMenuItems::Macro;

// The submenu is recognised by the object name of its menu action, so the items of one submenu
// gather in it even when table entries are spread out.
QMenu* SubmenuFor(QMenu& menu, std::string_view name)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->objectName() == ToQString(name))
            return action->menu();
    }
    QMenu* submenu = menu.addMenu(ToQString(name));
    submenu->menuAction()->setObjectName(ToQString(name));
    // The hidden submenu still exists, so its items remain reachable through FindMenuItem.
    submenu->menuAction()->setVisible(name != kHiddenSubmenu);
    return submenu;
}

} // namespace

std::optional<std::size_t> FunctionTemplateRowOf(std::string_view menuItem)
{
    // MacroSelect is answered with the macro row before the table is searched.
    if (menuItem == FunctionMenuItems::MacroSelect)
        return kMacroTemplateRow;
    // The first template row whose menu item matches wins. An item with no row gets no data in the
    // menu.
    for (std::size_t row = 0; row < kFunctionTemplates.size(); ++row) {
        if (kFunctionTemplates[row].MenuItem == menuItem)
            return row;
    }
    return std::nullopt;
}

std::optional<std::size_t> FunctionTemplateRowOf(const QAction& item)
{
    bool ok = false;
    const qulonglong row = item.data().toULongLong(&ok);
    // An item that carries no data, or whose number is not a valid row, yields no row, and
    // choosing it does nothing.
    if (!ok || row >= kFunctionTemplates.size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void BuildButtonFunctionMenu(QMenu& menu)
{
    for (const MenuEntry& entry : kMenuEntries) {
        // Creating submenus inside the loop places each one at the point where its first item
        // appears in kMenuEntries.
        QMenu& parent = entry.submenu.empty() ? menu : *SubmenuFor(menu, entry.submenu);
        QAction* item = parent.addAction(ToQString(entry.item));
        item->setObjectName(ToQString(entry.item));
        // Items with no template row keep empty data.
        if (const std::optional<std::size_t> row = FunctionTemplateRowOf(entry.item))
            item->setData(QVariant::fromValue<qulonglong>(*row));
    }
}

// The search is depth first. Each action is checked before its submenu, hidden actions are
// included, and a submenu can itself be found through the name on its menu action.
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
