/*
 * Holds the fixed table of assignable keys and derives from it two lookups: virtual key to name
 * and key index, and key index to receiver code. It also converts between key indices, Windows
 * virtual keys, receiver codes and names. kKeyRows is the only source both derived tables are
 * built from. The numeric keypad, numpad Enter and the navigation block are special-cased in the
 * conversion functions, not in the tables.
 */
#include "profiles/KeyTables.h"

namespace {

constexpr KeyRow Key(std::uint8_t index, std::string_view name, std::uint8_t vk, std::uint8_t code)
{
    return {index, name, vk, false, code};
}
// Marks a row whose virtual key means this key only with the extended flag; such rows stay out of
// the virtual key table, so the plain code keeps its own key.
constexpr KeyRow ExtendedKey(std::uint8_t index, std::string_view name, std::uint8_t vk, std::uint8_t code)
{
    return {index, name, vk, true, code};
}
// Mouse buttons and the keyboard positions no key capture produces.
constexpr KeyRow Unnamed(std::uint8_t index, std::uint8_t code)
{
    // An empty name and virtual key 0 keep these rows out of the virtual key table, while their
    // receiver code still goes into kKeyTable.
    return {index, {}, 0, false, code};
}

} // namespace

// Three keys a row, in columns.
// clang-format off
const std::array<KeyRow, kKeyIndexLimit - 1> kKeyRows = {{
    Key(1, "A", 0x41, 31),           Key(2, "B", 0x42, 50),           Key(3, "C", 0x43, 48),
    Key(4, "D", 0x44, 33),           Key(5, "E", 0x45, 19),           Key(6, "F", 0x46, 34),
    Key(7, "G", 0x47, 35),           Key(8, "H", 0x48, 36),           Key(9, "I", 0x49, 24),
    Key(10, "J", 0x4A, 37),          Key(11, "K", 0x4B, 38),          Key(12, "L", 0x4C, 39),
    Key(13, "M", 0x4D, 52),          Key(14, "N", 0x4E, 51),          Key(15, "O", 0x4F, 25),
    Key(16, "P", 0x50, 26),          Key(17, "Q", 0x51, 17),          Key(18, "R", 0x52, 20),
    Key(19, "S", 0x53, 32),          Key(20, "T", 0x54, 21),          Key(21, "U", 0x55, 23),
    Key(22, "V", 0x56, 49),          Key(23, "W", 0x57, 18),          Key(24, "X", 0x58, 47),
    Key(25, "Y", 0x59, 22),          Key(26, "Z", 0x5A, 46),          Key(27, "`~", 0xC0, 1),
    Key(28, "1", 0x31, 2),           Key(29, "2", 0x32, 3),           Key(30, "3", 0x33, 4),
    Key(31, "4", 0x34, 5),           Key(32, "5", 0x35, 6),           Key(33, "6", 0x36, 7),
    Key(34, "7", 0x37, 8),           Key(35, "8", 0x38, 9),           Key(36, "9", 0x39, 10),
    Key(37, "0", 0x30, 11),          Key(38, "-_", 0xBD, 12),         Key(39, "=+", 0xBB, 13),
    Unnamed(40, 14),                 Key(41, "Backspace", 0x08, 15),  Key(42, "TAB", 0x09, 16),
    Key(43, "[{", 0xDB, 27),         Key(44, "]}", 0xDD, 28),         Key(45, "\\|", 0xDC, 29),
    Key(46, "CapsLock", 0x14, 30),   Key(47, ";:", 0xBA, 40),         Key(48, "'\"", 0xDE, 41),
    Unnamed(49, 42),                 Key(50, "Enter", 0x0D, 43),      Unnamed(51, 45),
    Key(52, ",<", 0xBC, 53),         Key(53, ".>", 0xBE, 54),         Key(54, "/?", 0xBF, 55),
    Unnamed(55, 56),                 Unnamed(56, 59),                 Key(57, "Spacebar", 0x20, 61),
    Key(58, "Insert", 0x2D, 75),     Key(59, "Delete", 0x2E, 76),     Key(60, "Left", 0x25, 79),
    Key(61, "Right", 0x27, 89),      Key(62, "Up", 0x26, 83),         Key(63, "Down", 0x28, 84),
    Key(64, "Home", 0x24, 80),       Key(65, "End", 0x23, 81),        Key(66, "PageUp", 0x21, 85),
    Key(67, "PageDown", 0x22, 86),   Key(68, "Esc", 0x1B, 110),       Key(69, "F1", 0x70, 112),
    Key(70, "F2", 0x71, 113),        Key(71, "F3", 0x72, 114),        Key(72, "F4", 0x73, 115),
    Key(73, "F5", 0x74, 116),        Key(74, "F6", 0x75, 117),        Key(75, "F7", 0x76, 118),
    Key(76, "F8", 0x77, 119),        Key(77, "F9", 0x78, 120),        Key(78, "F10", 0x79, 121),
    Key(79, "F11", 0x7A, 122),       Key(80, "F12", 0x7B, 123),       Key(81, "PrintScreen", 0x2C, 124),
    Key(82, "ScrollLock", 0x91, 125), Key(83, "Pause", 0x13, 126),    Key(84, "Menu", 0x5D, 129),
    Unnamed(85, 130),                Unnamed(86, 131),                Unnamed(87, 132),
    Unnamed(88, 133),                Unnamed(89, 134),                Unnamed(90, 135),
    Unnamed(91, 107),                Key(92, "NumLock", 0x90, 90),    Key(93, "NPAD 0", 0x60, 99),
    Key(94, "NPAD 1", 0x61, 93),     Key(95, "NPAD 2", 0x62, 98),     Key(96, "NPAD 3", 0x63, 103),
    Key(97, "NPAD 4", 0x64, 92),     Key(98, "NPAD 5", 0x65, 97),     Key(99, "NPAD 6", 0x66, 102),
    Key(100, "NPAD 7", 0x67, 91),    Key(101, "NPAD 8", 0x68, 96),    Key(102, "NPAD 9", 0x69, 101),
    Key(103, "NPAD /", 0x6F, 95),    Key(104, "NPAD *", 0x6A, 100),   Key(105, "NPAD .", 0x6E, 104),
    Key(106, "NPAD -", 0x6D, 105),   Key(107, "NPAD +", 0x6B, 106),   ExtendedKey(108, "NPAD Enter", 0x0D, 108),
    Key(109, "WWW Back", 0xA6, 150), Key(110, "WWW Forward", 0xA7, 151), Key(111, "WWW Stop", 0xA9, 152),
    Key(112, "WWW Refresh", 0xA8, 153), Key(113, "WWW Search", 0xAA, 154), Key(114, "WWW Favorites", 0xAB, 155),
    Key(115, "WWW Home", 0xAC, 156), Key(116, "E-Mail", 0xB4, 157),  Key(117, "Mute", 0xAD, 158),
    Key(118, "Volume-", 0xAE, 159),  Key(119, "Volume+", 0xAF, 160),  Key(120, "Play/Pause", 0xB3, 161),
    Key(121, "Stop", 0xB2, 162),     Key(122, "Prev Track", 0xB1, 163), Key(123, "Next Track", 0xB0, 164),
    Key(124, "MediaSelect", 0xB5, 165), Key(125, "MyComputer", 0xB6, 166), Key(126, "Calculator", 0xB7, 167),
    Key(127, "L-CTRL", 0xA2, 58),    Key(128, "R-CTRL", 0xA3, 64),    Key(129, "L-SHIFT", 0xA0, 44),
    Key(130, "R-SHIFT", 0xA1, 57),   Key(131, "L-ALT", 0xA4, 60),     Key(132, "R-ALT", 0xA5, 62),
    Key(133, "L-WIN", 0x5B, 127),    Key(134, "R-WIN", 0x5C, 128),    Unnamed(135, 181),
    Unnamed(136, 182),               Unnamed(137, 183),               Unnamed(138, 184),
    Unnamed(139, 185),               Unnamed(140, 136),               Unnamed(141, 137),
}};
// clang-format on

