#pragma once

#include "profiles/ProfileRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// One ready-made assignment of the button-function menu.
struct FunctionTemplate {
    std::string_view MenuItem; // name of the menu item that offers it
    std::string_view Caption;  // English caption, the language text at FunctionId
    ButtonAction Action;
};

inline constexpr std::size_t kFunctionTemplateCount = 48;
extern const std::array<FunctionTemplate, kFunctionTemplateCount> kFunctionTemplates;

// Rows with a meaning of their own elsewhere in the program.
inline constexpr std::size_t kMacroTemplateRow = 0;
inline constexpr std::size_t kKeyboardRepeatTemplateRow = 1;
inline constexpr std::size_t kMouseRepeatTemplateRow = 2;
inline constexpr std::size_t kComboKeyTemplateRow = 3;

// The templates copied into buttons 1..7 of a factory profile.
inline constexpr std::array<std::size_t, kButtonCount> kDefaultButtonTemplateRows = {4, 5, 6, 7, 8, 44, 43};

// The English caption of a function, empty when no template carries that FunctionId.
std::string_view FunctionCaption(std::uint8_t functionId);
