#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Names of skin controls are exact and case-sensitive, as the skin files hold them; a control a
// skin lacks is skipped by every skin operation.
using ControlName = std::string_view;
template <std::size_t N>
using ControlNames = std::array<ControlName, N>;