namespace {

// Windows names of the virtual keys that are not assignable; codes missing here have none.
struct VirtualKeyConstant {
    std::uint8_t code;
    std::string_view name;
};

// clang-format off
constexpr VirtualKeyConstant kVirtualKeyConstants[] = {
    {0x01, "VK_LBUTTON"}, {0x02, "VK_RBUTTON"}, {0x03, "VK_CANCEL"}, {0x04, "VK_MBUTTON"},
    {0x05, "VK_XBUTTON1"}, {0x06, "VK_XBUTTON2"}, {0x0C, "VK_CLEAR"}, {0x10, "VK_SHIFT"},
    {0x11, "VK_CONTROL"}, {0x12, "VK_MENU"}, {0x15, "VK_KANA"}, {0x17, "VK_JUNJA"},
    {0x18, "VK_FINAL"}, {0x19, "VK_HANJA"}, {0x1C, "VK_CONVERT"}, {0x1D, "VK_NONCONVERT"},
    {0x1E, "VK_ACCEPT"}, {0x1F, "VK_MODECHANGE"}, {0x29, "VK_SELECT"}, {0x2A, "VK_PRINT"},
    {0x2B, "VK_EXECUTE"}, {0x2F, "VK_HELP"}, {0x5F, "VK_SLEEP"}, {0x6C, "VK_SEPARATOR"},
    {0x7C, "VK_F13"}, {0x7D, "VK_F14"}, {0x7E, "VK_F15"}, {0x7F, "VK_F16"},
    {0x80, "VK_F17"}, {0x81, "VK_F18"}, {0x82, "VK_F19"}, {0x83, "VK_F20"},
    {0x84, "VK_F21"}, {0x85, "VK_F22"}, {0x86, "VK_F23"}, {0x87, "VK_F24"},
    {0x92, "VK_OEM_NEC_EQUAL"}, {0x93, "VK_OEM_FJ_MASSHOU"}, {0x94, "VK_OEM_FJ_TOUROKU"},
    {0x95, "VK_OEM_FJ_LOYA"}, {0x96, "VK_OEM_FJ_ROYA"}, {0xDF, "VK_OEM_8"},
    {0xE1, "VK_OEM_AX"}, {0xE2, "VK_OEM_102"}, {0xE3, "VK_ICO_HELP"}, {0xE4, "VK_ICO_00"},
    {0xE5, "VK_PROCESSKEY"}, {0xE6, "VK_ICO_CLEAR"}, {0xE7, "VK_PACKET"}, {0xE9, "VK_OEM_RESET"},
    {0xEA, "VK_OEM_JUMP"}, {0xEB, "VK_OEM_PA1"}, {0xEC, "VK_OEM_PA2"}, {0xED, "VK_OEM_PA3"},
    {0xEE, "VK_OEM_WSCTRL"}, {0xEF, "VK_OEM_CUSEL"}, {0xF0, "VK_OEM_ATTN"}, {0xF1, "VK_OEM_FINISH"},
    {0xF2, "VK_OEM_COPY"}, {0xF3, "VK_OEM_AUTO"}, {0xF4, "VK_OEM_ENLW"}, {0xF5, "VK_OEM_BACKTAB"},
    {0xF6, "VK_ATTN"}, {0xF7, "VK_CRSEL"}, {0xF8, "VK_EXSEL"}, {0xF9, "VK_EREOF"},
    {0xFA, "VK_PLAY"}, {0xFB, "VK_ZOOM"}, {0xFC, "VK_NONAME"}, {0xFD, "VK_PA1"},
    {0xFE, "VK_OEM_CLEAR"},
};
// clang-format on

constexpr std::array<std::array<char, 4>, 256> kHexCodeNames = [] {
    // Each code gets a four-character name with no terminator, read later as a string_view of
    // length 4.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<char, 4>, 256> names{};
    for (std::size_t code = 0; code < 256; ++code)
        names[code] = {'0', 'x', kDigits[code >> 4], kDigits[code & 15]};
    return names;
}();

constexpr std::array<VirtualKeyRow, 256> BuildVirtualKeyTable()
{
    // Filled in three passes, each overwriting the one before: hexadecimal text for every code,
    // then the Windows constant names, then the named keys with their key index.
    std::array<VirtualKeyRow, 256> table{};
    for (std::size_t code = 0; code < 256; ++code)
        table[code] = {std::string_view(kHexCodeNames[code].data(), 4), 0};
    for (const VirtualKeyConstant& constant : kVirtualKeyConstants)
        table[constant.code] = {constant.name, 0};
    for (const KeyRow& key : kKeyRows)
        if (!key.Name.empty() && !key.Extended)
            table[key.VirtualKey] = {key.Name, key.KeyIndex};
    return table;
}

constexpr std::array<std::uint8_t, kKeyIndexLimit> BuildKeyTable()
{
    // Index 0 is never written and stays 0, the receiver code for no key.
    std::array<std::uint8_t, kKeyIndexLimit> table{};
    for (const KeyRow& key : kKeyRows)
        table[key.KeyIndex] = key.DeviceCode;
    return table;
}

constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kNumpadEnterKey = 108;
constexpr std::uint8_t kFirstNumpadDigitKey = 93;
constexpr std::uint8_t kLastNumpadDigitKey = 102;
constexpr std::uint8_t kVkNumpad0 = 0x60;
// Insert, Delete, the arrows, Home, End, PageUp and PageDown: the separate navigation block.
constexpr std::uint8_t kFirstNavigationKey = 58;
constexpr std::uint8_t kLastNavigationKey = 67;

// The numeric keypad with NumLock off sends navigation codes without the extended flag.
struct KeypadAlias {
    std::uint8_t navigation;
    std::uint8_t numpad;
};
// clang-format off
constexpr KeypadAlias kKeypadAliases[] = {
    {0x0C, 0x65}, {0x21, 0x69}, {0x22, 0x63}, {0x23, 0x61}, {0x24, 0x67}, {0x25, 0x64},
    {0x26, 0x68}, {0x27, 0x66}, {0x28, 0x62}, {0x2D, 0x60}, {0x2E, 0x6E},
};
// clang-format on

constexpr std::string_view kMouseButtonNames[] = {"Left", "Right", "Middle", "Backward", "Forward"};

} // namespace

