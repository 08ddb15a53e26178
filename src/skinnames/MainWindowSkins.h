/*
 * Names the skin file of the main window's frame and of each of its four pages, and the controls
 * in each that the program finds by name. A skin must carry these strings exactly, spaces and case
 * included. A constant's identifier can differ from its string (ScrollSpeedSlider is "Scroll
 * speed"), and only the string counts. Related lists run in parallel: the entries at one index of
 * Profiles, ProfileNames and ProfileGameMarks, of Buttons and ButtonAreas, or of the six-entry CPI
 * lists carry the same number in their names, so one index picks matching entries.
 */
#pragma once

#include "skinnames/ControlName.h"

// The skin files of the main window and the names of the controls the program addresses in them.

// Each namespace below is a vocabulary, read like an enumeration (FrameSkin::Close, TrayMenuItems::Exit), so its
// names are PascalCase like enumerators, not kConstants.
// NOLINTBEGIN(readability-identifier-naming)

// Controls that the frame and several pages share.
namespace CommonControls {
// Profile1 to Profile5: index 0 is the first profile, and the digit in each name is one more than
// its index.
inline constexpr ControlNames<5> Profiles = {"Profile1", "Profile2", "Profile3", "Profile4", "Profile5"};
// Captions for the names of the same five profiles, in the same order. These strings have a space
// before the digit and Profiles has none.
inline constexpr ControlNames<5> ProfileNames = {"Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name",
                                                 "Profile 5 name"};
inline constexpr ControlName Ok = "BUTTON_OK";
inline constexpr ControlName Cancel = "BUTTON_CANCEL";
inline constexpr ControlName Apply = "BUTTON_APPLY";
inline constexpr ControlName Save = "Save";
inline constexpr ControlName Load = "Load";
inline constexpr ControlName Reset = "Reset";
inline constexpr ControlName ResetAll = "Reset All";
// Lists the seven command buttons through the constants above, so changing one of those strings
// also changes this list.
inline constexpr ControlNames<7> Commands = {Ok, Cancel, Apply, Save, Load, Reset, ResetAll};
} // namespace CommonControls

namespace FrameSkin {
inline constexpr std::string_view File = "skin_config.ini";
inline constexpr ControlName PagePosition = "Page position";
// In page order: home, buttons, advanced, CPI and lighting.
inline constexpr ControlNames<4> PageTabs = {"Home Page", "Button Page", "ADV Page", "DPI Page"};
inline constexpr ControlName Minimise = "BUTTON_MIN";
// Same string as DialogControls::Exit in DialogSkins.h. The two are looked up in different skin
// files, so they do not clash.
inline constexpr ControlName Close = "BUTTON_EXIT";
inline constexpr ControlName Www = "WWW";
inline constexpr ControlName Help = "Help";
inline constexpr ControlName Language = "Language";
inline constexpr ControlName Version = "Version";
// Whether the last OK or Apply reached the mouse.
inline constexpr ControlName Status = "Status";
inline constexpr ControlName Battery = "Battery";
inline constexpr ControlName BatteryImage = "BatteryImage";
// A mark beside each profile button while a program is tied to that profile.
inline constexpr ControlNames<5> ProfileGameMarks = {"Profile1 game", "Profile2 game", "Profile3 game", "Profile4 game",
                                                     "Profile5 game"};
} // namespace FrameSkin

namespace HomePageSkin {
inline constexpr std::string_view File = "skin_home_control.ini";
// The program tied to the current profile: its icon and name, and the ways to choose or clear it.
inline constexpr ControlName GameCaption = "GameCaption";
inline constexpr ControlName GameIcon = "GameIcon";
inline constexpr ControlName GameName = "GameName";
inline constexpr ControlName ChooseRunning = "Choose running program";
inline constexpr ControlName ChooseFile = "Choose program file";
inline constexpr ControlName ClearGame = "Clear program";
// The three program commands in the order of the constants above: pick a running program, pick a
// file, clear.
inline constexpr ControlNames<3> GameCommands = {ChooseRunning, ChooseFile, ClearGame};
} // namespace HomePageSkin

