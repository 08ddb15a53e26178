/*
 * Checks NativeKeyToWindowsKey, which turns an XKB keycode plus the keysym the layout produced
 * into a WindowsKey (a virtual key and an extended bit). It also checks the result's name through
 * VirtualKeyToKeyName from the key tables. kIsoKeyboard walks a full 105-key ISO keyboard and
 * requires every key to map to a nonzero virtual key with the right extended bit and name. The
 * other tests pin down left and right modifiers, the keypad with NumLock on and off, layouts that
 * move letters and punctuation, media keys, and keys with no mapping, which come out as {0,
 * false}.
 */
#include "platform/NativeKeys.h"

#include "profiles/KeyTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

struct NativeCase {
    std::uint32_t keycode; // XKB keycode: evdev + 8
    std::uint32_t keysym;  // what a US layout with NumLock off produces
    std::string_view name; // the key's name once it is a virtual key
    // Whether the key must come out with the extended bit, which for example tells the grey keys
    // and the keypad's Enter and slash from their twins.
    bool extended;
};

// Every key of a 105-key ISO keyboard, row by row.
// clang-format off
constexpr NativeCase kIsoKeyboard[] = {
    {9, 0xFF1B, "Esc", false},          {67, 0xFFBE, "F1", false},         {68, 0xFFBF, "F2", false},
    {69, 0xFFC0, "F3", false},          {70, 0xFFC1, "F4", false},         {71, 0xFFC2, "F5", false},
    {72, 0xFFC3, "F6", false},          {73, 0xFFC4, "F7", false},         {74, 0xFFC5, "F8", false},
    {75, 0xFFC6, "F9", false},          {76, 0xFFC7, "F10", false},        {95, 0xFFC8, "F11", false},
    {96, 0xFFC9, "F12", false},         {107, 0xFF61, "PrintScreen", true}, {78, 0xFF14, "ScrollLock", false},
    {127, 0xFF13, "Pause", false},
    {49, '`', "`~", false},             {10, '1', "1", false},             {11, '2', "2", false},
    {12, '3', "3", false},              {13, '4', "4", false},             {14, '5', "5", false},
    {15, '6', "6", false},              {16, '7', "7", false},             {17, '8', "8", false},
    {18, '9', "9", false},              {19, '0', "0", false},             {20, '-', "-_", false},
    {21, '=', "=+", false},             {22, 0xFF08, "Backspace", false},
    {23, 0xFF09, "TAB", false},         {24, 'q', "Q", false},             {25, 'w', "W", false},
    {26, 'e', "E", false},              {27, 'r', "R", false},             {28, 't', "T", false},
    {29, 'y', "Y", false},              {30, 'u', "U", false},             {31, 'i', "I", false},
    {32, 'o', "O", false},              {33, 'p', "P", false},             {34, '[', "[{", false},
    {35, ']', "]}", false},
    {66, 0xFFE5, "CapsLock", false},    {38, 'a', "A", false},             {39, 's', "S", false},
    {40, 'd', "D", false},              {41, 'f', "F", false},             {42, 'g', "G", false},
    {43, 'h', "H", false},              {44, 'j', "J", false},             {45, 'k', "K", false},
    {46, 'l', "L", false},              {47, ';', ";:", false},            {48, '\'', "'\"", false},
    {51, '\\', "\\|", false},           {36, 0xFF0D, "Enter", false},
    {50, 0xFFE1, "L-SHIFT", false},     {94, '<', "VK_OEM_102", false},    {52, 'z', "Z", false},
    {53, 'x', "X", false},              {54, 'c', "C", false},             {55, 'v', "V", false},
    {56, 'b', "B", false},              {57, 'n', "N", false},             {58, 'm', "M", false},
    {59, ',', ",<", false},             {60, '.', ".>", false},            {61, '/', "/?", false},
    {62, 0xFFE2, "R-SHIFT", false},
    {37, 0xFFE3, "L-CTRL", false},      {133, 0xFFEB, "L-WIN", true},      {64, 0xFFE9, "L-ALT", false},
    {65, ' ', "Spacebar", false},       {108, 0xFE03, "R-ALT", true},      {134, 0xFFEC, "R-WIN", true},
    {135, 0xFF67, "Menu", true},        {105, 0xFFE4, "R-CTRL", true},
    {118, 0xFF63, "Insert", true},      {110, 0xFF50, "Home", true},       {112, 0xFF55, "PageUp", true},
    {119, 0xFFFF, "Delete", true},      {115, 0xFF57, "End", true},        {117, 0xFF56, "PageDown", true},
    {111, 0xFF52, "Up", true},          {113, 0xFF51, "Left", true},       {116, 0xFF54, "Down", true},
    {114, 0xFF53, "Right", true},
    {77, 0xFF7F, "NumLock", true},      {106, 0xFFAF, "NPAD /", true},     {63, 0xFFAA, "NPAD *", false},
    {82, 0xFFAD, "NPAD -", false},      {79, 0xFF95, "NPAD 7", false},     {80, 0xFF97, "NPAD 8", false},
    {81, 0xFF9A, "NPAD 9", false},      {86, 0xFFAB, "NPAD +", false},     {83, 0xFF96, "NPAD 4", false},
    {84, 0xFF9D, "NPAD 5", false},      {85, 0xFF98, "NPAD 6", false},     {87, 0xFF9C, "NPAD 1", false},
    {88, 0xFF99, "NPAD 2", false},      {89, 0xFF9B, "NPAD 3", false},     {104, 0xFF8D, "NPAD Enter", true},
    {90, 0xFF9E, "NPAD 0", false},      {91, 0xFF9F, "NPAD .", false},
};
// clang-format on

