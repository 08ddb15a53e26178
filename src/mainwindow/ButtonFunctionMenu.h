#pragma once

#include <QMenu>

#include <cstddef>
#include <optional>
#include <string_view>

// Fills menu with the button-function menu: its items, submenus and their item names (object
// names, which the captions address). Each leaf item's data is its kFunctionTemplates row.
void BuildButtonFunctionMenu(QMenu& menu);

// The kFunctionTemplates row an item of that name offers; MacroManagement and MacroSelect share the
// macro row.
std::optional<std::size_t> FunctionTemplateRowOf(std::string_view menuItem);

// The row stored in a leaf item of the button-function menu.
std::optional<std::size_t> FunctionTemplateRowOf(const QAction& item);

// The first action named name in menu or its submenus.
QAction* FindMenuItem(const QMenu& menu, std::string_view name);
