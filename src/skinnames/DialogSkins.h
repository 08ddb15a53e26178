#pragma once

#include <string_view>

// The skin files of the assignment dialog, one per dialog kind.

namespace CombinationDialogSkin {
inline constexpr std::string_view File = "skin_combo.ini";
} // namespace CombinationDialogSkin

namespace MouseRepeatDialogSkin {
inline constexpr std::string_view File = "skin_fire_button.ini";
} // namespace MouseRepeatDialogSkin

namespace KeyboardRepeatDialogSkin {
inline constexpr std::string_view File = "skin_keyboard.ini";
} // namespace KeyboardRepeatDialogSkin

namespace MacroManagerDialogSkin {
inline constexpr std::string_view File = "skin_macro_manager.ini";
} // namespace MacroManagerDialogSkin

namespace MacroSelectDialogSkin {
inline constexpr std::string_view File = "skin_select_macro.ini";
} // namespace MacroSelectDialogSkin