TEST(NativeKeys, EveryKeyOfA105KeyKeyboardHasItsVirtualKey)
{
    // Counting distinct keycodes next to the table's size proves no key is listed twice: both
    // counts must be 105.
    std::set<std::uint32_t> keycodes;
    for (const NativeCase& c : kIsoKeyboard) {
        keycodes.insert(c.keycode);
        const WindowsKey key = NativeKeyToWindowsKey(c.keycode, c.keysym);
        // Streaming the keycode labels a failure with the key that caused it.
        EXPECT_NE(key.VirtualKey, 0) << c.keycode;
        EXPECT_EQ(key.Extended, c.extended) << c.keycode;
        // The name depends on both the virtual key and the extended bit, so this line also catches
        // a right virtual key with a wrong extended bit.
        EXPECT_EQ(VirtualKeyToKeyName(key.VirtualKey, key.Extended).Name, c.name) << c.keycode;
    }
    EXPECT_EQ(keycodes.size(), 105u);
    EXPECT_EQ(std::size(kIsoKeyboard), 105u);
}

// Each keycode is passed with keysym 0, so the left/right split and the extended bits of right
// Ctrl, right Alt and both Win keys must come from the keycode alone.
TEST(NativeKeys, LeftAndRightModifiersAreDistinct)
{
    // clang-format off
    const std::pair<std::uint32_t, WindowsKey> cases[] = {
        {50, {0xA0, false}}, {62, {0xA1, false}}, {37, {0xA2, false}}, {105, {0xA3, true}},
        {64, {0xA4, false}}, {108, {0xA5, true}}, {133, {0x5B, true}}, {134, {0x5C, true}},
    };
    // clang-format on
    for (const auto& [keycode, expected] : cases)
        EXPECT_EQ(NativeKeyToWindowsKey(keycode, 0), expected) << keycode;
}