// Both initialisers are constant expressions, so the tables are filled by constant initialization,
// before any dynamic initialization could read them.
const std::array<VirtualKeyRow, 256> kVirtualKeyTable = BuildVirtualKeyTable();
const std::array<std::uint8_t, kKeyIndexLimit> kKeyTable = BuildKeyTable();

VirtualKeyRow VirtualKeyToKeyName(unsigned virtualKey, bool extended)
{
    // Codes above 255 have no row and give an empty name with key index 0.
    if (virtualKey > 255)
        return {{}, 0};
    // Extended Return is numpad Enter (key 108), which the virtual key table leaves out; rows
    // start at index 1, so row 107 is key 108.
    if (extended && virtualKey == kVkReturn)
        return {kKeyRows[kNumpadEnterKey - 1].Name, kNumpadEnterKey};
    if (!extended) {
        // Without the extended flag a navigation code comes from the keypad with NumLock off and
        // is swapped for the numpad code: plain 0x24 (Home) becomes 0x67, NPAD 7 (key 100), while
        // extended 0x24 stays Home (key 64).
        for (const KeypadAlias& alias : kKeypadAliases)
            if (alias.navigation == virtualKey)
                virtualKey = alias.numpad;
    }
    return kVirtualKeyTable[virtualKey];
}

