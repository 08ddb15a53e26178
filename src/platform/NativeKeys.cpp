#include "platform/NativeKeys.h"

#include <array>
#include <string_view>

namespace {

// What a key position gives, with the layout's US letters for the writing keys.
struct KeyPosition {
    std::uint8_t keycode;
    WindowsKey key;
    bool writing; // a key whose letter the layout decides
};

constexpr KeyPosition Key(std::uint8_t keycode, std::uint8_t vk)
{
    return {keycode, {vk, false}, false};
}
constexpr KeyPosition Ext(std::uint8_t keycode, std::uint8_t vk)
{
    return {keycode, {vk, true}, false};
}
constexpr KeyPosition Writing(std::uint8_t keycode, std::uint8_t vk)
{
    return {keycode, {vk, false}, true};
}

// clang-format off
constexpr auto kKeyPositions = std::to_array<KeyPosition>({
    // Escape and the function keys.
    Key(9, 0x1B), Key(67, 0x70), Key(68, 0x71), Key(69, 0x72), Key(70, 0x73), Key(71, 0x74), Key(72, 0x75),
    Key(73, 0x76), Key(74, 0x77), Key(75, 0x78), Key(76, 0x79), Key(95, 0x7A), Key(96, 0x7B),
    // PrintScreen, ScrollLock, Pause.
    Ext(107, 0x2C), Key(78, 0x91), Key(127, 0x13),
    // Digit row.
    Writing(49, 0xC0), Writing(10, 0x31), Writing(11, 0x32), Writing(12, 0x33), Writing(13, 0x34),
    Writing(14, 0x35), Writing(15, 0x36), Writing(16, 0x37), Writing(17, 0x38), Writing(18, 0x39),
    Writing(19, 0x30), Writing(20, 0xBD), Writing(21, 0xBB), Key(22, 0x08),
    // Upper letter row.
    Key(23, 0x09), Writing(24, 'Q'), Writing(25, 'W'), Writing(26, 'E'), Writing(27, 'R'), Writing(28, 'T'),
    Writing(29, 'Y'), Writing(30, 'U'), Writing(31, 'I'), Writing(32, 'O'), Writing(33, 'P'),
    Writing(34, 0xDB), Writing(35, 0xDD),
    // Home row; 51 is the key beside Enter (backslash, or # on ISO keyboards).
    Key(66, 0x14), Writing(38, 'A'), Writing(39, 'S'), Writing(40, 'D'), Writing(41, 'F'), Writing(42, 'G'),
    Writing(43, 'H'), Writing(44, 'J'), Writing(45, 'K'), Writing(46, 'L'), Writing(47, 0xBA),
    Writing(48, 0xDE), Writing(51, 0xDC), Key(36, 0x0D),
    // Lower letter row; 94 is the ISO key beside the left Shift.
    Key(50, 0xA0), Writing(94, 0xE2), Writing(52, 'Z'), Writing(53, 'X'), Writing(54, 'C'), Writing(55, 'V'),
    Writing(56, 'B'), Writing(57, 'N'), Writing(58, 'M'), Writing(59, 0xBC), Writing(60, 0xBE),
    Writing(61, 0xBF), Key(62, 0xA1),
    // Bottom row: left Ctrl, left Win, left Alt, Space, right Alt, right Win, Menu, right Ctrl.
    Key(37, 0xA2), Ext(133, 0x5B), Key(64, 0xA4), Key(65, 0x20), Ext(108, 0xA5), Ext(134, 0x5C),
    Ext(135, 0x5D), Ext(105, 0xA3),
    // The grey navigation block and arrows.
    Ext(118, 0x2D), Ext(110, 0x24), Ext(112, 0x21), Ext(119, 0x2E), Ext(115, 0x23), Ext(117, 0x22),
    Ext(111, 0x26), Ext(113, 0x25), Ext(116, 0x28), Ext(114, 0x27),
    // Keypad: NumLock, /, *, -, +, Enter, and the digit keys as they are with NumLock off.
    Ext(77, 0x90), Ext(106, 0x6F), Key(63, 0x6A), Key(82, 0x6D), Key(86, 0x6B), Ext(104, 0x0D),
    Key(79, 0x24), Key(80, 0x26), Key(81, 0x21), Key(83, 0x25), Key(84, 0x0C), Key(85, 0x27),
    Key(87, 0x23), Key(88, 0x28), Key(89, 0x22), Key(90, 0x2D), Key(91, 0x2E),
    // Browser, mail, media and launch keys.
    Ext(166, 0xA6), Ext(167, 0xA7), Ext(136, 0xA9), Ext(181, 0xA8), Ext(225, 0xAA), Ext(164, 0xAB),
    Ext(180, 0xAC), Ext(163, 0xB4), Ext(121, 0xAD), Ext(122, 0xAE), Ext(123, 0xAF), Ext(172, 0xB3),
    Ext(174, 0xB2), Ext(173, 0xB1), Ext(171, 0xB0), Ext(179, 0xB5), Ext(234, 0xB5), Ext(152, 0xB6),
    Ext(165, 0xB6), Ext(148, 0xB7),
});
// clang-format on

// The keypad's digit keys with NumLock on: keycode and the VK_NUMPAD code.
struct KeypadDigit {
    std::uint8_t keycode;
    std::uint8_t vk;
};
// clang-format off
constexpr auto kKeypadDigits = std::to_array<KeypadDigit>({
    {90, 0x60}, {87, 0x61}, {88, 0x62}, {89, 0x63}, {83, 0x64}, {84, 0x65},
    {85, 0x66}, {79, 0x67}, {80, 0x68}, {81, 0x69}, {91, 0x6E},
});
// clang-format on

// Keysyms the keypad produces with NumLock on: KP_0..KP_9, KP_Decimal and KP_Separator.
constexpr bool IsKeypadDigitSym(std::uint32_t keysym)
{
    return (keysym >= 0xFFB0 && keysym <= 0xFFB9) || keysym == 0xFFAE || keysym == 0xFFAC;
}

constexpr std::uint32_t UpperLatin(std::uint32_t keysym)
{
    if (keysym >= 'a' && keysym <= 'z')
        return keysym - 'a' + 'A';
    return keysym >= 'A' && keysym <= 'Z' ? keysym : 0;
}

constexpr bool IsLetterKey(std::uint8_t vk)
{
    return vk >= 'A' && vk <= 'Z';
}

// The keys of a US keyboard by the two characters on their caps.
struct KeyCap {
    std::string_view characters;
    std::uint8_t vk;
};
// clang-format off
constexpr auto kUsKeyCaps = std::to_array<KeyCap>({
    {"`~", 0xC0}, {"1!", '1'}, {"2@", '2'}, {"3#", '3'}, {"4$", '4'}, {"5%", '5'}, {"6^", '6'},
    {"7&", '7'}, {"8*", '8'}, {"9(", '9'}, {"0)", '0'}, {"-_", 0xBD}, {"=+", 0xBB}, {"[{", 0xDB},
    {"]}", 0xDD}, {"\\|", 0xDC}, {";:", 0xBA}, {"'\"", 0xDE}, {",<", 0xBC}, {".>", 0xBE}, {"/?", 0xBF},
});
// clang-format on

// A layout that puts a character where a US keyboard has a letter (the comma of AZERTY): the US
// key of that character, or none.
std::uint8_t KeyCarrying(std::uint32_t keysym)
{
    for (const KeyCap& cap : kUsKeyCaps)
        if (keysym < 0x80 && cap.characters.find(static_cast<char>(keysym)) != std::string_view::npos)
            return cap.vk;
    return 0;
}

} // namespace

WindowsKey NativeKeyToWindowsKey(std::uint32_t keycode, std::uint32_t keysym)
{
    if (IsKeypadDigitSym(keysym)) {
        for (const KeypadDigit& digit : kKeypadDigits)
            if (digit.keycode == keycode)
                return {digit.vk, false};
    }
    for (const KeyPosition& position : kKeyPositions) {
        if (position.keycode != keycode)
            continue;
        if (!position.writing)
            return position.key;
        if (const std::uint32_t letter = UpperLatin(keysym))
            return {static_cast<std::uint8_t>(letter), false};
        // Only a letter position can be taken by another letter of the layout.
        if (const std::uint8_t carrying = KeyCarrying(keysym); carrying != 0 && IsLetterKey(position.key.VirtualKey))
            return {carrying, false};
        return position.key;
    }
    return {0, false};
}