// Keycode 87 gives 0x23 with NumLock off and 0x61 with it on, yet both name NPAD 1. The grey End
// key (115) shares 0x23 but differs by its extended bit. Enter and the keypad's Enter share 0x0D
// and are told apart the same way.
TEST(NativeKeys, TheKeypadGivesItsDigitsWithNumLockOnOrOffAndTheGreyKeysStayApart)
{
    struct Case {
        std::uint32_t keycode;
        std::uint32_t keysym;
        WindowsKey key;
        std::string_view name;
    };
    for (const Case& c : {
             // Both the decimal and the separator keysym on keycode 91 map to 0x6E, so a layout
             // with a decimal comma gives the same key as one with a point.
             Case{87, 0xFF9C, {0x23, false}, "NPAD 1"}, // KP_End: NumLock off
             Case{87, 0xFFB1, {0x61, false}, "NPAD 1"}, // KP_1: NumLock on
             Case{115, 0xFF57, {0x23, true}, "End"},
             Case{91, 0xFF9F, {0x2E, false}, "NPAD ."},
             Case{91, 0xFFAE, {0x6E, false}, "NPAD ."},
             Case{91, 0xFFAC, {0x6E, false}, "NPAD ."}, // KP_Separator of layouts with a decimal comma
             Case{84, 0xFF9D, {0x0C, false}, "NPAD 5"},
             Case{90, 0xFFB0, {0x60, false}, "NPAD 0"},
             Case{104, 0xFF8D, {0x0D, true}, "NPAD Enter"},
             Case{36, 0xFF0D, {0x0D, false}, "Enter"},
         }) {
        const WindowsKey key = NativeKeyToWindowsKey(c.keycode, c.keysym);
        // The whole WindowsKey is compared, so the virtual key and the extended bit must both
        // match.
        EXPECT_EQ(key, c.key) << c.keycode << " " << c.keysym;
        EXPECT_EQ(VirtualKeyToKeyName(key.VirtualKey, key.Extended).Name, c.name);
    }
}

// For writing keys the keysym decides the virtual key: keycode 24 with 'a' gives 'A'. When the
// keysym is no Latin letter or known punctuation, the key falls back to its position: the Cyrillic
// keysym on keycode 38 gives 'A'. Esc (9) ignores the keysym entirely. None of these keys may
// carry the extended bit.
TEST(NativeKeys, TheLayoutDecidesTheLetters)
{
    struct Case {
        std::uint32_t keycode;
        std::uint32_t keysym;
        // The expected virtual key; the same keycode can expect different values, as 58 does for
        // ',' and '?'.
        std::uint8_t vk;
    };
    for (const Case& c : {
             Case{24, 'a', 'A'},                     // AZERTY: A where QWERTY has Q
             Case{38, 'q', 'Q'}, Case{47, 'm', 'M'}, // AZERTY: M beside L
             Case{58, ',', 0xBC},                    // AZERTY: the comma where QWERTY has M
             Case{58, '?', 0xBF},                    // ... shifted
             Case{59, ';', 0xBC},                    // AZERTY: the semicolon on the comma's position keeps its key
             Case{10, '&', '1'},                     // AZERTY digit row: the position decides
             Case{29, 'z', 'Z'},                     // QWERTZ
             Case{52, 'Y', 'Y'},                     // shifted
             Case{38, 0x6C6, 'A'},                   // Cyrillic ef: a non-Latin letter keeps the position's key
             Case{47, 0xF6, 0xBA},                   // German o umlaut on the semicolon's position
             Case{9, 'a', 0x1B},                     // only writing keys follow the keysym
         })
        EXPECT_EQ(NativeKeyToWindowsKey(c.keycode, c.keysym), (WindowsKey{c.vk, false})) << c.keycode;
}

TEST(NativeKeys, MediaKeysAndUnknownKeys)
{
    // A media keysym maps with the extended bit set.
    EXPECT_EQ(NativeKeyToWindowsKey(121, 0x1008FF12), (WindowsKey{0xAD, true})); // XF86AudioMute
    // With keysym 0, media keys are still found by their keycode alone.
    EXPECT_EQ(VirtualKeyToKeyName(NativeKeyToWindowsKey(172, 0).VirtualKey, true).Name, "Play/Pause");
    EXPECT_EQ(VirtualKeyToKeyName(NativeKeyToWindowsKey(148, 0).VirtualKey, true).Name, "Calculator");
    // Keycode 0 and the unmapped F13 both give the empty WindowsKey rather than a guess.
    EXPECT_EQ(NativeKeyToWindowsKey(0, 0), (WindowsKey{0, false}));
    EXPECT_EQ(NativeKeyToWindowsKey(191, 0xFFCA), (WindowsKey{0, false})); // F13
}

} // namespace