std::optional<VirtualKeyCode> KeyIndexToVirtualKey(unsigned keyIndex)
{
    if (keyIndex == 0 || keyIndex >= kKeyIndexLimit)
        return std::nullopt;
    if (keyIndex >= kFirstNumpadDigitKey && keyIndex <= kLastNumpadDigitKey)
        return VirtualKeyCode{static_cast<std::uint8_t>(kVkNumpad0 + keyIndex - kFirstNumpadDigitKey), false};
    if (keyIndex == kNumpadEnterKey)
        return VirtualKeyCode{kVkReturn, true};
    // Searches codes upward and returns the first with this key index; keys without a virtual key,
    // the mouse buttons among them, find none and give nullopt.
    for (std::size_t code = 0; code < kVirtualKeyTable.size(); ++code) {
        if (kVirtualKeyTable[code].KeyIndex == keyIndex) {
            // The navigation block (keys 58..67) needs the extended flag so that
            // VirtualKeyToKeyName does not read its codes as the keypad with NumLock off.
            const bool extended = keyIndex >= kFirstNavigationKey && keyIndex <= kLastNavigationKey;
            return VirtualKeyCode{static_cast<std::uint8_t>(code), extended};
        }
    }
    return std::nullopt;
}

std::uint8_t KeyIndexToDeviceCode(unsigned keyIndex)
{
    // Indices at or past kKeyIndexLimit give 0 instead of reading past the table.
    return keyIndex < kKeyIndexLimit ? kKeyTable[keyIndex] : 0;
}

std::string_view KeyIndexName(unsigned keyIndex)
{
    // Mouse buttons are checked first because their rows in kKeyRows have no name; key 137 gives
    // "Middle".
    if (keyIndex >= kFirstMouseButtonKey && keyIndex <= kLastMouseButtonKey)
        return kMouseButtonNames[keyIndex - kFirstMouseButtonKey];
    if (keyIndex == 0 || keyIndex >= kKeyIndexLimit)
        return {};
    // Rows start at key index 1, so index 41 is row 40, "Backspace".
    return kKeyRows[keyIndex - 1].Name;
}
