#pragma once

#include <string_view>

// Names of the menu items the program builds and addresses (the object names of their actions):
// the function templates, the menus and their captions all take them from here. Like control
// names they are exact and case-sensitive.
using MenuItemName = std::string_view;

// Each namespace below is a vocabulary, read like an enumeration (FrameSkin::Close, TrayMenuItems::Exit), so its
// names are PascalCase like enumerators, not kConstants.
// NOLINTBEGIN(readability-identifier-naming)

// The tray icon's menu.
namespace TrayMenuItems {
inline constexpr MenuItemName Config = "Config";
inline constexpr MenuItemName Exit = "Exit";
} // namespace TrayMenuItems

// The language menu, in the order of the languages.
namespace LanguageMenuItems {
inline constexpr MenuItemName English = "LanguageEng";
inline constexpr MenuItemName SimplifiedChinese = "LanguageChS";
inline constexpr MenuItemName TraditionalChinese = "LanguageChT";
inline constexpr MenuItemName Japanese = "LanguageJapanese";
} // namespace LanguageMenuItems

// The button-function menu: its submenus and one item per function template.
namespace FunctionMenuItems {
inline constexpr MenuItemName Editor = "Editor";
inline constexpr MenuItemName MultiMedia = "MultiMedia";
inline constexpr MenuItemName Window = "Window";
inline constexpr MenuItemName Macro = "Macro";

inline constexpr MenuItemName MacroManagement = "MacroManagement";
inline constexpr MenuItemName MacroSelect = "MacroSelect";
inline constexpr MenuItemName KeyboardRepeat = "KeyboardRepeat";
inline constexpr MenuItemName MouseBtnRepeat = "MouseBtnRepeat";
inline constexpr MenuItemName HotKey = "HotKey";
inline constexpr MenuItemName MouseBtnLeft = "MouseBtnLeft";
inline constexpr MenuItemName MouseBtnRight = "MouseBtnRight";
inline constexpr MenuItemName MouseBtnMid = "MouseBtnMid";
inline constexpr MenuItemName MouseBtn4B = "MouseBtn4B";
inline constexpr MenuItemName MouseBtn5F = "MouseBtn5F";
inline constexpr MenuItemName MouseBtnLDBClick = "MouseBtnLDBClick";
inline constexpr MenuItemName MediaCenter = "MediaCenter";
inline constexpr MenuItemName PreviousTrack = "PreviousTrack";
inline constexpr MenuItemName NextTrack = "NextTrack";
inline constexpr MenuItemName PlayPause = "PlayPause";
inline constexpr MenuItemName Stop = "Stop";
inline constexpr MenuItemName Mute = "Mute";
inline constexpr MenuItemName VolInc = "VolInc";
inline constexpr MenuItemName VolDec = "VolDec";
inline constexpr MenuItemName Copy = "Copy";
inline constexpr MenuItemName Cut = "Cut";
inline constexpr MenuItemName New = "New";
inline constexpr MenuItemName Open = "Open";
inline constexpr MenuItemName Paste = "Paste";
inline constexpr MenuItemName Print = "Print";
inline constexpr MenuItemName Repeat = "Repeat";
inline constexpr MenuItemName Save = "Save";
inline constexpr MenuItemName SelectAll = "SelectAll";
inline constexpr MenuItemName Cancel = "Cancel";
inline constexpr MenuItemName MyComputer = "MyComputer";
inline constexpr MenuItemName ACHome = "ACHome";
inline constexpr MenuItemName CloseWindow = "CloseWindow";
inline constexpr MenuItemName Search = "Search";
inline constexpr MenuItemName Max = "Max";
inline constexpr MenuItemName Min = "Min";
inline constexpr MenuItemName Desktop = "Desktop";
inline constexpr MenuItemName Execute = "Execute";
inline constexpr MenuItemName WindowMail = "WindowMail";
inline constexpr MenuItemName WindowWebSearch = "WindowWebSearch";
inline constexpr MenuItemName WindowFiles = "WindowFiles";
inline constexpr MenuItemName KeyCtrl = "KeyCtrl";
inline constexpr MenuItemName KeyAlt = "KeyAlt";
inline constexpr MenuItemName KeyShift = "KeyShift";
inline constexpr MenuItemName WindowGUI = "WindowGUI";
inline constexpr MenuItemName DpiInc = "DpiInc";
inline constexpr MenuItemName DpiDec = "DpiDec";
inline constexpr MenuItemName DpiCycle = "DpiCycle";
inline constexpr MenuItemName FireKey = "FireKey";
inline constexpr MenuItemName KeyDisable = "KeyDisable";
} // namespace FunctionMenuItems
// NOLINTEND(readability-identifier-naming)