namespace ButtonPageSkin {
inline constexpr std::string_view File = "skin_button_control.ini";
// Seven buttons. ButtonAreas pairs BtnExtN with BtnN at the same index.
inline constexpr ControlNames<7> Buttons = {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7"};
inline constexpr ControlNames<7> ButtonAreas = {"BtnExt1", "BtnExt2", "BtnExt3", "BtnExt4",
                                                "BtnExt5", "BtnExt6", "BtnExt7"};
inline constexpr ControlName MouseImage = "MouseImage";
inline constexpr ControlName MacroEdit = "Macro Edit";
// Same string as CpiPageSkin::BreathLightColor. The namespace decides which skin file it is looked
// up in.
inline constexpr ControlName BreathLightColor = "BreathLightColor";
} // namespace ButtonPageSkin

namespace AdvancedPageSkin {
inline constexpr std::string_view File = "skin_adv_control.ini";
// Four report rates in rising order, from 125Hz at index 0 to 1000Hz at index 3.
inline constexpr ControlNames<4> ReportRates = {"125Hz", "250Hz", "500Hz", "1000Hz"};
inline constexpr ControlName ReportRateCaption = "ReportRateCaption";
inline constexpr ControlNames<3> PowerCaptions = {"Lower Power", "Moderate Power", "High Power"};
inline constexpr ControlName EnhancePointerPrecision = "Enhance pointer precision";
inline constexpr ControlName EnhancePointCaption = "EnhancePointCaption";
inline constexpr ControlName PointerSpeedSpin = "Spin Pointer Speed";
inline constexpr ControlName PointerSpeedSlider = "Slider Pointer Speed";
inline constexpr ControlName PointSpeedCaption = "PointSpeedCaption";
inline constexpr ControlName DoubleClickSpin = "Spin Double Click Speed";
inline constexpr ControlName DoubleClickSlider = "Slider Double Click Speed";
inline constexpr ControlName DoubleClickSpeedCaption = "DoubleClickSpeedCaption";
inline constexpr ControlName ScrollSpeedSpin = "Spin scroll speed";
// Unlike the other sliders' strings, this one has no "Slider" prefix, so a skin must name the
// control exactly "Scroll speed".
inline constexpr ControlName ScrollSpeedSlider = "Scroll speed";
inline constexpr ControlName ScrollSpeedCaption = "ScrollSpeedCaption";
// The wheel scrolls lines (the first) or a whole page (the second).
inline constexpr ControlNames<2> ScrollModes = {"Radio scrollspeed_ON_OFF", "Radio one page"};
inline constexpr ControlName OnePageCaption = "RadioOnePageCaption";
// The string speaks of visibility while the identifier speaks of trails. A skin must carry the
// string.
inline constexpr ControlName PointerTrailSlider = "Slider Pointer Visibility";
inline constexpr ControlName PointVisibilityCaption = "PointVisibilityCaption";
inline constexpr ControlName PointerTrails = "Display Pointer Trails";
inline constexpr ControlName DisplayPointTrailsCaption = "DisplayPointTrailsCaption";
inline constexpr ControlName ResetCaption = "ResetCaption";
inline constexpr ControlName ResetCaption1 = "ResetCaption1";
} // namespace AdvancedPageSkin

namespace CpiPageSkin {
inline constexpr std::string_view File = "skin_dpi_control.ini";
// Modes, Checks, Spins and Colors hold six names each, and the names at one index end in the same
// digit, which is the index plus one.
inline constexpr ControlNames<6> Modes = {"Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6"};
inline constexpr ControlNames<6> Checks = {"DPICheck1", "DPICheck2", "DPICheck3",
                                           "DPICheck4", "DPICheck5", "DPICheck6"};
inline constexpr ControlNames<6> Spins = {"DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6"};
inline constexpr ControlNames<6> Colors = {"DPIColor1", "DPIColor2", "DPIColor3",
                                           "DPIColor4", "DPIColor5", "DPIColor6"};
inline constexpr ControlName ModeCaption = "DPIModeCaption";
inline constexpr ControlName ColorCaption = "DPIColorCaption";
// Five colour-mode captions, one fewer than the six modes above.
inline constexpr ControlNames<5> ColorModeCaptions = {"DPIColorMode1", "DPIColorMode2", "DPIColorMode3",
                                                      "DPIColorMode4", "DPIColorMode5"};
inline constexpr ControlName BreathLightFunc = "BreathLightFunc";
inline constexpr ControlName BreathLightFuncCaption = "BreathLighFuncCaption";
inline constexpr ControlName BreathLightColor = "BreathLightColor";
inline constexpr ControlNames<2> LightModes = {"Standard Mode", "Breath Mode"};
inline constexpr ControlName Light = "Light";
// LightLv0 to LightLv3: the digit in each name equals its index, unlike the CPI lists above, which
// start at 1.
inline constexpr ControlNames<4> LightLevels = {"LightLv0", "LightLv1", "LightLv2", "LightLv3"};
inline constexpr ControlName BrightnessCaption = "BrightnessCaption";
inline constexpr ControlName BreathSpeed = "Breath Speed";
// Numbered from 0, like LightLevels.
inline constexpr ControlNames<4> BreathSpeeds = {"BreathSpeed0", "BreathSpeed1", "BreathSpeed2", "BreathSpeed3"};
inline constexpr ControlName BreathingCaption = "BreathingCaption";
} // namespace CpiPageSkin
// NOLINTEND(readability-identifier-naming)
